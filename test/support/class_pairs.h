// The registry of fast classes and their references, the one place that says how each
// pair is run and what its result is: the differential tests, the fuzz targets, the
// benchmarks and the table of fuzz findings all take their pairs from here.
//
// In: one trace input (pixels, size, fraction). Each side of a pair runs its class on it
// and records every list the class hands out, in accessor order, as plain lists (a
// grouping as its group count, then its groups); a std::range_error is recorded as a
// refusal. A pair of extractors that take a grouping method runs both methods.
// Out: `compare` runs the fast side, then the reference, and says whether the two
// records are the same bits (NaN equal to NaN, -0 not +0), with the input and the first
// differing list as pasteable C++ when they are not. A reference walk past the budget
// of reference::limit_walks leaves the input unchecked.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"
#include "support/groups.h"
#include "support/random_pixels.h"

namespace plotsift {

// The arguments of one run: the pixels, the size parameter and the cluster fraction.
struct Trace_input {
  Pixel_set pixels;
  double size = 0;
  double fraction = 0;
};

// Everything one side handed out, or its refusal. A discarding record keeps nothing,
// so that a benchmark times the class alone.
class Outcome {
 public:
  static Outcome discarding();

  void add(const Coordinates& list);
  void add(const Groups& groups);
  void add(double value);
  void refuse();

  const Lists& lists() const { return recorded; }
  bool refused() const { return was_refused; }

 private:
  Lists recorded;
  bool was_refused = false;
  bool keeps = true;
};

using Side = std::function<void(const Trace_input&, Outcome&)>;

struct Class_pair {
  std::string name;
  Side fast;
  Side reference;
};

// Every pair: the classes, then the dispatcher once per mode name of the reference.
const std::vector<Class_pair>& class_pairs();

// The pair of that name; aborts on an unknown one, a fault of the caller.
const Class_pair& class_pair(std::string_view name);

// The dispatcher autotrace against the reference dispatcher for one mode name, known or
// not; named "Autotrace/<mode>".
Class_pair dispatcher_pair(const std::string& mode);

// One side's record of the input; a refusal when the class throws std::range_error.
Outcome outcome_of(const Side& side, const Trace_input& input);

// The same refusal, or the same lists bit for bit.
bool same_outcome(const Outcome& a, const Outcome& b);

enum class Verdict { same, differ, unchecked };

struct Comparison {
  Verdict verdict;
  bool refused;        // both sides refused the input
  std::string report;  // for a difference: the input and the first differing list
};

Comparison compare(const Class_pair& pair, const Trace_input& input);

}  // namespace plotsift
