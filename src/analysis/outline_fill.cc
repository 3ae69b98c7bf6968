#include "analysis/outline_fill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/distance_map.h"

namespace plotsift::analysis {

namespace {

// A bar's inside, or a bar with its hatching filled in, covers nearly all of its box; a
// loop of a line or a text glyph leaves much of its box empty.
constexpr double k_bar_fill = 0.9;
// A bar's outline and hatching cover at most half of its box; a dash or a solid shape
// covers more of its own.
constexpr double k_outline_share = 0.5;
// A bar is at most half the plot across in one direction; an enclosed rectangle wider and
// higher than that is a frame (the plot's own or a legend's).
constexpr double k_bar_share = 0.5;
// A cross or asterisk is as wide as high, within the pixel or two of its stroke's ends; a
// dash or a piece of a line is longer.
constexpr double k_marker_aspect = 1.5;
// A cross covers at most two thirds of its hull (a plus of one-pixel arms about 0.4, a
// small anti-aliased cross 0.6); a solid marker or a straight dash nearly all of it.
constexpr double k_thin_hull = 1.5;
// Crosses are symmetric about their centre; a bend of a dashed line is not.
constexpr double k_mirrored_share = 0.7;
// A cross's strokes are at most a quarter of its side thick; a solid marker (with or without
// whiskers) is half its side deep. Where two strokes of a pixel or more cross, a pixel has
// all eight neighbours set: depth 2 (chamfer), however small the cross.
constexpr double k_thin_depth = 0.25;
constexpr float k_crossing_depth = 2;
// The eight directions from a piece's centroid; an outline meets at least six of them
// (its gaps are short), the bend of a dash or an arc five at most.
constexpr int k_ray_dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int k_ray_dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int k_surrounding_rays = 6;
// Pieces under three pixels across are dots, whose hull is themselves.
constexpr int k_least_side = 3;

struct Hole {
  Pixel_box box{1 << 30, 1 << 30, -1, -1};
  std::int64_t pixels = 0;
  bool open = false;          // reaches the mask's edge inside the plot: outside every outline
  bool at_plot_edge = false;  // reaches the plot's edge, which may cut a bar off its baseline
  std::int32_t piece = -1;    // the piece it lies inside
  std::int64_t first = -1;    // its first pixel in scan order
};

// The 4-connected pieces of unset pixels; label -1 on set pixels.
std::vector<Hole> find_holes(const Series_mask& mask, const std::vector<std::int32_t>& pieces,
                             std::vector<std::int32_t>& labels) {
  const int width = mask.width();
  const int height = mask.height();
  // Left, top, right, bottom: where the mask's box is the plot's own edge. The unset
  // pixels along such an edge are a wall: a bar's missing baseline does not join the
  // strips of its hatching to the outside.
  const bool plot_edges[4] = {mask.box.x0 == mask.area.x0, mask.box.y0 == mask.area.y0,
                              mask.box.x1 == mask.area.x1, mask.box.y1 == mask.area.y1};
  const auto on_edge = [&](int x, int y, int k) {
    return k == 0 ? x == 0 : k == 1 ? y == 0 : k == 2 ? x == width - 1 : y == height - 1;
  };
  const auto wall = [&](int x, int y) {
    for (int k = 0; k < 4; ++k) {
      if (plot_edges[k] && on_edge(x, y, k)) return true;
    }
    return false;
  };
  labels.assign(mask.bits.size(), -1);
  std::vector<Hole> holes;
  std::vector<std::int64_t> queue;
  for (std::size_t start = 0; start < mask.bits.size(); ++start) {
    const int sx = static_cast<int>(start % width);
    const int sy = static_cast<int>(start / width);
    if (mask.bits[start] || labels[start] >= 0 || wall(sx, sy)) continue;
    const auto label = static_cast<std::int32_t>(holes.size());
    Hole hole;
    hole.first = static_cast<std::int64_t>(start);
    // The pixel above a hole's first pixel is set (else it would belong to the hole), and
    // lies on the outline around it.
    if (sy > 0) hole.piece = pieces[start - width];
    queue.assign(1, hole.first);
    labels[start] = label;
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const std::int64_t at = queue[head];
      const int x = static_cast<int>(at % width);
      const int y = static_cast<int>(at / width);
      hole.box = {std::min(hole.box.x0, x), std::min(hole.box.y0, y), std::max(hole.box.x1, x),
                  std::max(hole.box.y1, y)};
      ++hole.pixels;
      for (int k = 0; k < 4; ++k) hole.open = hole.open || on_edge(x, y, k);
      const int next_x[4] = {x - 1, x + 1, x, x};
      const int next_y[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (next_x[k] < 0 || next_y[k] < 0 || next_x[k] >= width || next_y[k] >= height) continue;
        const std::int64_t next = static_cast<std::int64_t>(next_y[k]) * width + next_x[k];
        if (mask.bits[next] || labels[next] >= 0) continue;
        if (wall(next_x[k], next_y[k])) {
          hole.at_plot_edge = true;
          continue;
        }
        labels[next] = label;
        queue.push_back(next);
      }
    }
    holes.push_back(hole);
  }
  return holes;
}

double box_area(const Pixel_box& box) { return static_cast<double>(box.width()) * box.height(); }

struct Plot_size {
  int width;
  int height;
  double largest_marker;
  bool bar_sized(const Pixel_box& box) const {
    return box.width() <= k_bar_share * width || box.height() <= k_bar_share * height;
  }
  bool marker_sized(const Pixel_box& box) const {
    return std::max(box.width(), box.height()) <= largest_marker;
  }
};

struct Point {
  double x;
  double y;
};

double cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, counter-clockwise (monotone chain); points sorted in place.
std::vector<Point> convex_hull(std::vector<Point>& points) {
  std::sort(points.begin(), points.end(),
            [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  std::vector<Point> hull(2 * points.size());
  std::size_t k = 0;
  for (const Point& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  const std::size_t lower = k + 1;
  for (std::size_t i = points.size() - 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

bool inside_hull(const std::vector<Point>& hull, const Point& p) {
  if (hull.size() < 3) return false;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    if (cross(hull[i], hull[(i + 1) % hull.size()], p) < 0) return false;
  }
  return true;
}

// The share of a piece's pixels whose mirror image through the centre of its box lands on
// the piece, within one pixel.
double mirrored_share(const Series_mask& mask, const std::vector<std::int32_t>& pieces,
                      std::int32_t piece, const Pixel_box& box) {
  const int width = mask.width();
  const int height = mask.height();
  std::int64_t total = 0;
  std::int64_t mirrored = 0;
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      if (pieces[static_cast<std::size_t>(y) * width + x] != piece) continue;
      ++total;
      const int mx = box.x0 + box.x1 - x;
      const int my = box.y0 + box.y1 - y;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int nx = mx + dx;
          const int ny = my + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          found = pieces[static_cast<std::size_t>(ny) * width + nx] == piece;
        }
      }
      mirrored += found ? 1 : 0;
    }
  }
  return total == 0 ? 0 : static_cast<double>(mirrored) / static_cast<double>(total);
}

// How many of the eight directions from (cx, cy) meet the piece within its box.
int directions_to_ink(const Series_mask& mask, const std::vector<std::int32_t>& pieces,
                      std::int32_t piece, const Pixel_box& box, int cx, int cy) {
  int found = 0;
  for (int k = 0; k < 8; ++k) {
    const int dx = k_ray_dx[k];
    const int dy = k_ray_dy[k];
    bool hit = false;
    for (int x = cx + dx, y = cy + dy; box.contains(x, y) && !hit; x += dx, y += dy) {
      hit = pieces[static_cast<std::size_t>(y) * mask.width() + x] == piece;
    }
    found += hit ? 1 : 0;
  }
  return found;
}

// A cross, plus or asterisk, or an outline broken where anti-aliasing left its coverage
// under the threshold, is drawn about its centre: symmetric through the centre of its box,
// with its strokes meeting at its centroid or its outline around it. The bend of a dashed
// line is neither (its centroid lies in its opening, ink on one side), a curved dash not
// the second.
bool centred(const Series_mask& mask, const std::vector<std::int32_t>& pieces, std::int32_t piece,
             const Blob& blob) {
  if (mirrored_share(mask, pieces, piece, blob.box) < k_mirrored_share) return false;
  const int cx = static_cast<int>(std::lround(blob.sum_x / blob.pixels));
  const int cy = static_cast<int>(std::lround(blob.sum_y / blob.pixels));
  for (int y = std::max(0, cy - 1); y <= std::min(mask.height() - 1, cy + 1); ++y) {
    for (int x = std::max(0, cx - 1); x <= std::min(mask.width() - 1, cx + 1); ++x) {
      if (pieces[static_cast<std::size_t>(y) * mask.width() + x] == piece) return true;
    }
  }
  return directions_to_ink(mask, pieces, piece, blob.box, cx, cy) >= k_surrounding_rays;
}

// Sets the pixels of the piece's box whose centres lie in its convex hull; false when the
// piece is not thin (covers more than two thirds of its hull).
bool fill_hull(const Series_mask& mask, const std::vector<std::int32_t>& pieces, std::int32_t piece,
               const Blob& blob, std::vector<std::uint8_t>& bits) {
  const int width = mask.width();
  const Pixel_box& box = blob.box;
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(blob.pixels));
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      if (pieces[static_cast<std::size_t>(y) * width + x] == piece)
        points.push_back({1.0 * x, 1.0 * y});
    }
  }
  const std::vector<Point> hull = convex_hull(points);
  std::vector<std::size_t> inside;
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      if (inside_hull(hull, {1.0 * x, 1.0 * y}))
        inside.push_back(static_cast<std::size_t>(y) * width + x);
    }
  }
  if (static_cast<double>(inside.size()) < k_thin_hull * static_cast<double>(blob.pixels))
    return false;
  for (const std::size_t at : inside) bits[at] = 1;
  return true;
}

