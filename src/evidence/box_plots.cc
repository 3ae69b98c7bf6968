#include "evidence/box_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "analysis/blob_list.h"
#include "evidence/ink_probe.h"

namespace plotsift::evidence {

namespace {

using analysis::Blob;
using raster::Pixel_box;
using raster::Rgb;
using raster::Rgba_view;

constexpr double k_none = std::numeric_limits<double>::quiet_NaN();
// A median, mean or edge differs from the box's fill by more than JPEG noise and
// anti-aliasing leave of the fill itself.
constexpr double k_line_distance = 60;
// A row across the inside is the median line when most of it shows the line colour.
constexpr double k_line_share = 0.6;
// The runs across a whisker are the line width; longer runs belong to boxes and caps.
constexpr int k_max_stroke = 8;

// The plot area along the boxes: u across the value axis, v along it; for horizontal
// boxes the image is read transposed.
struct Plane {
  const Rgba_view& image;
  Pixel_box box;
  bool transposed;

  int width() const { return transposed ? box.height() : box.width(); }
  int height() const { return transposed ? box.width() : box.height(); }
  int x(int u, int v) const { return box.x0 + (transposed ? v : u); }
  int y(int u, int v) const { return box.y0 + (transposed ? u : v); }
  const std::uint8_t* at(int u, int v) const { return image.pixel(x(u, v), y(u, v)); }
  double image_u(double u) const { return u + (transposed ? box.y0 : box.x0); }
  double image_v(double v) const { return v + (transposed ? box.x0 : box.y0); }
};

bool is_ink(const Plane& plane, const Box_plot_request& request, int u, int v) {
  const std::uint8_t* p = plane.at(u, v);
  if (near_color(p, request.background)) return false;
  const int x = plane.x(u, v);
  const int y = plane.y(u, v);
  for (const Pixel_box& out : request.left_out) {
    if (out.contains(x, y)) return false;
  }
  for (std::size_t g = 0; g < request.gridlines.size(); ++g) {
    if (request.gridlines[g].contains(x, y) && near_color(p, request.gridline_colors[g])) {
      return false;
    }
  }
  return true;
}

// The most common run of ink across the value axis, up to k_max_stroke: the line width.
int stroke_of(const std::vector<std::uint8_t>& bits, int width, int height) {
  std::vector<std::int64_t> counts(k_max_stroke + 1, 0);
  for (int v = 0; v < height; ++v) {
    int run = 0;
    for (int u = 0; u <= width; ++u) {
      if (u < width && bits[static_cast<std::size_t>(v) * width + u]) {
        ++run;
        continue;
      }
      if (run > 0 && run <= k_max_stroke) ++counts[run];
      run = 0;
    }
  }
  return static_cast<int>(std::max_element(counts.begin() + 1, counts.end()) - counts.begin());
}

// Per piece and row, the leftmost and rightmost ink (u), -1 for rows without ink.
struct Row_extents {
  std::vector<std::size_t> start;  // per piece, its first row's index
  std::vector<int> left;
  std::vector<int> right;

