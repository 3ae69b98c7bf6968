#include "analysis/line_bands.h"

#include <algorithm>
#include <cstdint>

#include "analysis/layout_rules.h"

namespace plotsift::analysis {

namespace {

// A pixel continues a line of colour `line` when it has that colour, or that colour seen
// faded through something translucent (a legend's face): a blend of it and the
// background.
bool continues(const Rgb& pixel, const Rgb& line, const Rgb& background) {
  if (distance(pixel, line) <= k_same_color) return true;
  const Blend_fit fit = fit_blend(pixel, background, line);
  return fit.coverage >= 0.1 && fit.coverage <= 1 && fit.residual <= 6;
}

struct Run {
  int start = 0;
  int last = 0;
  int filled = 0;
  Rgb color;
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

  void add_run(const Line_run& run) {
    const int line = run.line;
    const int length = run.last - run.start + 1;
    if (rule.max_length > 0 && length > rule.max_length) return;
    for (Open_band& open : current) {
      if (open.last_line == line - 1 && overlaps(open.band.box, orientation, run.start, run.last) &&
          distance(open.band.color, run.color) <= k_same_color) {
        extend(open, line, run);
        return;
      }
    }
    Open_band open;
    open.band.orientation = orientation;
    open.band.color = run.color;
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
  Pixel_box box_of(int line, const Line_run& run) const {
    return orientation == Orientation::horizontal ? Pixel_box{run.start, line, run.last, line}
                                                  : Pixel_box{line, run.start, line, run.last};
  }
  void extend(Open_band& open, int line, const Line_run& run) {
    const Pixel_box add = box_of(line, run);
    Pixel_box& box = open.band.box;
    box = {std::min(box.x0, add.x0), std::min(box.y0, add.y0), std::max(box.x1, add.x1),
           std::max(box.y1, add.y1)};
    open.last_line = line;
    ++open.thickness;
    // The band's colour is that of its strongest line, not of an anti-aliased edge.
    if (distance(run.color, background) > distance(open.band.color, background)) {
      open.band.color = run.color;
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

// The run state of one line for one rule: fed the pixels of the line in order.
class Run_scanner {
 public:
  Run_scanner(const Band_rule& rule, const Rgb& background) : rule(rule), background(background) {}

  void step(int i, bool ink, const Rgb& color) {
    if (open && ink && continues(color, run.color, background)) {
      // A short piece before a gap (a minus sign or tick beside a spine) is not the
      // line's start: the line starts after the gap.
      if (i - run.last > k_short_gap && run.last - run.start + 1 < rule.max_gap) {
        run = Run{i, i, 1, color, i, -1};
        return;
      }
      if (i - run.last > k_short_gap) {
        run.before_gap = run.last;
        run.piece = i;
      }
      run.last = i;
      ++run.filled;
      return;
    }
    // A run that begins on an anti-aliased edge pixel takes the colour that follows.
    if (open && ink && run.filled <= 2 && i == run.last + 1) {
      run = Run{i, i, 1, color, i, -1};
      return;
    }
    if (open && i - run.last > rule.max_gap) {
      keep(trimmed(run, rule.max_gap));
      open = false;
    }
    if (!open && ink) {
      run = Run{i, i, 1, color, i, -1};
      open = true;
    }
  }

  // Closes the line; its runs go to `out`.
  void end_line(int line, std::vector<Line_run>& out) {
    if (open) keep(trimmed(run, rule.max_gap));
    open = false;
    for (Line_run& kept : line_runs) kept.line = line;
    out.insert(out.end(), line_runs.begin(), line_runs.end());
    line_runs.clear();
  }

 private:
  void keep(const Run& r) {
    const int length = r.last - r.start + 1;
    if (length < rule.min_length || 2 * r.filled < length) return;
    line_runs.push_back({0, r.start, r.last, r.filled, r.color});
  }

  Band_rule rule;
  Rgb background;
  Run run;
  bool open = false;
  std::vector<Line_run> line_runs;
};

std::vector<Line_runs> empty_results(Orientation orientation, int lines, std::size_t rules) {
  Line_runs empty;
  empty.orientation = orientation;
  empty.lines = lines;
  return std::vector<Line_runs>(rules, empty);
}

// The scanners of one line, fed only its ink pixels: a stretch of background between them
// acts through its last pixel alone (it can only close the run, and whether it does
// depends on how far it reaches).
struct Line_scanners {
  std::vector<Run_scanner> scanners;
  bool after_ink = false;
  Line_scanners(const std::vector<Band_rule>& rules, const Rgb& background) {
    for (const Band_rule& rule : rules) scanners.emplace_back(rule, background);
  }
  void ink(int i, const std::uint8_t* pixel) {
    if (i > 0 && !after_ink) background_until(i - 1);
    const Rgb color = rgb_of(pixel);
    for (Run_scanner& scanner : scanners) scanner.step(i, true, color);
    after_ink = true;
  }
  void background_until(int i) {
    for (Run_scanner& scanner : scanners) scanner.step(i, false, Rgb{});
  }
  void end_line(int line, int length, std::vector<Line_runs>& out) {
    if (length > 0 && !after_ink) background_until(length - 1);
    for (std::size_t r = 0; r < scanners.size(); ++r) scanners[r].end_line(line, out[r].runs);
    after_ink = false;
  }
};

void scan_rows(const raster::Rgba_view& image, const Ink_map& ink, const Rgb& background,
               const std::vector<Band_rule>& rules, std::vector<Line_runs>& out) {
  Line_scanners line(rules, background);
  for (int y = 0; y < image.height; ++y) {
    const std::uint64_t* words = ink.row(y);
    int last = -2;
    for (int k = 0; k < ink.words(); ++k) {
      for (std::uint64_t bits = words[k]; bits != 0; bits &= bits - 1) {
        const int x = 64 * k + __builtin_ctzll(bits);
        line.after_ink = x == last + 1;
        line.ink(x, image.pixel(x, y));
        last = x;
      }
    }
    line.after_ink = last == image.width - 1;
    line.end_line(y, image.width, out);
  }
}

// Columns are read 64 at a time (one word of the ink map a row), row by row; each column
// keeps its own state and its runs stay in column order.
void scan_columns(const raster::Rgba_view& image, const Ink_map& ink, const Rgb& background,
                  const std::vector<Band_rule>& rules, std::vector<Line_runs>& out) {
  for (int k = 0; k < ink.words(); ++k) {
    const int x0 = 64 * k;
    const int strip = std::min(64, image.width - x0);
    std::vector<Line_scanners> columns(strip, Line_scanners(rules, background));
    std::uint64_t above = 0;
    for (int y = 0; y < image.height; ++y) {
      const std::uint64_t word = ink.row(y)[k];
      for (std::uint64_t bits = word; bits != 0; bits &= bits - 1) {
        const int c = __builtin_ctzll(bits);
        columns[c].after_ink = (above >> c) & 1;
        columns[c].ink(y, image.pixel(x0 + c, y));
      }
      above = word;
    }
    for (int c = 0; c < strip; ++c) {
      columns[c].after_ink = (above >> c) & 1;
      columns[c].end_line(x0 + c, image.height, out);
    }
  }
}

}  // namespace

std::vector<Line_runs> scan_line_runs(const raster::Rgba_view& image, const Ink_map& ink,
                                      const Rgb& background, Orientation orientation,
                                      const std::vector<Band_rule>& rules) {
  const bool rows = orientation == Orientation::horizontal;
  std::vector<Line_runs> out =
      empty_results(orientation, rows ? image.height : image.width, rules.size());
  if (rows)
    scan_rows(image, ink, background, rules, out);
  else
    scan_columns(image, ink, background, rules, out);
  return out;
}

std::vector<Line_band> bands_of(const Line_runs& runs, const Rgb& background,
                                const Band_rule& rule) {
  Band_builder builder(runs.orientation, rule, background);
  std::size_t next = 0;
  for (int line = 0; line < runs.lines; ++line) {
    for (; next < runs.runs.size() && runs.runs[next].line == line; ++next) {
      builder.add_run(runs.runs[next]);
    }
    builder.end_line(line);
  }
  return builder.take();
}

}  // namespace plotsift::analysis
