'use strict';

// The eyedropper: the colour of the series under a click, as the analysis would see it,
// not the one pixel clicked (on a one-pixel rim that is a blend of the ink and the
// background). Each ink the layout found is tried as the colour of the pixels around
// the click, each pixel read as background + t * (ink - background); the ink that
// explains the most coverage there wins. Where no ink of the layout does, the pixel of
// the neighbourhood farthest from the background is the unblended core.
const { toHex } = require('../selection/color');

// Far enough to reach the core of a stroke or marker from its anti-aliased rim (a rim
// is one pixel wide; 3 px reaches the middle of a 6 px marker's edge).
const reach = 3;
// A blend lies within this RGB distance of the line from the background to its ink:
// JPEG noise at quality 75 stays inside it, a different hue does not.
const offLine = 24;
// Coverage below this is too faint to say which ink it is a blend of.
const leastCoverage = 0.2;

function neighbourhood(image, [cx, cy]) {
  const pixels = [];
  const x = Math.round(cx);
  const y = Math.round(cy);
  for (let dy = -reach; dy <= reach; dy++) {
    for (let dx = -reach; dx <= reach; dx++) {
      const [px, py] = [x + dx, y + dy];
      if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
      const at = (py * image.width + px) * 4;
      pixels.push([image.data[at], image.data[at + 1], image.data[at + 2]]);
    }
  }
  return pixels;
}

// The coverage t of pixel p by ink against the background, or 0 off that blend's line.
function coverage(p, ink, background) {
  const d = ink.map((v, i) => v - background[i]);
  const q = p.map((v, i) => v - background[i]);
  const length2 = d.reduce((sum, v) => sum + v * v, 0);
  if (length2 === 0) return 0;
  const t = q.reduce((sum, v, i) => sum + v * d[i], 0) / length2;
  const off = Math.hypot(...q.map((v, i) => v - t * d[i]));
  return off <= offLine && t >= leastCoverage ? Math.min(t, 1) : 0;
}

// at: [x, y], an image pixel; layout: the image's layout (background and inks).
function inkAt(image, layout, at) {
  const pixels = neighbourhood(image, at);
  if (pixels.length === 0) return null;
  const background = layout.backgroundRgb;
  let best = null;
  for (const ink of layout.inks) {
    const score = pixels.reduce((sum, p) => sum + coverage(p, ink.rgb, background), 0);
    if (score > 0 && (!best || score > best.score)) best = { score, color: ink.color };
  }
  if (best) return { color: best.color, from: 'ink' };
  const distance = (p) => Math.hypot(...p.map((v, i) => v - background[i]));
  const core = pixels.reduce((a, b) => (distance(b) > distance(a) ? b : a));
  return { color: toHex(...core), from: 'pixel' };
}

module.exports = { inkAt };
