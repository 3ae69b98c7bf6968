// A colour as three RGB channels in 0..255, in double so that means and blends keep their
// fractions (whole channels where a colour is read from pixels or asked for by a user), and
// the measures on colours that the scans, the analysis and the axes share.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plotsift::raster {

struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

// Inline: all run once a pixel in the scans.
inline Rgb rgb_of(const std::uint8_t* pixel) {
  return {static_cast<double>(pixel[0]), static_cast<double>(pixel[1]),
          static_cast<double>(pixel[2])};
}

inline double distance(const Rgb& a, const Rgb& b) {
  const double dr = a.r - b.r;
  const double dg = a.g - b.g;
  const double db = a.b - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

// How coloured a colour is: its largest channel minus its smallest, 0 for a grey.
inline double chroma(const Rgb& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

}  // namespace plotsift::raster
