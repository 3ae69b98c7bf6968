// The preview of the pixels a trace used, given by the server as indices y * width + x.
export function paintMask(indices, mask) {
  const out = mask.data;
  out.fill(0);
  for (const index of indices) {
    const at = index * 4;
    out[at] = 255;
    out[at + 1] = 0;
    out[at + 2] = 200;
    out[at + 3] = 170;
  }
}
