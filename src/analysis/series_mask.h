// The pixels of one series inside a box of the chart, as a mask the size of the box.
// In: an RGBA view, the box (clipped to the image), the ink model of the series, the
// plot's background and boxes to leave out (a legend). Pixels in the boxes left out are
// never series pixels.
// Bridging: a run of other ink (not background, not the series) that fills a gap of at
// most max_gap pixels between two series pixels of one row joins the series when every
// pixel of it lies in a column run of other ink at least as long as the gap, so the
// occluder crosses the series rather than running along it; the same for columns. Both
// directions are judged on the mask before bridging.
// Pieces of at most two pixels are dropped (JPEG noise at the edges of other inks).
// Limit: more series pixels than max_selected (those in the boxes left out not counted)
// throw std::range_error as soon as the scan passes it, before any later pass: the colour
// model covers blends far from the colour, so a picture of them would otherwise make
// masks and lists of every pixel.
// Out: one byte a pixel, row-major over mask.box, 1 for series pixels, and its pieces.
// mask.box is the extent of the series pixels grown by max_gap (what bridging reads),
// clipped to the box asked for (mask.area); nothing outside it is a series pixel.
// Cost: one ink-model test a run of one colour in the area, the boxes left out as
// raster/excluded_spans.h says, then a constant number of linear passes over mask.box only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "analysis/blend.h"
#include "analysis/blob_list.h"
#include "raster/pixel_box.h"
#include "raster/rgba_view.h"

namespace plotsift::analysis {

using raster::Pixel_box;

struct Series_mask {
  Pixel_box area;  // the box asked for, clipped to the image
  Pixel_box box;   // the part of it the bits cover
  std::vector<std::uint8_t> bits;
  Blob_list pieces;  // the 8-connected pieces of bits, in scan order of their first pixel
  std::int64_t bridged = 0;
  std::int64_t left_out = 0;  // series pixels in the boxes left out
  int width() const { return box.width(); }
  int height() const { return box.height(); }
  bool at(int x, int y) const { return bits[static_cast<std::size_t>(y) * width() + x] != 0; }
};

struct Mask_request {
  Pixel_box box;
  std::vector<Pixel_box> left_out;
  Rgb background;
  int max_gap = 0;  // 0: no bridging
  std::size_t max_selected = std::numeric_limits<std::size_t>::max();
};

Series_mask build_series_mask(const raster::Rgba_view& image, const Ink_model& ink,
                              const Mask_request& request);

}  // namespace plotsift::analysis