bool hull_candidate(const Blob& blob, float deepest, const Plot_size& plot) {
  const int w = blob.box.width();
  const int h = blob.box.height();
  return plot.marker_sized(blob.box) && std::min(w, h) >= k_least_side &&
         std::max(w, h) <= k_marker_aspect * std::min(w, h) &&
         deepest <= std::max(k_crossing_depth, static_cast<float>(k_thin_depth * std::min(w, h)));
}

// Fills the holes of open markers and bars; returns how many holes each piece encloses.
std::vector<int> fill_holes(const Series_mask& mask, const Blob_list& pieces, const Plot_size& plot,
                            Outline_fill& out) {
  std::vector<std::int32_t> hole_of;
  const std::vector<Hole> holes = find_holes(mask, pieces.labels, hole_of);
  std::vector<int> enclosed(pieces.blobs.size(), 0);
  std::vector<std::uint8_t> filled(holes.size(), 0);
  for (std::size_t k = 0; k < holes.size(); ++k) {
    const Hole& hole = holes[k];
    if (hole.open || hole.piece < 0) continue;
    ++enclosed[hole.piece];
    // A hole cut by the plot's edge may be a bar's inside, never a marker's.
    const bool marker = plot.marker_sized(hole.box) && !hole.at_plot_edge;
    const bool bar_inside = static_cast<double>(hole.pixels) >= k_bar_fill * box_area(hole.box) &&
                            plot.bar_sized(hole.box);
    filled[k] = marker || bar_inside;
    out.holes += filled[k];
  }
  for (std::size_t i = 0; i < out.bits.size(); ++i) {
    if (hole_of[i] >= 0 && filled[hole_of[i]]) out.bits[i] = 1;
  }
  return enclosed;
}

