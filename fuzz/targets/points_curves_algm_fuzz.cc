// The fast markers and curves against the literal ones, with either grouping method:
// the same six result lists, bit for bit; and the solid check on the whole input taken
// as one group, where extents and sizes of any value meet its 32-bit arithmetic.
#include <cstddef>
#include <cstdint>

#include "extractors/points_curves_algm.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "reference/points_curves_algm.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  if (!x.empty()) {
    fuzz::require(check_solid_filled(x, y, input.size) ==
                      reference::check_solid_filled(x, y, input.size),
                  "check_solid_filled", input);
  }
  for (const char* method : {"fission", "horizontal"}) {
    const Points_curves_algm fast(x, y, input.size, method, input.fraction);
    const reference::Points_curves_algm literal(x, y, input.size, method, input.fraction);
    fuzz::require_same_list("x points", fast.x_get_points(), literal.x_get_points(), input);
    fuzz::require_same_list("y points", fast.y_get_points(), literal.y_get_points(), input);
    fuzz::require_same_list("x curves", fast.x_get_curves(), literal.x_get_curves(), input);
    fuzz::require_same_list("y curves", fast.y_get_curves(), literal.y_get_curves(), input);
    fuzz::require_same_list("x points and curves", fast.x_get_points_curves(),
                            literal.x_get_points_curves(), input);
    fuzz::require_same_list("y points and curves", fast.y_get_points_curves(),
                            literal.y_get_points_curves(), input);
  }
  return 0;
}
