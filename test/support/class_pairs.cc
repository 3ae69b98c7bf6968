#include "support/class_pairs.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "dispatch/autotrace.h"
#include "extractors/bar_algm.h"
#include "extractors/cluster_algm.h"
#include "extractors/histogram_algm.h"
#include "extractors/points_curves_algm.h"
#include "extractors/step_size_graph_algm.h"
#include "extractors/thinned_walk.h"
#include "grouping/fission_algm.h"
#include "grouping/horizontal_grouping_algm.h"
#include "grouping/query_box.h"
#include "grouping/vertical_compartments.h"
#include "reference/autotrace.h"
#include "reference/bar_algm.h"
#include "reference/box_bubble.h"
#include "reference/cluster_algm.h"
#include "reference/fission_algm.h"
#include "reference/histogram_algm.h"
#include "reference/horizontal_grouping_algm.h"
#include "reference/point_density.h"
#include "reference/points_curves_algm.h"
#include "reference/step_size_graph_algm.h"
#include "reference/vertical_compartments.h"
#include "support/literal_method.h"

namespace plotsift {

namespace {

// The order fixes where lists land in a record: those of "fission" come before those of
// "horizontal", which helps to place the list index in a failure report.
const char* const k_methods[] = {"fission", "horizontal"};

std::string literal_name(const char* name) { return name; }

template <class Grouping>
void groups_of(const Trace_input& in, Outcome& out) {
  const Grouping grouping(in.pixels.x, in.pixels.y, in.size);
  out.add(grouping.x_groups_func());
  out.add(grouping.y_groups_func());
}

// The compartment count, then position, x and y of every non-empty compartment.
void compartments_of(const Trace_input& in, Outcome& out) {
  const Vertical_compartments compartments(in.pixels.x, in.pixels.y, in.size);
  out.add(compartments.compartment_count());
  // Walks the filled compartments, not all of them, so j is not the position. That is why the
  // position is recorded beside the points.
  for (int32_t j = 0; j < compartments.filled_count(); ++j) {
    const Compartment c = compartments.filled(j);
    out.add(c.position);
    out.add(Coordinates(c.x, c.x + c.count));
    out.add(Coordinates(c.y, c.y + c.count));
  }
}

// Rebuilds the layout of compartments_of from full group lists. With x groups of sizes 2, 0 and 1
// it records the count 3, then position 0 with its x and y, then position 2 with its x and y.
void reference_compartments_of(const Trace_input& in, Outcome& out) {
  const reference::Vertical_compartments compartments(in.pixels.x, in.pixels.y, in.size);
  const Groups x_groups = compartments.x_groups_func();
  const Groups y_groups = compartments.y_groups_func();
  out.add(static_cast<double>(x_groups.size()));
  for (std::size_t k = 0; k < x_groups.size(); ++k) {
    // Emptiness is judged on x alone, and y_groups is read at the same k, so the two must run in
    // parallel. Skipping here matches the fast side, which visits filled compartments.
    if (x_groups[k].array().empty()) continue;
    out.add(static_cast<double>(k));
    out.add(x_groups[k].array());
    out.add(y_groups[k].array());
  }
}

template <class Cluster>
void centroids_of(const Trace_input& in, Outcome& out) {
  const Cluster clusters(in.pixels.x, in.pixels.y, in.fraction);
  out.add(clusters.arr_x_centroid());
  out.add(clusters.arr_y_centroid());
}

// The fast extractors take the method the literal ones read from its name.
template <class Extractor, class Method>
void points_curves_of(const Trace_input& in, Outcome& out, Method method_of) {
  for (const char* name : k_methods) {
    const Extractor algm(in.pixels.x, in.pixels.y, in.size, method_of(name), in.fraction);
    out.add(algm.x_get_points());
    out.add(algm.y_get_points());
    out.add(algm.x_get_curves());
    out.add(algm.y_get_curves());
    out.add(algm.x_get_points_curves());
    out.add(algm.y_get_points_curves());
  }
}

template <class Extractor, class Method>
void bars_of(const Trace_input& in, Outcome& out, Method method_of) {
  for (const char* name : k_methods) {
    const Extractor algm(in.pixels.x, in.pixels.y, in.size, method_of(name));
    out.add(algm.x_vertical_bar());
    out.add(algm.y_vertical_bar());
    out.add(algm.x_horizontal_bar());
    out.add(algm.y_horizontal_bar());
  }
}

template <class Histogram>
void histogram_of(const Trace_input& in, Outcome& out) {
  const Histogram histogram(in.pixels.x, in.pixels.y, in.size);
  out.add(histogram.x_hist_func());
  out.add(histogram.y_hist_func());
}

template <class Step_graph>
void step_graph_of(const Trace_input& in, Outcome& out) {
  const Step_graph graph(in.pixels.x, in.pixels.y, in.size);
  out.add(graph.x_step_func());
  out.add(graph.y_step_func());
}

// The box around point 0 as the fission grouping tests it, pixel by pixel: the group,
// seed first, then the remainder, both in input order.
void box_of(const Trace_input& in, Outcome& out) {
  const Coordinates& x = in.pixels.x;
  const Coordinates& y = in.pixels.y;
  if (x.empty()) return out.add(Groups{});
  const Query_box box(x[0], y[0], in.size);
  Coordinates group_x{x[0]}, group_y{y[0]}, remain_x, remain_y;
  for (std::size_t i = 1; i < x.size(); ++i) {
    const bool inside = box.contains(x[i], y[i]);
    (inside ? group_x : remain_x).push_back(x[i]);
    (inside ? group_y : remain_y).push_back(y[i]);
  }
  out.add(Groups{Group_of_arrays(group_x), Group_of_arrays(group_y), Group_of_arrays(remain_x),
                 Group_of_arrays(remain_y)});
}

void reference_box_of(const Trace_input& in, Outcome& out) {
  if (in.pixels.x.empty()) return out.add(Groups{});
  const reference::Box_bubble box(in.pixels.x, in.pixels.y, in.size);
  out.add(Groups{Group_of_arrays(box.x_group_func()), Group_of_arrays(box.y_group_func()),
                 Group_of_arrays(box.x_remain_func()), Group_of_arrays(box.y_remain_func())});
}

std::vector<Class_pair> all_pairs() {
  std::vector<Class_pair> pairs{
      {"Query_box", box_of, reference_box_of},
      {"Fission_algm", groups_of<Fission_algm>, groups_of<reference::Fission_algm>},
      {"Horizontal_grouping_algm", groups_of<Horizontal_grouping_algm>,
       groups_of<reference::Horizontal_grouping_algm>},
      {"Vertical_compartments", compartments_of, reference_compartments_of},
      {"Cluster_algm", centroids_of<Cluster_algm>, centroids_of<reference::Cluster_algm>},
      {"thinned_walk",
       [](const Trace_input& in, Outcome& out) {
         out.add(thinned_walk(in.pixels.x, in.pixels.y, in.fraction));
       },
       [](const Trace_input& in, Outcome& out) {
         out.add(reference::point_density(in.pixels.x, in.pixels.y, in.fraction));
       }},
      {"check_solid_filled",
       [](const Trace_input& in, Outcome& out) {
         if (!in.pixels.x.empty()) out.add(check_solid_filled(in.pixels.x, in.pixels.y, in.size));
       },
       [](const Trace_input& in, Outcome& out) {
         if (!in.pixels.x.empty())
           out.add(reference::check_solid_filled(in.pixels.x, in.pixels.y, in.size));
       }},
      {"Points_curves_algm",
       [](const Trace_input& in, Outcome& out) {
         points_curves_of<Points_curves_algm>(in, out, literal_method);
       },
       [](const Trace_input& in, Outcome& out) {
         points_curves_of<reference::Points_curves_algm>(in, out, literal_name);
       }},
      {"Bar_algm",
       [](const Trace_input& in, Outcome& out) { bars_of<Bar_algm>(in, out, literal_method); },
       [](const Trace_input& in, Outcome& out) {
         bars_of<reference::Bar_algm>(in, out, literal_name);
       }},
      {"Histogram_algm", histogram_of<Histogram_algm>, histogram_of<reference::Histogram_algm>},
      {"Step_size_graph_algm", step_graph_of<Step_size_graph_algm>,
       step_graph_of<reference::Step_size_graph_algm>},
  };
  for (const std::string& mode : reference::mode_names()) pairs.push_back(dispatcher_pair(mode));
  return pairs;
}

// The first list where the records part, both ways, as C++.
std::string first_difference(const Outcome& fast, const Outcome& reference) {
  // Called once same_outcome has failed. Refusals are checked first because a refused record has
  // no lists, and the list comparison below would report a misleading length difference.
  if (fast.refused() != reference.refused())
    return std::string(fast.refused() ? "the fast class" : "the reference") +
           " alone refused the input";
  const Lists& a = fast.lists();
  const Lists& b = reference.lists();
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
    if (same_list(a[k], b[k])) continue;
    return "list " + std::to_string(k) + "\n  fast:      " + as_source(a[k]) +
           "\n  reference: " + as_source(b[k]);
  }
  // Reached when the shared prefix agrees, so the lengths must differ, as with 3 lists against 4.
  return "the fast class hands out " + std::to_string(a.size()) + " lists, the reference " +
         std::to_string(b.size());
}

}  // namespace

