// Seeded random pixel sets for comparing the fast algorithms with the literal ones:
// whole-pixel blobs and lines in row-major scan order, shuffled orders, duplicates,
// fractional coordinates, and a sprinkle of NaN and infinities.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/bits.h"

namespace plotsift {

struct Pixel_set {
  std::vector<double> x;
  std::vector<double> y;
};

inline const std::vector<double>& test_sizes() {
  static const std::vector<double> sizes{
      0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), 0.5, 1.0, 1.7, 3.0};
  return sizes;
}

// The shared sizes and a width just under four pixel pitches, for the compartment walks.
inline const std::vector<double>& compartment_test_sizes() {
  static const std::vector<double> sizes = [] {
    std::vector<double> result = test_sizes();
    result.push_back(3.9);
    return result;
  }();
  return sizes;
}

inline const std::vector<double>& test_fractions() {
  static const std::vector<double> fractions{0.05, 0.051, 0.052, 0.053, 0.054, 0.055,
                                             0.0,  0.07,  0.5,   1.0,   1.5};
  return fractions;
}

namespace detail {

inline void row_major_blobs(std::mt19937_64& rng, int pixels, Pixel_set& set) {
  const int width = 4 + static_cast<int>(rng() % 40);
  const int height = 4 + static_cast<int>(rng() % 40);
  const int blobs = 1 + static_cast<int>(rng() % 6);
  std::vector<std::vector<char>> on(height, std::vector<char>(width, 0));
  for (int b = 0; b < blobs; ++b) {
    const int cx = static_cast<int>(rng() % width), cy = static_cast<int>(rng() % height);
    const int rx = 1 + static_cast<int>(rng() % 5), ry = 1 + static_cast<int>(rng() % 8);
    for (int yy = std::max(0, cy - ry); yy < std::min(height, cy + ry + 1); ++yy)
      for (int xx = std::max(0, cx - rx); xx < std::min(width, cx + rx + 1); ++xx) on[yy][xx] = 1;
  }
  for (int yy = 0; yy < height; ++yy)
    for (int xx = 0; xx < width; ++xx)
      if (on[yy][xx] && static_cast<int>(set.x.size()) < pixels) {
        set.x.push_back(xx);
        set.y.push_back(yy);
      }
}

inline void scattered(std::mt19937_64& rng, int pixels, bool fractional, Pixel_set& set) {
  const int span = 2 + static_cast<int>(rng() % 60);
  std::uniform_real_distribution<double> real(-2.0, span);
  for (int i = 0; i < pixels; ++i) {
    if (fractional) {
      set.x.push_back(real(rng));
      set.y.push_back(real(rng));
    } else {
      set.x.push_back(static_cast<double>(rng() % span));
      set.y.push_back(static_cast<double>(rng() % span));
    }
  }
}

inline void sprinkle_specials(std::mt19937_64& rng, Pixel_set& set) {
  const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             -0.0,
                             1e300,
                             -1e300};
  const int count = 1 + static_cast<int>(rng() % 3);
  for (int i = 0; i < count && !set.x.empty(); ++i) {
    const std::size_t at = rng() % set.x.size();
    const double value = specials[rng() % 6];
    (rng() % 2 ? set.x : set.y)[at] = value;
  }
}

}  // namespace detail

// The same pixels in an order drawn from rng.
inline Pixel_set shuffled(const Pixel_set& set, std::mt19937_64& rng) {
  std::vector<std::size_t> order(set.x.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  Pixel_set result;
  for (const std::size_t i : order) {
    result.x.push_back(set.x[i]);
    result.y.push_back(set.y[i]);
  }
  return result;
}

// One pixel set of up to max_pixels points; the kind is drawn from the generator.
inline Pixel_set random_pixels(std::mt19937_64& rng, int max_pixels) {
  Pixel_set set;
  const int pixels = static_cast<int>(rng() % (max_pixels + 1));
  const int kind = static_cast<int>(rng() % 6);
  if (kind <= 1)
    detail::row_major_blobs(rng, pixels, set);
  else
    detail::scattered(rng, pixels, kind == 4, set);
  if (kind == 1 || kind == 3) {
    set = shuffled(set, rng);
  }
  if (kind == 5 && !set.x.empty()) {
    const std::size_t copies = rng() % (set.x.size() + 1);
    for (std::size_t i = 0; i < copies; ++i) {
      const std::size_t from = rng() % set.x.size();
      set.x.push_back(set.x[from]);
      set.y.push_back(set.y[from]);
    }
  }
  if (rng() % 8 == 0) detail::sprinkle_specials(rng, set);
  return set;
}

// Every coordinate times `scale`.
inline Pixel_set scaled(const Pixel_set& set, double scale) {
  Pixel_set result = set;
  for (double& v : result.x) v *= scale;
  for (double& v : result.y) v *= scale;
  return result;
}

// The pixel set as C++ source, for pasting a failing case into a table test.
inline std::string as_source(const Pixel_set& set, double size, double fraction) {
  std::ostringstream out;
  out.precision(17);
  out << "x = " << as_source(set.x) << ", y = " << as_source(set.y) << ", size = " << size
      << ", fraction = " << fraction;
  return out.str();
}

}  // namespace plotsift
