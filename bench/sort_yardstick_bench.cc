// The yardstick of every mode: std::sort of as many random doubles as the chart has
// pixels, sorting a fresh copy each run (the copy is not timed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

void sort_doubles(benchmark::State& state) {
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> value(0.0, 1000.0);
  std::vector<double> input(static_cast<std::size_t>(state.range(0)));
  for (double& v : input) v = value(rng);
  std::vector<double> work;
  for (auto _ : state) {
    state.PauseTiming();
    work = input;
    state.ResumeTiming();
    std::sort(work.begin(), work.end());
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(sort_doubles)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
