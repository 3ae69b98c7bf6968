#include "analysis/marker_split.h"

#include <algorithm>
#include <cmath>

#include "analysis/distance_map.h"
#include "analysis/run_lengths.h"

namespace plotsift::analysis {

namespace {

constexpr double k_overlap_ratio = 1.7;
constexpr int k_kmeans_rounds = 8;
// Overlapping markers are a few, or a dense clump of some dozens; a piece of more than
// this many markers' area is a shape of the series' own (a bar, a filled area) and stays
// whole, which also bounds k-means at this many parts a pixel.
constexpr int k_most_parts = 100;

// Cuts one overlapping piece into `parts` by k-means on its pixels, seeded evenly along
// its principal axis; pixels touching a part of lower index are removed, so the parts
// no longer touch, not even diagonally.
void cut_piece(std::vector<std::int64_t>& members, int width, int parts,
               std::vector<std::uint8_t>& markers) {
  const std::size_t n = members.size();
  double mx = 0, my = 0;
  for (const std::int64_t at : members) mx += at % width, my += at / width;
  mx /= n;
  my /= n;
  double sxx = 0, sxy = 0, syy = 0;
  for (const std::int64_t at : members) {
    const double dx = at % width - mx, dy = at / width - my;
    sxx += dx * dx, sxy += dx * dy, syy += dy * dy;
  }
  const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
  const double ux = std::cos(angle), uy = std::sin(angle);
  std::vector<double> along(n);
  for (std::size_t i = 0; i < n; ++i) {
    along[i] = (members[i] % width - mx) * ux + (members[i] / width - my) * uy;
  }
  std::vector<double> sorted = along;
  std::sort(sorted.begin(), sorted.end());
  std::vector<double> cx(parts), cy(parts);
  for (int k = 0; k < parts; ++k) {
    const double t = sorted[std::min(n - 1, static_cast<std::size_t>((k + 0.5) * n / parts))];
    cx[k] = mx + t * ux;
    cy[k] = my + t * uy;
  }
  std::vector<int> part(n, 0);
  for (int round = 0; round < k_kmeans_rounds; ++round) {
    std::vector<double> sx(parts, 0), sy(parts, 0), count(parts, 0);
    for (std::size_t i = 0; i < n; ++i) {
      const double x = members[i] % width, y = members[i] / width;
      int best = 0;
      double best_d = 1e300;
      for (int k = 0; k < parts; ++k) {
        const double d = (x - cx[k]) * (x - cx[k]) + (y - cy[k]) * (y - cy[k]);
        if (d < best_d) best_d = d, best = k;
      }
      part[i] = best;
      sx[best] += x, sy[best] += y, ++count[best];
    }
    for (int k = 0; k < parts; ++k) {
      if (count[k] > 0) cx[k] = sx[k] / count[k], cy[k] = sy[k] / count[k];
    }
  }
  // The parts over the piece's box and a border of one pixel, not the whole mask: a mask
  // may hold many overlapping pieces.
  Pixel_box box{width, static_cast<int>(markers.size() / width), -1, -1};
  for (const std::int64_t at : members) {
    const int x = static_cast<int>(at % width), y = static_cast<int>(at / width);
    box = {std::min(box.x0, x - 1), std::min(box.y0, y - 1), std::max(box.x1, x + 1),
           std::max(box.y1, y + 1)};
  }
  const auto local = [&](int x, int y) {
    return static_cast<std::size_t>(y - box.y0) * box.width() + (x - box.x0);
  };
  std::vector<int> part_at(static_cast<std::size_t>(box.width()) * box.height(), -1);
  for (std::size_t i = 0; i < n; ++i) {
    part_at[local(static_cast<int>(members[i] % width), static_cast<int>(members[i] / width))] =
        part[i];
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int x = static_cast<int>(members[i] % width), y = static_cast<int>(members[i] / width);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int other = part_at[local(x + dx, y + dy)];
        if (other >= 0 && other < part[i]) markers[members[i]] = 0;
      }
    }
  }
}

