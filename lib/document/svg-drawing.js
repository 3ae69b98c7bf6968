'use strict';

// An SVG file to its drawing, in the same form as a PDF page's (pdf-drawing.js): the
// visible paths with every transform applied, the text, the clip boxes; no pixel is
// drawn. Elements and presentation attributes are read (style attributes included,
// style sheets are not); `<use>` places its referenced element, `currentColor` takes
// the inherited `color`. No external reference is followed: an href that is not a
// fragment of the same file is left alone, and entity declarations are refused.
//
// In:  the file's bytes; limits { maxSvgBytes, maxSvgElements, maxDepth }.
// Out: { width, height, drawing: { paths, clips, glyphs, images: [] }, glyphOutlines }
//      (glyphOutlines: text is drawn as glyph outlines without the text it spells).
//      Text comes as one glyph record per run (its width estimated from the font size
//      where the file gives no metrics), or, for text drawn as paths after a comment
//      that holds the string (matplotlib), one record over the paths' box.
// Cost: linear in the elements placed.
const { XMLParser } = require('fast-xml-parser');
const SvgPath = require('svgpath');
const { identity, multiply, apply, lengthScale } = require('./matrix');
const { boxOfSubpaths } = require('./shapes');
const { glyphAt } = require('./glyph');
const { DocumentError, codes } = require('./errors');
const { parseColor } = require('./svg-color');

// A digit's advance is about 0.55 em in the fonts charts use.
const estimatedAdvance = 0.55;
const capHeight = 0.72;
// A circle as four cubic curves: the control distance for a quarter arc.
const kappa = 0.5522847498307936;

const inherited = [
  'fill',
  'stroke',
  'stroke-width',
  'color',
  'font-size',
  'text-anchor',
  'fill-opacity',
  'stroke-opacity',
  'visibility',
];

function styleOf(attrs) {
  const own = {};
  for (const name of [...inherited, 'opacity', 'display', 'clip-path', 'transform']) {
    if (attrs[name] !== undefined) own[name] = String(attrs[name]).trim();
  }
  if (typeof attrs.style === 'string') {
    for (const part of attrs.style.split(';')) {
      const at = part.indexOf(':');
      if (at > 0) own[part.slice(0, at).trim()] = part.slice(at + 1).trim();
    }
  }
  return own;
}

const number = (v, fallback = 0) => {
  const n = Number.parseFloat(v);
  return Number.isFinite(n) ? n : fallback;
};

function parseTransform(text) {
  let m = identity;
  if (typeof text !== 'string') return m;
  const re = /(matrix|translate|scale|rotate|skewX|skewY)\s*\(([^)]*)\)/g;
  let part;
  while ((part = re.exec(text)) !== null) {
    const a = part[2]
      .split(/[\s,]+/)
      .filter(Boolean)
      .map(Number);
    if (a.some((v) => !Number.isFinite(v))) continue;
    let t = identity;
    if (part[1] === 'matrix' && a.length === 6) t = a;
    if (part[1] === 'translate') t = [1, 0, 0, 1, a[0] ?? 0, a[1] ?? 0];
    if (part[1] === 'scale') t = [a[0] ?? 1, 0, 0, a[1] ?? a[0] ?? 1, 0, 0];
    if (part[1] === 'rotate') {
      const r = ((a[0] ?? 0) * Math.PI) / 180;
      const [c, s] = [Math.cos(r), Math.sin(r)];
      const [cx, cy] = [a[1] ?? 0, a[2] ?? 0];
      t = multiply(multiply([1, 0, 0, 1, cx, cy], [c, s, -s, c, 0, 0]), [1, 0, 0, 1, -cx, -cy]);
    }
    if (part[1] === 'skewX') t = [1, 0, Math.tan(((a[0] ?? 0) * Math.PI) / 180), 1, 0, 0];
    if (part[1] === 'skewY') t = [1, Math.tan(((a[0] ?? 0) * Math.PI) / 180), 0, 1, 0, 0];
    m = multiply(m, t);
  }
  return m;
}

