// Turns a fuzzer's bytes into one pixel set, a size parameter and a cluster fraction.
//
// Every value is taken with FuzzedDataProvider from the end of the data, one byte at
// a time (two for the pixel count, eight for a raw double, most significant first),
// so fuzz/make-corpus.js can write realistic inputs by hand. In order:
//   kind     byte % 4: 0 a bitmap grid in row-major order, 1 small whole coordinates,
//            2 coordinates of any value, 3 a grid with special values written over it
//   size     byte: an entry of k_sizes, else a multiple of 0.25, 255 a raw double
//   fraction byte: an entry of k_fractions, else a multiple of 0.01, 255 a raw double
//   count    16 bits % (k_max_pixels + 1): the most pixels to take
//   grid     width byte, height byte, transform byte, then one byte per 8 cells
//   others   per pixel: x, then y (one code byte each, see coordinate())
// Missing bytes read as 0, so every byte string is an input. At most k_max_pixels
// pixels, which keeps the literal algorithms fast. x and y always have equal length.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "support/class_pairs.h"

namespace plotsift::fuzz {

constexpr int k_max_pixels = 256;

constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();
constexpr double k_inf = std::numeric_limits<double>::infinity();
constexpr double k_max = std::numeric_limits<double>::max();

constexpr double k_sizes[] = {1,     2,     3,   4,       0.5,      1.5,    1.7,    2.5,
                              0,     -0.0,  -1,  k_nan,   k_inf,    -k_inf, 1e-300, 5e-324,
                              1e300, k_max, 0.1, 1.0 / 3, 16777216, 1e-8};

constexpr double k_fractions[] = {0.05, 0.051, 0.052, 0.053, 0.054,  0.055, 0,    0.07,   0.5, 1,
                                  1.5,  -0.5,  k_nan, k_inf, -k_inf, 1e300, -0.0, 5e-324, 0.1, 0.2};

// Values at the edges of the float formats and of 32-bit rounding.
// clang-format off
constexpr double k_specials[] = {k_nan,      -k_nan,   k_inf,     -k_inf,  -0.0,
                                 0,          5e-324,   2.2250738585072014e-308, 1e-300,
                                 1e300,      -1e300,   k_max,     -k_max,  16777216,
                                 16777217,   2147483648.0, 9007199254740992.0,
                                 9007199254740994.0, 0.1, 0.5, 1.0 / 3, 16777216.5};
// clang-format on

// Scale and offset of a grid: plain pixels, scaled, shifted to where 32-bit floats
// lose the last bit, shrunk to subnormal steps, blown up to huge ones, mirrored.
struct Grid_transform {
  double scale;
  double offset;
};

// clang-format off
constexpr Grid_transform k_transforms[] = {
    {1, 0},   {2, 0},       {0.5, 0},    {1, 16777200}, {1, -20},  {1e-300, 0},
    {1e300, 0}, {-1, 0},    {0.1, 0},    {3, 0.5},      {1, 9007199254740928.0}, {5e-324, 0}};
// clang-format on

using Fuzz_input = Trace_input;

template <std::size_t n>
double from_table(FuzzedDataProvider& data, const double (&table)[n], double step) {
  const unsigned code = data.ConsumeIntegral<uint8_t>();
  if (code < n) return table[code];
  if (code < 255) return (code - n) * step;
  const uint64_t bits = data.ConsumeIntegral<uint64_t>();
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline double coordinate(FuzzedDataProvider& data) { return from_table(data, k_specials, 1.0); }

inline void read_grid(FuzzedDataProvider& data, int count, bool sprinkle, Pixel_set& set) {
  const int width = 1 + data.ConsumeIntegral<uint8_t>() % 48;
  const int height = 1 + data.ConsumeIntegral<uint8_t>() % 48;
  const Grid_transform t = k_transforms[data.ConsumeIntegral<uint8_t>() % std::size(k_transforms)];
  for (int cell = 0; cell < width * height && static_cast<int>(set.x.size()) < count;) {
    const unsigned bits = data.ConsumeIntegral<uint8_t>();
    for (int bit = 0; bit < 8 && cell < width * height; ++bit, ++cell) {
      if ((bits >> bit & 1u) == 0 || static_cast<int>(set.x.size()) >= count) continue;
      set.x.push_back(t.offset + (cell % width) * t.scale);
      set.y.push_back(t.offset + (cell / width) * t.scale);
    }
    if (data.remaining_bytes() == 0) break;
  }
  if (!sprinkle || set.x.empty()) return;
  const int specials = data.ConsumeIntegral<uint8_t>() % 8;
  for (int k = 0; k < specials; ++k) {
    const std::size_t at = data.ConsumeIntegral<uint16_t>() % set.x.size();
    auto& axis = data.ConsumeIntegral<uint8_t>() % 2 ? set.y : set.x;
    axis[at] = coordinate(data);
  }
}

inline void read_points(FuzzedDataProvider& data, int count, bool any_value, Pixel_set& set) {
  for (int i = 0; i < count && data.remaining_bytes() > 0; ++i) {
    if (any_value) {
      set.x.push_back(coordinate(data));
      set.y.push_back(coordinate(data));
    } else {
      set.x.push_back(data.ConsumeIntegral<uint8_t>() % 64);
      set.y.push_back(data.ConsumeIntegral<uint8_t>() % 64);
    }
  }
}

inline Fuzz_input decode_fuzz_input(const uint8_t* bytes, std::size_t length) {
  FuzzedDataProvider data(bytes, length);
  Fuzz_input input;
  const int kind = data.ConsumeIntegral<uint8_t>() % 4;
  input.size = from_table(data, k_sizes, 0.25);
  input.fraction = from_table(data, k_fractions, 0.01);
  const int count = data.ConsumeIntegral<uint16_t>() % (k_max_pixels + 1);
  if (kind == 0 || kind == 3)
    read_grid(data, count, kind == 3, input.pixels);
  else
    read_points(data, count, kind == 2, input.pixels);
  return input;
}

}  // namespace plotsift::fuzz
