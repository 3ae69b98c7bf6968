#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "grouping/pixel_lattice.h"
#include "support/agreement.h"
#include "support/random_pixels.h"

namespace plotsift {
namespace {

constexpr double reach = 1073741824.0;

const Class_pair& fission() { return class_pair("Fission_algm"); }

// A thick random walk of whole pixels, drawn in walk order or scanned row by row, at an
// offset that puts it across block edges, on negative coordinates or at the reach.
Pixel_set lattice_walk(std::mt19937_64& rng, int max_pixels, double offset_x, double offset_y) {
  Pixel_set set;
  const int pixels = static_cast<int>(rng() % (max_pixels + 1));
  const int thickness = 1 + static_cast<int>(rng() % 3);
  int64_t walk_x = 0, walk_y = 0;
  while (static_cast<int>(set.x.size()) < pixels) {
    walk_x += static_cast<int64_t>(rng() % 3) - 1 + (rng() % 4 == 0 ? 3 : 0);
    walk_y += static_cast<int64_t>(rng() % 3) - 1;
    for (int t = 0; t < thickness && static_cast<int>(set.x.size()) < pixels; ++t) {
      set.x.push_back(offset_x + static_cast<double>(walk_x));
      set.y.push_back(offset_y + static_cast<double>(walk_y + t));
    }
  }
  if (rng() % 2 == 0) {
    std::vector<std::size_t> order(set.x.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&set](std::size_t a, std::size_t b) {
      return set.y[a] != set.y[b] ? set.y[a] < set.y[b] : set.x[a] < set.x[b];
    });
    Pixel_set scanned;
    for (const std::size_t i : order) {
      scanned.x.push_back(set.x[i]);
      scanned.y.push_back(set.y[i]);
    }
    set = scanned;
  }
  return set;
}

// Sizes whose boxes stay on the lattice path, with bounds on, between and just off
// whole pixels, and the widest box the lattice takes.
const std::vector<double>& lattice_sizes() {
  static const std::vector<double> sizes{1e-300, 1.0 / 3.0, 0.5, 1.0, 1.1, 1.7, 2.0, 1.9999999};
  return sizes;
}

TEST(PixelLatticeDifferential, ThickWalksMatchTheLiteralGrouping) {
  const struct {
    double x, y;
  } offsets[] = {{0, 0}, {5, 3}, {-40, -13}, {reach - 1000, -reach + 200}, {-reach + 300, 7}};
  int on_lattice = 0;
  int drawn = 0;
  for (const uint64_t seed : {7u, 8191u, 424242u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 60; ++draw) {
      for (const auto& offset : offsets) {
        const Pixel_set set = lattice_walk(rng, 220, offset.x, offset.y);
        on_lattice += Pixel_lattice(set.x, set.y, 3.0).usable() ? 1 : 0;
        ++drawn;
        for (const double size : lattice_sizes()) ASSERT_TRUE(agrees(fission(), {set, size, 0.0}));
      }
    }
  }
  EXPECT_EQ(on_lattice, drawn);
}

// Walks on grids of halves and quarters, and whole-pixel walks with boxes far wider
// than a block, at sizes whose bounds fall on, between and just off lattice points.
TEST(PixelLatticeDifferential, FineGridsAndWideBoxesMatchTheLiteralGrouping) {
  const struct {
    double step;
    std::vector<double> sizes;
  } grids[] = {
      {1.0, {3.0, 7.3, 10.0, 1.0 / 3.0 * 31.0, 42.0}},
      {0.5, {0.5, 1.0, 2.6, 10.0, 21.0}},
      {0.25, {0.25, 1.0 / 3.0, 1.0, 2.6, 10.0, 10.5}},
  };
  for (const uint64_t seed : {11u, 5003u}) {
    std::mt19937_64 rng(seed);
    for (const auto& grid : grids) {
      for (int draw = 0; draw < 40; ++draw) {
        Pixel_set set = lattice_walk(rng, 400, -37, 12);
        for (double& value : set.x) value *= grid.step;
        for (double& value : set.y) value *= grid.step;
        for (const double size : grid.sizes) {
          ASSERT_TRUE(Pixel_lattice(set.x, set.y, size * 3.0).usable());
          ASSERT_TRUE(agrees(fission(), {set, size, 0.0}));
        }
      }
    }
  }
}

// The shared random sets: blobs, shuffles, duplicates, integer scatter, and the
// occasional NaN, -0, infinity or 1e300 that sends a set off the lattice.
TEST(PixelLatticeDifferential, RandomPixelSetsMatchTheLiteralGrouping) {
  int on_lattice = 0;
  for (const uint64_t seed : {3u, 1999u, 77777u}) {
    std::mt19937_64 rng(seed);
    for (int draw = 0; draw < 250; ++draw) {
      const Pixel_set set = random_pixels(rng, 200);
      on_lattice += Pixel_lattice(set.x, set.y, 3.0).usable() ? 1 : 0;
      for (const double size : lattice_sizes()) ASSERT_TRUE(agrees(fission(), {set, size, 0.0}));
    }
  }
  EXPECT_GT(on_lattice, 300);
}

}  // namespace
}  // namespace plotsift
