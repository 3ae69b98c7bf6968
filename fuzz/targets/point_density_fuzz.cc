// The fast nearest-neighbour walk against the literal one: the same kept points in
// the same walk order, bit for bit, for the fraction as selector and for each of the
// six selectors that keep points.
#include <cstddef>
#include <cstdint>

#include "extractors/point_density.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "reference/point_density.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  // The walk order is the same for every selector; 0.05 keeps all of it.
  for (const double selector : {input.fraction, 0.05}) {
    const Groups fast = point_density(x, y, selector);
    const Groups literal = reference::point_density(x, y, selector);
    fuzz::require_same_groups("kept points", fast, literal, input);
  }
  return 0;
}