Outcome Outcome::discarding() {
  Outcome outcome;
  outcome.keeps = false;
  return outcome;
}

void Outcome::add(const Coordinates& list) {
  if (keeps) recorded.push_back(list);
}

// The count goes in front so that group boundaries survive flattening: groups {1, 2} and {3}
// become {2}, {1, 2}, {3}. Without it, 2 x groups and 1 y group could look like 1 and 2.
void Outcome::add(const Groups& groups) {
  if (!keeps) return;
  add(static_cast<double>(groups.size()));
  for (const Group_of_arrays& group : groups) recorded.push_back(group.array());
}

void Outcome::add(double value) {
  if (keeps) recorded.push_back({value});
}

// Drops lists added before the throw, so two sides that fail at different points still compare as
// the same refusal.
void Outcome::refuse() {
  recorded.clear();
  was_refused = true;
}

// Built on the first call and kept until the program ends, so references handed out by class_pair
// stay valid.
const std::vector<Class_pair>& class_pairs() {
  static const std::vector<Class_pair> pairs = all_pairs();
  return pairs;
}

const Class_pair& class_pair(std::string_view name) {
  for (const Class_pair& pair : class_pairs())
    if (pair.name == name) return pair;
  // A string_view need not end in a null character, so the length is passed along with the
  // pointer.
  std::fprintf(stderr, "no class pair named %.*s\n", static_cast<int>(name.size()), name.data());
  std::abort();
}

