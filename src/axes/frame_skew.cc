#include "axes/frame_skew.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/ink_map.h"
#include "analysis/layout_rules.h"
#include "analysis/palette.h"

namespace plotsift::axes {

namespace {

// A turn that moves the lines' ends by less than a pixel leaves every row of a stroke on
// its row: nothing to square up.
constexpr double k_least_drift = 1;
// Lines turned by a pixel or more across their length spread over two rows or more, which
// at least halves their sharpness; text and noise dilute that, so a quarter more is asked.
constexpr double k_least_gain = 1.25;
// About 500 bins across the coarse trials keep them cheap at any size; a bin's width is
// the drift between two neighbouring coarse angles.
constexpr double k_coarse_bins = 512;
// The fine trials step by a quarter pixel of drift across the lines.
constexpr double k_fine_drift = 0.25;
// Border pixels within this much luminance of the most frequent one are the page: JPEG
// noise and a scan's grain.
constexpr int k_page_noise = 8;
// A step between neighbours within JPEG noise is no edge.
constexpr int k_least_step = static_cast<int>(analysis::k_background_noise);
// Every edge pixel beyond this many is sampled at an even stride: the angle of
// lines hundreds of pixels long does not need all of them.
constexpr std::size_t k_most_points = std::size_t{1} << 20;
// The pixels read, about, whatever the image's size: enough rows and columns cross every
// long edge for its angle, and the check stays a small share of the decode.
constexpr std::size_t k_read_pixels = std::size_t{1} << 18;

struct Edge_point {
  float dx;
  float dy;
  float across_rows;     // the step in grey level down the column: an edge along a row
  float across_columns;  // the step along the row: an edge along a column
};

// An edge's place and its step in one direction.
struct Weighted_point {
  float dx;
  float dy;
  float weight;
};

struct Gathered {
  // Only the edges with a step in each direction: the others add nothing to its profile.
  std::vector<Weighted_point> along_rows;
  std::vector<Weighted_point> along_columns;
  double extent = 0;  // the longer side of the edges' bounding box
  double diagonal = 0;
};

// The grey levels of an image read where asked, without a map of the whole image: a
// wholly opaque pixel's does not depend on the background, so the background (the image's
// most frequent colour, a pass of its own) is found only once a pixel shows through.
class Greys {
 public:
  explicit Greys(const raster::Rgba_view& image) : image_(image) {}

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  int at(int x, int y) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return -1;
    const std::uint8_t* p = image_.pixel(x, y);
    return analysis::grey_of(p, p[3] == 255 ? 0 : background());
  }

 private:
  int background() {
    if (background_ < 0) {
      const analysis::Palette palette =
          analysis::palette_of(analysis::count_color_bins(image_, raster::whole_image(image_)));
      background_ = analysis::level_of(palette.background_pixels > 0 ? palette.background
                                                                     : raster::Rgb{255, 255, 255});
    }
    return background_;
  }

