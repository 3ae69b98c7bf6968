'use strict';

// Small hostile documents, each built to exhaust one limit of the document reader:
// run from this folder with node make-hostile.js; the files are committed beside it.
const fs = require('node:fs');
const zlib = require('node:zlib');

// A PDF from its objects (strings or Buffers, numbered from 1), with a correct xref.
function pdf(objects, { trailer = '' } = {}) {
  const parts = [Buffer.from('%PDF-1.7\n%\xe2\xe3\xcf\xd3\n', 'latin1')];
  const offsets = [];
  let at = parts[0].length;
  objects.forEach((body, i) => {
    const chunk = Buffer.concat([
      Buffer.from(`${i + 1} 0 obj\n`),
      Buffer.from(body),
      Buffer.from('\nendobj\n'),
    ]);
    offsets.push(at);
    at += chunk.length;
    parts.push(chunk);
  });
  const xref = [
    `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`,
    ...offsets.map((o) => `${String(o).padStart(10, '0')} 00000 n \n`),
  ].join('');
  parts.push(
    Buffer.from(
      `${xref}trailer\n<< /Size ${objects.length + 1} /Root 1 0 R ${trailer}>>\nstartxref\n${at}\n%%EOF\n`,
    ),
  );
  return Buffer.concat(parts);
}

function stream(dict, data) {
  return Buffer.concat([
    Buffer.from(`<< ${dict} /Length ${data.length} >>\nstream\n`),
    data,
    Buffer.from('\nendstream'),
  ]);
}

const page = (contents, resources = '') =>
  `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents ${contents} /Resources << ${resources} >> >>`;

// A content stream of zeros compressed twice: 3 kB that would inflate to 1 GB.
const bomb = zlib.deflateSync(zlib.deflateSync(Buffer.alloc(1024 * 1024 * 1024), { level: 9 }), {
  level: 9,
});
fs.writeFileSync(
  'decompression-bomb.pdf',
  pdf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    page('4 0 R'),
    stream('/Filter [/FlateDecode /FlateDecode]', bomb),
  ]),
);

// Ten thousand pages: one page object listed ten thousand times in the page tree.
fs.writeFileSync(
  'ten-thousand-pages.pdf',
  pdf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    `<< /Type /Pages /Kids [${'3 0 R '.repeat(10000)}] /Count 10000 >>`,
    page('4 0 R'),
    stream('', Buffer.from('0 0 m 10 10 l S')),
  ]),
);

// Forms that each draw the next, a thousand deep.
const depth = 1000;
const forms = [];
for (let i = 0; i < depth; i++) {
  const next = i + 1 < depth ? `/X${i + 1} Do` : '0 0 m 10 10 l S';
  const res = i + 1 < depth ? `/Resources << /XObject << /X${i + 1} ${6 + i} 0 R >> >>` : '';
  forms.push(stream(`/Type /XObject /Subtype /Form /BBox [0 0 200 200] ${res}`, Buffer.from(next)));
}
fs.writeFileSync(
  'nested-forms.pdf',
  pdf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    page('4 0 R', '/XObject << /X0 5 0 R >>'),
    stream('', Buffer.from('/X0 Do')),
    ...forms,
  ]),
);

// A header and then nothing a parser can rebuild a cross-reference table from.
fs.writeFileSync(
  'damaged-xref.pdf',
  Buffer.from(
    '%PDF-1.7\n1 0 obj << /Type /Cat\nxref\n0 9\nzzzz\ntrailer << /Root 7 0 R >>\nstartxref\n999999\n%%EOF\n',
  ),
);

// An image that declares a hundred thousand pixels a side.
fs.writeFileSync(
  'huge-image.pdf',
  pdf([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    page('4 0 R', '/XObject << /Im0 5 0 R >>'),
    stream('', Buffer.from('q 180 0 0 180 10 10 cm /Im0 Do Q')),
    stream(
      '/Type /XObject /Subtype /Image /Width 100000 /Height 100000 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode',
      zlib.deflateSync(Buffer.alloc(1000)),
    ),
  ]),
);

// Entities that expand to a billion copies of a word.
const laughs = ['<!ENTITY l0 "lol">'];
for (let i = 1; i < 10; i++) laughs.push(`<!ENTITY l${i} "${`&l${i - 1};`.repeat(10)}">`);
fs.writeFileSync(
  'entity-expansion.svg',
  `<?xml version="1.0"?>\n<!DOCTYPE svg [\n${laughs.join('\n')}\n]>\n<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text x="1" y="5">&l9;</text></svg>\n`,
);

// Uses that each place the one before it twice: 2^40 paths from 40 elements.
const uses = ['<path id="u0" d="M0 0 L1 1" stroke="black"/>'];
for (let i = 1; i <= 40; i++)
  uses.push(`<g id="u${i}"><use href="#u${i - 1}"/><use href="#u${i - 1}" x="1"/></g>`);
fs.writeFileSync(
  'use-explosion.svg',
  `<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><defs>${uses.join('')}</defs><use href="#u40"/></svg>\n`,
);