// The mask pixels within `reach` (chamfer distance) of a core pixel, one deeper than
// core_depth. The chamfer distance is at least the larger coordinate difference, so only
// the box of the cores grown by reach can be reached, and a shortest path between two
// pixels stays inside their bounding box: the distances are taken inside that box.
std::vector<std::uint8_t> grown_cores(const std::vector<std::uint8_t>& bits,
                                      const std::vector<float>& depth, int width, int height,
                                      double core_depth, double reach) {
  // Starts inverted, so it is still empty if no pixel is deep enough, and the first core pixel
  // sets all four sides.
  Pixel_box cores{width, height, -1, -1};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (depth[static_cast<std::size_t>(y) * width + x] < core_depth) continue;
      cores = {std::min(cores.x0, x), std::min(cores.y0, y), std::max(cores.x1, x),
               std::max(cores.y1, y)};
    }
  }
  std::vector<std::uint8_t> grown(bits.size(), 0);
  if (cores.empty()) return grown;
  const int margin = static_cast<int>(std::ceil(reach)) + 1;
  const Pixel_box box =
      Pixel_box{cores.x0 - margin, cores.y0 - margin, cores.x1 + margin, cores.y1 + margin}.clipped(
          width, height);
  const auto at = [&](int x, int y) {
    return static_cast<std::size_t>(y + box.y0) * width + x + box.x0;
  };
  std::vector<std::uint8_t> outside_core(static_cast<std::size_t>(box.width()) * box.height());
  for (int y = 0; y < box.height(); ++y) {
    for (int x = 0; x < box.width(); ++x) {
      // Core pixels are the unset ones here, so the distance map measures the way to the nearest
      // core. The edge must count as far away, or pixels at the box border would seem close to a
      // core.
      outside_core[static_cast<std::size_t>(y) * box.width() + x] = depth[at(x, y)] < core_depth;
    }
  }
  const std::vector<float> to_core = distance_map(outside_core, box.width(), box.height(), false);
  for (int y = 0; y < box.height(); ++y) {
    for (int x = 0; x < box.width(); ++x) {
      const std::size_t i = at(x, y);
      // The distance runs straight across unset pixels; the mask only filters the result. A mask
      // pixel beyond a narrow gap is therefore taken too if it lies within reach.
      grown[i] = bits[i] && to_core[static_cast<std::size_t>(y) * box.width() + x] <= reach;
    }
  }
  return grown;
}

double median_area(const std::vector<Blob>& blobs) {
  std::vector<std::int64_t> areas;
  areas.reserve(blobs.size());
  for (const Blob& blob : blobs) areas.push_back(blob.pixels);
  if (areas.empty()) return 0;
  std::nth_element(areas.begin(), areas.begin() + areas.size() / 2, areas.end());
  return static_cast<double>(areas[areas.size() / 2]);
}

}  // namespace

double stroke_width(const std::vector<std::uint8_t>& bits, const Blob_list& pieces, int width,
                    int height) {
  // Only elongated pieces (longer than three times the side of a square of their area)
  // carry a stroke: the thickness of a lone marker is its size, not a line width.
  std::vector<std::uint8_t> elongated(pieces.blobs.size(), 0);
  for (std::size_t k = 0; k < pieces.blobs.size(); ++k) {
    const Blob& b = pieces.blobs[k];
    const double side = std::max(b.box.width(), b.box.height());
    elongated[k] = side * side >= 9.0 * static_cast<double>(b.pixels);
  }
  const auto set = [](std::uint8_t bit) { return bit != 0; };
  // Thicknesses past 64 share the last bin, so the runs are held to 64, one byte a pixel.
  constexpr std::uint8_t k_thickest = 64;
  const auto across = run_lengths<std::uint8_t>(bits, width, height, false, set, k_thickest);
  const auto down = run_lengths<std::uint8_t>(bits, width, height, true, set, k_thickest);
  std::vector<std::int64_t> histogram(k_thickest + 1, 0);
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] && elongated[pieces.labels[i]]) ++histogram[std::min(across[i], down[i])];
  }
  const std::int64_t top = *std::max_element(histogram.begin() + 1, histogram.end());
  if (top == 0) return 0;
  // Dense markers can outnumber the line's pixels: the line is the thinnest peak that
  // holds at least a third of the highest one, not the highest.
  for (std::size_t t = 1; t + 1 < histogram.size(); ++t) {
    const bool peak = histogram[t] >= histogram[t - 1] && histogram[t] >= histogram[t + 1];
    if (peak && 3 * histogram[t] >= top) return static_cast<double>(t);
  }
  return static_cast<double>(std::max_element(histogram.begin() + 1, histogram.end()) -
                             histogram.begin());
}

