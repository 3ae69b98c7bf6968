// The fast nearest-neighbour walk against the literal one: the same kept points in
// the same walk order, bit for bit, for the fraction as selector and for 0.05, which
// keeps every visit (the walk order is the same for every selector).
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const Class_pair& walk = class_pair("thinned_walk");
  fuzz::require_agreement(walk, input);
  input.fraction = 0.05;
  fuzz::require_agreement(walk, input);
  return 0;
}