// The share of a side of the piece's box that the piece draws, within its two outermost
// lines of pixels. side: 0 left, 1 top, 2 right, 3 bottom.
double drawn_share(const Series_mask& mask, const std::vector<std::int32_t>& pieces,
                   std::int32_t piece, const Pixel_box& box, int side) {
  const bool column = side == 0 || side == 2;
  const int length = column ? box.height() : box.width();
  int drawn = 0;
  for (int i = 0; i < length; ++i) {
    bool found = false;
    for (int depth = 0; depth < 2 && !found; ++depth) {
      const int x = side == 0 ? box.x0 + depth : side == 2 ? box.x1 - depth : box.x0 + i;
      const int y = side == 1 ? box.y0 + depth : side == 3 ? box.y1 - depth : box.y0 + i;
      found = pieces[static_cast<std::size_t>(y) * mask.width() + x] == piece;
    }
    drawn += found ? 1 : 0;
  }
  return static_cast<double>(drawn) / length;
}

// A bar drawn as its outline, hatched or not, shows at least three sides of its box: the
// fourth may be its baseline on the axis. Such a piece is filled to its box.
void fill_boxed(const Series_mask& mask, const Blob_list& pieces, const Plot_size& plot,
                Outline_fill& out) {
  for (std::size_t k = 0; k < pieces.blobs.size(); ++k) {
    const Pixel_box& box = pieces.blobs[k].box;
    if (std::min(box.width(), box.height()) < k_least_side || !plot.bar_sized(box)) continue;
    if (static_cast<double>(pieces.blobs[k].pixels) > k_outline_share * box_area(box)) continue;
    int sides = 0;
    for (int side = 0; side < 4; ++side) {
      sides +=
          drawn_share(mask, pieces.labels, static_cast<std::int32_t>(k), box, side) >= k_bar_fill
              ? 1
              : 0;
    }
    if (sides < 3) continue;
    for (int y = box.y0; y <= box.y1; ++y) {
      std::fill_n(out.bits.begin() + static_cast<std::ptrdiff_t>(y) * mask.width() + box.x0,
                  box.width(), std::uint8_t{1});
    }
    ++out.bars;
  }
}

