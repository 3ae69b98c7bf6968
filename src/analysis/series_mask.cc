#include "analysis/series_mask.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "analysis/blob_list.h"
#include "analysis/run_lengths.h"
#include "raster/excluded_spans.h"

namespace plotsift::analysis {

namespace {

// Closer than this to the background, a pixel is background (JPEG noise included).
constexpr double k_background_distance = 20;

enum Cell : std::uint8_t { k_background = 0, k_series = 1, k_other = 2, k_excluded = 3 };

// Charts hold few distinct colours, so the kind of a pixel is remembered by its RGBA
// value in a direct-mapped table; a miss computes it and takes the slot.
class Color_cache {
 public:
  template <typename Compute>
  std::uint8_t kind_of(const std::uint8_t* p, Compute compute) {
    const std::uint32_t key =
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    const std::uint32_t slot = (key * 2654435761u) >> (32 - k_bits);
    if (keys[slot] == key && filled[slot]) return kinds[slot];
    keys[slot] = key;
    filled[slot] = 1;
    kinds[slot] = static_cast<std::uint8_t>(compute());
    return kinds[slot];
  }

 private:
  static constexpr int k_bits = 14;
  std::vector<std::uint32_t> keys = std::vector<std::uint32_t>(1u << k_bits, 0);
  std::vector<std::uint8_t> filled = std::vector<std::uint8_t>(1u << k_bits, 0);
  std::vector<std::uint8_t> kinds = std::vector<std::uint8_t>(1u << k_bits, 0);
};

// A gap of other ink between two series pixels of a line, at most max_gap long, is filled
// when every cell of it lies in a crossing run of other ink at least as long as the gap.
// `step` walks the line (1 along a row, the width down a column).
template <class Length>
bool fills(const std::uint8_t* cells, const Length* crossing, std::size_t first, int gap,
           std::size_t step) {
  for (int k = 0; k < gap; ++k) {
    const std::size_t at = first + static_cast<std::size_t>(k) * step;
    if (cells[at] != k_other || crossing[at] < gap) return false;
  }
  return true;
}

std::int64_t fill_gap(std::size_t first, int gap, std::size_t step,
                      std::vector<std::uint8_t>& bits) {
  for (int k = 0; k < gap; ++k) bits[first + static_cast<std::size_t>(k) * step] = 1;
  return gap;
}

// Fills gaps along rows; crossing holds, for each cell, the run of other ink down through it.
template <class Length>
std::int64_t bridge_rows(const std::vector<std::uint8_t>& cells,
                         const std::vector<Length>& crossing, int width, int height, int max_gap,
                         std::vector<std::uint8_t>& bits) {
  std::int64_t added = 0;
  for (int y = 0; y < height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width;
    int last_series = -1;
    for (int x = 0; x < width; ++x) {
      if (cells[row + x] != k_series) continue;
      const int gap = x - last_series - 1;
      const std::size_t first = row + last_series + 1;
      if (last_series >= 0 && gap > 0 && gap <= max_gap &&
          fills(cells.data(), crossing.data(), first, gap, 1)) {
        added += fill_gap(first, gap, 1, bits);
      }
      last_series = x;
    }
  }
  return added;
}

// Fills gaps along columns, in row order with the last series row of every column at hand,
// so the cells are read as they lie in memory; crossing holds the run of other ink across.
template <class Length>
std::int64_t bridge_columns(const std::vector<std::uint8_t>& cells,
                            const std::vector<Length>& crossing, int width, int height, int max_gap,
                            std::vector<std::uint8_t>& bits) {
  const auto w = static_cast<std::size_t>(width);
  std::vector<int> last_series(w, -1);
  std::int64_t added = 0;
  for (int y = 0; y < height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
      if (cells[row + x] != k_series) continue;
      const int last = last_series[x];
      const int gap = y - last - 1;
      const std::size_t first = static_cast<std::size_t>(last + 1) * w + x;
      if (last >= 0 && gap > 0 && gap <= max_gap &&
          fills(cells.data(), crossing.data(), first, gap, w)) {
        added += fill_gap(first, gap, w, bits);
      }
      last_series[x] = y;
    }
  }
  return added;
}

// Both bridgings, judged on the cells before either. A crossing run is only compared with
// gaps of at most max_gap, so it is held as min(run, max_gap): one byte a cell when that
// fits.
template <class Length>
std::int64_t bridge(const std::vector<std::uint8_t>& cells, int width, int height, int max_gap,
                    std::vector<std::uint8_t>& bits) {
  const auto other = [](std::uint8_t cell) { return cell == k_other; };
  const auto cap = static_cast<Length>(max_gap);
  const auto down = run_lengths<Length>(cells, width, height, true, other, cap);
  const std::int64_t along_rows = bridge_rows(cells, down, width, height, max_gap, bits);
  const auto across = run_lengths<Length>(cells, width, height, false, other, cap);
  return along_rows + bridge_columns(cells, across, width, height, max_gap, bits);
}

// Pieces of one or two pixels are JPEG noise at the edges of other inks, not data: the
// smallest marker or dash covers several pixels.
void remove_specks(Series_mask& mask) {
  constexpr std::int64_t k_speck = 2;
  Blob_list pieces = find_blobs(mask.bits, mask.width(), mask.height());
  std::vector<std::int32_t> renumbered(pieces.blobs.size(), -1);
  for (std::size_t k = 0; k < pieces.blobs.size(); ++k) {
    if (pieces.blobs[k].pixels <= k_speck) continue;
    renumbered[k] = static_cast<std::int32_t>(mask.pieces.blobs.size());
    mask.pieces.blobs.push_back(pieces.blobs[k]);
  }
  for (std::size_t i = 0; i < mask.bits.size(); ++i) {
    const int label = pieces.labels[i];
    if (label < 0) continue;
    pieces.labels[i] = renumbered[label];
    if (renumbered[label] < 0) mask.bits[i] = 0;
  }
  mask.pieces.labels = std::move(pieces.labels);
}

// The extent of the series cells seen so far, in box coordinates.
struct Extent {
  Pixel_box box{1 << 30, 1 << 30, -1, -1};
  void add(int x0, int x1, int y) {
    box = {std::min(box.x0, x0), std::min(box.y0, y), std::max(box.x1, x1), std::max(box.y1, y)};
  }
  // Grown by `margin` and clipped to width x height; empty when there is none.
  Pixel_box grown(int margin, int width, int height) const {
    if (box.empty()) return Pixel_box{};
    return Pixel_box{box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin}.clipped(
        width, height);
  }
};

std::vector<std::uint8_t> cells_within(const std::vector<std::uint8_t>& cells, int width,
                                       const Pixel_box& part) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(part.width()) * part.height());
  for (int y = part.y0; y <= part.y1; ++y) {
    const auto from = cells.begin() + static_cast<std::ptrdiff_t>(y) * width + part.x0;
    std::copy(from, from + part.width(),
              out.begin() + static_cast<std::ptrdiff_t>(y - part.y0) * part.width());
  }
  return out;
}

