#include "extractors/cluster_algm.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/bits.h"

namespace plotsift {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Cluster_case {
  std::string name;
  Coordinates x;
  Coordinates y;
  double fraction;
  Coordinates centroid_x;
  Coordinates centroid_y;
};

TEST(ClusterAlgm, CentroidsOfHandWorkedClouds) {
  const Cluster_case cases[] = {
      {"empty lists give no centroids", {}, {}, 0.5, {}, {}},
      {"one point has a NaN radius", {4}, {7}, 0.5, {nan}, {nan}},
      {"a point exactly at the radius is not a member", {0, 3}, {0, 4}, 0.5, {0, 3}, {0, 4}},
      {"fraction 0 gives one NaN pass per point",
       {0, 1, 2},
       {0, 0, 0},
       0.0,
       {nan, nan, nan},
       {nan, nan, nan}},
      {"radius 22/3 from three distances", {0, 1, 10, 11}, {0, 0, 0, 0}, 1.0, {0.5, 10.5}, {0, 0}},
      {"a fraction above 1 takes all distances",
       {0, 1, 10, 11},
       {0, 0, 0, 0},
       1.5,
       {0.5, 10.5},
       {0, 0}},
      {"duplicates of the seed give a zero radius",
       {2, 2, 9},
       {3, 3, 9},
       0.5,
       {nan, nan, nan},
       {nan, nan, nan}},
      // Distances {NaN, 1, 2}: NaN sorts last, so the two smallest give radius 1.5.
      // The NaN pixel then seeds a pass that takes nothing, and so do the rest.
      {"a NaN distance sorts after every number",
       {0, nan, 1, 2},
       {0, 0, 0, 0},
       0.5,
       {0.5, nan, nan, nan},
       {0, nan, nan, nan}},
      {"a NaN among the averaged distances makes the radius NaN",
       {0, nan, 1, 2},
       {0, 0, 0, 0},
       1.0,
       {nan, nan, nan, nan},
       {nan, nan, nan, nan}},
      // Radius (1 + inf) / 2 = inf takes every finite distance, not the infinite one;
      // the infinite seed then takes nothing, in passes 2 and 3 alike.
      {"an infinite pixel is never a member and seeds a stuck pass",
       {0, inf, 1},
       {0, 0, 0},
       1.0,
       {0.5, nan, nan},
       {0, nan, nan}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Cluster_algm clusters(c.x, c.y, c.fraction);
    EXPECT_TRUE(same_list(clusters.arr_x_centroid(), c.centroid_x))
        << as_source(clusters.arr_x_centroid());
    EXPECT_TRUE(same_list(clusters.arr_y_centroid(), c.centroid_y))
        << as_source(clusters.arr_y_centroid());
  }
}

// 100 x 0.07 is 7.000000000000001, so k = 8: radius mean(1..8) = 4.5 takes five
// pixels per pass (k = 7 would give radius 4 and four pixels).
TEST(ClusterAlgm, CeilingOfTheRoundedProductSetsK) {
  Coordinates x;
  for (int i = 0; i <= 100; ++i) x.push_back(i);
  const Coordinates y(x.size(), 0.0);
  Coordinates expected_x;
  for (int first = 0; first + 4 <= 99; first += 5) expected_x.push_back(first + 2);
  expected_x.push_back(100);
  const Cluster_algm clusters(x, y, 0.07);
  EXPECT_TRUE(same_list(clusters.arr_x_centroid(), expected_x))
      << as_source(clusters.arr_x_centroid());
  EXPECT_TRUE(same_list(clusters.arr_y_centroid(), Coordinates(expected_x.size(), 0.0)));
}

}  // namespace
}  // namespace plotsift
