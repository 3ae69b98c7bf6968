// The fast histogram against the literal one: the same bars, bit for bit. Inputs whose
// compartments no array could hold must be refused by both.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  fuzz::require_agreement(class_pair("Histogram_algm"), fuzz::decode_fuzz_input(bytes, length));
  return 0;
}
