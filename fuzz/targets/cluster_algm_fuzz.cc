// The fast cluster centroids against the literal passes: the same centroids, in the
// same order, bit for bit.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  fuzz::require_agreement(class_pair("Cluster_algm"), fuzz::decode_fuzz_input(bytes, length));
  return 0;
}
