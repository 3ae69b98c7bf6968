#include "dispatch/autotrace.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reference/bar_algm.h"
#include "reference/cluster_algm.h"
#include "reference/histogram_algm.h"
#include "reference/points_curves_algm.h"
#include "reference/step_size_graph_algm.h"
#include "support/bits.h"

namespace plotsift {
namespace {

struct Pair {
  Coordinates x;
  Coordinates y;
};

// A filled square marker, a diagonal stroke, a wide bar, and a stroke given right to
// left (so the two grouping methods part ways): every row of the table answers
// differently on it.
Pair mixed_chart() {
  Pair chart;
  const auto add = [&chart](double x, double y) {
    chart.x.push_back(x);
    chart.y.push_back(y);
  };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) add(x, y);
  for (int i = 0; i < 12; ++i) add(10 + i, i);
  for (int y = 20; y < 23; ++y)
    for (int x = 0; x < 9; ++x) add(x, y);
  for (int x = 40; x > 30; --x) add(x, 30 + (x % 2));
  return chart;
}

using Expected = std::function<Pair(const Pair&, double size, double fraction)>;

struct Row {
  std::string mode;
  Expected expected;
};

std::vector<Row> mode_table() {
  using Pc = reference::Points_curves_algm;
  const auto pc = [](const char* method, int pair) -> Expected {
    return [method, pair](const Pair& in, double size, double fraction) {
      const Pc algm(in.x, in.y, size, method, fraction);
      if (pair == 0) return Pair{algm.x_get_points_curves(), algm.y_get_points_curves()};
      if (pair == 1) return Pair{algm.x_get_points(), algm.y_get_points()};
      return Pair{algm.x_get_curves(), algm.y_get_curves()};
    };
  };
  const auto bar = [](const char* method, bool vertical) -> Expected {
    return [method, vertical](const Pair& in, double size, double) {
      const reference::Bar_algm algm(in.x, in.y, size, method);
      if (vertical) return Pair{algm.x_vertical_bar(), algm.y_vertical_bar()};
      return Pair{algm.x_horizontal_bar(), algm.y_horizontal_bar()};
    };
  };
  return {
      {"point_density",
       [](const Pair& in, double, double fraction) {
         const reference::Cluster_algm algm(in.x, in.y, fraction);
         return Pair{algm.arr_x_centroid(), algm.arr_y_centroid()};
       }},
      {"points_curves-fission", pc("fission", 0)},
      {"points_curves-horizontal", pc("horizontal", 0)},
      {"points-horizontal", pc("horizontal", 1)},
      {"points-fission", pc("fission", 1)},
      {"curves-horizontal", pc("horizontal", 2)},
      {"curves-fission", pc("fission", 2)},
      {"bar_horizontal-fission", bar("fission", false)},
      {"bar_vertical-fission", bar("fission", true)},
      {"bar_horizontal-horizontal", bar("horizontal", false)},
      {"bar_vertical-horizontal", bar("horizontal", true)},
      {"histogram",
       [](const Pair& in, double size, double) {
         const reference::Histogram_algm algm(in.x, in.y, size);
         return Pair{algm.x_hist_func(), algm.y_hist_func()};
       }},
      {"step_size_graph",
       [](const Pair& in, double size, double) {
         const reference::Step_size_graph_algm algm(in.x, in.y, size);
         return Pair{algm.x_step_func(), algm.y_step_func()};
       }},
  };
}

Pair run(const Pair& in, double size, const std::string& mode, double fraction) {
  const Autotrace autotrace(in.x, in.y, size, mode, fraction);
  return {autotrace.x_autotrace_func(), autotrace.y_autotrace_func()};
}

TEST(Autotrace, EachNameRunsItsRowsExtractorAndReadsItsPair) {
  const Pair chart = mixed_chart();
  const std::vector<Row> rows = mode_table();
  std::vector<Pair> answers;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    const Pair expected = row.expected(chart, 1.0, 0.05);
    const Pair actual = run(chart, 1.0, row.mode, 0.05);
    EXPECT_FALSE(actual.x.empty());
    EXPECT_TRUE(same_list(actual.x, expected.x)) << as_source(actual.x);
    EXPECT_TRUE(same_list(actual.y, expected.y)) << as_source(actual.y);
    answers.push_back(actual);
  }
  // The fixture has teeth: a row wired to a neighbour's extractor or pair would show.
  for (std::size_t a = 0; a < answers.size(); ++a)
    for (std::size_t b = a + 1; b < answers.size(); ++b)
      EXPECT_FALSE(same_list(answers[a].x, answers[b].x) && same_list(answers[a].y, answers[b].y))
          << rows[a].mode << " and " << rows[b].mode << " answer alike";
}

TEST(Autotrace, NearMissesMatchNoRow) {
  const Pair chart = mixed_chart();
  for (const char* mode : {"Histogram", "histogram ", " histogram", "points_curves", "",
                           "point_density\n", "bar_vertical", "5", "step_size_graph-fission"}) {
    SCOPED_TRACE(mode);
    const Pair actual = run(chart, 1.0, mode, 0.05);
    EXPECT_TRUE(actual.x.empty());
    EXPECT_TRUE(actual.y.empty());
  }
}

TEST(Autotrace, PointDensityNeverSeesTheSize) {
  const Pair chart = mixed_chart();
  const Pair at_one = run(chart, 1.0, "point_density", 0.5);
  for (const double size : {0.0, -3.0, 7.5, 1e300}) {
    const Pair other = run(chart, size, "point_density", 0.5);
    EXPECT_TRUE(same_list(other.x, at_one.x) && same_list(other.y, at_one.y)) << size;
  }
}

}  // namespace
}  // namespace plotsift
