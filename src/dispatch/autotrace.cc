#include "dispatch/autotrace.h"

#include <utility>

#include "dispatch/mode_table.h"

namespace plotsift {

Autotrace::Autotrace(Coordinates x_in, Coordinates y_in, double size_in, std::string mode_in,
                     double fraction)
    : x(std::move(x_in)), y(std::move(y_in)), size(size_in), mode(std::move(mode_in)) {
  const Mode_row* rows = mode_rows();
  for (std::size_t row = 0; row < k_mode_count; ++row) {
    if (rows[row].name != mode) continue;
    Extraction result = rows[row].extract(x, y, size, fraction);
    x_autotrace = std::move(result.x);
    y_autotrace = std::move(result.y);
    return;
  }
}

}  // namespace plotsift