Class_pair dispatcher_pair(const std::string& mode) {
  return {
      "Autotrace/" + mode,
      [mode](const Trace_input& in, Outcome& out) {
        const Extraction found = autotrace(in.pixels.x, in.pixels.y, in.size, mode, in.fraction);
        out.add(found.x);
        out.add(found.y);
      },
      [mode](const Trace_input& in, Outcome& out) {
        const reference::Autotrace autotrace(in.pixels.x, in.pixels.y, in.size, mode, in.fraction);
        out.add(autotrace.x_autotrace_func());
        out.add(autotrace.y_autotrace_func());
      }};
}

// Other exceptions pass through, which compare relies on to see Beyond_budget.
Outcome outcome_of(const Side& side, const Trace_input& input) {
  Outcome outcome;
  try {
    side(input, outcome);
  } catch (const std::range_error&) {
    outcome.refuse();
  }
  return outcome;
}

bool same_outcome(const Outcome& a, const Outcome& b) {
  return a.refused() == b.refused() && same_lists(a.lists(), b.lists());
}

Comparison compare(const Class_pair& pair, const Trace_input& input) {
  // Runs outside the try block, since the budget exception is expected from the reference walk
  // alone.
  const Outcome fast = outcome_of(pair.fast, input);
  Outcome reference;
  try {
    reference = outcome_of(pair.reference, input);
  } catch (const reference::Beyond_budget&) {
    return {Verdict::unchecked, false, ""};
  }
  // The refusals are equal here, so the fast side's flag speaks for both.
  if (same_outcome(fast, reference)) return {Verdict::same, fast.refused(), ""};
  return {Verdict::differ, false,
          pair.name + " differs on " + as_source(input.pixels, input.size, input.fraction) + "\n" +
              first_difference(fast, reference)};
}

}  // namespace plotsift
