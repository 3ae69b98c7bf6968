// Tick marks along one spine: short dark strokes that leave the spine at right angles,
// outward (away from the plot area) or inward.
// In:   an Ink_map, a found Spine, which side it is on, and the longest stroke that still
//       counts as a tick (longer ones are gridlines, other spines or data).
// Out:  every tick candidate in order along the spine: its centre to a fraction of a pixel
//       (the darkness-weighted mean of its columns, or rows, next to the spine, counting the
//       anti-aliased edges), its length and width in pixels and its direction. Minor and
//       major ticks both appear; callers tell them apart by length.
// Cost: the spine's extent times the longest tick.
#pragma once

#include <vector>

#include "analysis/ink_map.h"
#include "axes/plot_frame.h"

namespace plotsift::axes {

enum class Side { bottom, left, top, right };

struct Tick_mark {
  double position = 0;
  int length = 0;
  int width = 0;
  bool outward = true;
};

std::vector<Tick_mark> find_tick_marks(const Ink_map& ink, const Spine& spine, Side side,
                                       int max_length);

}  // namespace plotsift::axes
