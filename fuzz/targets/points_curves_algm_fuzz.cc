// The fast markers and curves against the literal ones, with either grouping method:
// the same six result lists, bit for bit; and the solid check on the whole input taken
// as one group, where extents and sizes of any value meet its 32-bit arithmetic.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  fuzz::require_agreement(class_pair("check_solid_filled"), input);
  fuzz::require_agreement(class_pair("Points_curves_algm"), input);
  return 0;
}
