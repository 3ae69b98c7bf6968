/*
 * Looks up the mode's row once, at construction, and moves the extractor's lists into the members,
 * so the getters only return them.
 */
#include "dispatch/autotrace.h"

#include <utility>

#include "dispatch/mode_table.h"

namespace plotsift {

Autotrace::Autotrace(Coordinates x, Coordinates y, double size, const std::string& mode,
                     double fraction) {
  const Mode_row* row = find_mode(mode);
  if (row == nullptr) return;
  Extraction result = extract(*row, x, y, size, fraction);
  x_autotrace = std::move(result.x);
  y_autotrace = std::move(result.y);
}

}  // namespace plotsift
