// Registers one pair of the test registry (test/support/class_pairs.h) twice on the same
// synthetic chart, with size 1 and fraction 0.05 as a user would pass them:
//   <name>/production/<pixels>  the fast class over 1 << 10 to 1 << 20 pixels and at 20000;
//   <name>/literal/20000        its reference algorithm, the yardstick of speed-up,
// which also reports `identical`: 1 when both give the same bits on that chart.
// Each run constructs the class on a chart made beforehand and keeps none of its lists;
// `pixels` counts the pixels actually drawn, and items per second are pixels per second.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "support/class_pairs.h"
#include "synthetic_charts.h"

namespace plotsift::bench {

constexpr int64_t k_comparison_pixels = 20000;

inline Trace_input chart_input(Chart_kind kind, int64_t pixels) {
  Chart chart = make_chart(kind, pixels);
  return {{std::move(chart.x), std::move(chart.y)}, 1.0, 0.05};
}

inline void count_pixels(benchmark::State& state, Chart_kind kind, const Trace_input& input) {
  const auto pixels = static_cast<int64_t>(input.pixels.x.size());
  state.SetItemsProcessed(state.iterations() * pixels);
  state.counters["pixels"] = static_cast<double>(pixels);
  state.SetLabel(std::string(chart_name(kind)));
}

inline void time_production(benchmark::State& state, const Class_pair& pair, Chart_kind kind) {
  const Trace_input input = chart_input(kind, state.range(0));
  for (auto _ : state) {
    Outcome discarded = Outcome::discarding();
    pair.fast(input, discarded);
  }
  count_pixels(state, kind, input);
}

inline void time_literal(benchmark::State& state, const Class_pair& pair, Chart_kind kind) {
  const Trace_input input = chart_input(kind, state.range(0));
  Outcome last;
  for (auto _ : state) last = outcome_of(pair.reference, input);
  count_pixels(state, kind, input);
  state.counters["identical"] = same_outcome(last, outcome_of(pair.fast, input)) ? 1 : 0;
}

inline bool register_pair(const std::string& name, const Class_pair& pair, Chart_kind kind) {
  benchmark::RegisterBenchmark(
      (name + "/production").c_str(),
      [&pair, kind](benchmark::State& state) { time_production(state, pair, kind); })
      ->RangeMultiplier(4)
      ->Range(1 << 10, 1 << 20)
      ->Arg(k_comparison_pixels)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(
      (name + "/literal").c_str(),
      [&pair, kind](benchmark::State& state) { time_literal(state, pair, kind); })
      ->Arg(k_comparison_pixels)
      ->Unit(benchmark::kMillisecond);
  return true;
}

}  // namespace plotsift::bench
