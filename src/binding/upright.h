// The script functions that square up a turned chart (a scan, a photo):
//   frameSkew(image), frameSkewAsync(image): { degrees, page }, the angle the chart is
//     turned counter-clockwise as seen (0 when upright) and the colour [r, g, b] of the
//     image's border (axes/frame_skew.h).
//   uprightImage(image, { degrees, background }), uprightImageAsync(...): { width,
//     height, data }, the image turned by -degrees onto a canvas that holds all of it,
//     the uncovered corners in the background colour, data a Uint8Array of RGBA
//     (axes/upright_image.h).
// image: readers.h; degrees within +-90.
#pragma once

#include <napi.h>

namespace plotsift {

void export_upright(Napi::Env env, Napi::Object exports);

}  // namespace plotsift
