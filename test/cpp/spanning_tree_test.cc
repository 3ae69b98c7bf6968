// The spanning tree of blob boxes against Prim's algorithm on the complete graph, and the
// cluster fraction and dot groups read off it.
#include "settings/spanning_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "kernel/union_find.h"
#include "settings/cluster_fraction.h"
#include "settings/dot_groups.h"
#include "settings/plane_distance.h"

namespace plotsift::settings {
namespace {

// The literal algorithm: quadratic, every pair of boxes looked at.
std::vector<double> prim_lengths(const std::vector<Pixel_box>& boxes) {
  const std::size_t n = boxes.size();
  std::vector<double> best(n, std::numeric_limits<double>::infinity());
  std::vector<char> done(n, 0);
  std::vector<double> lengths;
  if (n == 0) return lengths;
  best[0] = 0;
  for (std::size_t step = 0; step < n; ++step) {
    std::size_t next = n;
    for (std::size_t i = 0; i < n; ++i) {
      if (!done[i] && (next == n || best[i] < best[next])) next = i;
    }
    done[next] = 1;
    if (step > 0) lengths.push_back(best[next]);
    for (std::size_t i = 0; i < n; ++i) {
      if (!done[i]) best[i] = std::min(best[i], box_gap(boxes[next], boxes[i]));
    }
  }
  std::sort(lengths.begin(), lengths.end());
  return lengths;
}

// One rounding rule on every platform: scaled parts, a compensated sum. The C library's
// hypot rounds 9, 9 to ...855, which moved cluster radii by an ulp.
TEST(PlaneDistance, RoundsOneWay) {
  struct Row {
    double dx;
    double dy;
    double length;
  };
  const Row rows[] = {
      {3, 4, 5}, {9, 9, 12.727922061357857}, {7, -3, 7.615773105863909}, {0, 0, 0}, {0, -2, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.dx << ", " << row.dy);
    EXPECT_EQ(plane_distance(row.dx, row.dy), row.length);
  }
}

// Seeded boxes: scattered, clustered, in a row (many equal gaps) and all overlapping.
std::vector<Pixel_box> random_boxes(unsigned seed, int n) {
  std::mt19937 random(seed);
  const int kind = static_cast<int>(seed % 4);
  std::vector<Pixel_box> boxes;
  for (int i = 0; i < n; ++i) {
    const int w = 1 + static_cast<int>(random() % 6);
    const int h = 1 + static_cast<int>(random() % 6);
    int x = static_cast<int>(random() % 400);
    int y = static_cast<int>(random() % 300);
    if (kind == 1) x = 60 * (i % 5) + x % 20, y = 60 * (i / 5 % 4) + y % 20;
    if (kind == 2) x = 7 * i, y = 10;
    if (kind == 3) x %= 5, y %= 5;
    boxes.push_back({x, y, x + w - 1, y + h - 1});
  }
  return boxes;
}

TEST(SpanningTree, MatchesPrimOnSeededBoxes) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 21u, 42u, 77u, 1234u}) {
    for (const int n : {0, 1, 2, 3, 9, 40, 300}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << n << " boxes");
      const std::vector<Pixel_box> boxes = random_boxes(seed, n);
      const std::vector<Tree_edge> edges = spanning_tree(boxes);
      std::vector<double> lengths;
      std::vector<int> parent(static_cast<std::size_t>(n));
      std::iota(parent.begin(), parent.end(), 0);
      int joins = 0;
      for (const Tree_edge& e : edges) {
        lengths.push_back(e.length);
        EXPECT_EQ(e.length, box_gap(boxes[e.a], boxes[e.b]));
        const int a = kernel::root_of(parent, e.a);
        const int b = kernel::root_of(parent, e.b);
        joins += a != b;
        parent[a] = b;
      }
      EXPECT_EQ(joins, std::max(0, n - 1)) << "the edges must span the boxes without a cycle";
      EXPECT_TRUE(std::is_sorted(lengths.begin(), lengths.end()));
      EXPECT_EQ(lengths, prim_lengths(boxes));
    }
  }
}

// Square dots of 3 x 3 pixels, `per_group` of them in a row with two blank columns between,
// groups `spacing` apart; plus lone dots far off.
struct Dots {
  Pixel_list pixels;
  std::vector<Blob_shape> blobs;
};

Dots dot_rows(int groups, int per_group, int spacing, const std::vector<int>& lone_x) {
  std::vector<Pixel_box> boxes;
  for (int g = 0; g < groups; ++g) {
    for (int k = 0; k < per_group; ++k) boxes.push_back({g * spacing + 5 * k, 10, 0, 0});
  }
  for (const int x : lone_x) boxes.push_back({x, 40, 0, 0});
  Dots dots;
  for (Pixel_box& b : boxes) {
    b.x1 = b.x0 + 2;
    b.y1 = b.y0 + 2;
    dots.blobs.push_back({b, 9, b.x0 + 1.0, b.y0 + 1.0});
  }
  // Row-major over rows 10..12 and then 40..42, as a mask gives them.
  for (const int top : {10, 40}) {
    for (int y = top; y <= top + 2; ++y) {
      for (const Pixel_box& b : boxes) {
        if (b.y0 != top) continue;
        for (int x = b.x0; x <= b.x1; ++x) dots.pixels.xs.push_back(x), dots.pixels.ys.push_back(y);
      }
    }
  }
  return dots;
}

TEST(ClusterFraction, CutsBetweenGroupsOfDots) {
  // Groups of five dots with two blank columns between them (a gap of 3 between pixel
  // coordinates), groups starting 60 px apart: a group spans columns 0..22, so the gap
  // between groups is 60 - 22 = 38 and the jump (38 + 1) / (3 + 1).
  const Dots dots = dot_rows(4, 5, 60, {});
  const auto choice = choose_cluster_fraction(dots.pixels, dots.blobs);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->groups.size(), 4u);
  EXPECT_DOUBLE_EQ(choice->gap, 38);
  EXPECT_DOUBLE_EQ(choice->extent, std::hypot(23.0, 3.0));
  EXPECT_DOUBLE_EQ(choice->radius, (choice->extent + 38) / 2);
  EXPECT_DOUBLE_EQ(choice->jump, 39.0 / 4.0);
  EXPECT_GT(choice->fraction, 0);
  EXPECT_LE(choice->fraction, 1);
}

TEST(DotGroups, LoneDotsAreLeftOutAndGroupsMustBeTight) {
  struct Row {
    const char* name;
    Dots dots;
    bool found;
    int lone;
    std::size_t pixels;
  };
  const Row rows[] = {
      {"four groups of five", dot_rows(4, 5, 60, {}), true, 0, 4 * 5 * 9},
      {"and two lone dots far off", dot_rows(4, 5, 60, {400, 480}), true, 2, 4 * 5 * 9},
      {"groups of two are no clusters", dot_rows(6, 2, 60, {}), false, 0, 0},
      {"evenly spaced dots are no groups", dot_rows(1, 20, 60, {}), false, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto first = choose_cluster_fraction(row.dots.pixels, row.dots.blobs);
    const auto groups = find_dot_groups(row.dots.pixels, row.dots.blobs, first);
    ASSERT_EQ(groups.has_value(), row.found);
    if (!groups) continue;
    EXPECT_EQ(groups->lone, row.lone);
    EXPECT_EQ(groups->pixels.size(), row.pixels);
    EXPECT_EQ(groups->choice.groups.size(), 4u);
  }
}

}  // namespace
}  // namespace plotsift::settings
