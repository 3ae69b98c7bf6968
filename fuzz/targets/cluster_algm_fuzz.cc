// The fast cluster centroids against the literal passes: the same centroids, in the
// same order, bit for bit.
#include <cstddef>
#include <cstdint>

#include "extractors/cluster_algm.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "reference/cluster_algm.h"

using namespace plotsift;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const Coordinates& x = input.pixels.x;
  const Coordinates& y = input.pixels.y;
  const Cluster_algm fast(x, y, input.fraction);
  const reference::Cluster_algm literal(x, y, input.fraction);
  fuzz::require_same_list("x centroids", fast.arr_x_centroid(), literal.arr_x_centroid(), input);
  fuzz::require_same_list("y centroids", fast.arr_y_centroid(), literal.arr_y_centroid(), input);
  return 0;
}
