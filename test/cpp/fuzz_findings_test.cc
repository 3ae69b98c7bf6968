// Inputs on which a fuzz target once found a fault, each run through every fast class
// and its literal reference: the results must agree bit for bit (and, in the sanitizer
// build, without a report). A row names the target that found it and the fault.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "extractors/bar_algm.h"
#include "extractors/cluster_algm.h"
#include "extractors/histogram_algm.h"
#include "extractors/point_density.h"
#include "extractors/points_curves_algm.h"
#include "extractors/step_size_graph_algm.h"
#include "grouping/fission_algm.h"
#include "grouping/horizontal_grouping_algm.h"
#include "grouping/vertical_compartments.h"
#include "reference/bar_algm.h"
#include "reference/cluster_algm.h"
#include "reference/fission_algm.h"
#include "reference/histogram_algm.h"
#include "reference/horizontal_grouping_algm.h"
#include "reference/point_density.h"
#include "reference/points_curves_algm.h"
#include "reference/step_size_graph_algm.h"
#include "reference/vertical_compartments.h"
#include "support/bits.h"

namespace plotsift {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct Finding {
  std::string name;
  Coordinates x;
  Coordinates y;
  double size;
  double fraction;
};

const Finding k_findings[] = {
    // vertical_compartments_fuzz: an infinite size reached a float-to-integer conversion
    // of infinity while testing whether the bounds are exact.
    {"infinite size, one pixel", {0}, {0}, inf, 0.2},
    {"infinite size, a short row", {0, 1, 2, 3, 4, 0, 1, 2}, {0, 0, 0, 0, 0, 1, 1, 1}, inf, 0.05},
};

// Every list a class hands out, in accessor order, so one comparison covers them all.
using Results = std::vector<Coordinates>;

void add_groups(Results& results, const Groups& groups) {
  for (const Group_of_arrays& group : groups) results.push_back(group.array());
  results.push_back({});
}

Results compartments_of(const Vertical_compartments& fast) {
  Results results{{static_cast<double>(fast.compartment_count())}};
  for (int32_t j = 0; j < fast.filled_count(); ++j) {
    const Compartment c = fast.filled(j);
    results.push_back({static_cast<double>(c.position)});
    results.push_back(Coordinates(c.x, c.x + c.count));
    results.push_back(Coordinates(c.y, c.y + c.count));
  }
  return results;
}

Results compartments_of(const reference::Vertical_compartments& literal) {
  const Groups x_groups = literal.x_groups_func();
  const Groups y_groups = literal.y_groups_func();
  Results results{{static_cast<double>(x_groups.size())}};
  for (std::size_t k = 0; k < x_groups.size(); ++k) {
    if (x_groups[k].array().empty()) continue;
    results.push_back({static_cast<double>(k)});
    results.push_back(x_groups[k].array());
    results.push_back(y_groups[k].array());
  }
  return results;
}

template <class Grouping>
Results groups_of(const Grouping& grouping) {
  Results results;
  add_groups(results, grouping.x_groups_func());
  add_groups(results, grouping.y_groups_func());
  return results;
}

template <class Extractor>
Results points_curves_of(const Finding& f) {
  Results results;
  for (const char* method : {"fission", "horizontal"}) {
    const Extractor a(f.x, f.y, f.size, method, f.fraction);
    results.insert(results.end(), {a.x_get_points(), a.y_get_points(), a.x_get_curves(),
                                   a.y_get_curves(), a.x_get_points_curves(),
                                   a.y_get_points_curves()});
  }
  return results;
}

template <class Extractor>
Results bars_of(const Finding& f) {
  Results results;
  for (const char* method : {"fission", "horizontal"}) {
    const Extractor a(f.x, f.y, f.size, method);
    results.insert(results.end(), {a.x_vertical_bar(), a.y_vertical_bar(), a.x_horizontal_bar(),
                                   a.y_horizontal_bar()});
  }
  return results;
}

template <class Cluster>
Results centroids_of(const Finding& f) {
  const Cluster a(f.x, f.y, f.fraction);
  return {a.arr_x_centroid(), a.arr_y_centroid()};
}

template <class Histogram>
Results histogram_of(const Finding& f) {
  const Histogram a(f.x, f.y, f.size);
  return {a.x_hist_func(), a.y_hist_func()};
}

template <class Step_graph>
Results step_graph_of(const Finding& f) {
  const Step_graph a(f.x, f.y, f.size);
  return {a.x_step_func(), a.y_step_func()};
}

struct Class_pair {
  const char* name;
  Results (*fast)(const Finding&);
  Results (*literal)(const Finding&);
};

const Class_pair k_pairs[] = {
    {"Fission_algm",
     [](const Finding& f) { return groups_of(Fission_algm(f.x, f.y, f.size)); },
     [](const Finding& f) { return groups_of(reference::Fission_algm(f.x, f.y, f.size)); }},
    {"Horizontal_grouping_algm",
     [](const Finding& f) { return groups_of(Horizontal_grouping_algm(f.x, f.y, f.size)); },
     [](const Finding& f) {
       return groups_of(reference::Horizontal_grouping_algm(f.x, f.y, f.size));
     }},
    {"Vertical_compartments",
     [](const Finding& f) { return compartments_of(Vertical_compartments(f.x, f.y, f.size)); },
     [](const Finding& f) {
       return compartments_of(reference::Vertical_compartments(f.x, f.y, f.size));
     }},
    {"Cluster_algm", centroids_of<Cluster_algm>, centroids_of<reference::Cluster_algm>},
    {"point_density",
     [](const Finding& f) {
       Results r;
       add_groups(r, point_density(f.x, f.y, f.fraction));
       return r;
     },
     [](const Finding& f) {
       Results r;
       add_groups(r, reference::point_density(f.x, f.y, f.fraction));
       return r;
     }},
    {"Points_curves_algm", points_curves_of<Points_curves_algm>,
     points_curves_of<reference::Points_curves_algm>},
    {"Bar_algm", bars_of<Bar_algm>, bars_of<reference::Bar_algm>},
    {"Histogram_algm", histogram_of<Histogram_algm>, histogram_of<reference::Histogram_algm>},
    {"Step_size_graph_algm", step_graph_of<Step_size_graph_algm>,
     step_graph_of<reference::Step_size_graph_algm>},
};

TEST(FuzzFindings, EveryFastClassMatchesItsLiteralReference) {
  for (const Finding& finding : k_findings) {
    for (const Class_pair& pair : k_pairs) {
      SCOPED_TRACE(finding.name + " / " + pair.name);
      const Results fast = pair.fast(finding);
      const Results literal = pair.literal(finding);
      ASSERT_EQ(fast.size(), literal.size());
      for (std::size_t i = 0; i < fast.size(); ++i)
        EXPECT_TRUE(same_list(fast[i], literal[i]))
            << "list " << i << ": " << as_source(fast[i]) << " vs " << as_source(literal[i]);
    }
  }
}

}  // namespace
}  // namespace plotsift
