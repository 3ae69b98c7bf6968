// The script functions behind pixelsOfColor and the colour listing. Both read an RGBA
// image in place (readers.h: { width, height, data }) and keep nothing of it after the
// call; the package's JavaScript checks the options a user gives.
//
// selectPixels(image, { color: [r, g, b], tolerance, box, exclude, maxSelected })
//   -> { xs, ys, excluded }: the pixels selected (Float64Arrays, row-major order) and the
//   number of matches in the boxes of exclude; or null when more than maxSelected
//   pixels are selected.
// selectPixelsAsync(the same arguments) -> a Promise of the same, the scan run on the
//   runtime's thread pool, so that several bands of one image are scanned at once.
// countColors(image, { box, top, nearestTo })
//   -> { colors: Uint32Array of 0xRRGGBB, pixels, xs, ys: Float64Arrays }, most pixels
//   first, or nearest to nearestTo ([r, g, b]) first when it is given.
#pragma once

#include <napi.h>

namespace plotsift {

// Adds selectPixels, countColors and their Async forms (entry.h) to the module's exports.
void export_pixel_selection(Napi::Env env, Napi::Object exports);

}  // namespace plotsift
