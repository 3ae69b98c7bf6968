#include "analysis/line_bands.h"

#include <algorithm>

namespace plotsift::analysis {

namespace {

// A line pixel differs from the background by more than JPEG noise, and from the first
// pixel of its run by less than the step between two greys of a chart.
constexpr double k_background_distance = 12;
constexpr double k_same_colour = 40;
constexpr int k_short_gap = 3;

// A pixel continues a line of colour `line` when it has that colour, or that colour seen
// faded through something translucent (a legend's face): a blend of it and the
// background.
bool continues(const Rgb& pixel, const Rgb& line, const Rgb& background) {
  if (distance(pixel, line) <= k_same_colour) return true;
  const Blend_fit fit = fit_blend(pixel, background, line);
  return fit.coverage >= 0.1 && fit.coverage <= 1 && fit.residual <= 6;
}

struct Run {
  int start = 0;
  int last = 0;
  int filled = 0;
  Rgb colour;
  int piece = 0;        // where the last piece after a gap begins
  int before_gap = -1;  // where the run ended before that gap
};

// Likewise a short piece after the last gap (a tick mark, a label below a gridline) is
// not the line's end.
Run trimmed(Run run, int max_gap) {
  if (run.before_gap >= 0 && run.last - run.piece + 1 < max_gap) run.last = run.before_gap;
  return run;
}

struct Open_band {
  Line_band band;
  int last_line = 0;
  int thickness = 0;
};

// Reads pixel i of line `line` along the scan direction.
struct Scan {
  const raster::Rgba_view& image;
  Orientation orientation;
  int lines() const { return orientation == Orientation::horizontal ? image.height : image.width; }
  int length() const { return orientation == Orientation::horizontal ? image.width : image.height; }
  const std::uint8_t* at(int line, int i) const {
    return orientation == Orientation::horizontal ? image.pixel(i, line) : image.pixel(line, i);
  }
};

bool overlaps(const Pixel_box& band, Orientation orientation, int from, int to) {
  const int a = orientation == Orientation::horizontal ? band.x0 : band.y0;
  const int b = orientation == Orientation::horizontal ? band.x1 : band.y1;
  const int common = std::min(b, to) - std::max(a, from);
  return common > 0 && 2 * common >= std::min(b - a, to - from);
}

class Band_builder {
 public:
  Band_builder(Orientation orientation, const Band_rule& rule, const Rgb& background)
      : orientation(orientation), rule(rule), background(background) {}

  void add_run(int line, const Run& run) {
    const int length = run.last - run.start + 1;
    if (length < rule.min_length || 2 * run.filled < length) return;
    if (rule.max_length > 0 && length > rule.max_length) return;
    for (Open_band& open : current) {
      if (open.last_line == line - 1 && overlaps(open.band.box, orientation, run.start, run.last) &&
          distance(open.band.colour, run.colour) <= k_same_colour) {
        extend(open, line, run);
        return;
      }
    }
    Open_band open;
    open.band.orientation = orientation;
    open.band.colour = run.colour;
    open.band.box = box_of(line, run);
    open.last_line = line;
    open.thickness = 1;
    next.push_back(open);
  }

  // Bands not continued in this line are finished.
  void end_line(int line) {
    for (const Open_band& open : current) {
      if (open.last_line == line)
        next.push_back(open);
      else
        finish(open);
    }
    current.swap(next);
    next.clear();
  }

  std::vector<Line_band> take() {
    for (const Open_band& open : current) finish(open);
    current.clear();
    return std::move(done);
  }

 private:
  Pixel_box box_of(int line, const Run& run) const {
    return orientation == Orientation::horizontal ? Pixel_box{run.start, line, run.last, line}
                                                  : Pixel_box{line, run.start, line, run.last};
  }
  void extend(Open_band& open, int line, const Run& run) {
    const Pixel_box add = box_of(line, run);
    Pixel_box& box = open.band.box;
    box = {std::min(box.x0, add.x0), std::min(box.y0, add.y0), std::max(box.x1, add.x1),
           std::max(box.y1, add.y1)};
    open.last_line = line;
    ++open.thickness;
    // The band's colour is that of its strongest line, not of an anti-aliased edge.
    if (distance(run.colour, background) > distance(open.band.colour, background)) {
      open.band.colour = run.colour;
    }
  }
  void finish(const Open_band& open) {
    if (open.thickness <= rule.max_thickness) done.push_back(open.band);
  }

  Orientation orientation;
  Band_rule rule;
  Rgb background;
  std::vector<Open_band> current;
  std::vector<Open_band> next;
  std::vector<Line_band> done;
};

}  // namespace

std::vector<Line_band> find_line_bands(const raster::Rgba_view& image, const Rgb& background,
                                       Orientation orientation, const Band_rule& rule) {
  const Scan scan{image, orientation};
  Band_builder builder(orientation, rule, background);
  for (int line = 0; line < scan.lines(); ++line) {
    Run run;
    bool open = false;
    for (int i = 0; i < scan.length(); ++i) {
      const std::uint8_t* p = scan.at(line, i);
      const Rgb colour = rgb_of(p);
      const bool ink = p[3] != 0 && distance(colour, background) > k_background_distance;
      if (open && ink && continues(colour, run.colour, background)) {
        // A short piece before a gap (a minus sign or tick beside a spine) is not the
        // line's start: the line starts after the gap.
        if (i - run.last > k_short_gap && run.last - run.start + 1 < rule.max_gap) {
          run = Run{i, i, 1, colour, i, -1};
          continue;
        }
        if (i - run.last > k_short_gap) {
          run.before_gap = run.last;
          run.piece = i;
        }
        run.last = i;
        ++run.filled;
        continue;
      }
      // A run that begins on an anti-aliased edge pixel takes the colour that follows.
      if (open && ink && run.filled <= 2 && i == run.last + 1) {
        run = Run{i, i, 1, colour, i, -1};
        continue;
      }
      if (open && i - run.last > rule.max_gap) {
        builder.add_run(line, trimmed(run, rule.max_gap));
        open = false;
      }
      if (!open && ink) {
        run = Run{i, i, 1, colour, i, -1};
        open = true;
      }
    }
    if (open) builder.add_run(line, trimmed(run, rule.max_gap));
    builder.end_line(line);
  }
  return builder.take();
}

}  // namespace plotsift::analysis
