// A vector figure of a PDF drawn as the paper draws it, by pdf.js in the page from the
// bytes the person opened (nothing is sent or fetched elsewhere; the library, its worker
// and the standard fonts come from this server), with the points read exactly from the
// drawing marked over it, so the person sees at once that they sit on the figure's marks.
const svgNs = 'http://www.w3.org/2000/svg';
const pdfjsRoot = '/vendor/pdfjs';

let library = null;

// Loaded once, when the first figure is drawn: the page does not need it otherwise.
function pdfjs() {
  library ??= import(`${pdfjsRoot}/pdf.mjs`).then((lib) => {
    lib.GlobalWorkerOptions.workerSrc = `${pdfjsRoot}/pdf.worker.mjs`;
    return lib;
  });
  return library;
}

// No script of the document runs and nothing is compiled from it: glyphs are drawn as
// paths, and WebAssembly (which the page's policy forbids) is not tried.
const documentOptions = {
  isEvalSupported: false,
  disableFontFace: true,
  useSystemFonts: false,
  useWasm: false,
  enableXfa: false,
  disableAutoFetch: true,
  disableStream: true,
  standardFontDataUrl: `${pdfjsRoot}/standard_fonts/`,
};

function svgElement(tag, attributes) {
  const node = document.createElementNS(svgNs, tag);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  return node;
}

// The figure's box [x0, y0, x1, y1] (points from the page's top left) of page `number`
// of the PDF `bytes`, drawn `width` CSS pixels wide on a canvas, with an SVG of the
// series' points (pixelX, pixelY: page points) over it. Resolves to the element holding
// both, its canvas carrying the scale (canvas pixels per point) and box it was drawn at.
export async function figureDrawing(bytes, number, box, series, width = 640) {
  const lib = await pdfjs();
  const task = lib.getDocument({ ...documentOptions, data: new Uint8Array(bytes.slice(0)) });
  const pdf = await task.promise;
  try {
    const page = await pdf.getPage(number);
    const [x0, y0, x1, y1] = box;
    const scale = width / (x1 - x0);
    const ratio = window.devicePixelRatio || 1;
    const pixels = scale * ratio;
    const canvas = document.createElement('canvas');
    canvas.id = 'figure-drawing';
    canvas.width = Math.ceil((x1 - x0) * pixels);
    canvas.height = Math.ceil((y1 - y0) * pixels);
    canvas.style.width = `${width}px`;
    canvas.dataset.scale = String(pixels);
    canvas.dataset.box = box.join(',');
    const viewport = page.getViewport({
      scale: pixels,
      offsetX: -x0 * pixels,
      offsetY: -y0 * pixels,
    });
    await page.render({ canvas, viewport }).promise;
    const height = (y1 - y0) * scale;
    const overlay = svgElement('svg', {
      class: 'figure-points',
      viewBox: `0 0 ${width} ${height}`,
      width,
      height,
      role: 'img',
      'aria-label': "the points read from the figure's drawing, marked over it",
    });
    for (const s of series) {
      s.pixelX.forEach((px, i) => {
        const cx = (px - x0) * scale;
        const cy = (s.pixelY[i] - y0) * scale;
        const point = { cx, cy, r: 4, class: 'exact-point', 'data-color': s.color ?? '' };
        overlay.append(svgElement('circle', point));
      });
    }
    const figure = document.createElement('div');
    figure.className = 'figure-drawn';
    figure.append(canvas, overlay);
    return figure;
  } finally {
    await pdf.destroy();
  }
}
