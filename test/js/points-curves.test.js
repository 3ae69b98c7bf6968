'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { trace } = require('../..');

// The reference chain in plain JavaScript, kept apart from the addon: the fission grouping,
// the solid check, the cluster passes and the nearest-neighbour walk. Small inputs only.
const toInt32 = (v) => (v > -2147483649 && v < 2147483648 ? Math.trunc(v) : -2147483648);
const dist = (x1, y1, x2, y2) => Math.sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
const mean = (list) => (list.length === 0 ? NaN : list.reduce((s, v) => s + v, 0) / list.length);

function fissionGroups(xs, ys, size) {
  const half = 0.5 * (size * 3);
  const inBox = (s, p) =>
    xs[s] - half <= xs[p] &&
    xs[p] <= xs[s] + half &&
    ys[s] - half <= ys[p] &&
    ys[p] <= ys[s] + half;
  let rest = xs.map((_, i) => i);
  const groups = [];
  while (rest.length > 0) {
    const members = [rest.shift()];
    let frontier = members.slice();
    while (frontier.length > 0) {
      const found = [];
      for (const f of frontier) {
        const kept = [];
        for (const p of rest) (inBox(f, p) ? found : kept).push(p);
        rest = kept;
      }
      members.push(...found);
      frontier = found;
    }
    groups.push(members);
  }
  return groups;
}

function isSolid(gx, gy, size) {
  const n = gx.length;
  const extent = (v) =>
    v.reduce((m, e) => (e > m ? e : m), v[0]) - v.reduce((m, e) => (e < m ? e : m), v[0]);
  const X = toInt32(Math.ceil(extent(gx) / size));
  const Y = toInt32(Math.ceil(extent(gy) / size));
  const a = Math.fround(Y / X);
  const b = Math.fround(X / Y);
  const fill = Math.fround(n / (X * Y));
  if (X === 1 && a >= 4) return false;
  if (Y === 1 && b >= 4) return false;
  if (X >= 2 && a >= 2) return false;
  if (Y >= 2 && b >= 2) return false;
  return fill > 0.65 || n <= 3;
}

function clusters(xs, ys, fraction) {
  const dists = [];
  for (let i = 1; i < xs.length; i++) dists.push(dist(xs[0], ys[0], xs[i], ys[i]));
  dists.sort((p, q) => p - q);
  const k = Math.min(toInt32(Math.ceil(dists.length * fraction)), dists.length);
  const radius = k <= 0 ? NaN : mean(dists.slice(0, k));
  let rx = xs.slice();
  let ry = ys.slice();
  const cx = [];
  const cy = [];
  for (let t = 0; t < xs.length && rx.length > 0; t++) {
    const inside = rx.map((_, i) => radius > dist(rx[0], ry[0], rx[i], ry[i]));
    cx.push(mean(rx.filter((_, i) => inside[i])));
    cy.push(mean(ry.filter((_, i) => inside[i])));
    rx = rx.filter((_, i) => !inside[i]);
    ry = ry.filter((_, i) => !inside[i]);
  }
  return [cx, cy];
}

function walk(xs, ys, selector) {
  const divisor = { 0.05: 1, 0.051: 2, 0.052: 4, 0.053: 8, 0.054: 8, 0.055: 16 }[selector];
  const left = xs.map((_, i) => i);
  const kept = [[], []];
  let current = left.shift();
  for (let v = 0; ; v++) {
    if (divisor !== undefined && v % divisor === 0) {
      kept[0].push(xs[current]);
      kept[1].push(ys[current]);
    }
    if (left.length === 0) return kept;
    let best = 0;
    for (let i = 1; i < left.length; i++)
      if (
        dist(xs[current], ys[current], xs[left[i]], ys[left[i]]) <
        dist(xs[current], ys[current], xs[left[best]], ys[left[best]])
      )
        best = i;
    current = left.splice(best, 1)[0];
  }
}

// Markers, then curve, as the points_curves modes join them; `groups` lists pixel
// indexes per group in group order.
function expected(xs, ys, groups, size, fraction) {
  const points = [[], []];
  const curve = [[], []];
  for (const g of groups) {
    const gx = g.map((i) => xs[i]);
    const gy = g.map((i) => ys[i]);
    if (isSolid(gx, gy, size)) {
      points[0].push(mean(gx));
      points[1].push(mean(gy));
    } else {
      curve[0].push(...gx);
      curve[1].push(...gy);
    }
  }
  if (curve[0].length === 0) return { points, curve };
  const [cx, cy] = clusters(curve[0], curve[1], fraction);
  return { points, curve: walk(cx, cy, fraction) };
}

