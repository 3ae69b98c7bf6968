'use strict';

// A page's operator list (pdf.js: fnArray, argsArray) to its drawing: the visible
// paths, the glyphs and the images, each with the current transformation matrix
// applied, in page points with y growing downward (the page's top left at 0,0).
//
// In:  ops = { fnArray, argsArray }; page = { transform } (the map from user space to
//      page points, rotation included); fonts(name) -> { fontMatrix, type3 } or null;
//      limits = { maxPathPoints, maxGlyphs, maxDepth }.
// Out: { paths, clips, glyphs, images }. A path: { subpaths: [{ points, ends, curved, closed }],
//      stroke, fill (colour as '#rrggbb', or null when not painted), lineWidth (page
//      points), box [x0, y0, x1, y1] (control points included), inText, origin (the
//      innermost form's origin on the page, or null) }; points hold
//      x, y pairs of every vertex, control points included, in the order written, ends
//      only the vertices a curve passes through; a clip: the box of a clip path. A
//      glyph: { text, x, y (origin on the baseline), dx, dy (advance), ux, uy (one em
//      up), invisible }. An image: { id, width, height (native pixels), box, matrix }.
// Cost: linear in the operators and path points; the limits bound what is kept.
// Operators with missing or malformed arguments are skipped: the list may come from a
// damaged file, and a reader that trusts it would throw at an arbitrary place.
const { identity, multiply, apply, lengthScale } = require('./matrix');
const { boxOfSubpaths } = require('./shapes');
const { glyphAt } = require('./glyph');
const { DocumentError, codes } = require('./errors');

// pdf.js' operator numbers and path commands (its OPS and DrawOPS tables).
const op = {
  setLineWidth: 2,
  setGState: 9,
  save: 10,
  restore: 11,
  transform: 12,
  stroke: 20,
  closeStroke: 21,
  fill: 22,
  eoFill: 23,
  fillStroke: 24,
  eoFillStroke: 25,
  closeFillStroke: 26,
  closeEOFillStroke: 27,
  endPath: 28,
  clip: 29,
  eoClip: 30,
  beginText: 31,
  endText: 32,
  setCharSpacing: 33,
  setWordSpacing: 34,
  setHScale: 35,
  setLeading: 36,
  setFont: 37,
  setTextRenderingMode: 38,
  setTextRise: 39,
  moveText: 40,
  setLeadingMoveText: 41,
  setTextMatrix: 42,
  nextLine: 43,
  showText: 44,
  showSpacedText: 45,
  nextLineShowText: 46,
  nextLineSetSpacingShowText: 47,
  setStrokeRGBColor: 58,
  setFillRGBColor: 59,
  setStrokeColorN: 53,
  setFillColorN: 55,
  paintFormXObjectBegin: 74,
  paintFormXObjectEnd: 75,
  beginGroup: 76,
  endGroup: 77,
  beginAnnotation: 80,
  endAnnotation: 81,
  paintImageXObject: 85,
  paintInlineImageXObject: 86,
  constructPath: 91,
  setStrokeTransparent: 92,
  setFillTransparent: 93,
};
const draw = { moveTo: 0, lineTo: 1, curveTo: 2, quadraticCurveTo: 3, closePath: 4 };
const strokes = new Set([op.stroke, op.closeStroke, op.fillStroke, op.eoFillStroke]);
const fills = new Set([op.fill, op.eoFill, op.fillStroke, op.eoFillStroke]);
[op.closeFillStroke, op.closeEOFillStroke].forEach((o) => (strokes.add(o), fills.add(o)));
// Text rendering mode 3 paints nothing (the text layer of a scanned page).
const invisibleText = 3;

const finite = (v) => typeof v === 'number' && Number.isFinite(v);
const isMatrix = (m) =>
  (Array.isArray(m) || ArrayBuffer.isView(m)) &&
  m.length >= 6 &&
  [0, 1, 2, 3, 4, 5].every((i) => finite(m[i]));
const isColor = (c) => typeof c === 'string' && /^#[0-9a-f]{6}$/i.test(c);

function freshState(base) {
  return {
    ctm: base,
    stroke: '#000000',
    fill: '#000000',
    strokeAlpha: 1,
    fillAlpha: 1,
    lineWidth: 1,
    font: null,
    fontSize: 0,
    charSpacing: 0,
    wordSpacing: 0,
    hScale: 1,
    leading: 0,
    rise: 0,
    renderMode: 0,
    // The page position of the innermost form's origin: a marker drawn as a form
    // placed at each point has its point there.
    origin: null,
  };
}

class Reader {
  constructor(page, fonts, limits) {
    this.fonts = fonts;
    this.limits = limits;
    this.state = freshState(isMatrix(page.transform) ? Array.from(page.transform) : identity);
    this.stack = [];
    this.text = null;
    this.clipNext = false;
    this.pointCount = 0;
    this.out = { paths: [], clips: [], glyphs: [], images: [] };
  }

