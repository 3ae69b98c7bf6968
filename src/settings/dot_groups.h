// Dot clusters drawn as separate small dots (no dot touches another): the blobs fall into
// tight groups, the gaps inside a group far shorter than those between groups. A blob or
// two standing alone beside groups of many dots is no cluster (a legend's sample, a stray
// dot) and is left out, so it neither becomes a point nor shrinks the gap the cluster
// radius must stay below.
// In:   the mask's pixels and blobs, and the cluster choice over all of them.
// Out:  none when the blobs are no such groups; else the pixels to trace (the lone groups'
//       pixels left out), the choice made without the lone groups, the typical group's
//       blob count and how many groups were left out.
// Cost: at most one more cluster choice, and a pass over the pixels.
#pragma once

#include <optional>
#include <vector>

#include "settings/cluster_fraction.h"
#include "settings/mask_shapes.h"

namespace plotsift::settings {

struct Dot_groups {
  Pixel_list pixels;
  Cluster_choice choice;
  double typical = 0;
  int lone = 0;
};

std::optional<Dot_groups> find_dot_groups(const Pixel_list& pixels,
                                          const std::vector<Blob_shape>& blobs,
                                          const std::optional<Cluster_choice>& first);

}  // namespace plotsift::settings
