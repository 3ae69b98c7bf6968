#include "dispatch/autotrace.h"

namespace plotsift {

Extraction autotrace(Coordinates x, Coordinates y, double size, const std::string& mode,
                     double fraction) {
  const Mode_row* row = find_mode(mode);
  if (row == nullptr) return {};
  return extract(*row, x, y, size, fraction);
}

}  // namespace plotsift
