// The fast box against the literal box bubble: the points of the input that the box
// around point 0 contains, seed first, must be the literal group, the others its
// remainder, both in input order.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "grouping/query_box.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  fuzz::require_agreement(class_pair("Query_box"), input);
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  if (x.empty()) return 0;
  const Query_box box(x[0], y[0], input.size);
  if (box.can_hold_points()) return 0;
  for (std::size_t i = 1; i < x.size(); ++i)
    fuzz::require(!box.contains(x[i], y[i]), "an empty box took a point", input);
  return 0;
}
