// The fast bars against the literal ones, with either grouping method: the same four
// result lists, bit for bit.
#include <cstddef>
#include <cstdint>

#include "extractors/bar_algm.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "reference/bar_algm.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  for (const char* method : {"fission", "horizontal"}) {
    const Bar_algm fast(x, y, input.size, method);
    const reference::Bar_algm literal(x, y, input.size, method);
    fuzz::require_same_list("x vertical", fast.x_vertical_bar(), literal.x_vertical_bar(), input);
    fuzz::require_same_list("y vertical", fast.y_vertical_bar(), literal.y_vertical_bar(), input);
    fuzz::require_same_list("x horizontal", fast.x_horizontal_bar(), literal.x_horizontal_bar(),
                            input);
    fuzz::require_same_list("y horizontal", fast.y_horizontal_bar(), literal.y_horizontal_bar(),
                            input);
  }
  return 0;
}
