#include "dispatch/autotrace.h"

namespace plotsift {

// By value, as its contract says: a caller that moves its lists in has them freed here.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
Extraction autotrace(Coordinates x, Coordinates y, double size, const std::string& mode,
                     double fraction) {
  const Mode_row* row = find_mode(mode);
  if (row == nullptr) return {};
  return extract(*row, x, y, size, fraction);
}

}  // namespace plotsift
