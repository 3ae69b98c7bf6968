#include "settings/dot_groups.h"

#include <utility>

namespace plotsift::settings {

namespace {

// Gaps between groups at least this many times those inside them.
constexpr double k_min_jump = 3;
// A group of dots holds at least this many blobs (a typical cluster); one of at most
// k_lone_members stands alone.
constexpr double k_min_members = 5;
constexpr int k_lone_members = 2;

}  // namespace

std::optional<Dot_groups> find_dot_groups(const Pixel_list& pixels,
                                          const std::vector<Blob_shape>& blobs,
                                          const std::optional<Cluster_choice>& first) {
  if (!first || first->jump < k_min_jump) return std::nullopt;
  std::vector<double> members;
  std::vector<Pixel_box> lone;
  for (const Blob_group& g : first->groups) {
    members.push_back(g.members);
    if (g.members <= k_lone_members) lone.push_back(g.box);
  }
  Dot_groups found;
  found.typical = upper_median(members);
  if (found.typical < k_min_members) return std::nullopt;
  found.lone = static_cast<int>(lone.size());
  if (lone.empty()) {
    found.pixels = pixels;
    found.choice = *first;
  } else {
    found.pixels = pixels_outside(pixels, lone);
    std::vector<Blob_shape> kept;
    for (const Blob_shape& b : blobs) {
      if (outside_boxes(b.cx, b.cy, lone)) kept.push_back(b);
    }
    const std::optional<Cluster_choice> choice = choose_cluster_fraction(found.pixels, kept);
    if (!choice) return std::nullopt;
    found.choice = *choice;
  }
  if (found.choice.extent >= found.choice.gap) return std::nullopt;
  return found;
}

}  // namespace plotsift::settings
