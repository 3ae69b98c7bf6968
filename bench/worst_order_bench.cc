// The groupings on the input orders that are hardest for them, against std::sort of as
// many doubles (sort_doubles):
//   fission/<path>/alternating/<pixels>: one box's pixels split between two cells (two
//     lattice points for the lattice), in alternating input order, so that every query's
//     finds come as two interleaved runs; fractional coordinates for the cell grid and
//     the sorted index, whole ones with every pixel on one of two points for the lattice;
//   Horizontal_grouping_algm/quarter_pixel_grid/<pixels>: a filled square on a grid of
//     quarter pixels, scanned row by row, at size 10, so that every pixel is its own run;
//   Horizontal_grouping_algm/shuffled/<pixels>: the markers-on-a-line chart in a random
//     order, at size 10;
//   Fission_algm/dense_<grid>/size:<size>/<pixels>: a filled square of whole pixels or of
//     quarter pixels, scanned row by row, so that every box is full and overlaps its
//     neighbours' boxes almost wholly.
// Each run groups a set made beforehand; items per second are pixels per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "grouping/box_grid.h"
#include "grouping/fission_algm.h"
#include "grouping/horizontal_grouping_algm.h"
#include "grouping/pixel_lattice.h"
#include "grouping/sorted_pixels.h"
#include "support/random_pixels.h"
#include "synthetic_charts.h"

namespace plotsift::bench {
namespace {

// Size 1, so a box of side 3: cells [0, 3) and [3, 6), pixels within 1.5 of each other.
constexpr double k_side = 3.0;

Pixel_set alternating(int64_t pixels, bool whole) {
  std::mt19937_64 rng(20261218);
  std::uniform_real_distribution<double> offset(0.0, 0.4);
  Pixel_set set;
  for (int64_t i = 0; i < pixels; ++i) {
    const bool left = i % 2 == 0;
    set.x.push_back(whole ? (left ? 2.0 : 3.0) : (left ? 2.9 - offset(rng) : 3.1 + offset(rng)));
    set.y.push_back(whole ? 0.0 : offset(rng));
  }
  return set;
}

template <class Path>
void group_all(const Pixel_set& set, Path& path) {
  Coordinates group_x;
  Coordinates group_y;
  for (std::size_t seed = 0; seed < set.x.size(); ++seed)
    if (path.take_group(static_cast<int32_t>(seed), group_x, group_y))
      benchmark::DoNotOptimize(group_x.data());
}

template <class Path>
void fission_alternating(benchmark::State& state, bool whole) {
  const Pixel_set set = alternating(state.range(0), whole);
  for (auto _ : state) {
    Path path(set.x, set.y, k_side);
    group_all(set, path);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void quarter_pixel_grid(benchmark::State& state) {
  const auto side = static_cast<int64_t>(std::sqrt(static_cast<double>(state.range(0))));
  Pixel_set set;
  for (int64_t row = 0; row < side; ++row)
    for (int64_t column = 0; column < side; ++column) {
      set.x.push_back(0.25 * static_cast<double>(column));
      set.y.push_back(0.25 * static_cast<double>(row));
    }
  for (auto _ : state) benchmark::DoNotOptimize(Horizontal_grouping_algm(set.x, set.y, 10.0));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(set.x.size()));
  state.counters["pixels"] = static_cast<double>(set.x.size());
}

Pixel_set filled_square(int64_t pixels, double step) {
  const auto side = static_cast<int64_t>(std::sqrt(static_cast<double>(pixels)));
  Pixel_set set;
  for (int64_t row = 0; row < side; ++row)
    for (int64_t column = 0; column < side; ++column) {
      set.x.push_back(step * static_cast<double>(column));
      set.y.push_back(step * static_cast<double>(row));
    }
  return set;
}

void fission_dense(benchmark::State& state, double step) {
  const Pixel_set set = filled_square(state.range(1), step);
  const auto size = static_cast<double>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(Fission_algm(set.x, set.y, size));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(set.x.size()));
}

void shuffled(benchmark::State& state) {
  Chart chart = make_chart(Chart_kind::markers_line, state.range(0));
  std::vector<std::size_t> order(chart.x.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::mt19937_64 rng(20261218);
  std::shuffle(order.begin(), order.end(), rng);
  Pixel_set set;
  for (const std::size_t i : order) {
    set.x.push_back(chart.x[i]);
    set.y.push_back(chart.y[i]);
  }
  for (auto _ : state) benchmark::DoNotOptimize(Horizontal_grouping_algm(set.x, set.y, 10.0));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(set.x.size()));
  state.counters["pixels"] = static_cast<double>(set.x.size());
}

bool register_worst_orders() {
  const auto fission_sizes = [](benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
  };
  const auto horizontal_sizes = [](benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(4)->Range(10000, 640000)->Unit(benchmark::kMillisecond);
  };
  fission_sizes(benchmark::RegisterBenchmark("fission/lattice/alternating",
                                             fission_alternating<Pixel_lattice>, true));
  fission_sizes(benchmark::RegisterBenchmark("fission/box_grid/alternating",
                                             fission_alternating<Box_grid>, false));
  fission_sizes(benchmark::RegisterBenchmark("fission/sorted_pixels/alternating",
                                             fission_alternating<Sorted_pixels>, false));
  const auto dense_sizes = [](benchmark::internal::Benchmark* b) {
    b->ArgNames({"size", ""});
    for (const int64_t size : {1, 3, 10})
      for (const int64_t pixels : {62500, 250000, 1000000}) b->Args({size, pixels});
    b->Unit(benchmark::kMillisecond);
  };
  dense_sizes(benchmark::RegisterBenchmark("Fission_algm/dense_whole_pixels", fission_dense, 1.0));
  dense_sizes(
      benchmark::RegisterBenchmark("Fission_algm/dense_quarter_pixels", fission_dense, 0.25));
  horizontal_sizes(benchmark::RegisterBenchmark("Horizontal_grouping_algm/quarter_pixel_grid",
                                                quarter_pixel_grid));
  horizontal_sizes(benchmark::RegisterBenchmark("Horizontal_grouping_algm/shuffled", shuffled));
  return true;
}

const bool registered = register_worst_orders();

}  // namespace
}  // namespace plotsift::bench