  int lo(const Blob& b, std::size_t piece, int v) const {
    return left[start[piece] + v - b.box.y0];
  }
  int hi(const Blob& b, std::size_t piece, int v) const {
    return right[start[piece] + v - b.box.y0];
  }
  int wide(const Blob& b, std::size_t piece, int v) const {
    const int l = lo(b, piece, v);
    return l < 0 ? 0 : hi(b, piece, v) - l + 1;
  }
};

Row_extents row_extents(const analysis::Blob_list& pieces, int width, int height) {
  Row_extents out;
  std::size_t total = 0;
  for (const Blob& b : pieces.blobs) {
    out.start.push_back(total);
    total += static_cast<std::size_t>(b.box.height());
  }
  out.left.assign(total, -1);
  out.right.assign(total, -1);
  for (int v = 0; v < height; ++v) {
    for (int u = 0; u < width; ++u) {
      const std::int32_t label = pieces.labels[static_cast<std::size_t>(v) * width + u];
      if (label < 0) continue;
      const std::size_t i = out.start[label] + v - pieces.blobs[label].box.y0;
      if (out.left[i] < 0) out.left[i] = u;
      out.right[i] = u;
    }
  }
  return out;
}

struct Body {
  std::size_t piece;
  int top;
  int bottom;
  double left;
  double right;
  double centre() const { return (left + right) / 2; }
  double width() const { return right - left + 1; }
  int end_top;  // the whisker ends, rows
  int end_bottom;
  std::vector<std::size_t> above;  // dashes and caps beyond the body
  std::vector<std::size_t> below;
  std::vector<std::size_t> marks;  // pieces beyond the whiskers
};

// Dashes and caps lengthen a whisker one after the other, each within a dash gap of the
// end so far; a tick mark on the far spine is not a dash of it.
void chain_whiskers(const analysis::Blob_list& pieces, Body& body, int stroke) {
  const int gap = std::max(4 * stroke, 6);
  std::sort(body.above.begin(), body.above.end(), [&](std::size_t a, std::size_t b) {
    return pieces.blobs[a].box.y1 > pieces.blobs[b].box.y1;
  });
  for (const std::size_t p : body.above) {
    if (pieces.blobs[p].box.y1 < body.end_top - gap) break;
    body.end_top = std::min(body.end_top, pieces.blobs[p].box.y0);
  }
  std::sort(body.below.begin(), body.below.end(), [&](std::size_t a, std::size_t b) {
    return pieces.blobs[a].box.y0 < pieces.blobs[b].box.y0;
  });
  for (const std::size_t p : body.below) {
    if (pieces.blobs[p].box.y0 > body.end_bottom + gap) break;
    body.end_bottom = std::max(body.end_bottom, pieces.blobs[p].box.y1);
  }
}

double median_of(std::vector<double> values) {
  if (values.empty()) return k_none;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The longest run of rows wider than a whisker with its caps' stroke: the box's body.
bool find_body(const analysis::Blob_list& pieces, const Row_extents& rows, std::size_t piece,
               int stroke, int width, Body& body) {
  const Blob& b = pieces.blobs[piece];
  const int wide = 3 * stroke + 2;
  int best_top = -1;
  int best_length = 0;
  for (int v = b.box.y0, run = 0; v <= b.box.y1 + 1; ++v) {
    if (v <= b.box.y1 && rows.wide(b, piece, v) > wide) {
      ++run;
      continue;
    }
    if (run > best_length) best_length = run, best_top = v - run;
    run = 0;
  }
  if (best_length < 2 * stroke) return false;
  // A box is narrower than half the plot: a mesh of gridlines is not a box.
  if (2 * b.box.width() > width) return false;
  std::vector<double> lefts;
  std::vector<double> rights;
  for (int v = best_top; v < best_top + best_length; ++v) {
    lefts.push_back(rows.lo(b, piece, v));
    rights.push_back(rows.hi(b, piece, v));
  }
  body = {piece,
          best_top,
          best_top + best_length - 1,
          median_of(lefts),
          median_of(rights),
          b.box.y0,
          b.box.y1,
          {},
          {},
          {}};
  return true;
}

// The pieces standing on a body's middle column: dashes and caps lengthen its whiskers,
// compact pieces beyond them are outlier marks.
void attach_pieces(const analysis::Blob_list& pieces, std::vector<Body>& bodies, int stroke,
                   const std::vector<bool>& is_body) {
  std::vector<std::size_t> order(bodies.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return bodies[a].centre() < bodies[b].centre(); });
  std::vector<double> centres;
  centres.reserve(order.size());
  for (const std::size_t i : order) centres.push_back(bodies[i].centre());
  for (std::size_t p = 0; p < pieces.blobs.size(); ++p) {
    if (is_body[p]) continue;
    const Blob& b = pieces.blobs[p];
    const double mid = b.sum_x / b.pixels;
    // The body whose middle is nearest the piece's centroid.
    const auto at = std::lower_bound(centres.begin(), centres.end(), mid);
    std::size_t best = order.size();
    double best_distance = std::numeric_limits<double>::infinity();
    for (auto it = at == centres.begin() ? at : at - 1; it != centres.end() && it <= at; ++it) {
      if (std::abs(*it - mid) < best_distance)
        best_distance = std::abs(*it - mid), best = it - centres.begin();
    }
    if (best == order.size()) continue;
    Body& body = bodies[order[best]];
    if (best_distance > body.width() / 2) continue;
    const bool beyond = b.box.y1 < body.top || b.box.y0 > body.bottom;
    if (!beyond) continue;
    // A dash is a thin piece along the middle, a cap a flat one across it (with the end of
    // a dashed whisker it stands on); a mark is neither.
    const bool dash = b.box.width() <= stroke + 2 && b.box.height() > b.box.width() &&
                      b.box.x0 <= body.centre() + stroke && b.box.x1 >= body.centre() - stroke;
    const bool cap = b.box.width() >= 2 * b.box.height() && b.box.width() <= body.width() + 2;
    if (dash || cap) {
      (b.box.y1 < body.top ? body.above : body.below).push_back(p);
    } else if (b.box.width() <= body.width() && b.box.height() <= 3 * b.box.width()) {
      // A mark is compact: no wider than the box, no taller than a chain of three marks.
      body.marks.push_back(p);
    }
  }
  for (Body& body : bodies) chain_whiskers(pieces, body, stroke);
}

// The fill of a body: the per-channel median of its inside, a quarter width off the middle.
Rgb fill_of(const Plane& plane, const Body& body, int stroke) {
  std::vector<double> channels[3];
  for (int v = body.top + stroke + 1; v < body.bottom - stroke; ++v) {
    for (const double share : {-0.25, 0.25}) {
      const int u = static_cast<int>(std::lround(body.centre() + share * body.width()));
      const std::uint8_t* p = plane.at(u, v);
      for (int c = 0; c < 3; ++c) channels[c].push_back(p[c]);
    }
  }
  if (channels[0].empty()) return {255, 255, 255};
  return {median_of(channels[0]), median_of(channels[1]), median_of(channels[2])};
}

// Rows of the body drawn across in a colour other than its fill: edges and the median.
std::vector<bool> line_rows(const Plane& plane, const analysis::Blob_list& pieces,
                            const Row_extents& rows, const Body& body, const Rgb& fill,
                            int stroke) {
  const Blob& b = pieces.blobs[body.piece];
  std::vector<bool> out;
  for (int v = body.top; v <= body.bottom; ++v) {
    const int l = rows.lo(b, body.piece, v) + stroke + 1;
    const int r = rows.hi(b, body.piece, v) - stroke - 1;
    int far = 0;
    for (int u = l; u <= r; ++u) {
      far += raster::distance(raster::rgb_of(plane.at(u, v)), fill) > k_line_distance ? 1 : 0;
    }
    out.push_back(r - l + 1 >= 2 && far >= k_line_share * (r - l + 1));
  }
  return out;
}

// The median: the middle of the longest run of line rows inside the edges; merged with
// an edge, the edge whose run of line rows is the thicker.
double median_row(const std::vector<bool>& lines, const Body& body, int stroke, int& median_top,
                  int& median_bottom) {
  const int n = static_cast<int>(lines.size());
  // An edge run may start a line width in: the body's first row can be the edge's fringe.
  int top_start = 0;
  while (top_start <= stroke && top_start < n && !lines[top_start]) ++top_start;
  int top_run = top_start;
  while (top_run < n && lines[top_run]) ++top_run;
  int bottom_start = 0;
  while (bottom_start <= stroke && bottom_start < n && !lines[n - 1 - bottom_start]) ++bottom_start;
  int bottom_run = bottom_start;
  while (bottom_run < n && lines[n - 1 - bottom_run]) ++bottom_run;
  median_top = median_bottom = -1;
  // A box is outlined: near its first and last rows it is drawn across.
  if (top_start > stroke || bottom_start > stroke) return k_none;
  int best = -1;
  int best_length = 0;
  for (int i = top_run, run = 0; i <= n - bottom_run; ++i) {
    if (i < n - bottom_run && lines[i]) {
      ++run;
      continue;
    }
    if (run > best_length) best_length = run, best = i - run;
    run = 0;
  }
  if (best >= 0) {
    median_top = body.top + best;
    median_bottom = median_top + best_length - 1;
    return (median_top + median_bottom) / 2.0;
  }
  const double half = (stroke - 1) / 2.0;
  const int top_lines = top_run - top_start;
  const int bottom_lines = bottom_run - bottom_start;
  if (top_lines > bottom_lines + stroke / 2) return body.top + half;
  if (bottom_lines > top_lines + stroke / 2) return body.bottom - half;
  return k_none;
}

// The median line's own colour: its core (the row farthest from the fill, the others are
// anti-aliased toward it), read beside the middle half of the box where a mean marker
// may cover it.
Rgb median_color(const Plane& plane, const Body& body, const Rgb& fill, int median_top,
                 int median_bottom) {
  Rgb core = fill;
  for (const double side : {-0.375, 0.375}) {
    const int u = static_cast<int>(std::lround(body.centre() + side * body.width()));
    for (int v = median_top; v <= median_bottom; ++v) {
      const Rgb p = raster::rgb_of(plane.at(u, v));
      if (raster::distance(p, fill) > raster::distance(core, fill)) core = p;
    }
  }
  return core;
}

// A mean marker: ink unlike the fill near the middle. On and beside the median line it
// must be unlike the line and its blends with the fill too, and narrower than the line,
// so a marker that sits on the median is seen (drawn in another colour); a marker drawn in
// the median's colour is read off the line only. Markers are drawn centred on their value: the
// middle of the rows that hold a good share of its ink (not its centroid: a triangle's lies toward
// its base).
double mean_row(const Plane& plane, const Body& body, const Rgb& fill, int stroke, int median_top,
                int median_bottom) {
  const bool has_median = median_top >= 0;
  const Rgb line = has_median ? median_color(plane, body, fill, median_top, median_bottom) : fill;
  const bool line_unlike_fill = raster::distance(line, fill) > k_line_distance;
  const auto on_line = [&](int v) {
    return has_median && v >= median_top - stroke && v <= median_bottom + stroke;
  };
  const auto marker_ink = [&](const Rgb& p, int v) {
    if (raster::distance(p, fill) <= k_line_distance) return false;
    if (!on_line(v)) return true;
    if (!line_unlike_fill || raster::distance(p, line) <= k_line_distance) return false;
    return analysis::fit_blend(p, fill, line).residual > k_line_distance / 2;
  };
  const int u0 = static_cast<int>(std::ceil(body.centre() - body.width() / 4));
  const int u1 = static_cast<int>(std::floor(body.centre() + body.width() / 4));
  std::vector<int> counts;
  int total = 0;
  for (int v = body.top + stroke + 1; v < body.bottom - stroke; ++v) {
    int count = 0;
    for (int u = u0; u <= u1; ++u) count += marker_ink(raster::rgb_of(plane.at(u, v)), v) ? 1 : 0;
    // A marker is narrower than half the box: a row of the median band inked across most
    // of the middle half is the median's own (its anti-aliased rows, JPEG's shifted chroma).
    if (on_line(v) && 4 * count >= 3 * (u1 - u0 + 1)) count = 0;
    counts.push_back(count);
    total += count;
  }
  if (total < std::max(4, 2 * stroke * stroke)) return k_none;
  const int widest = *std::max_element(counts.begin(), counts.end());
  const auto held = [&](int c) { return 4 * c >= widest && c > 0; };
  const auto first = std::find_if(counts.begin(), counts.end(), held);
  const auto last = std::find_if(counts.rbegin(), counts.rend(), held);
  const int top = static_cast<int>(first - counts.begin());
  const int bottom = static_cast<int>(counts.rend() - last) - 1;
  return body.top + stroke + 1 + (top + bottom) / 2.0;
}

// Each outlier mark's position; a chain of touching marks is split evenly by its area.
std::vector<double> outlier_rows(const analysis::Blob_list& pieces, const Body& body,
                                 double typical_area) {
  std::vector<double> out;
  for (const std::size_t p : body.marks) {
    const Blob& b = pieces.blobs[p];
    const int count = std::max(1, static_cast<int>(std::lround(b.pixels / typical_area)));
    if (count == 1) {
      out.push_back(b.sum_y / b.pixels);
      continue;
    }
    const double size = b.box.width();
    const double first = b.box.y0 + (size - 1) / 2;
    const double last = b.box.y1 - (size - 1) / 2;
    for (int k = 0; k < count; ++k) out.push_back(first + (last - first) * k / (count - 1));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The pixels of the colour asked for in a body; a box shows the colour with two rows of them.
bool shows_color(const Plane& plane, const Body& body, const Box_plot_request& request,
                 int& count) {
  count = 0;
  if (!request.color) return true;
  // Loose: JPEG drifts the chroma of a one-pixel outline toward grey.
  const double limit = 0.45 * raster::distance(*request.color, request.background);
  for (int v = body.top; v <= body.bottom; ++v) {
    for (int u = static_cast<int>(body.left); u <= static_cast<int>(body.right); ++u) {
      const analysis::Blend_fit fit =
          analysis::fit_blend(raster::rgb_of(plane.at(u, v)), request.background, *request.color);
      count += fit.coverage >= 0.5 && fit.residual <= limit ? 1 : 0;
    }
  }
  return count >= 2 * body.width();
}

// Filled boxes side by side share an edge: a line along the value axis with a fill on
// both sides, each unlike the line. Its pixels are taken out of the ink so that each box
// is a piece of its own (a box's own edge has the background on one side, a whisker
// and a median have it, or themselves, on both). A seam runs at least four line widths.
void cut_seams(const Plane& plane, std::vector<std::uint8_t>& bits, int stroke) {
  const int width = plane.width();
  const int height = plane.height();
  const int side = stroke + 1;
  const auto ink = [&](int u, int v) { return bits[static_cast<std::size_t>(v) * width + u] != 0; };
  const auto unlike = [&](int u, int v, int w) {
    return raster::distance(raster::rgb_of(plane.at(u, v)), raster::rgb_of(plane.at(w, v))) >
           k_line_distance;
  };
  std::vector<std::uint8_t> seam(bits.size(), 0);
  for (int v = 0; v < height; ++v) {
    for (int u = side; u + side < width; ++u) {
      seam[static_cast<std::size_t>(v) * width + u] = ink(u, v) && ink(u - side, v) &&
                                                      ink(u + side, v) && unlike(u, v, u - side) &&
                                                      unlike(u, v, u + side);
    }
  }
  // A median or an edge of either box crosses the seam: gaps of a line width or two are
  // part of it.
  const int shortest = 4 * stroke;
  const int crossing = 2 * stroke + 2;
  for (int u = 0; u < width; ++u) {
    const auto on = [&](int v) { return seam[static_cast<std::size_t>(v) * width + u] != 0; };
    for (int v = 0; v < height;) {
      if (!on(v)) {
        ++v;
        continue;
      }
      int end = v;
      int seen = 0;
      for (int gap = 0; end < height && gap <= crossing; ++end) {
        gap = on(end) ? 0 : gap + 1;
        seen += on(end) ? 1 : 0;
      }
      while (end > v && !on(end - 1)) --end;
      // Past its ends too, where the shorter box's edges meet it at the corners.
      if (seen >= shortest) {
        for (int k = std::max(0, v - crossing); k < std::min(height, end + crossing); ++k) {
          bits[static_cast<std::size_t>(k) * width + u] = 0;
        }
      }
      v = end;
    }
  }
}

struct Box_parts {
  Body body;
  int color_pixels = 0;
  bool upper = false;  // whiskers drawn
  bool lower = false;
  double median = k_none;
  double mean = k_none;
};

// The box's line colour: its top edge's core (the pixel farthest from the fill), read a
// quarter of the width off the middle, where no whisker meets it.
Rgb edge_color(const Plane& plane, const Body& body, const Rgb& fill, int stroke) {
  Rgb core = fill;
  for (const double side : {-0.25, 0.25}) {
    const int u = static_cast<int>(std::lround(body.centre() + side * body.width()));
    for (int v = body.top; v < body.top + stroke; ++v) {
      const Rgb p = raster::rgb_of(plane.at(u, v));
      if (raster::distance(p, fill) > raster::distance(core, fill)) core = p;
    }
  }
  return core;
}

// Whiskers are drawn in the box's line colour: the pieces chained to a body may run on
// into other ink that touches them (a white gridline under the boxes, drawn at every
// category), so each end is the outermost row whose middle columns show the line (its
// anti-aliased last row too: a tenth of the line's ink; the gridline shows none).
void trim_whiskers(const Plane& plane, const Box_plot_request& request, const Rgb& line, int stroke,
                   Body& body) {
  const Ink_probe ink(line, request.background);
  const int centre = static_cast<int>(std::lround(body.centre()));
  const auto inked = [&](int v) {
    for (int u = centre - stroke - 1; u <= centre + stroke + 1; ++u) {
      if (ink.coverage(plane.at(u, v)) >= 0.1) return true;
    }
    return false;
  };
  while (body.end_top < body.top && !inked(body.end_top)) ++body.end_top;
  while (body.end_bottom > body.bottom && !inked(body.end_bottom)) --body.end_bottom;
}

// A body is a box when it has a whisker and is drawn with lines unlike its inside (edges
// across, a median): a filled marker with whiskers is one colour through, one with x and
// y bars has no edges.
bool box_parts(const Plane& plane, const analysis::Blob_list& pieces, const Row_extents& rows,
               const Box_plot_request& request, int stroke, int whisker, Box_parts& parts) {
  trim_whiskers(plane, request,
                edge_color(plane, parts.body, fill_of(plane, parts.body, stroke), stroke), stroke,
                parts.body);
  const Body& body = parts.body;
  parts.upper = body.top - body.end_top >= whisker;
  parts.lower = body.end_bottom - body.bottom >= whisker;
  if (!parts.upper && !parts.lower) return false;
  if (!shows_color(plane, body, request, parts.color_pixels)) return false;
  const Rgb fill = fill_of(plane, body, stroke);
  const std::vector<bool> lines = line_rows(plane, pieces, rows, body, fill, stroke);
  int median_top = -1;
  int median_bottom = -1;
  parts.median = median_row(lines, body, stroke, median_top, median_bottom);
  if (std::isnan(parts.median)) return false;
  parts.mean = mean_row(plane, body, fill, stroke, median_top, median_bottom);
  return true;
}

// Adds a piece to the marks of the box whose middle it stands on, beyond its whiskers.
void mark_outlier(const analysis::Blob_list& pieces, std::size_t piece,
                  std::vector<Box_parts>& boxes) {
  const Blob& b = pieces.blobs[piece];
  const double mid = b.sum_x / b.pixels;
  // A mark is compact: no wider than the box, no taller than a chain of three marks.
  if (b.box.height() > 3 * b.box.width()) return;
  for (Box_parts& parts : boxes) {
    if (b.box.width() > parts.body.width()) continue;
    Body& body = parts.body;
    const bool beyond = b.box.y1 < body.end_top || b.box.y0 > body.end_bottom;
    if (std::abs(mid - body.centre()) <= body.width() / 2 && beyond) {
      body.marks.push_back(piece);
      return;
    }
  }
}

Box_plots read_plane(const Plane& plane, const Box_plot_request& request) {
  const int width = plane.width();
  const int height = plane.height();
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(width) * height, 0);
  for (int v = 0; v < height; ++v) {
    for (int u = 0; u < width; ++u) {
      bits[static_cast<std::size_t>(v) * width + u] = is_ink(plane, request, u, v) ? 1 : 0;
    }
  }
  Box_plots out;
  out.vertical = !plane.transposed;
  const int stroke = stroke_of(bits, width, height);
  out.stroke = stroke;
  cut_seams(plane, bits, stroke);
  const analysis::Blob_list pieces = analysis::find_blobs(bits, width, height);
  const Row_extents rows = row_extents(pieces, width, height);
  std::vector<Body> bodies;
  std::vector<bool> is_body(pieces.blobs.size(), false);
  for (std::size_t p = 0; p < pieces.blobs.size(); ++p) {
    Body body;
    if (find_body(pieces, rows, p, stroke, width, body)) {
      bodies.push_back(body);
      is_body[p] = true;
    }
  }
  attach_pieces(pieces, bodies, stroke, is_body);
  // A whisker is longer than a mark's rim: three line widths, at least four pixels.
  const int whisker = std::max(3 * stroke, 4);
  std::vector<Box_parts> boxes;
  std::vector<bool> boxed(pieces.blobs.size(), false);
  for (const Body& body : bodies) {
    Box_parts parts{body};
    if (box_parts(plane, pieces, rows, request, stroke, whisker, parts)) {
      boxes.push_back(parts);
      boxed[body.piece] = true;
    }
  }
  // A round mark wide enough to have a body of its own (an open circle) is an outlier
  // of the box whose middle it stands on.
  for (const Body& body : bodies) {
    if (!boxed[body.piece]) mark_outlier(pieces, body.piece, boxes);
  }
  std::vector<double> areas;
  for (const Box_parts& parts : boxes) {
    for (const std::size_t p : parts.body.marks) areas.push_back(pieces.blobs[p].pixels);
  }
  const double typical_area = areas.empty() ? 1 : median_of(areas);
  const double half = (stroke - 1) / 2.0;
  for (const Box_parts& parts : boxes) {
    const Body& body = parts.body;
    Box_plot box;
    box.position = plane.image_u(body.centre());
    box.width = body.width();
    box.max = plane.image_v((parts.upper ? body.end_top : body.top) + half);
    box.q3 = plane.image_v(body.top + half);
    box.median = plane.image_v(parts.median);
    box.q1 = plane.image_v(body.bottom - half);
    box.min = plane.image_v((parts.lower ? body.end_bottom : body.bottom) - half);
    // Read transposed, the top of the plane is the left of the image: the low values.
    if (plane.transposed) std::swap(box.min, box.max), std::swap(box.q1, box.q3);
    box.mean = plane.image_v(parts.mean);
    for (const double v : outlier_rows(pieces, body, typical_area)) {
      box.outliers.push_back(plane.image_v(v));
    }
    out.boxes.push_back(box);
    out.whiskered += parts.upper && parts.lower ? 1 : 0;
    out.color_pixels += parts.color_pixels;
  }
  std::sort(out.boxes.begin(), out.boxes.end(),
            [](const Box_plot& a, const Box_plot& b) { return a.position < b.position; });
  return out;
}

}  // namespace

Box_plots read_box_plots(const Rgba_view& image, const Box_plot_request& request) {
  const Pixel_box box = request.inner.clipped(image.width, image.height);
  if (box.empty()) return {};
  const Box_plots vertical = read_plane({image, box, false}, request);
  const Box_plots horizontal = read_plane({image, box, true}, request);
  return horizontal.whiskered > vertical.whiskered ? horizontal : vertical;
}

}  // namespace plotsift::evidence
