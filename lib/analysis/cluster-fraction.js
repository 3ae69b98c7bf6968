'use strict';

// The point_density fraction for a mask of dot clusters. point_density takes, from the
// earliest remaining pixel, every pixel closer than one radius; the radius is the mean
// of the ceil(m * fraction) smallest distances from the first pixel to the m others.
// So the radius must exceed a cluster's extent and stay below the gap between clusters.
// Clusters are read off a minimum spanning tree of the blobs (gaps between their boxes):
// the tree is cut at the largest relative jump in edge length.
const { largest } = require('../numbers');
const mostBlobs = 4000;

function boxGap(a, b) {
  const dx = Math.max(0, a.x0 - b.x1, b.x0 - a.x1);
  const dy = Math.max(0, a.y0 - b.y1, b.y0 - a.y1);
  return Math.hypot(dx, dy);
}

// Prim's algorithm on the complete graph: quadratic in the blobs, which are capped.
function spanningTree(blobs) {
  const n = blobs.length;
  const best = new Float64Array(n).fill(Infinity);
  const from = new Int32Array(n).fill(-1);
  const done = new Uint8Array(n);
  const edges = [];
  best[0] = 0;
  for (let step = 0; step < n; step++) {
    let next = -1;
    for (let i = 0; i < n; i++) if (!done[i] && (next < 0 || best[i] < best[next])) next = i;
    done[next] = 1;
    if (from[next] >= 0) edges.push({ a: from[next], b: next, length: best[next] });
    for (let i = 0; i < n; i++) {
      if (done[i]) continue;
      const gap = boxGap(blobs[next], blobs[i]);
      if (gap < best[i]) {
        best[i] = gap;
        from[i] = next;
      }
    }
  }
  return edges.sort((x, y) => x.length - y.length);
}

function clustersBelow(blobs, edges, cut) {
  const parent = blobs.map((_, i) => i);
  const root = (i) => (parent[i] === i ? i : (parent[i] = root(parent[i])));
  for (let i = 0; i < cut; i++) parent[root(edges[i].a)] = root(edges[i].b);
  const boxes = new Map();
  blobs.forEach((blob, i) => {
    const r = root(i);
    const box = boxes.get(r);
    if (!box) boxes.set(r, { ...blob, members: 1 });
    else
      Object.assign(box, {
        x0: Math.min(box.x0, blob.x0),
        y0: Math.min(box.y0, blob.y0),
        x1: Math.max(box.x1, blob.x1),
        y1: Math.max(box.y1, blob.y1),
        members: box.members + 1,
      });
  });
  return [...boxes.values()];
}

function radiusFraction({ xs, ys }, radius) {
  const m = xs.length - 1;
  if (m < 1) return 1;
  const distances = new Float64Array(m);
  for (let i = 1; i <= m; i++) distances[i - 1] = Math.hypot(xs[i] - xs[0], ys[i] - ys[0]);
  distances.sort();
  let sum = 0;
  for (let k = 1; k <= m; k++) {
    sum += distances[k - 1];
    if (sum / k >= radius) return (k - 0.5) / m;
  }
  return 1;
}

function clusterFraction(pixels, blobs) {
  if (blobs.length < 2 || blobs.length > mostBlobs) return null;
  const edges = spanningTree(blobs);
  let cut = -1;
  let jump = 0;
  for (let i = 0; i < edges.length; i++) {
    const below = i === 0 ? 0 : edges[i - 1].length;
    const ratio = (edges[i].length + 1) / (below + 1);
    if (ratio > jump) {
      jump = ratio;
      cut = i;
    }
  }
  const clusters = clustersBelow(blobs, edges, cut);
  const extent = largest(clusters.map((c) => Math.hypot(c.x1 - c.x0 + 1, c.y1 - c.y0 + 1)));
  const gap = edges[cut].length;
  const radius = extent < gap ? (extent + gap) / 2 : gap;
  return {
    fraction: radiusFraction(pixels, radius),
    radius,
    extent,
    gap,
    clusters: clusters.length,
    groups: clusters,
    jump,
  };
}

module.exports = { clusterFraction };
