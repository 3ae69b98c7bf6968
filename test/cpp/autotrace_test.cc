#include "dispatch/autotrace.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dispatch/mode_table.h"
#include "reference/autotrace.h"
#include "support/agreement.h"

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
  // Twelve points rising one row per column, apart from the square and the bar.
  for (int i = 0; i < 12; ++i) add(10 + i, i);
  for (int y = 20; y < 23; ++y)
    for (int x = 0; x < 9; ++x) add(x, y);
  // Runs from x = 40 down to 31 with y switching between 30 and 31, so input order and x order
  // disagree.
  for (int x = 40; x > 30; --x) add(x, 30 + (x % 2));
  return chart;
}

Pair run(const Pair& in, double size, const std::string& mode, double fraction) {
  Extraction found = autotrace(in.x, in.y, size, mode, fraction);
  return {std::move(found.x), std::move(found.y)};
}

TEST(Autotrace, TheTableNamesTheReferenceModesInOrder) {
  std::vector<std::string> names;
  for (const Mode_row& row : mode_rows()) names.emplace_back(row.name);
  EXPECT_EQ(names, reference::mode_names());
}

TEST(Autotrace, EachNameRunsItsRowsExtractorAndReadsItsPair) {
  const Pair chart = mixed_chart();
  const Trace_input input{{chart.x, chart.y}, 1.0, 0.05};
  std::vector<Outcome> answers;
  for (const std::string& mode : reference::mode_names()) {
    const Class_pair pair = dispatcher_pair(mode);
    EXPECT_TRUE(agrees(pair, input));
    answers.push_back(outcome_of(pair.fast, input));
    // An empty answer would let a mode that does nothing agree with its reference unnoticed.
    EXPECT_FALSE(answers.back().lists()[0].empty()) << mode;
  }
  // The fixture has teeth: a row wired to a neighbour's extractor or pair would show.
  for (std::size_t a = 0; a < answers.size(); ++a)
    for (std::size_t b = a + 1; b < answers.size(); ++b)
      EXPECT_FALSE(same_lists(answers[a].lists(), answers[b].lists()))
          << reference::mode_names()[a] << " and " << reference::mode_names()[b] << " answer alike";
}

TEST(Autotrace, NearMissesMatchNoRow) {
  const Pair chart = mixed_chart();
  // Each string must fail as a whole: a change of case, a stray space or newline, or a missing
  // part gives two empty lists, not the closest mode.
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
  // Zero, a negative and a huge size would likely change the answer if the size were used; the
  // fraction stays at 0.5 throughout.
  for (const double size : {0.0, -3.0, 7.5, 1e300}) {
    const Pair other = run(chart, size, "point_density", 0.5);
    EXPECT_TRUE(same_list(other.x, at_one.x) && same_list(other.y, at_one.y)) << size;
  }
}

}  // namespace
}  // namespace plotsift