Marker_split split_markers(const Series_mask& mask) {
  const int width = mask.width();
  const int height = mask.height();
  Marker_split split;
  // A mask made by hand may come without its pieces.
  const bool has_pieces = mask.pieces.labels.size() == mask.bits.size();
  const Blob_list own = has_pieces ? Blob_list{} : find_blobs(mask.bits, width, height);
  split.stroke_width = stroke_width(mask.bits, has_pieces ? mask.pieces : own, width, height);
  const double w = std::max(1.0, split.stroke_width);
  const std::vector<float> depth = distance_map(mask.bits, width, height, true);
  const double core_depth = 0.5 * w + 1;
  split.markers = grown_cores(mask.bits, depth, width, height, core_depth, core_depth + 1.5);
  Blob_list pieces = find_blobs(split.markers, width, height);
  std::vector<float> deepest(pieces.blobs.size(), 0);
  for (std::size_t i = 0; i < depth.size(); ++i) {
    if (pieces.labels[i] >= 0)
      deepest[pieces.labels[i]] = std::max(deepest[pieces.labels[i]], depth[i]);
  }
  for (std::size_t i = 0; i < depth.size(); ++i) {
    if (pieces.labels[i] >= 0 && deepest[pieces.labels[i]] < core_depth + 0.5) split.markers[i] = 0;
  }
  std::vector<Blob> kept;
  for (std::size_t k = 0; k < pieces.blobs.size(); ++k) {
    if (deepest[k] >= core_depth + 0.5) kept.push_back(pieces.blobs[k]);
  }
  const double typical = median_area(kept);
  const std::vector<std::uint8_t> grown = split.markers;
  std::vector<std::vector<std::int64_t>> members(pieces.blobs.size());
  for (std::size_t i = 0; i < depth.size(); ++i) {
    const int label = pieces.labels[i];
    if (label >= 0 && split.markers[i] && pieces.blobs[label].pixels >= k_overlap_ratio * typical) {
      members[label].push_back(static_cast<std::int64_t>(i));
    }
  }
  for (auto& piece : members) {
    if (piece.empty()) continue;
    const int parts = static_cast<int>(std::lround(piece.size() / typical));
    if (parts < 2 || parts > k_most_parts) continue;
    cut_piece(piece, width, parts, split.markers);
    ++split.overlaps_cut;
  }
  split.marker_blobs = find_blobs(split.markers, width, height).blobs;
  split.stroke.assign(mask.bits.size(), 0);
  for (std::size_t i = 0; i < mask.bits.size(); ++i) {
    split.stroke[i] = mask.bits[i] && !grown[i];
  }
  const Blob_list crumbs = find_blobs(split.stroke, width, height);
  const double least = 3 * w * w;
  for (std::size_t i = 0; i < split.stroke.size(); ++i) {
    const int label = crumbs.labels[i];
    if (label >= 0 && crumbs.blobs[label].pixels < least) split.stroke[i] = 0;
  }
  return split;
}

}  // namespace plotsift::analysis
