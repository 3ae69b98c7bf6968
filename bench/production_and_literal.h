// Registers one algorithm twice on the same synthetic chart, with size 1 and
// fraction 0.05 as a user would pass them:
//   <name>/production/<pixels>  over 1 << 10 to 1 << 20 pixels and at 20000;
//   <name>/literal/20000        the straight transcription, the yardstick of speed-up,
// which also reports `identical`: 1 when both give the same bits on that chart.
// Each run constructs the object on a chart made beforehand; `pixels` counts the
// pixels actually drawn, and items per second are pixels per second.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/group_of_arrays.h"
#include "support/bits.h"
#include "synthetic_charts.h"

namespace plotsift::bench {

constexpr int64_t k_comparison_pixels = 20000;

// Everything a result holds, flattened: the values in order and the length of
// each list, so that two results compare bit for bit.
struct Outcome {
  std::vector<double> values;
  std::vector<std::size_t> lengths;

  void add(const Coordinates& list) {
    values.insert(values.end(), list.begin(), list.end());
    lengths.push_back(list.size());
  }
  void add(const Groups& groups) {
    lengths.push_back(groups.size());
    for (const Group_of_arrays& group : groups) add(group.array());
  }
};

inline bool same_outcome(const Outcome& a, const Outcome& b) {
  return a.lengths == b.lengths && same_list(a.values, b.values);
}

template <class Make>
void time_production(benchmark::State& state, Chart_kind kind, const Make& make) {
  const Chart chart = make_chart(kind, state.range(0));
  for (auto _ : state) {
    auto result = make(chart);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chart.x.size()));
  state.counters["pixels"] = static_cast<double>(chart.x.size());
  state.SetLabel(std::string(chart_name(kind)));
}

template <class Production, class Literal, class Outcome_of>
void time_literal(benchmark::State& state, Chart_kind kind, const Production& production,
                  const Literal& literal, const Outcome_of& outcome_of) {
  const Chart chart = make_chart(kind, state.range(0));
  Outcome last;
  for (auto _ : state) {
    auto result = literal(chart);
    state.PauseTiming();
    last = outcome_of(result);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chart.x.size()));
  state.counters["pixels"] = static_cast<double>(chart.x.size());
  state.counters["identical"] = same_outcome(last, outcome_of(production(chart))) ? 1 : 0;
  state.SetLabel(std::string(chart_name(kind)));
}

template <class Production, class Literal, class Outcome_of>
bool register_pair(const std::string& name, Chart_kind kind, Production production,
                   Literal literal, Outcome_of outcome_of) {
  benchmark::RegisterBenchmark((name + "/production").c_str(),
                               [=](benchmark::State& state) {
                                 time_production(state, kind, production);
                               })
      ->RangeMultiplier(4)
      ->Range(1 << 10, 1 << 20)
      ->Arg(k_comparison_pixels)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((name + "/literal").c_str(),
                               [=](benchmark::State& state) {
                                 time_literal(state, kind, production, literal, outcome_of);
                               })
      ->Arg(k_comparison_pixels)
      ->Unit(benchmark::kMillisecond);
  return true;
}

}  // namespace plotsift::bench