// Whole-pixel drawing on a canvas, read back in row-major order.
class Canvas {
  constructor(width, height) {
    this.width = width;
    this.on = new Uint8Array(width * height);
  }
  square(left, top, side) {
    for (let y = top; y < top + side; y++)
      for (let x = left; x < left + side; x++) this.on[y * this.width + x] = 1;
    return this;
  }
  // Straight, diagonal or mixed steps between whole-pixel vertices: a thin line.
  polyline(vertices) {
    let [x, y] = vertices[0];
    this.on[y * this.width + x] = 1;
    for (const [tx, ty] of vertices.slice(1))
      while (x !== tx || y !== ty) {
        x += Math.sign(tx - x);
        y += Math.sign(ty - y);
        this.on[y * this.width + x] = 1;
      }
    return this;
  }
  pixels() {
    const xs = [];
    const ys = [];
    this.on.forEach((bit, i) => {
      if (bit) {
        xs.push(i % this.width);
        ys.push(Math.floor(i / this.width));
      }
    });
    return { xs, ys };
  }
}

const run = (pixels, mode, size, fraction) =>
  trace(pixels.xs, pixels.ys, pixels.xs.length, size, mode, fraction);
const join = (pair) => [...pair[0], ...pair[1]];

// Four filled 5 x 5 markers, well apart: centres (12, 12), (42, 12), (27, 32), (57, 32).
const markers = new Canvas(70, 45)
  .square(10, 10, 5)
  .square(40, 10, 5)
  .square(25, 30, 5)
  .square(55, 30, 5);
// A thin polyline going down and right with one pixel run per row.
const lineVertices = [
  [2, 2],
  [20, 20],
  [45, 20],
  [60, 35],
  [60, 42],
];

test('points modes give the centre of every square marker, in scan order', () => {
  const pixels = markers.pixels();
  const centres = [12, 42, 27, 57, 12, 12, 32, 32];
  for (const mode of [
    'points-fission',
    'points-horizontal',
    'points_curves-fission',
    'points_curves-horizontal',
  ])
    assert.deepStrictEqual(run(pixels, mode, 1, 0.05), centres, mode);
  for (const mode of ['curves-fission', 'curves-horizontal'])
    assert.deepStrictEqual(run(pixels, mode, 1, 0.05), [], mode);
});

test('curves modes thin a drawn polyline into walk-ordered centroids', () => {
  const pixels = new Canvas(70, 45).polyline(lineVertices).pixels();
  // One group either way; the row runs keep the scan order, fission its growth order.
  const byFission = expected(pixels.xs, pixels.ys, fissionGroups(pixels.xs, pixels.ys, 1), 1, 0.05);
  const byRows = expected(pixels.xs, pixels.ys, [pixels.xs.map((_, i) => i)], 1, 0.05);
  assert.ok(byFission.curve[0].length > 5 && byFission.points[0].length === 0);
  assert.deepStrictEqual(run(pixels, 'curves-fission', 1, 0.05), join(byFission.curve));
  assert.deepStrictEqual(run(pixels, 'curves-horizontal', 1, 0.05), join(byRows.curve));
  assert.deepStrictEqual(run(pixels, 'points-fission', 1, 0.05), []);
});

test('points_curves modes give the markers first, then the thinned curve', () => {
  const canvas = new Canvas(70, 45).square(10, 30, 5).square(40, 36, 5).polyline(lineVertices);
  const pixels = canvas.pixels();
  const groups = fissionGroups(pixels.xs, pixels.ys, 1);
  for (const fraction of [0.05, 0.052]) {
    const want = expected(pixels.xs, pixels.ys, groups, 1, fraction);
    assert.deepStrictEqual(want.points, [
      [12, 42],
      [32, 38],
    ]);
    assert.deepStrictEqual(run(pixels, 'points_curves-fission', 1, fraction), [
      ...want.points[0],
      ...want.curve[0],
      ...want.points[1],
      ...want.curve[1],
    ]);
    assert.deepStrictEqual(run(pixels, 'points-fission', 1, fraction), join(want.points));
  }
  // A fraction outside the walk's six values empties the curve, never the markers.
  assert.deepStrictEqual(run(pixels, 'points_curves-fission', 1, 0.1), [12, 42, 32, 38]);
  assert.deepStrictEqual(run(pixels, 'curves-fission', 1, 0.1), []);
});

test('every points and curves mode of no pixels is an empty array', () => {
  for (const mode of [
    'points_curves-fission',
    'points_curves-horizontal',
    'points-horizontal',
    'points-fission',
    'curves-horizontal',
    'curves-fission',
  ])
    assert.deepStrictEqual(trace([], [], 0, 1, mode, 0.05), [], mode);
});