function nameOf(node) {
  return Object.keys(node).find((k) => k !== ':@');
}

function textOf(children) {
  let out = '';
  for (const c of children || []) {
    if (c['#text'] !== undefined) out += String(c['#text']);
    else {
      const name = nameOf(c);
      if (name === 'tspan' || name === 'a') out += textOf(c[name]);
    }
  }
  return out;
}

class SvgReader {
  constructor(limits) {
    this.limits = limits;
    this.ids = new Map();
    this.clipPaths = new Map();
    this.placed = 0;
    this.origin = null;
    this.out = { paths: [], clips: [], glyphs: [], images: [] };
    this.outlinedGlyphs = 0;
  }

  index(nodes) {
    for (const node of nodes) {
      const name = nameOf(node);
      if (!name || name.startsWith('#') || name.startsWith('?')) continue;
      const attrs = node[':@'] || {};
      if (attrs.id !== undefined) this.ids.set(String(attrs.id), node);
      this.index(node[name] || []);
    }
  }

  count() {
    if (++this.placed > this.limits.maxSvgElements) {
      throw new DocumentError(
        codes.DOCUMENT_LIMIT,
        `the SVG places more than ${this.limits.maxSvgElements} elements`,
      );
    }
  }

  paint(style, subpaths, ctm, inText) {
    if (!subpaths.length || style.display === 'none' || style.visibility === 'hidden') return;
    const opacity = number(style.opacity, 1);
    const color = parseColor(style.color ?? 'black', null);
    const fill =
      number(style['fill-opacity'], 1) * opacity > 0
        ? parseColor(style.fill ?? 'black', color)
        : null;
    const stroke =
      number(style['stroke-opacity'], 1) * opacity > 0
        ? parseColor(style.stroke ?? 'none', color)
        : null;
    if (fill === null && stroke === null) return;
    const mapped = subpaths.map((s) => {
      const points = [];
      for (let i = 0; i < s.points.length; i += 2)
        points.push(...apply(ctm, s.points[i], s.points[i + 1]));
      const ends = [];
      for (let i = 0; i < s.ends.length; i += 2) ends.push(...apply(ctm, s.ends[i], s.ends[i + 1]));
      return { ...s, points, ends };
    });
    const box = boxOfSubpaths(mapped);
    const lineWidth = number(style['stroke-width'], 1) * lengthScale(ctm);
    this.out.paths.push({
      subpaths: mapped,
      stroke,
      fill,
      lineWidth,
      box,
      inText,
      origin: this.origin,
    });
  }

  useTarget(target, ctm, style, depth, inText) {
    const name = nameOf(target);
    if (name === 'symbol') return this.walk(target[name], ctm, style, depth + 1, inText);
    return this.element(name, target[name], target[':@'] || {}, ctm, style, depth + 1, inText);
  }

  walk(nodes, ctm, style, depth, inText) {
    if (depth > this.limits.maxDepth) {
      throw new DocumentError(
        codes.DOCUMENT_LIMIT,
        `the SVG nests elements or uses more than ${this.limits.maxDepth} deep`,
      );
    }
    const list = nodes || [];
    // Text drawn as paths after a comment that spells it: the comment is the text.
    const comment = list.find((n) => n['#comment'] !== undefined);
    if (
      comment &&
      !inText &&
      list.some((n) => nameOf(n) === 'g' || nameOf(n) === 'use' || nameOf(n) === 'path')
    ) {
      const before = this.out.paths.length;
      this.walkList(list, ctm, style, depth, true);
      this.textFromOutlines(
        textOf(comment['#comment']).trim(),
        this.out.paths.slice(before),
        list,
        ctm,
      );
      return;
    }
    this.walkList(list, ctm, style, depth, inText);
  }

  walkList(list, ctm, style, depth, inText) {
    for (const node of list) {
      const name = nameOf(node);
      if (!name || name.startsWith('#') || name.startsWith('?')) continue;
      this.element(name, node[name], node[':@'] || {}, ctm, style, depth, inText);
    }
  }

