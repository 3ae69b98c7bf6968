// Inputs on which a fuzz target once found a fault, each run through every pair of the
// registry: the results must agree bit for bit (and, in the sanitizer build, without a
// report). A row names the target that found it and the fault.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/agreement.h"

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

TEST(FuzzFindings, EveryFastClassMatchesItsLiteralReference) {
  for (const Finding& finding : k_findings) {
    for (const Class_pair& pair : class_pairs()) {
      SCOPED_TRACE(finding.name + " / " + pair.name);
      EXPECT_TRUE(agrees(pair, {{finding.x, finding.y}, finding.size, finding.fraction}));
    }
  }
}

}  // namespace
}  // namespace plotsift
