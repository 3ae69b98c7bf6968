#include "extractors/bar_algm.h"

#include <gtest/gtest.h>

#include <string>

#include "reference/bar_algm.h"
#include "support/bits.h"
#include "support/literal_method.h"

namespace plotsift {
namespace {

// One table row: the pixels, the group size and the grouping method as input, then the four
// expected lists. An index means the same group in all four of them.
struct Bar_case {
  std::string name;
  Coordinates x, y;
  double size;
  std::string method;
  Coordinates x_vertical, y_vertical, x_horizontal, y_horizontal;
};

TEST(BarAlgm, OnePointPerGroupInGroupOrder) {
  // clang-format off
  const Bar_case cases[] = {
      {"no pixels", {}, {}, 1, "fission", {}, {}, {}, {}},
      {"no pixels, horizontal grouping", {}, {}, 1, "horizontal", {}, {}, {}, {}},
      {"top middle and right end", {1, 2, 3}, {10, 8, 9}, 2, "fission", {2}, {8}, {3}, {9}},
      {"tied extremes, fractional means",
       {2, 4, 4},
       {7, 3, 3},
       3,
       "fission",
       {10.0 / 3},
       {3},
       {4},
       {13.0 / 3}},
      {"one-pixel groups", {0, 10}, {5, 20}, 1, "fission", {0, 10}, {5, 20}, {0, 10}, {5, 20}},
      // Seeds in input order: the bar at x 20 comes first.
      {"three bars in the order of their seeds",
       {20, 0, 21, 10, 1},
       {4, 2, 5, 7, 2},
       1,
       "fission",
       {20.5, 0.5, 10},
       {4, 2, 7},
       {21, 1, 10},
       {4.5, 2, 7}},
      // Right to left, the row breaks into runs {3, 2} and {1, 0}; fission keeps it whole.
      {"fission keeps a reversed row whole", {3, 2, 1, 0}, {0, 0, 0, 0}, 1, "fission",
       {1.5}, {0}, {3}, {0}},
      {"horizontal grouping splits it", {3, 2, 1, 0}, {0, 0, 0, 0}, 1, "horizontal",
       {2.5, 0.5}, {0, 0}, {3, 1}, {0, 0}},
      {"another letter case is not fission", {3, 2, 1, 0}, {0, 0, 0, 0}, 1, "Fission",
       {2.5, 0.5}, {0, 0}, {3, 1}, {0, 0}},
      {"extra characters are not fission", {3, 2, 1, 0}, {0, 0, 0, 0}, 1, "fission ",
       {2.5, 0.5}, {0, 0}, {3, 1}, {0, 0}},
      {"the empty string is not fission", {3, 2, 1, 0}, {0, 0, 0, 0}, 1, "",
       {2.5, 0.5}, {0, 0}, {3, 1}, {0, 0}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bar_algm fast(c.x, c.y, c.size, literal_method(c.method));
    EXPECT_TRUE(same_list(fast.x_vertical_bar(), c.x_vertical)) << as_source(fast.x_vertical_bar());
    EXPECT_TRUE(same_list(fast.y_vertical_bar(), c.y_vertical)) << as_source(fast.y_vertical_bar());
    EXPECT_TRUE(same_list(fast.x_horizontal_bar(), c.x_horizontal))
        << as_source(fast.x_horizontal_bar());
    EXPECT_TRUE(same_list(fast.y_horizontal_bar(), c.y_horizontal))
        << as_source(fast.y_horizontal_bar());
    const reference::Bar_algm literal(c.x, c.y, c.size, c.method);
    EXPECT_TRUE(same_list(literal.x_vertical_bar(), c.x_vertical) &&
                same_list(literal.y_vertical_bar(), c.y_vertical) &&
                same_list(literal.x_horizontal_bar(), c.x_horizontal) &&
                same_list(literal.y_horizontal_bar(), c.y_horizontal));
  }
}

}  // namespace
}  // namespace plotsift