  element(name, children, attrs, parentCtm, parentStyle, depth, inText) {
    if (
      [
        'defs',
        'clipPath',
        'symbol',
        'mask',
        'pattern',
        'marker',
        'linearGradient',
        'radialGradient',
        'filter',
        'style',
        'script',
        'title',
        'desc',
        'metadata',
        'foreignObject',
        'image',
      ].includes(name)
    )
      return;
    this.count();
    const own = styleOf(attrs);
    const style = { ...parentStyle };
    for (const key of inherited)
      if (own[key] !== undefined && own[key] !== 'inherit') style[key] = own[key];
    style.opacity = String(number(parentStyle.opacity, 1) * number(own.opacity, 1));
    style.display = own.display;
    let ctm = multiply(parentCtm, parseTransform(own.transform));
    if (own['clip-path']) this.clip(own['clip-path'], ctm);
    switch (name) {
      case 'svg':
      case 'g':
      case 'a':
      case 'switch':
        return this.walk(children, ctm, style, depth + 1, inText);
      case 'use': {
        const href = attrs.href ?? attrs['xlink:href'];
        if (typeof href !== 'string' || !href.startsWith('#')) return;
        const target = this.ids.get(href.slice(1));
        if (!target) return;
        ctm = multiply(ctm, [1, 0, 0, 1, number(attrs.x), number(attrs.y)]);
        const outer = this.origin;
        // A marker defined once and placed at each point has its point at the origin.
        this.origin = apply(ctm, 0, 0);
        this.useTarget(target, ctm, style, depth, inText);
        this.origin = outer;
        return;
      }
      case 'text':
        return this.text(children, attrs, ctm, style);
      default: {
        const subpaths = shapeOf(name, attrs);
        if (subpaths) this.paint(style, subpaths, ctm, inText);
      }
    }
  }

  clip(reference, ctm) {
    const m = /url\(\s*#([^)\s]+)\s*\)/.exec(reference);
    const target = m && this.ids.get(m[1]);
    if (!target) return;
    const children = target[nameOf(target)] || [];
    for (const c of children) {
      const name = nameOf(c);
      const subpaths = name && shapeOf(name, c[':@'] || {});
      if (!subpaths) continue;
      const inner = multiply(ctm, parseTransform((c[':@'] || {}).transform));
      const points = subpaths.flatMap((s) => {
        const out = [];
        for (let i = 0; i < s.points.length; i += 2)
          out.push(apply(inner, s.points[i], s.points[i + 1]));
        return out;
      });
      if (points.length) {
        const xs = points.map((p) => p[0]);
        const ys = points.map((p) => p[1]);
        this.out.clips.push([Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)]);
      }
    }
  }

  // A text element: one record per run that sets its own position.
  text(children, attrs, ctm, style) {
    const size = number(style['font-size'], 16);
    let x = number(attrs.x);
    let y = number(attrs.y);
    const runs = [];
    const collect = (nodes, anchor) => {
      let current = '';
      for (const c of nodes || []) {
        if (c['#text'] !== undefined) {
          current += String(c['#text']);
          continue;
        }
        if (nameOf(c) !== 'tspan') continue;
        const a = c[':@'] || {};
        if (a.x !== undefined || a.y !== undefined) {
          if (current.trim()) runs.push({ text: current, x, y, anchor });
          current = '';
          x = a.x !== undefined ? number(a.x) : x;
          y = a.y !== undefined ? number(a.y) : y;
        }
        current += textOf(c.tspan);
      }
      if (current.trim()) runs.push({ text: current, x, y, anchor });
    };
    collect(children, style['text-anchor'] ?? 'start');
    for (const run of runs) this.run(run, size, ctm);
  }

  run({ text, x, y, anchor }, size, ctm) {
    const trimmed = text.trim();
    const width = estimatedAdvance * size * trimmed.length;
    const shift = anchor === 'middle' ? width / 2 : anchor === 'end' ? width : 0;
    this.glyph(glyphAt(trimmed, ctm, [x - shift, y], width, -size));
  }

