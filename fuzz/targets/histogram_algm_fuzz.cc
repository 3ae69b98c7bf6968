// The fast histogram against the literal one: the same bars, bit for bit. Inputs whose
// compartments no array could hold must be refused by both.
#include <cstddef>
#include <cstdint>

#include "compartment_budget.h"
#include "extractors/histogram_algm.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "reference/histogram_algm.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  const fuzz::Literal_walk walk = fuzz::literal_walk(x, y, input.size);
  if (fuzz::refused_by_both<Histogram_algm, reference::Histogram_algm>(walk, input)) return 0;
  const Histogram_algm fast(x, y, input.size);
  if (walk.compartments > fuzz::k_compartment_budget) return 0;
  const reference::Histogram_algm literal(x, y, input.size);
  fuzz::require_same_list("x bars", fast.x_hist_func(), literal.x_hist_func(), input);
  fuzz::require_same_list("y bars", fast.y_hist_func(), literal.y_hist_func(), input);
  return 0;
}
