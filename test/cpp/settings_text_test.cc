// Numbers in the reasons of a choice, written as the JavaScript side writes them: ties of
// the exact decimal value round up, and the shortest text reads back as the same number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/number_text.h"

namespace plotsift::settings {
namespace {

struct Row {
  double value;
  std::string shortest;  // String(value)
  std::string tenths;    // value.toFixed(1)
  std::string four;      // value.toPrecision(4)
};

TEST(NumberText, WritesNumbersAsTheScriptDoes) {
  const std::vector<Row> rows = {
      {0, "0", "0.0", "0.000"},
      {12, "12", "12.0", "12.00"},
      // 12.25 is exact in binary: a true tie, which rounds up (printf would give 12.2).
      {12.25, "12.25", "12.3", "12.25"},
      // 12.35 is stored a little below: no tie.
      {12.35, "12.35", "12.3", "12.35"},
      {0.05, "0.05", "0.1", "0.05000"},
      {9.9996, "9.9996", "10.0", "10.00"},
      {-0.04, "-0.04", "-0.0", "-0.04000"},
      {0.30000000000000004, "0.30000000000000004", "0.3", "0.3000"},
      {1e21, "1e+21", "1e+21", "1.000e+21"},
      {123456789012345680000.0, "123456789012345680000", "123456789012345683968.0", "1.235e+20"},
      {1e-7, "1e-7", "0.0", "1.000e-7"},
      {0.000001, "0.000001", "0.0", "0.000001000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shortest);
    EXPECT_EQ(number_text(row.value), row.shortest);
    EXPECT_EQ(fixed_text(row.value, 1), row.tenths);
    EXPECT_EQ(precision_text(row.value, 4), row.four);
  }
}

TEST(NumberText, RoundsHalvesUp) {
  EXPECT_EQ(round_half_up(2.5), 3);
  EXPECT_EQ(round_half_up(-2.5), -2);
  EXPECT_EQ(round_half_up(0.49999999999999994), 0);
}

}  // namespace
}  // namespace plotsift::settings