  glyph(record) {
    if (this.out.glyphs.length >= this.limits.maxGlyphs) {
      throw new DocumentError(
        codes.DOCUMENT_LIMIT,
        `the SVG holds more than ${this.limits.maxGlyphs} pieces of text`,
      );
    }
    this.out.glyphs.push(record);
  }

  // The string of a comment over the glyph paths drawn after it: its origin and
  // direction from the transform that places the glyphs, its extent from their box.
  textFromOutlines(text, paths, list, ctm) {
    if (!text || !paths.length) return;
    const placing = list.find((n) => nameOf(n) === 'g');
    const m = placing ? multiply(ctm, parseTransform(styleOf(placing[':@'] || {}).transform)) : ctm;
    const [ox, oy] = apply(m, 0, 0);
    const [bx, by] = unit(m[0], m[1]);
    // Glyph space has y up; the placing transform flips it onto the page.
    const [upx, upy] = unit(m[2], m[3]);
    const along = [];
    const up = [];
    for (const p of paths) {
      for (const [x, y] of corners(p.box)) {
        along.push((x - ox) * bx + (y - oy) * by);
        up.push((x - ox) * upx + (y - oy) * upy);
      }
    }
    const advance = Math.max(...along, 0);
    const height = Math.max(...up) / capHeight;
    if (!(height > 0)) return;
    const spelled = mathText(text);
    this.glyph({
      text: spelled,
      x: ox,
      y: oy,
      dx: bx * advance,
      dy: by * advance,
      ux: upx * height,
      uy: upy * height,
      invisible: false,
    });
  }
}

function unit(x, y) {
  const length = Math.hypot(x, y) || 1;
  return [x / length, y / length];
}

function corners(b) {
  return [
    [b[0], b[1]],
    [b[2], b[1]],
    [b[0], b[3]],
    [b[2], b[3]],
  ];
}

// matplotlib's mathtext labels ("$\mathdefault{10^{4}}$") in plain form ("10^4").
function mathText(text) {
  return text
    .replace(/^\$(.*)\$$/, '$1')
    .replace(/\\mathdefault\{(.*)\}/, '$1')
    .replace(/\^\{([^}]*)\}/g, '^$1')
    .replace(/\\times/g, '×')
    .replace(/\{|\}/g, '');
}

function ellipse(cx, cy, rx, ry) {
  if (!(rx > 0 && ry > 0)) return null;
  const [kx, ky] = [kappa * rx, kappa * ry];
  const points = [cx + rx, cy];
  const quarter = [
    [cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry],
    [cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy],
    [cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry],
    [cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy],
  ];
  const ends = [cx + rx, cy];
  for (const q of quarter) {
    points.push(...q);
    ends.push(q[4], q[5]);
  }
  return [{ points, ends, curved: true, closed: true }];
}

function polyline(values, closed) {
  const v = values.map(Number).filter(Number.isFinite);
  if (v.length < 4) return null;
  const points = v.slice(0, v.length - (v.length % 2));
  return [{ points, ends: [...points], curved: false, closed }];
}

function pathData(d) {
  const subpaths = [];
  let current = null;
  let start = [0, 0];
  new SvgPath(d)
    .abs()
    .unshort()
    .unarc()
    .iterate((segment, _index, x, y) => {
      const [command, ...a] = segment;
      if (command === 'M') {
        current = { points: [a[0], a[1]], ends: [a[0], a[1]], curved: false, closed: false };
        subpaths.push(current);
        start = [a[0], a[1]];
        return;
      }
      if (command === 'Z' || command === 'z') {
        if (current) current.closed = true;
        current = {
          points: [...start],
          ends: [...start],
          curved: false,
          closed: false,
          pending: true,
        };
        return;
      }
      if (!current) {
        current = { points: [x, y], ends: [x, y], curved: false, closed: false };
        subpaths.push(current);
      }
      if (current.pending) {
        delete current.pending;
        subpaths.push(current);
      }
      let end;
      if (command === 'L') end = [a[0], a[1]];
      else if (command === 'H') end = [a[0], y];
      else if (command === 'V') end = [x, a[0]];
      else if (command === 'C') {
        current.points.push(a[0], a[1], a[2], a[3]);
        current.curved = true;
        end = [a[4], a[5]];
      } else if (command === 'Q') {
        current.points.push(a[0], a[1]);
        current.curved = true;
        end = [a[2], a[3]];
      } else return;
      current.points.push(...end);
      current.ends.push(...end);
    });
  return subpaths.filter((s) => !s.pending && s.points.length >= 2);
}

