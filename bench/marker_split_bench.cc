// The marker split of 30 dots beside one filled S x S square of the same colour, S = 100,
// 200, 400 and 800: 1, 4, 16 and 64 times the pixels. The square is no overlap of markers
// and stays whole, so the split grows with the pixels, not with pixels times parts.
// And clumps of three overlapping dots and two lone dots in every 60 x 60 pixels of a mask:
// every clump is cut, so the split grows with the pixels, not with pixels times clumps.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "analysis/marker_split.h"

namespace {

plotsift::analysis::Series_mask dots_beside_square(int side) {
  const int width = side + 400;
  const int height = side + 40;
  plotsift::analysis::Series_mask mask;
  mask.box = {0, 0, width - 1, height - 1};
  mask.bits.assign(static_cast<std::size_t>(width) * height, 0);
  const auto set = [&](int x, int y) { mask.bits[static_cast<std::size_t>(y) * width + x] = 1; };
  for (int y = 20; y < 20 + side; ++y)
    for (int x = 20; x < 20 + side; ++x) set(x, y);
  for (int k = 0; k < 30; ++k)
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (dx * dx + dy * dy <= 10) set(side + 60 + (k % 6) * 50 + dx, 40 + (k / 6) * 30 + dy);
  mask.pieces = plotsift::analysis::find_blobs(mask.bits, width, height);
  return mask;
}

plotsift::analysis::Series_mask clumps_of_dots(int side) {
  plotsift::analysis::Series_mask mask;
  mask.box = {0, 0, side - 1, side - 1};
  mask.bits.assign(static_cast<std::size_t>(side) * side, 0);
  const auto set = [&](int x, int y) { mask.bits[static_cast<std::size_t>(y) * side + x] = 1; };
  for (int cy = 30; cy + 30 < side; cy += 60)
    for (int cx = 30; cx + 30 < side; cx += 60)
      for (int k = 0; k < 3; ++k)
        for (int dy = -4; dy <= 4; ++dy)
          for (int dx = -4; dx <= 4; ++dx)
            if (dx * dx + dy * dy <= 16) set(cx + 5 * k + dx, cy + dy);
  // Two lone dots a clump set the typical marker area the clumps are measured against.
  for (int cy = 30; cy + 30 < side; cy += 60)
    for (int cx = 30; cx + 30 < side; cx += 60)
      for (int k = 0; k < 2; ++k)
        for (int dy = -4; dy <= 4; ++dy)
          for (int dx = -4; dx <= 4; ++dx)
            if (dx * dx + dy * dy <= 16) set(cx + 20 * k + dx - 10, cy + 18 + dy);
  mask.pieces = plotsift::analysis::find_blobs(mask.bits, side, side);
  return mask;
}

void marker_split_of_clumps(benchmark::State& state) {
  const plotsift::analysis::Series_mask mask = clumps_of_dots(static_cast<int>(state.range(0)));
  int cut = 0;
  for (auto _ : state) cut = plotsift::analysis::split_markers(mask).overlaps_cut;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mask.bits.size()));
  state.counters["cut"] = cut;
}

BENCHMARK(marker_split_of_clumps)
    ->Arg(600)
    ->Arg(1200)
    ->Arg(2400)
    ->Arg(4800)
    ->Unit(benchmark::kMillisecond);

void marker_split_beside_a_square(benchmark::State& state) {
  const plotsift::analysis::Series_mask mask = dots_beside_square(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(plotsift::analysis::split_markers(mask));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mask.bits.size()));
}

BENCHMARK(marker_split_beside_a_square)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond);

}  // namespace
