#include "chart/figure_panels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "analysis/ink_map.h"
#include "axes/axis_layout.h"
#include "chart/chart_layout.h"

namespace plotsift::chart {

namespace {

using raster::Pixel_box;

// A pixel is ink where a channel differs from the page by more than JPEG noise does.
constexpr int k_ink_contrast = 40;
// A piece holds a panel when its frame covers a quarter of it or more (the frame of one
// chart fills most of its piece, a stray line or a legend's box little of it) and spans
// a sixth of the figure each way at least, as a panel of a grid up to 3 x 3 does: a
// glyph or a legend's swatch cut out alone is no panel.
constexpr double k_frame_share = 0.25;
constexpr int k_figure_divisor = 6;
// A grid's rows, the panels of a row, and a legend or title beside them: a few levels.
constexpr int k_max_depth = 4;
// A panel's name is a few glyphs ("(a)", "B", "A)"), each about as wide as the line is
// tall; a title is longer.
constexpr int k_label_glyphs = 4;

using Color = std::array<int, 3>;

// The colour the image's border shows most: the page the panels stand on.
Color page_color(const raster::Rgba_view& image) {
  std::vector<std::uint32_t> border;
  border.reserve(2 * static_cast<std::size_t>(image.width + image.height));
  const auto add = [&](int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    border.push_back((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
  };
  for (int x = 0; x < image.width; ++x) add(x, 0), add(x, image.height - 1);
  for (int y = 0; y < image.height; ++y) add(0, y), add(image.width - 1, y);
  std::sort(border.begin(), border.end());
  std::uint32_t best = border.front();
  std::size_t most = 0;
  for (std::size_t i = 0; i < border.size();) {
    std::size_t j = i;
    while (j < border.size() && border[j] == border[i]) ++j;
    if (j - i > most) most = j - i, best = border[i];
    i = j;
  }
  return {static_cast<int>(best >> 16), static_cast<int>((best >> 8) & 255),
          static_cast<int>(best & 255)};
}

class Page_ink {
 public:
  Page_ink(const raster::Rgba_view& image, Color page) : image_(image), page_(page) {}
  bool at(int x, int y) const {
    const std::uint8_t* p = image_.pixel(x, y);
    const int d =
        std::max({std::abs(p[0] - page_[0]), std::abs(p[1] - page_[1]), std::abs(p[2] - page_[2])});
    return d > k_ink_contrast;
  }

  // Inked rows (columns false) or columns of a box, one flag each; columns are read row by
  // row so that the pixels are visited in memory order.
  std::vector<bool> profile(const Pixel_box& box, bool columns) const {
    if (columns) {
      std::vector<bool> inked(static_cast<std::size_t>(box.width()), false);
      for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x)
          if (!inked[static_cast<std::size_t>(x - box.x0)] && at(x, y))
            inked[static_cast<std::size_t>(x - box.x0)] = true;
      return inked;
    }
    std::vector<bool> inked(static_cast<std::size_t>(box.height()), false);
    for (int y = box.y0; y <= box.y1; ++y) {
      bool ink = false;
      for (int x = box.x0; x <= box.x1 && !ink; ++x) ink = at(x, y);
      inked[static_cast<std::size_t>(y - box.y0)] = ink;
    }
    return inked;
  }

 private:
  const raster::Rgba_view& image_;
  Color page_;
};

// The pieces of a box between its inner gutters along one direction (empty margins
// trimmed); a single piece when there is no gutter.
std::vector<Pixel_box> pieces_along(const Page_ink& ink, const Pixel_box& box, bool columns) {
  const std::vector<bool> inked = ink.profile(box, columns);
  const int origin = columns ? box.x0 : box.y0;
  std::vector<Pixel_box> pieces;
  const auto piece = [&](int a, int b) {
    pieces.push_back(columns ? Pixel_box{origin + a, box.y0, origin + b, box.y1}
                             : Pixel_box{box.x0, origin + a, box.x1, origin + b});
  };
  int start = -1;
  const int n = static_cast<int>(inked.size());
  for (int k = 0; k < n; ++k) {
    if (inked[static_cast<std::size_t>(k)] && start < 0) start = k;
    if (!inked[static_cast<std::size_t>(k)] && start >= 0) piece(start, k - 1), start = -1;
  }
  if (start >= 0) piece(start, n - 1);
  return pieces;
}

void cut(const Page_ink& ink, const Pixel_box& box, int depth, bool columns,
         std::vector<Pixel_box>& out) {
  const std::vector<Pixel_box> pieces = pieces_along(ink, box, columns);
  if (depth >= k_max_depth) {
    out.insert(out.end(), pieces.begin(), pieces.end());
    return;
  }
  if (pieces.size() == 1) {
    const std::vector<Pixel_box> other = pieces_along(ink, pieces[0], !columns);
    if (other.size() == 1) {
      out.push_back(other[0]);
      return;
    }
    for (const Pixel_box& p : other) cut(ink, p, depth + 1, columns, out);
    return;
  }
  for (const Pixel_box& p : pieces) cut(ink, p, depth + 1, !columns, out);
}

bool big_enough(const raster::Rgba_view& image, const Pixel_box& b) {
  return k_figure_divisor * b.width() >= image.width &&
         k_figure_divisor * b.height() >= image.height;
}

double area(const Pixel_box& b) { return static_cast<double>(b.width()) * b.height(); }

Pixel_box shifted(const Pixel_box& b, const Pixel_box& by) {
  return {by.x0 + b.x0, by.y0 + b.y0, by.x0 + b.x1, by.y0 + b.y1};
}

Pixel_box united(const Pixel_box& a, const Pixel_box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// A panel's name: a short line of text above the frame, starting in its left half ("(a)",
// "B"); the leftmost such line, its glyphs (cut apart along the gutters between them, or
// one text line of the piece) joined while they stand within a line's height of each other.
bool above_left(const Pixel_box& text, const Pixel_box& frame) {
  return text.y1 < frame.y0 && 2 * text.x0 <= frame.x0 + frame.x1;
}

std::optional<Pixel_box> label_of(std::vector<Pixel_box> texts, const Pixel_box& frame) {
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [&](const Pixel_box& t) { return !above_left(t, frame); }),
              texts.end());
  if (texts.empty()) return std::nullopt;
  std::sort(texts.begin(), texts.end(), [](const Pixel_box& a, const Pixel_box& b) {
    return a.x0 != b.x0 ? a.x0 < b.x0 : a.y1 > b.y1;
  });
  Pixel_box line = texts[0];
  for (const Pixel_box& t : texts) {
    const bool same_line = t.y0 <= line.y1 && line.y0 <= t.y1;
    if (same_line && t.x0 - line.x1 <= line.height()) line = united(line, t);
  }
  if (line.width() > k_label_glyphs * line.height()) return std::nullopt;
  return line;
}

// The panel a piece holds: its own frame, as the chart layout finds it on a copy of the
// piece, when the frame fills enough of the piece and of the figure.
// texts: the piece's text lines, in the figure's pixels.
std::optional<Figure_panel> panel_of(const raster::Rgba_view& image, const Pixel_box& piece,
                                     std::vector<std::uint8_t>& copy,
                                     std::vector<Pixel_box>& texts) {
  const int w = piece.width();
  const int h = piece.height();
  copy.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    std::copy_n(image.pixel(piece.x0, piece.y0 + y), static_cast<std::size_t>(w) * 4,
                copy.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4);
  const raster::Rgba_view view{copy.data(), w, h};
  const analysis::Ink_map ink(view, chart_background(view));
  const axes::Axis_layout layout = axes::find_axis_layout(ink);
  const axes::Plot_frame& f = layout.frame;
  if (f.box.x1 <= f.box.x0 || f.box.y1 <= f.box.y0) return std::nullopt;
  const Pixel_box frame = shifted(f.box, piece);
  if (area(frame) < k_frame_share * area(piece) || !big_enough(image, frame)) return std::nullopt;
  Figure_panel panel{piece, frame, std::nullopt};
  for (const Pixel_box& line : layout.labels.lines) texts.push_back(shifted(line, piece));
  return panel;
}

// The squared distance between two boxes (0 where they touch or overlap).
double gap(const Pixel_box& a, const Pixel_box& b) {
  const double dx = std::max({0, a.x0 - b.x1, b.x0 - a.x1});
  const double dy = std::max({0, a.y0 - b.y1, b.y0 - a.y1});
  return dx * dx + dy * dy;
}

// Rows of panels by their plot areas' vertical overlap, then left to right.
std::vector<Figure_panel> in_reading_order(std::vector<Figure_panel> panels) {
  std::stable_sort(panels.begin(), panels.end(), [](const Figure_panel& a, const Figure_panel& b) {
    return a.plot_area.y0 < b.plot_area.y0;
  });
  std::vector<std::vector<Figure_panel>> rows;
  for (const Figure_panel& p : panels) {
    auto row = std::find_if(rows.begin(), rows.end(), [&](const std::vector<Figure_panel>& r) {
      return r[0].plot_area.y0 <= p.plot_area.y1 && p.plot_area.y0 <= r[0].plot_area.y1;
    });
    if (row == rows.end())
      rows.push_back({p});
    else
      row->push_back(p);
  }
  std::vector<Figure_panel> out;
  for (std::vector<Figure_panel>& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const Figure_panel& a, const Figure_panel& b) {
      return a.plot_area.x0 < b.plot_area.x0;
    });
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<Figure_panel> find_figure_panels(const raster::Rgba_view& image) {
  if (image.width < 2 || image.height < 2) return {};
  const Page_ink ink(image, page_color(image));
  std::vector<Pixel_box> pieces;
  cut(ink, raster::whole_image(image), 0, true, pieces);
  // A chart of one panel cuts into one large piece: its frame is not searched for again.
  const auto large = std::count_if(pieces.begin(), pieces.end(),
                                   [&](const Pixel_box& b) { return big_enough(image, b); });
  if (large < 2) return {};
  std::vector<Figure_panel> framed;
  std::vector<std::vector<Pixel_box>> texts;  // of each framed panel
  std::vector<Pixel_box> rest;
  std::vector<std::uint8_t> copy;
  for (const Pixel_box& piece : pieces) {
    std::vector<Pixel_box> lines;
    std::optional<Figure_panel> panel;
    if (big_enough(image, piece)) panel = panel_of(image, piece, copy, lines);
    if (panel)
      framed.push_back(*panel), texts.push_back(std::move(lines));
    else
      rest.push_back(piece);
  }
  if (framed.size() < 2) return {};
  for (const Pixel_box& box : rest) {
    std::size_t nearest = 0;
    for (std::size_t k = 0; k < framed.size(); ++k)
      if (gap(framed[k].box, box) < gap(framed[nearest].box, box)) nearest = k;
    framed[nearest].box = united(framed[nearest].box, box);
    texts[nearest].push_back(box);
  }
  for (std::size_t k = 0; k < framed.size(); ++k)
    framed[k].label = label_of(std::move(texts[k]), framed[k].plot_area);
  return in_reading_order(std::move(framed));
}

}  // namespace plotsift::chart
