#include "analysis/plot_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "analysis/layout_rules.h"

namespace plotsift::analysis {

namespace {

Band_rule long_lines(const raster::Rgba_view& image, Orientation orientation) {
  const int along = orientation == Orientation::horizontal ? image.width : image.height;
  const int small = std::min(image.width, image.height);
  Band_rule rule;
  rule.min_length = std::max(k_long_line_floor, along / k_long_line_divisor);
  rule.max_gap = std::max(k_long_gap_floor, along / k_long_gap_divisor);
  rule.max_thickness = std::max(k_line_thickness_floor,
                                static_cast<int>(std::lround(k_line_thickness_share * small)));
  return rule;
}

int length_of(const Line_band& band) {
  return band.orientation == Orientation::horizontal ? band.box.width() : band.box.height();
}

double light(const Rgb& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// A line on the page's side of a panel's fill (lighter than the fill when the page is:
// white gridlines on a grey panel) runs on into the page where the pixels either side of it
// (two pixels off its band, past the anti-aliased edge) are page too, within the step
// that sets a filled panel off from its page; there it is no line.
bool merged_at(const raster::Rgba_view& image, const Line_band& band, const Ink_map& ink,
               int along) {
  const double page = ink.page();
  const double fill = ink.background();
  const double line = light(band.color);
  if (page == fill || (line > fill) != (page > fill)) return false;
  const bool row = band.orientation == Orientation::horizontal;
  const int before = (row ? band.box.y0 : band.box.x0) - 2;
  const int after = (row ? band.box.y1 : band.box.x1) + 2;
  const int limit = row ? image.height : image.width;
  const auto is_page = [&](int across) {
    if (across < 0 || across >= limit) return true;
    const std::uint8_t* p = row ? image.pixel(along, across) : image.pixel(across, along);
    return std::abs(luminance(p) - page) < k_fill_contrast;
  };
  return is_page(before) && is_page(after);
}

// Each band cut back at either end to where it stands out from what lies beside it;
// merged counts the bands that ran into a region of their own colour.
std::vector<Line_band> standing_out(const raster::Rgba_view& image, const Ink_map& ink,
                                    std::vector<Line_band> bands, int& merged) {
  for (Line_band& band : bands) {
    const bool row = band.orientation == Orientation::horizontal;
    int& first = row ? band.box.x0 : band.box.y0;
    int& last = row ? band.box.x1 : band.box.y1;
    const int length = last - first;
    while (first <= last && merged_at(image, band, ink, first)) ++first;
    while (last >= first && merged_at(image, band, ink, last)) --last;
    if (last - first < length) ++merged;
  }
  bands.erase(std::remove_if(bands.begin(), bands.end(),
                             [](const Line_band& band) { return band.box.empty(); }),
              bands.end());
  return bands;
}

// Spines and gridlines: grey bands about as long as the longest of their direction.
std::vector<Line_band> across_plot(std::vector<Line_band> bands) {
  // Spines and gridlines are grey (black, white or between); a long coloured line is data.
  bands.erase(
      std::remove_if(bands.begin(), bands.end(),
                     [](const Line_band& band) { return chroma(band.color) >= k_grey_chroma; }),
      bands.end());
  int longest = 0;
  for (const Line_band& band : bands) longest = std::max(longest, length_of(band));
  bands.erase(std::remove_if(bands.begin(), bands.end(),
                             [&](const Line_band& band) {
                               return 10 * length_of(band) < k_across_plot_tenths * longest;
                             }),
              bands.end());
  return bands;
}

Pixel_box span_of(const std::vector<Line_band>& bands) {
  Pixel_box box{1 << 30, 1 << 30, -1, -1};
  for (const Line_band& band : bands) {
    box.x0 = std::min(box.x0, band.box.x0);
    box.y0 = std::min(box.y0, band.box.y0);
    box.x1 = std::max(box.x1, band.box.x1);
    box.y1 = std::max(box.y1, band.box.y1);
  }
  return box;
}

// Rows (horizontal lines) fix the top and bottom, columns the left and right. Only when
// lines of the other direction reach well past them (no spine on that side: the last
// gridline is not the edge) is their extent the edge.
Pixel_box snapped_to_lines(const Pixel_box& span, const Pixel_box& rows, const Pixel_box& columns,
                           const raster::Rgba_view& image) {
  const int slack_y = image.height / k_snap_divisor;
  const int slack_x = image.width / k_snap_divisor;
  Pixel_box box = span;
  if (rows.y0 - span.y0 <= slack_y) box.y0 = rows.y0;
  if (span.y1 - rows.y1 <= slack_y) box.y1 = rows.y1;
  if (columns.x0 - span.x0 <= slack_x) box.x0 = columns.x0;
  if (span.x1 - columns.x1 <= slack_x) box.x1 = columns.x1;
  return box;
}

// On a panel filled darker than its page, lines all lighter than the panel, some of which
// ran on into the page, are the panel's gridlines without a frame (white lines on a grey
// panel): no spine bounds the panel. (Light spines on a dark page are its frame.)
bool frameless_grid(const std::vector<Line_band>& bands, const Ink_map& ink, const Rgb& background,
                    int merged) {
  const double panel = light(background);
  return merged > 0 && ink.page() > panel &&
         std::all_of(bands.begin(), bands.end(),
                     [&](const Line_band& band) { return light(band.color) > panel; });
}

// A panel's gridlines are drawn across the whole panel: the rows span it from side to
// side, the columns from top to bottom (the outermost lines of each stand inside it).
Pixel_box grid_extent(const Pixel_box& rows, const Pixel_box& columns) {
  return {rows.x0, columns.y0, rows.x1, columns.y1};
}

// A band on the edge of the plot area is a spine; the inner box starts past it.
bool on_edge(const Line_band& band, const Pixel_box& area, Pixel_box& inner) {
  const Pixel_box& b = band.box;
  if (band.orientation == Orientation::vertical) {
    if (b.x0 <= area.x0 + k_edge_rows) return inner.x0 = std::max(inner.x0, b.x1 + 1), true;
    if (b.x1 >= area.x1 - k_edge_rows) return inner.x1 = std::min(inner.x1, b.x0 - 1), true;
    return false;
  }
  if (b.y0 <= area.y0 + k_edge_rows) return inner.y0 = std::max(inner.y0, b.y1 + 1), true;
  if (b.y1 >= area.y1 - k_edge_rows) return inner.y1 = std::min(inner.y1, b.y0 - 1), true;
  return false;
}

// Bands sorted by where they start across their length (x0 of rows, x of columns), so
// the candidates near one position are a range found by binary search.
struct Band_index {
  std::vector<Line_band> bands;
  explicit Band_index(std::vector<Line_band> list) : bands(std::move(list)) {
    std::sort(bands.begin(), bands.end(), [](const Line_band& a, const Line_band& b) {
      return a.box.x0 != b.box.x0 ? a.box.x0 < b.box.x0 : a.box.y0 < b.box.y0;
    });
  }
  template <typename Visit>
  void x0_within(int from, int to, Visit visit) const {
    auto it = std::lower_bound(bands.begin(), bands.end(), from,
                               [](const Line_band& a, int v) { return a.box.x0 < v; });
    for (; it != bands.end() && it->box.x0 <= to; ++it) visit(*it);
  }
  template <typename Visit>
  void near_x0(int x, int slack, Visit visit) const {
    x0_within(x - slack, x + slack, visit);
  }
};

bool matching_side(const Line_band& side, const Line_band& top, const Line_band& bottom,
                   int slack) {
  const Pixel_box& s = side.box;
  return s.y0 <= top.box.y1 + slack && s.y1 >= bottom.box.y0 - slack &&
         s.y0 >= top.box.y0 - slack && s.y1 <= bottom.box.y1 + slack &&
         distance(side.color, top.color) <= k_frame_color;
}

bool row_inked(const Ink_map& ink, int y, int x0, int x1) {
  const std::uint64_t* row = ink.row(y);
  for (int x = x0; x <= x1; ++x)
    if ((row[x >> 6] >> (x & 63)) & 1) return true;
  return false;
}

// A legend's frame holds its entries: rows of swatches and text fill much of its height,
// and the text is grey ink standing out from the page (dark, or light on a dark page) over
// at least half a line's height. The outline of a glyph ("0", "O", "D") or of an open
// marker closes a box around nothing; a cell of a grid around markers holds no text.
// Inside means past the sides' anti-aliased pixels.
bool holds_entries(const raster::Rgba_view& image, const Ink_map& ink, const Line_band& top,
                   const Line_band& bottom, int text_height) {
  const int x0 = top.box.x0 + k_frame_align;
  const int x1 = top.box.x1 - k_frame_align;
  const int y0 = top.box.y1 + 2;
  const int y1 = bottom.box.y0 - 2;
  if (x1 < x0 || y1 < y0) return false;
  int inked = 0;
  int text_rows = 0;
  for (int y = y0; y <= y1; ++y) {
    inked += row_inked(ink, y, x0, x1) ? 1 : 0;
    // Text is grey to the pixel (its anti-aliasing blends grey with the page); the blurred
    // edge of a coloured mark keeps some of its hue.
    bool text = false;
    for (int x = x0; x <= x1 && !text; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      text = chroma(rgb_of(p)) < k_grey_chroma &&
             std::abs(luminance(p) - ink.background()) >= k_text_darkness;
    }
    text_rows += text ? 1 : 0;
  }
  return k_frame_filled_rows_divisor * inked >= y1 - y0 + 1 &&
         2 * text_rows >= std::max(1, text_height);
}

// Four thin lines of one colour that close a box: top and bottom of the same extent,
// left and right sides covering most of the height, the corners perhaps rounded, and
// entries inside.
std::optional<Pixel_box> find_frame(const raster::Rgba_view& image, const Ink_map& ink,
                                    const Band_index& rows, const Band_index& columns,
                                    const Pixel_box& plot_area, int text_height) {
  const int least_height =
      std::max(k_frame_min_height, static_cast<int>(std::ceil(k_frame_text_lines * text_height)));
  const int least_width = static_cast<int>(std::ceil(k_frame_text_widths * text_height));
  const int corner_of_text = static_cast<int>(std::ceil(k_frame_corner_text * text_height));
  std::optional<Pixel_box> best;
  const double plot = static_cast<double>(plot_area.width()) * plot_area.height();
  for (const Line_band& top : rows.bands) {
    rows.near_x0(top.box.x0, k_frame_align, [&](const Line_band& bottom) {
      const Pixel_box& t = top.box;
      const Pixel_box& b = bottom.box;
      // The bottom starts with the top; a mark drawn over a translucent frame may cut it
      // short, but it spans half the top at least.
      const bool spans = b.x1 <= t.x1 + k_frame_align && 2 * (b.x1 - t.x0) >= t.x1 - t.x0;
      if (b.y1 - t.y0 + 1 < least_height || !spans) return;
      if (distance(top.color, bottom.color) > k_frame_color) return;
      // Frames are drawn in the frame's grey, as spines are; four coloured strokes that
      // close a box are data (bars, markers in a row).
      if (chroma(top.color) >= k_grey_chroma) return;
      // Rounded corners shorten each side by their radius, which grows with the font
      // (and so with the frame's height): less than a quarter of the box's height.
      const int corner =
          std::max({k_frame_align, corner_of_text, (b.y1 - t.y0) / k_frame_corner_share});
      // A side stands at the end of the top and bottom, or up to a corner's radius
      // beyond it where the corner is rounded; the frame spans the sides.
      std::optional<int> left;
      std::optional<int> right;
      columns.x0_within(t.x0 - corner, t.x0, [&](const Line_band& side) {
        if (!left && matching_side(side, top, bottom, corner)) left = side.box.x0;
      });
      columns.x0_within(t.x1 - k_frame_align, t.x1 + corner, [&](const Line_band& side) {
        if (matching_side(side, top, bottom, corner)) right = side.box.x1;
      });
      if (!left || !right || !holds_entries(image, ink, top, bottom, text_height)) return;
      const Pixel_box frame{std::min(*left, t.x0), t.y0, std::max(*right, t.x1), b.y1};
      if (frame.width() < least_width) return;
      const double area = static_cast<double>(frame.width()) * frame.height();
      if (area > k_frame_most_plot * plot) return;
      if (!best || area > static_cast<double>(best->width()) * best->height()) best = frame;
    });
  }
  return best;
}

// The rule for the sides of a legend frame; max_length bounds only the bands, not the
// scan, so the runs can be read before the plot area is known.
Band_rule frame_sides(Orientation orientation, const Pixel_box& plot_area, int text_height) {
  const int along = orientation == Orientation::horizontal ? plot_area.width() : plot_area.height();
  Band_rule rule;
  rule.min_length =
      std::max(k_frame_side_floor, static_cast<int>(std::ceil(k_frame_side_text * text_height)));
  rule.max_length = std::max(rule.min_length + 1, along * k_frame_side_tenths / 10);
  rule.max_gap = k_frame_side_gap;
  rule.max_thickness = k_frame_side_thickness;
  return rule;
}

// Long lines and frame sides of one direction, read in one pass.
struct Direction_scan {
  Band_rule lines;
  std::vector<Line_runs> runs;  // long lines, frame sides
  Direction_scan(const raster::Rgba_view& image, const Ink_map& ink, const Rgb& background,
                 Orientation orientation, const Pixel_box& whole, int text_height)
      : lines(long_lines(image, orientation)),
        runs(scan_line_runs(image, ink, background, orientation,
                            {lines, frame_sides(orientation, whole, text_height)})) {}
};

}  // namespace

Plot_lines find_plot_lines(const raster::Rgba_view& image, const Ink_map& ink,
                           const Rgb& background, int text_height) {
  Plot_lines layout;
  const Pixel_box whole{0, 0, image.width - 1, image.height - 1};
  const Direction_scan across(image, ink, background, Orientation::horizontal, whole, text_height);
  const Direction_scan down(image, ink, background, Orientation::vertical, whole, text_height);
  int merged = 0;
  const std::vector<Line_band> rows = across_plot(
      standing_out(image, ink, bands_of(across.runs[0], background, across.lines), merged));
  const std::vector<Line_band> columns =
      across_plot(standing_out(image, ink, bands_of(down.runs[0], background, down.lines), merged));
  layout.plot_area = whole;
  if (!rows.empty() || !columns.empty()) {
    std::vector<Line_band> all = rows;
    all.insert(all.end(), columns.begin(), columns.end());
    const Pixel_box span = span_of(all);
    if (!rows.empty()) layout.plot_area.y0 = span.y0, layout.plot_area.y1 = span.y1;
    if (!columns.empty()) layout.plot_area.x0 = span.x0, layout.plot_area.x1 = span.x1;
    if (!rows.empty() && !columns.empty()) {
      layout.plot_area = frameless_grid(all, ink, background, merged)
                             ? grid_extent(span_of(rows), span_of(columns))
                             : snapped_to_lines(span, span_of(rows), span_of(columns), image);
      layout.framed = true;
    }
    layout.inner = layout.plot_area;
    for (const Line_band& band : all) {
      if (on_edge(band, layout.plot_area, layout.inner))
        layout.spines.push_back(band);
      else
        layout.gridlines.push_back(band);
    }
  } else {
    layout.inner = whole;
  }
  if (layout.inner.empty()) layout.inner = layout.plot_area;
  const Band_index rows_index(
      bands_of(across.runs[1], background,
               frame_sides(Orientation::horizontal, layout.plot_area, text_height)));
  const Band_index columns_index(bands_of(
      down.runs[1], background, frame_sides(Orientation::vertical, layout.plot_area, text_height)));
  layout.legend = find_frame(image, ink, rows_index, columns_index, layout.plot_area, text_height);
  return layout;
}

}  // namespace plotsift::analysis
