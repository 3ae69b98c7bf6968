#include "settings/cluster_fraction.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "kernel/union_find.h"
#include "settings/plane_distance.h"
#include "settings/spanning_tree.h"

namespace plotsift::settings {

namespace {

// The blobs joined by the edges shorter than the cut's, each group's box and count.
std::vector<Blob_group> groups_below(const std::vector<Blob_shape>& blobs,
                                     const std::vector<Tree_edge>& edges, std::size_t cut) {
  std::vector<int> parent(blobs.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (std::size_t i = 0; i < cut; ++i) {
    parent[kernel::root_of(parent, edges[i].a)] = kernel::root_of(parent, edges[i].b);
  }
  std::vector<int> group_of(blobs.size(), -1);
  std::vector<Blob_group> groups;
  for (std::size_t i = 0; i < blobs.size(); ++i) {
    const auto r = static_cast<std::size_t>(kernel::root_of(parent, static_cast<int>(i)));
    const Pixel_box& b = blobs[i].box;
    if (group_of[r] < 0) {
      group_of[r] = static_cast<int>(groups.size());
      groups.push_back({b, 1});
      continue;
    }
    Blob_group& g = groups[static_cast<std::size_t>(group_of[r])];
    g.box = {std::min(g.box.x0, b.x0), std::min(g.box.y0, b.y0), std::max(g.box.x1, b.x1),
             std::max(g.box.y1, b.y1)};
    ++g.members;
  }
  return groups;
}

// The fraction whose mean of nearest distances from the first pixel first reaches radius.
double radius_fraction(const Pixel_list& pixels, double radius) {
  if (pixels.size() < 2) return 1;
  const std::size_t m = pixels.size() - 1;
  std::vector<double> distances(m);
  for (std::size_t i = 1; i <= m; ++i) {
    distances[i - 1] = plane_distance(pixels.xs[i] - pixels.xs[0], pixels.ys[i] - pixels.ys[0]);
  }
  std::sort(distances.begin(), distances.end());
  double sum = 0;
  for (std::size_t k = 1; k <= m; ++k) {
    sum += distances[k - 1];
    if (sum / static_cast<double>(k) >= radius) {
      return (static_cast<double>(k) - 0.5) / static_cast<double>(m);
    }
  }
  return 1;
}

}  // namespace

double upper_median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::optional<Cluster_choice> choose_cluster_fraction(const Pixel_list& pixels,
                                                      const std::vector<Blob_shape>& blobs) {
  if (blobs.size() < 2) return std::nullopt;
  std::vector<Pixel_box> boxes;
  boxes.reserve(blobs.size());
  for (const Blob_shape& b : blobs) boxes.push_back(b.box);
  const std::vector<Tree_edge> edges = spanning_tree(boxes);
  Cluster_choice choice;
  std::size_t cut = 0;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const double below = i == 0 ? 0 : edges[i - 1].length;
    const double ratio = (edges[i].length + 1) / (below + 1);
    if (ratio > choice.jump) {
      choice.jump = ratio;
      cut = i;
    }
  }
  choice.groups = groups_below(blobs, edges, cut);
  for (const Blob_group& g : choice.groups) {
    choice.extent = std::max(choice.extent, plane_distance(static_cast<double>(g.box.width()),
                                                           static_cast<double>(g.box.height())));
  }
  choice.gap = edges[cut].length;
  choice.radius = choice.extent < choice.gap ? (choice.extent + choice.gap) / 2 : choice.gap;
  choice.fraction = radius_fraction(pixels, choice.radius);
  return choice;
}

}  // namespace plotsift::settings
