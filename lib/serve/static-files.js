'use strict';

// The page's files, read once from web/ when the server starts. A request is answered
// from this table by exact name, so no part of a URL ever becomes a path on disk.
const fs = require('node:fs');
const path = require('node:path');

const webRoot = path.join(__dirname, '..', '..', 'web');
const sharedRoot = path.join(__dirname, '..', 'shared');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.pfb': 'application/octet-stream',
  '.ttf': 'application/octet-stream',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

function loadStaticFiles(root = webRoot) {
  const files = new Map();
  const walk = (dir, prefix) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full, `${prefix}${entry.name}/`);
      else if (contentTypes[path.extname(entry.name)]) {
        files.set(`${prefix}${entry.name}`, {
          body: fs.readFileSync(full),
          type: contentTypes[path.extname(entry.name)],
        });
      }
    }
  };
  walk(root, '/');
  files.set('/', files.get('/index.html'));
  for (const [name, body] of sharedModules()) {
    files.set(`/js/shared/${name}`, { body, type: contentTypes['.js'] });
  }
  for (const [name, file] of pdfjsFiles()) {
    files.set(name, { body: fs.readFileSync(file), type: contentTypes[path.extname(file)] });
  }
  return files;
}

// pdf.js as the package installed it, for the page to draw a PDF's figure: the library,
// its worker, and the data of the standard fonts a PDF may name without embedding them.
function pdfjsFiles() {
  const root = path.dirname(require.resolve('pdfjs-dist/package.json'));
  const fonts = path.join(root, 'standard_fonts');
  return [
    ['/vendor/pdfjs/pdf.mjs', path.join(root, 'build', 'pdf.min.mjs')],
    ['/vendor/pdfjs/pdf.worker.mjs', path.join(root, 'build', 'pdf.worker.min.mjs')],
    ...fs
      .readdirSync(fonts)
      .filter((name) => contentTypes[path.extname(name)])
      .map((name) => [`/vendor/pdfjs/standard_fonts/${name}`, path.join(fonts, name)]),
  ];
}

// lib/shared holds the functions the library and the page share. Its files require
// nothing and end with `module.exports = { names };`, so each becomes an ES module: run
// in a function of its own with a `module` to fill, whose names it then exports.
function sharedModules() {
  return fs
    .readdirSync(sharedRoot)
    .filter((name) => name.endsWith('.js'))
    .map((name) => {
      const source = fs.readFileSync(path.join(sharedRoot, name), 'utf8');
      const names = /^module\.exports = \{([^}]*)\};\s*$/m.exec(source);
      if (!names || /\brequire\(/.test(source)) {
        throw new Error(`lib/shared/${name} must require nothing and end with module.exports`);
      }
      const body = `const module = { exports: {} };\n((module) => {\n${source}\n})(module);\nexport const {${names[1]}} = module.exports;\n`;
      return [name, Buffer.from(body)];
    });
}

module.exports = { loadStaticFiles };