function shapeOf(name, a) {
  switch (name) {
    case 'path':
      return typeof a.d === 'string' ? pathData(a.d) : null;
    case 'rect': {
      const [x, y, w, h] = [number(a.x), number(a.y), number(a.width), number(a.height)];
      if (!(w > 0 && h > 0)) return null;
      const points = [x, y, x + w, y, x + w, y + h, x, y + h];
      return [{ points, ends: [...points], curved: false, closed: true }];
    }
    case 'circle':
      return ellipse(number(a.cx), number(a.cy), number(a.r), number(a.r));
    case 'ellipse':
      return ellipse(number(a.cx), number(a.cy), number(a.rx), number(a.ry));
    case 'line':
      return polyline(
        [a.x1, a.y1, a.x2, a.y2].map((v) => number(v)),
        false,
      );
    case 'polyline':
    case 'polygon':
      return polyline(
        String(a.points ?? '')
          .split(/[\s,]+/)
          .filter(Boolean),
        name === 'polygon',
      );
    default:
      return null;
  }
}

function sizeOf(attrs) {
  const view = String(attrs.viewBox ?? '')
    .split(/[\s,]+/)
    .filter(Boolean)
    .map(Number);
  const hasView = view.length === 4 && view.every(Number.isFinite) && view[2] > 0 && view[3] > 0;
  const width = number(attrs.width, hasView ? view[2] : 0);
  const height = number(attrs.height, hasView ? view[3] : 0);
  const base = hasView
    ? [
        width / view[2],
        0,
        0,
        height / view[3],
        (-view[0] * width) / view[2],
        (-view[1] * height) / view[3],
      ]
    : identity;
  return { width, height, base };
}

const parser = new XMLParser({
  preserveOrder: true,
  ignoreAttributes: false,
  attributeNamePrefix: '',
  commentPropName: '#comment',
  processEntities: true,
  htmlEntities: false,
  parseTagValue: false,
  parseAttributeValue: false,
  trimValues: false,
});

function readSvg(bytes, limits) {
  if (bytes.length > limits.maxSvgBytes) {
    throw new DocumentError(
      codes.DOCUMENT_LIMIT,
      `the SVG is ${bytes.length} bytes, more than the limit of ${limits.maxSvgBytes}`,
    );
  }
  const text = Buffer.from(bytes).toString('utf8');
  if (/<!ENTITY/i.test(text)) {
    throw new DocumentError(
      codes.DOCUMENT_LIMIT,
      'the SVG declares entities, which plotsift does not expand',
    );
  }
  let tree;
  try {
    tree = parser.parse(text);
  } catch (error) {
    throw new DocumentError(
      codes.DOCUMENT_DAMAGED,
      `damaged SVG (${String(error.message).split('\n')[0]})`,
    );
  }
  const root = tree.find((n) => nameOf(n) === 'svg');
  if (!root) throw new DocumentError(codes.DOCUMENT_DAMAGED, 'damaged SVG (no svg element)');
  const reader = new SvgReader(limits);
  reader.index(tree);
  const { width, height, base } = sizeOf(root[':@'] || {});
  reader.walk(root.svg, base, {}, 0, false);
  const drawing = reader.out;
  const outlines =
    drawing.glyphs.length === 0 && [...reader.ids.keys()].some((id) => /^glyph/.test(id));
  return { width, height, drawing, glyphOutlines: outlines };
}

module.exports = { readSvg, parseTransform, mathText };