  const raster::Rgba_view& image_;
  int background_ = -1;
};

// The grey level's steps at a pixel across the row and across the column, half the
// difference of the two neighbours; 0 where a neighbour is colour (a series, whose lines
// run at any angle) or outside.
struct Steps {
  int across_rows = 0;
  int across_columns = 0;
};

int step_between(int a, int b) { return a < 0 || b < 0 ? 0 : std::abs(a - b) / 2; }

// Every pixel of a small image; beyond k_read_pixels, every stride-th column (for the
// edges along rows) and every stride-th row (for those along columns): a long straight
// edge is crossed by dozens of them, which fixes its angle as all of its pixels do.
int sample_stride(const raster::Rgba_view& image) {
  const std::size_t pixels = image.pixel_count();
  return std::max(1, static_cast<int>((pixels + k_read_pixels - 1) / k_read_pixels));
}

// Visits the sampled pixels row by row with the steps each one stands for, each grey level
// read once: the sampled columns of three rows roll down the image, and a sampled row is
// read whole.
template <typename Visit>
void each_sampled_step(Greys& greys, int stride, Visit&& visit) {
  const int width = greys.width();
  const int columns = (width + stride - 1) / stride;
  const auto sampled_of = [&](int y, std::vector<int>& out) {
    for (int k = 0; k < columns; ++k) out[k] = greys.at(k * stride, y);
  };
  std::vector<int> above(columns, -1);
  std::vector<int> here(columns);
  std::vector<int> below(columns);
  std::vector<int> row(static_cast<std::size_t>(width) + 2, -1);  // with a pixel outside each end
  sampled_of(0, here);
  for (int y = 0; y < greys.height(); ++y) {
    sampled_of(y + 1, below);
    if (y % stride == 0) {
      for (int x = 0; x < width; ++x) row[x + 1] = greys.at(x, y);
      for (int x = 0; x < width; ++x) {
        if (row[x + 1] < 0) continue;
        const bool sampled = x % stride == 0;
        const int k = x / stride;
        visit(x, y,
              Steps{sampled ? step_between(above[k], below[k]) : 0,
                    step_between(row[x], row[x + 2])});
      }
    } else {
      for (int k = 0; k < columns; ++k) {
        if (here[k] >= 0) visit(k * stride, y, Steps{step_between(above[k], below[k]), 0});
      }
    }
    std::swap(above, here);
    std::swap(here, below);
  }
}

// The edges of grey ink (frame, ticks, gridlines, text, a plot area's fill), each with
// its steps. Edges rather than ink, so that white gridlines on a grey fill count and the
// fill's inside does not.
Gathered gather(const raster::Rgba_view& image) {
  Gathered out;
  Greys greys(image);
  const int stride = sample_stride(image);
  // A whole-pixel centre puts the rows and columns of an upright chart on whole bins, so
  // that none is split between two and upright stays the sharpest.
  const int cx = image.width / 2;
  const int cy = image.height / 2;
  const auto is_edge = [](const Steps& s) {
    return std::max(s.across_rows, s.across_columns) > k_least_step;
  };
  std::vector<Edge_point> edges;
  each_sampled_step(greys, stride, [&](int x, int y, const Steps& s) {
    if (!is_edge(s)) return;
    edges.push_back({static_cast<float>(x - cx), static_cast<float>(y - cy),
                     static_cast<float>(s.across_rows), static_cast<float>(s.across_columns)});
  });
  const std::size_t every = edges.size() / k_most_points + 1;
  float x0 = static_cast<float>(image.width);
  float y0 = static_cast<float>(image.height);
  float x1 = -x0;
  float y1 = -y0;
  for (std::size_t i = 0; i < edges.size(); i += every) {
    const Edge_point& p = edges[i];
    if (p.across_rows > 0) out.along_rows.push_back({p.dx, p.dy, p.across_rows});
    if (p.across_columns > 0) out.along_columns.push_back({p.dx, p.dy, p.across_columns});
    x0 = std::min(x0, p.dx);
    x1 = std::max(x1, p.dx);
    y0 = std::min(y0, p.dy);
    y1 = std::max(y1, p.dy);
  }
  out.extent = x1 < x0 ? 0 : std::max(x1 - x0, y1 - y0);
  // A plain root: std::hypot needs a newer glibc than the prebuilt binary may ask for.
  const double w = image.width;
  const double h = image.height;
  out.diagonal = std::sqrt(w * w + h * h);
  return out;
}

// How sharply the edges line up with rows and columns turned by `radians`: the sum of
// the squared steps between neighbouring bins of the two projections (the edges along
// rows projected down the columns, and those along columns across). A stroke along a row
// fills one bin and steps twice by its whole weight; turned, it spreads over several and
// steps by a share.
class Sharpness {
 public:
  Sharpness(const Gathered& ink, double bin)
      : ink_(ink),
        bin_(bin),
        bins_(static_cast<std::size_t>(std::ceil(ink.diagonal / bin)) + 3),
        rows_(bins_),
        columns_(bins_) {}

  double at(double radians) {
    std::fill(rows_.begin(), rows_.end(), 0.0);
    std::fill(columns_.begin(), columns_.end(), 0.0);
    const double c = std::cos(radians) / bin_;
    const double s = std::sin(radians) / bin_;
    const double middle = static_cast<double>(bins_ / 2);
    // Each edge shares its weight between the two bins beside it, so that the sharpness
    // changes smoothly with the angle rather than in steps of a whole bin.
    const auto add = [](std::vector<double>& profile, double at, float weight) {
      const double whole = std::floor(at);
      const auto k = static_cast<std::size_t>(whole);
      const double share = at - whole;
      profile[k] += weight * (1 - share);
      profile[k + 1] += weight * share;
    };
    for (const Weighted_point& p : ink_.along_rows)
      add(rows_, p.dx * s + p.dy * c + middle, p.weight);
    for (const Weighted_point& p : ink_.along_columns) {
      add(columns_, p.dx * c - p.dy * s + middle, p.weight);
    }
    return steps(rows_) + steps(columns_);
  }

