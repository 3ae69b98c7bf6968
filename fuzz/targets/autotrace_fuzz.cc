// The dispatcher against the reference dispatcher through the mode table as written: one
// mode per input (chosen by the input's first byte, which the pixel decoder reads last,
// among the reference's thirteen names and one near miss), the same two result lists,
// bit for bit, or the same refusal of compartment counts that no array could hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "reference/autotrace.h"

using namespace plotsift;

namespace {

std::vector<Class_pair> dispatcher_pairs() {
  std::vector<Class_pair> pairs;
  for (const std::string& mode : reference::mode_names()) pairs.push_back(dispatcher_pair(mode));
  pairs.push_back(dispatcher_pair("Histogram"));
  return pairs;
}

const std::vector<Class_pair> k_pairs = dispatcher_pairs();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const std::size_t row = length == 0 ? 0 : bytes[0] % k_pairs.size();
  fuzz::require_agreement(k_pairs[row], fuzz::decode_fuzz_input(bytes, length));
  return 0;
}