std::string over_limit(const Mask_request& request) {
  return "maxSelected is " + std::to_string(request.max_selected) +
         " pixels, and the series holds more pixels than that; give a region, or raise "
         "maxSelected";
}

}  // namespace

Series_mask build_series_mask(const raster::Rgba_view& image, const Ink_model& ink,
                              const Mask_request& request) {
  Series_mask mask;
  mask.area = request.box.clipped(image.width, image.height);
  const int area_width = mask.area.width();
  const int area_height = mask.area.height();
  std::vector<std::uint8_t> area_cells(static_cast<std::size_t>(area_width) * area_height,
                                       k_background);
  Color_cache cache;
  Extent extent;
  std::size_t selected = 0;
  raster::Excluded_spans left_out(request.left_out);
  for (int y = 0; y < area_height; ++y) {
    const int iy = y + mask.area.y0;
    const std::vector<raster::Span>& spans = left_out.row(iy);
    std::uint8_t* row = area_cells.data() + static_cast<std::size_t>(y) * area_width;
    int x = 0;
    while (x < area_width) {
      // A run of one RGBA value has one kind.
      const std::uint8_t* p = image.pixel(x + mask.area.x0, iy);
      int end = x + 1;
      while (end < area_width && std::memcmp(p, p + 4 * (end - x), 4) == 0) ++end;
      const std::uint8_t kind = cache.kind_of(p, [&] {
        if (ink.covers(p)) return k_series;
        const bool other =
            p[3] != 0 && distance(rgb_of(p), request.background) > k_background_distance;
        return other ? k_other : k_background;
      });
      const int x0 = mask.area.x0;
      raster::for_each_part(spans, x + x0, end - 1 + x0, [&](int first, int last, bool kept) {
        const int length = last - first + 1;
        const auto count = static_cast<std::size_t>(length);
        std::memset(row + first - x0, kept ? kind : std::uint8_t{k_excluded}, count);
        if (kind != k_series) return;
        if (kept) extent.add(first - x0, last - x0, y);
        if (kept) selected += count;
        if (!kept) mask.left_out += static_cast<std::int64_t>(count);
      });
      if (selected > request.max_selected) throw std::range_error(over_limit(request));
      x = end;
    }
  }
  // Bridging reads other ink at most max_gap beyond the series pixels; nothing else
  // looks past them.
  const Pixel_box part = extent.grown(std::max(request.max_gap, 1), area_width, area_height);
  mask.box = part.empty() ? Pixel_box{}
                          : Pixel_box{part.x0 + mask.area.x0, part.y0 + mask.area.y0,
                                      part.x1 + mask.area.x0, part.y1 + mask.area.y0};
  const std::vector<std::uint8_t> cells = cells_within(area_cells, area_width, part);
  const int width = mask.width();
  const int height = mask.height();
  mask.bits.assign(cells.size(), 0);
  for (std::size_t i = 0; i < cells.size(); ++i) mask.bits[i] = cells[i] == k_series ? 1 : 0;
  if (request.max_gap > 0) {
    mask.bridged = request.max_gap <= 255
                       ? bridge<std::uint8_t>(cells, width, height, request.max_gap, mask.bits)
                       : bridge<int>(cells, width, height, request.max_gap, mask.bits);
  }
  remove_specks(mask);
  return mask;
}

}  // namespace plotsift::analysis
