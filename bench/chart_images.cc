#include "chart_images.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace plotsift::bench {

namespace {

constexpr raster::Rgb k_other_series{255, 127, 14};
constexpr raster::Rgb k_grid{220, 220, 220};
constexpr raster::Rgb k_spine{0, 0, 0};
// The width of the 1 MP chart: its strokes are the widths below, larger charts scale them.
constexpr double k_unit_width = 1155;

class Canvas {
 public:
  explicit Canvas(Chart_image& image) : image_(image) {}

  void fill(int x0, int y0, int x1, int y1, const raster::Rgb& c) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image_.width - 1);
    y1 = std::min(y1, image_.height - 1);
    for (int y = y0; y <= y1; ++y) {
      std::uint8_t* p = &image_.bytes[(static_cast<std::size_t>(y) * image_.width + x0) * 4];
      for (int x = x0; x <= x1; ++x, p += 4) {
        p[0] = static_cast<std::uint8_t>(c.r);
        p[1] = static_cast<std::uint8_t>(c.g);
        p[2] = static_cast<std::uint8_t>(c.b);
      }
    }
  }

  void disc(double cx, double cy, double radius, const raster::Rgb& c) {
    const int r = static_cast<int>(std::ceil(radius));
    for (int dy = -r; dy <= r; ++dy) {
      const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
      const int y = static_cast<int>(std::lround(cy)) + dy;
      fill(static_cast<int>(std::lround(cx - half)), y, static_cast<int>(std::lround(cx + half)), y,
           c);
    }
  }

 private:
  Chart_image& image_;
};

// A seeded generator of numbers in [0, 1), the same on every platform.
class Seeded {
 public:
  explicit Seeded(std::uint32_t seed) : state_(seed) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
  }

 private:
  std::uint32_t state_;
};

struct Plot {
  int left, top, right, bottom;
  double scale;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  int stroke(double unit_width) const {
    return std::max(1, static_cast<int>(std::lround(unit_width * scale)));
  }
};

void draw_frame(Canvas& canvas, const Plot& plot) {
  const int grid = plot.stroke(1);
  const int spine = plot.stroke(1.5);
  const int tick = plot.stroke(6);
  for (int k = 0; k <= 10; ++k) {
    const int x = plot.left + plot.width() * k / 10;
    const int y = plot.bottom - plot.height() * k / 10;
    if (k > 0) {
      canvas.fill(x, plot.top, x + grid - 1, plot.bottom, k_grid);
      canvas.fill(plot.left, y, plot.right, y + grid - 1, k_grid);
    }
    canvas.fill(x, plot.bottom, x + spine - 1, plot.bottom + tick, k_spine);
    canvas.fill(plot.left - tick, y, plot.left + spine - 1, y + spine - 1, k_spine);
  }
  canvas.fill(plot.left, plot.top, plot.left + spine - 1, plot.bottom, k_spine);
  canvas.fill(plot.left, plot.bottom, plot.right, plot.bottom + spine - 1, k_spine);
}

// A smooth curve across the plot: a sum of three seeded waves, in 0.1 .. 0.9 of its height.
void draw_line(Canvas& canvas, const Plot& plot, std::uint32_t seed, const raster::Rgb& c) {
  Seeded random(seed);
  double phase[3], cycles[3];
  for (int k = 0; k < 3; ++k) phase[k] = 6.283 * random.next(), cycles[k] = 1 + 5 * random.next();
  const int thick = plot.stroke(2);
  int last = -1;
  for (int x = plot.left; x <= plot.right; ++x) {
    const double t = static_cast<double>(x - plot.left) / plot.width();
    double wave = 0;
    for (int k = 0; k < 3; ++k) wave += std::sin(6.283 * cycles[k] * t + phase[k]) / 3;
    const int y = plot.top + static_cast<int>((0.5 - 0.4 * wave) * plot.height());
    const int from = last < 0 ? y : std::min(last, y);
    const int to = last < 0 ? y : std::max(last, y);
    canvas.fill(x, from - thick / 2, x + thick - 1, to + thick - thick / 2, c);
    last = y;
  }
}

void draw_markers(Canvas& canvas, const Plot& plot, std::uint32_t seed, const raster::Rgb& c) {
  Seeded random(seed);
  const double radius = 4 * plot.scale;
  for (int k = 0; k < 150; ++k) {
    const double x = plot.left + (0.03 + 0.94 * random.next()) * plot.width();
    const double y = plot.top + (0.05 + 0.9 * random.next()) * plot.height();
    canvas.disc(x, y, radius, c);
  }
}

// Twelve groups of two bars, the read series' bar first in each.
void draw_bars(Canvas& canvas, const Plot& plot, std::uint32_t seed) {
  Seeded random(seed);
  const int slot = plot.width() / 12;
  const int bar = slot / 3;
  for (int k = 0; k < 12; ++k) {
    const int x = plot.left + k * slot + slot / 6;
    for (int s = 0; s < 2; ++s) {
      const int top = plot.bottom - static_cast<int>((0.1 + 0.8 * random.next()) * plot.height());
      canvas.fill(x + s * bar, top, x + (s + 1) * bar - 1, plot.bottom - 1,
                  s == 0 ? k_read_series : k_other_series);
    }
  }
}

}  // namespace

const char* image_kind_name(Image_kind kind) {
  switch (kind) {
    case Image_kind::lines: return "lines";
    case Image_kind::markers: return "markers";
    case Image_kind::bars: return "bars";
  }
  return "";
}

Chart_image draw_chart_image(Image_kind kind, double pixels) {
  Chart_image image;
  image.width = static_cast<int>(std::lround(std::sqrt(pixels * 4 / 3)));
  image.height = static_cast<int>(std::lround(image.width * 0.75));
  image.bytes.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
  const Plot plot{image.width / 12, image.height / 24, image.width - image.width / 24,
                  image.height - image.height / 12, image.width / k_unit_width};
  Canvas canvas(image);
  draw_frame(canvas, plot);
  switch (kind) {
    case Image_kind::lines:
      draw_line(canvas, plot, 11, k_read_series);
      draw_line(canvas, plot, 29, k_other_series);
      break;
    case Image_kind::markers:
      draw_markers(canvas, plot, 11, k_read_series);
      draw_markers(canvas, plot, 29, k_other_series);
      break;
    case Image_kind::bars: draw_bars(canvas, plot, 11); break;
  }
  return image;
}

}  // namespace plotsift::bench