 private:
  static double steps(const std::vector<double>& profile) {
    double sum = 0;
    for (std::size_t i = 1; i < profile.size(); ++i) {
      const double d = profile[i] - profile[i - 1];
      sum += d * d;
    }
    return sum;
  }

  const Gathered& ink_;
  double bin_;
  std::size_t bins_;
  std::vector<double> rows_;
  std::vector<double> columns_;
};

struct Best {
  double radians = 0;
  double score = -1;
  double before = -1;  // the scores one step either side, for the parabola
  double after = -1;
};

// The sharpest of the trial angles centre + k step, |k| <= count; of equal scores the
// one nearest upright, so that a chart already square stays at exactly 0.
Best sharpest(Sharpness& sharpness, double centre, double step, int count) {
  std::vector<double> scores;
  for (int k = -count; k <= count; ++k) scores.push_back(sharpness.at(centre + k * step));
  std::size_t best = 0;
  for (std::size_t i = 1; i < scores.size(); ++i) {
    const double here = std::abs(centre + (static_cast<double>(i) - count) * step);
    const double there = std::abs(centre + (static_cast<double>(best) - count) * step);
    if (scores[i] > scores[best] || (scores[i] == scores[best] && here < there)) best = i;
  }
  Best out;
  out.radians = centre + (static_cast<double>(best) - count) * step;
  out.score = scores[best];
  if (best > 0) out.before = scores[best - 1];
  if (best + 1 < scores.size()) out.after = scores[best + 1];
  return out;
}

// The peak of the parabola through the best trial and its two neighbours.
double refined(const Best& best, double step) {
  if (best.before < 0 || best.after < 0) return best.radians;
  const double curve = best.before - 2 * best.score + best.after;
  if (!(curve < 0)) return best.radians;
  const double shift = 0.5 * (best.before - best.after) / curve;
  return best.radians + std::clamp(shift, -0.5, 0.5) * step;
}

// The page around the chart: the mean colour of the border pixels whose luminance is the
// border's most frequent, to within JPEG noise. The corners a turn uncovers are filled
// with it, so they join the page, not the plot area's fill (which may be the image's most
// frequent colour).
raster::Rgb page_color(const raster::Rgba_view& image) {
  std::array<std::size_t, 256> counts{};
  const auto each_border = [&image](auto&& visit) {
    for (int x = 0; x < image.width; ++x) {
      visit(image.pixel(x, 0));
      if (image.height > 1) visit(image.pixel(x, image.height - 1));
    }
    for (int y = 1; y + 1 < image.height; ++y) {
      visit(image.pixel(0, y));
      if (image.width > 1) visit(image.pixel(image.width - 1, y));
    }
  };
  each_border([&counts](const std::uint8_t* p) {
    ++counts[static_cast<std::size_t>(analysis::luminance(p))];
  });
  const int mode =
      static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  double r = 0;
  double g = 0;
  double b = 0;
  double n = 0;
  each_border([&](const std::uint8_t* p) {
    if (std::abs(analysis::luminance(p) - mode) > k_page_noise) return;
    r += p[0];
    g += p[1];
    b += p[2];
    n += 1;
  });
  if (n == 0) return {255, 255, 255};
  return {r / n, g / n, b / n};
}

}  // namespace

Frame_skew find_frame_skew(const raster::Rgba_view& image) {
  Frame_skew out;
  out.page = page_color(image);
  const Gathered gathered = gather(image);
  if (gathered.extent < 2 * k_least_drift) return out;
  const double largest = radians_of(k_largest_skew);
  const double bin = std::max(1.0, gathered.extent / k_coarse_bins);
  const double coarse_step = std::atan(bin / gathered.extent);
  Sharpness coarse(gathered, bin);
  const Best first =
      sharpest(coarse, 0, coarse_step, static_cast<int>(std::ceil(largest / coarse_step)));
  const double fine_step = std::atan(k_fine_drift / gathered.extent);
  Sharpness fine(gathered, 1);
  const int fine_count = static_cast<int>(std::ceil(coarse_step / fine_step));
  const Best second = sharpest(fine, first.radians, fine_step, fine_count);
  const double radians = refined(second, fine_step);
  if (std::abs(radians) > largest) return out;
  if (gathered.extent * std::abs(std::sin(radians)) < k_least_drift) return out;
  if (second.score < k_least_gain * fine.at(0)) return out;
  out.degrees = radians / radians_of(1);
  return out;
}

}  // namespace plotsift::axes
