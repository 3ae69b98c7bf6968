'use strict';

// A PDF opened with pdf.js (its Node build, in this thread): no script runs, no font is
// turned into a font face, nothing is fetched (the standard fonts' data is read from
// the package), and the file's own limits are checked before a page is read.
//
// In:  the file's bytes; limits (see ./limits.js).
// Out: { pageCount, producer (the file's Producer entry, or null), page(n) -> { number,
//      width, height, drawing }, image(n, id), close() };
//      a drawing as pdf-drawing.js gives it.
const path = require('node:path');
const { drawingOfOperators } = require('./pdf-drawing');
const { DocumentError, codes } = require('./errors');
const { checkStreams } = require('./streams');

let library;
async function pdfjs() {
  library ??= await import('pdfjs-dist/legacy/build/pdf.mjs');
  return library;
}

const standardFonts = `${path.join(path.dirname(require.resolve('pdfjs-dist/package.json')), 'standard_fonts')}${path.sep}`;

function damaged(error) {
  if (error instanceof DocumentError) return error;
  const reason = String(error?.message ?? error).split('\n')[0];
  if (error?.name === 'PasswordException') {
    return new DocumentError(codes.DOCUMENT_DAMAGED, 'the PDF is encrypted with a password');
  }
  return new DocumentError(codes.DOCUMENT_DAMAGED, `damaged PDF (${reason})`);
}

async function loadPdf(bytes, limits) {
  checkStreams(bytes, limits);
  const { getDocument } = await pdfjs();
  const task = getDocument({
    data: new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.length).slice(),
    isEvalSupported: false,
    disableFontFace: true,
    useSystemFonts: false,
    useWorkerFetch: false,
    isOffscreenCanvasSupported: false,
    isImageDecoderSupported: false,
    enableXfa: false,
    // A broken font or image on a page leaves the rest of its drawing readable.
    stopAtErrors: false,
    maxImageSize: limits.maxPixels,
    standardFontDataUrl: standardFonts,
    verbosity: 0,
  });
  try {
    return await task.promise;
  } catch (error) {
    await task.destroy();
    throw damaged(error);
  }
}

function fontsOf(page) {
  return (name) => {
    try {
      const font = page.commonObjs.get(name);
      return { fontMatrix: font?.fontMatrix, type3: font?.isType3Font === true };
    } catch {
      return null;
    }
  };
}

async function openPdf(bytes, limits) {
  const doc = await loadPdf(bytes, limits);
  if (doc.numPages > limits.maxPages) {
    await doc.destroy();
    throw new DocumentError(
      codes.DOCUMENT_LIMIT,
      `the PDF has ${doc.numPages} pages, more than the limit of ${limits.maxPages}; raise maxPages to read it`,
      { option: 'maxPages' },
    );
  }
  const pages = new Map();
  const getPage = async (number) => {
    try {
      return await doc.getPage(number);
    } catch (error) {
      throw damaged(error);
    }
  };
  async function page(number) {
    const handle = await getPage(number);
    let ops;
    try {
      ops = await handle.getOperatorList({ intent: 'display' });
    } catch (error) {
      throw damaged(error);
    }
    if (ops.fnArray.length > limits.maxOperators) {
      throw new DocumentError(
        codes.DOCUMENT_LIMIT,
        `page ${number} holds ${ops.fnArray.length} drawing operators, more than the limit of ${limits.maxOperators}`,
      );
    }
    const viewport = handle.getViewport({ scale: 1 });
    const drawing = drawingOfOperators(ops, viewport, fontsOf(handle), limits);
    pages.set(number, handle);
    return { number, width: viewport.width, height: viewport.height, drawing };
  }
  // The decoded pixels of an image the page painted, as 8-bit RGBA.
  async function image(number, id) {
    const handle = pages.get(number) ?? (await getPage(number));
    const decoded = await new Promise((resolve) => {
      if (handle.objs.has(id)) resolve(handle.objs.get(id));
      else handle.objs.get(id, resolve);
    });
    return rgbaOf(decoded);
  }
  return {
    pageCount: doc.numPages,
    producer: await producerOf(doc),
    page,
    image,
    close: () => doc.destroy(),
  };
}

// The program that wrote the file, from its information dictionary (null without one).
async function producerOf(doc) {
  try {
    const { info } = await doc.getMetadata();
    return typeof info?.Producer === 'string' ? info.Producer.slice(0, 200) : null;
  } catch {
    return null;
  }
}

// pdf.js' image kinds: 1 grey at one bit a pixel, 2 RGB, 3 RGBA, 8 bits a channel.
function rgbaOf(decoded) {
  if (!decoded || !decoded.data) {
    throw new DocumentError(codes.DOCUMENT_DAMAGED, 'the image cannot be decoded');
  }
  const { width, height, kind, data } = decoded;
  if (kind === 3)
    return { width, height, data: Buffer.from(data.buffer, data.byteOffset, width * height * 4) };
  const rgba = Buffer.alloc(width * height * 4, 255);
  if (kind === 2) {
    for (let i = 0, j = 0; i < width * height; i++, j += 3) {
      rgba[i * 4] = data[j];
      rgba[i * 4 + 1] = data[j + 1];
      rgba[i * 4 + 2] = data[j + 2];
    }
  } else {
    const rowBytes = (width + 7) >> 3;
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const bit = (data[y * rowBytes + (x >> 3)] >> (7 - (x & 7))) & 1;
        const v = bit ? 255 : 0;
        const o = (y * width + x) * 4;
        rgba[o] = rgba[o + 1] = rgba[o + 2] = v;
      }
    }
  }
  return { width, height, data: rgba };
}

module.exports = { openPdf };
