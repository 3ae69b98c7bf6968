// The script functions behind pixelsOfColor and the colour listing. Both read an RGBA
// image in place (a Uint8Array, Uint8ClampedArray or Buffer of width x height x 4 bytes)
// and keep nothing of it after the call; the package's JavaScript checks the options.
//
// selectPixels(data, width, height, r, g, b, tolerance, x0, y0, x1, y1, maxSelected)
//   -> { xs, ys } (Float64Arrays, row-major order), or null when more than maxSelected
//   pixels match.
// selectPixelsAsync(the same arguments) -> a Promise of the same, the scan run on the
//   runtime's thread pool, so that several bands of one image are scanned at once.
// countColors(data, width, height, x0, y0, x1, y1, top, nearestTo)
//   -> { colors: Uint32Array of 0xRRGGBB, pixels, xs, ys: Float64Arrays }, most pixels
//   first, or nearest to the colour nearestTo (0xRRGGBB) first when it is 0 or more.
#pragma once

#include <napi.h>

namespace plotsift {

// Adds selectPixels and countColors to the module's exports.
void export_pixel_selection(Napi::Env env, Napi::Object exports);

}  // namespace plotsift
