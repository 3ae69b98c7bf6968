// The fast bars against the literal ones, with either grouping method: the same four
// result lists, bit for bit.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  fuzz::require_agreement(class_pair("Bar_algm"), fuzz::decode_fuzz_input(bytes, length));
  return 0;
}
