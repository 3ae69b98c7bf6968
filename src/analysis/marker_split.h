// Markers and the stroke of one series mask, told apart by thickness.
// In: a series mask with its pieces. The stroke width w is the thinnest common thickness (a peak of
// at least a third of the highest) of its elongated pieces (the shorter of the row run and the
// column run through each pixel); 1 when no piece is elongated, as for markers alone. Markers are
// what an opening keeps: the pixels deeper than r = w / 2 + 1 inside the mask (chamfer distance),
// grown back by r + 1.5 within the mask, so a line of width w vanishes and a disc,
// square, triangle or diamond wider than it stays. A marker piece needs a pixel at depth
// w / 2 + 1.5 to count, which keeps the thick joints of a polyline out.
// Overlaps: a marker piece at least 1.7 times the median marker area is cut into
// round(area / median) parts by k-means along its longest axis, with a one-pixel seam;
// a piece of more markers' area than a clump of overlaps holds (k_most_parts) is a shape
// of its own and stays whole.
// Out: marker and stroke masks (the stroke without pieces smaller than 3 w^2, the crumbs
// an opening leaves at marker corners), the marker pieces, the width and how many
// pieces were cut. Cost: linear in the box, plus k-means on the overlapping pieces
// (a fixed number of rounds, at most k_most_parts parts a pixel).
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/blob_list.h"
#include "analysis/series_mask.h"

namespace plotsift::analysis {

struct Marker_split {
  double stroke_width = 0;
  std::vector<std::uint8_t> markers;
  std::vector<std::uint8_t> stroke;
  std::vector<Blob> marker_blobs;
  int overlaps_cut = 0;
};

Marker_split split_markers(const Series_mask& mask);

// The most common thickness of the elongated pieces; 0 when there are none.
double stroke_width(const std::vector<std::uint8_t>& bits, const Blob_list& pieces, int width,
                    int height);

}  // namespace plotsift::analysis