  push() {
    if (this.stack.length >= this.limits.maxDepth) {
      throw new DocumentError(
        codes.DOCUMENT_LIMIT,
        `the page nests graphics states or forms more than ${this.limits.maxDepth} deep`,
      );
    }
    this.stack.push({ ...this.state });
  }

  pop() {
    if (this.stack.length) this.state = this.stack.pop();
  }

  // A matrix that would carry points past the range of numbers is left out.
  transform(m) {
    if (!isMatrix(m)) return;
    const next = multiply(this.state.ctm, m);
    if (next.every(Number.isFinite)) this.state.ctm = next;
  }

  gstate(entries) {
    if (!Array.isArray(entries)) return;
    for (const entry of entries) {
      if (!Array.isArray(entry)) continue;
      const [key, value] = entry;
      if (key === 'CA' && finite(value)) this.state.strokeAlpha = value;
      if (key === 'ca' && finite(value)) this.state.fillAlpha = value;
      if (key === 'LW' && finite(value)) this.state.lineWidth = value;
      if (key === 'Font' && Array.isArray(value)) this.setFont(value[0], value[1]);
    }
  }

  setFont(name, size) {
    if (!finite(size)) return;
    this.state.font = typeof name === 'string' ? this.fonts(name) : null;
    this.state.fontSize = size;
  }

  path(paint, data) {
    const clip = this.clipNext;
    this.clipNext = false;
    const commands = Array.isArray(data) ? data[0] : null;
    if (!commands || typeof commands.length !== 'number') return;
    const s = this.state;
    if (clip) {
      const subpaths = this.subpaths(commands, s.ctm);
      if (subpaths.length) this.out.clips.push(boxOfSubpaths(subpaths));
      return;
    }
    if (paint === op.endPath) return;
    const stroke = strokes.has(paint) && s.strokeAlpha > 0 && isColor(s.stroke) ? s.stroke : null;
    const fill = fills.has(paint) && s.fillAlpha > 0 && isColor(s.fill) ? s.fill : null;
    if (stroke === null && fill === null) return;
    const subpaths = this.subpaths(commands, s.ctm);
    if (subpaths.length === 0) return;
    const box = boxOfSubpaths(subpaths);
    const lineWidth = s.lineWidth * lengthScale(s.ctm);
    this.out.paths.push({
      subpaths,
      stroke,
      fill,
      lineWidth,
      box,
      inText: this.text !== null,
      origin: s.origin,
    });
  }

  // The commands' points under the matrix, one record per subpath.
  subpaths(commands, ctm) {
    const list = [];
    let current = null;
    const add = (count) => {
      const points = [];
      for (let k = 0; k < count; k++) {
        const x = commands[this.i++];
        const y = commands[this.i++];
        if (!finite(x) || !finite(y)) return null;
        points.push(...apply(ctm, x, y));
      }
      return points;
    };
    this.i = 0;
    while (this.i < commands.length) {
      const command = commands[this.i++];
      const count = {
        [draw.moveTo]: 1,
        [draw.lineTo]: 1,
        [draw.curveTo]: 3,
        [draw.quadraticCurveTo]: 2,
      }[command];
      if (command === draw.closePath) {
        if (current) current.closed = true;
        current = null;
        continue;
      }
      if (count === undefined) break;
      const points = add(count);
      if (points === null) break;
      this.pointCount += count;
      if (this.pointCount > this.limits.maxPathPoints) {
        throw new DocumentError(
          codes.DOCUMENT_LIMIT,
          `the page draws more than ${this.limits.maxPathPoints} path points`,
        );
      }
      if (command === draw.moveTo || current === null) {
        current = { points: [], ends: [], curved: false, closed: false };
        list.push(current);
      }
      current.points.push(...points);
      current.ends.push(points[points.length - 2], points[points.length - 1]);
      if (count > 1) current.curved = true;
    }
    return list;
  }

  beginText() {
    this.text = { matrix: identity, x: 0, y: 0, lineX: 0, lineY: 0 };
  }

  moveText(x, y) {
    if (!this.text || !finite(x) || !finite(y)) return;
    this.text.lineX += x;
    this.text.lineY += y;
    this.text.x = this.text.lineX;
    this.text.y = this.text.lineY;
  }

  textMatrix(m) {
    if (!this.text || !isMatrix(m)) return;
    Object.assign(this.text, { matrix: Array.from(m).slice(0, 6), x: 0, y: 0, lineX: 0, lineY: 0 });
  }

  // One showText: each glyph's origin, advance and em, as pdf.js' canvas lays them out.
  showText(glyphs) {
    const s = this.state;
    const t = this.text;
    if (!t || !Array.isArray(glyphs) || !s.font || !finite(s.fontSize) || s.fontSize === 0) return;
    const direction = s.fontSize < 0 ? -1 : 1;
    const size = Math.abs(s.fontSize);
    const fm = isMatrix(s.font.fontMatrix) ? s.font.fontMatrix : [0.001, 0, 0, 0.001, 0, 0];
    const hScale = s.hScale * direction;
    const toPage = multiply(s.ctm, multiply(t.matrix, [hScale, 0, 0, 1, t.x, t.y + s.rise]));
    let x = 0;
    for (const glyph of glyphs) {
      if (finite(glyph)) {
        x -= (glyph * size) / 1000;
        continue;
      }
      if (!glyph || typeof glyph !== 'object' || !finite(glyph.width)) continue;
      const spacing = (glyph.isSpace ? s.wordSpacing : 0) + s.charSpacing;
      const advance = glyph.width * size * fm[0] + spacing * direction;
      this.glyph(glyph, toPage, x, advance, size);
      x += advance;
    }
    t.x += x * hScale;
  }

