// The spanning tree of blob boxes the cluster settings read: dots scattered over a plot
// (the typical order) and dots in one row at one spacing (every gap equal, the worst
// case for the pruning by gap), from 1024 to 2^17 blobs.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "settings/spanning_tree.h"

namespace {

using plotsift::raster::Pixel_box;

std::vector<Pixel_box> dots(int n, bool in_a_row) {
  std::mt19937 random(20270102);
  std::vector<Pixel_box> boxes;
  for (int i = 0; i < n; ++i) {
    const int x = in_a_row ? 6 * i : static_cast<int>(random() % 20000);
    const int y = in_a_row ? 0 : static_cast<int>(random() % 20000);
    boxes.push_back({x, y, x + 2, y + 2});
  }
  return boxes;
}

void spanning_tree_scattered(benchmark::State& state) {
  const std::vector<Pixel_box> boxes = dots(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(plotsift::settings::spanning_tree(boxes));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void spanning_tree_in_a_row(benchmark::State& state) {
  const std::vector<Pixel_box> boxes = dots(static_cast<int>(state.range(0)), true);
  for (auto _ : state) benchmark::DoNotOptimize(plotsift::settings::spanning_tree(boxes));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(spanning_tree_scattered)->Range(1 << 10, 1 << 17)->Unit(benchmark::kMillisecond);
BENCHMARK(spanning_tree_in_a_row)->Range(1 << 10, 1 << 17)->Unit(benchmark::kMillisecond);

}  // namespace