// Fills crosses, stars and broken outlines to their hulls (pieces that enclose no hole).
void fill_hulls(const Series_mask& mask, const Blob_list& pieces, const std::vector<int>& holes,
                const Plot_size& plot, Outline_fill& out) {
  const std::vector<float> depth = distance_map(mask.bits, mask.width(), mask.height(), true);
  std::vector<float> deepest(pieces.blobs.size(), 0);
  for (std::size_t i = 0; i < depth.size(); ++i) {
    const std::int32_t label = pieces.labels[i];
    if (label >= 0) deepest[label] = std::max(deepest[label], depth[i]);
  }
  for (std::size_t k = 0; k < pieces.blobs.size(); ++k) {
    const Blob& piece = pieces.blobs[k];
    if (holes[k] > 0 || !hull_candidate(piece, deepest[k], plot)) continue;
    const auto label = static_cast<std::int32_t>(k);
    if (!centred(mask, pieces.labels, label, piece)) continue;
    if (fill_hull(mask, pieces.labels, label, piece, out.bits)) ++out.hulls;
  }
}

}  // namespace

double largest_marker_side(const Pixel_box& plot) {
  return std::min(plot.width(), plot.height()) / 8.0;
}

Outline_fill fill_outlines(const Series_mask& mask, double largest_marker) {
  Outline_fill out;
  out.bits = mask.bits;
  // A mask made by hand may come without its pieces.
  const bool has_pieces = mask.pieces.labels.size() == mask.bits.size();
  const Blob_list own =
      has_pieces ? Blob_list{} : find_blobs(mask.bits, mask.width(), mask.height());
  const Blob_list& pieces = has_pieces ? mask.pieces : own;
  const Plot_size plot{mask.area.width(), mask.area.height(), largest_marker};
  const std::vector<int> holes = fill_holes(mask, pieces, plot, out);
  fill_boxed(mask, pieces, plot, out);
  fill_hulls(mask, pieces, holes, plot, out);
  return out;
}

}  // namespace plotsift::analysis