  glyph(glyph, toPage, x, advance, size) {
    if (typeof glyph.unicode !== 'string' || glyph.unicode.trim() === '') return;
    if (this.out.glyphs.length >= this.limits.maxGlyphs) {
      throw new DocumentError(
        codes.DOCUMENT_LIMIT,
        `the page holds more than ${this.limits.maxGlyphs} characters`,
      );
    }
    this.out.glyphs.push(
      glyphAt(
        glyph.unicode,
        toPage,
        [x, 0],
        advance,
        size,
        this.state.renderMode === invisibleText,
      ),
    );
  }

  // The unit square under the current matrix is where an image is painted.
  image(id, image) {
    const m = this.state.ctm;
    const corners = [apply(m, 0, 0), apply(m, 1, 0), apply(m, 0, 1), apply(m, 1, 1)];
    const xs = corners.map((p) => p[0]);
    const ys = corners.map((p) => p[1]);
    const box = [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
    const width = finite(image?.width) ? image.width : null;
    const height = finite(image?.height) ? image.height : null;
    this.out.images.push({ id, width, height, box, matrix: m });
  }

  run(fn, args) {
    const a = Array.isArray(args) ? args : [];
    const s = this.state;
    switch (fn) {
      case op.save:
      case op.beginGroup:
        return this.push();
      case op.restore:
      case op.endGroup:
      case op.paintFormXObjectEnd:
        return this.pop();
      case op.paintFormXObjectBegin:
        this.push();
        this.transform(a[0]);
        this.state.origin = apply(this.state.ctm, 0, 0);
        return;
      case op.transform:
        return this.transform(a);
      case op.setLineWidth:
        if (finite(a[0])) s.lineWidth = a[0];
        return;
      case op.setGState:
        return this.gstate(a[0]);
      case op.setStrokeRGBColor:
        s.stroke = isColor(a[0]) ? a[0].toLowerCase() : null;
        return;
      case op.setFillRGBColor:
        s.fill = isColor(a[0]) ? a[0].toLowerCase() : null;
        return;
      case op.setStrokeColorN:
      case op.setStrokeTransparent:
        s.stroke = null;
        return;
      case op.setFillColorN:
      case op.setFillTransparent:
        s.fill = null;
        return;
      case op.clip:
      case op.eoClip:
        this.clipNext = true;
        return;
      case op.constructPath:
        return this.path(a[0], a[1]);
      case op.beginText:
        return this.beginText();
      case op.endText:
        this.text = null;
        return;
      case op.setFont:
        return this.setFont(a[0], a[1]);
      case op.setCharSpacing:
        if (finite(a[0])) s.charSpacing = a[0];
        return;
      case op.setWordSpacing:
        if (finite(a[0])) s.wordSpacing = a[0];
        return;
      case op.setHScale:
        if (finite(a[0])) s.hScale = a[0] / 100;
        return;
      case op.setLeading:
        if (finite(a[0])) s.leading = -a[0];
        return;
      case op.setTextRise:
        if (finite(a[0])) s.rise = a[0];
        return;
      case op.setTextRenderingMode:
        if (finite(a[0])) s.renderMode = a[0];
        return;
      case op.moveText:
        return this.moveText(a[0], a[1]);
      case op.setLeadingMoveText:
        if (finite(a[1])) s.leading = a[1];
        return this.moveText(a[0], a[1]);
      case op.setTextMatrix:
        return this.textMatrix(Array.isArray(a[0]) || ArrayBuffer.isView(a[0]) ? a[0] : a);
      case op.nextLine:
        return this.moveText(0, s.leading);
      case op.showText:
      case op.showSpacedText:
        return this.showText(a[0]);
      case op.nextLineShowText:
        this.moveText(0, s.leading);
        return this.showText(a[0]);
      case op.nextLineSetSpacingShowText:
        if (finite(a[0])) s.wordSpacing = a[0];
        if (finite(a[1])) s.charSpacing = a[1];
        this.moveText(0, s.leading);
        return this.showText(a[2]);
      case op.paintImageXObject:
        return this.image(a[0], { width: a[1], height: a[2] });
      case op.paintInlineImageXObject:
        return this.image(null, a[0]);
      default:
    }
  }
}

function drawingOfOperators(ops, page, fonts, limits) {
  const reader = new Reader(page, fonts, limits);
  const { fnArray, argsArray } = ops;
  for (let i = 0; i < fnArray.length; i++) reader.run(fnArray[i], argsArray[i]);
  return reader.out;
}

module.exports = { drawingOfOperators, op, draw };
