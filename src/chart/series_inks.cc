#include "chart/series_inks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "settings/ink_relations.h"

namespace plotsift::chart {

namespace {

using raster::Pixel_box;
using raster::Rgb;
using settings::color_distance;

// Colours this close are one colour (a background seen twice, a gridline on the page's
// colour).
constexpr double k_one_color = 8;
// Black: the text and frame ink every chart may draw over a series.
constexpr Rgb k_black = {0, 0, 0};
// Occlusions are bridged up to this share of the image's shorter side, and at least 3 px.
constexpr double k_bridged_share = 0.02;
constexpr int k_least_bridge = 3;
// The legend is sampled on a grid of about this many steps a side; a face more than half
// of the series colour is a shape of the series.
constexpr int k_legend_steps = 32;
constexpr double k_filled_share = 0.5;
// The legend left out with this margin around its frame (its antialiased edge).
constexpr int k_legend_margin = 2;

void add_distinct(std::vector<Rgb>& list, const Rgb& rgb) {
  const bool known = std::any_of(list.begin(), list.end(), [&](const Rgb& seen) {
    return color_distance(seen, rgb) < k_one_color;
  });
  if (!known) list.push_back(rgb);
}

bool filled_with(const raster::Rgba_view& image, const Pixel_box& box, const Rgb& target) {
  const int step_y = std::max(1, (box.y1 - box.y0) / k_legend_steps);
  const int step_x = std::max(1, (box.x1 - box.x0) / k_legend_steps);
  int inside = 0;
  int samples = 0;
  for (int y = box.y0; y <= box.y1; y += step_y) {
    for (int x = box.x0; x <= box.x1; x += step_x) {
      ++samples;
      if (color_distance(raster::rgb_of(image.pixel(x, y)), target) < settings::k_same_ink) {
        ++inside;
      }
    }
  }
  return inside > k_filled_share * samples;
}

int bridged_gap(const raster::Rgba_view& image) {
  const double side = std::min(image.width, image.height);
  return std::max(k_least_bridge, static_cast<int>(std::floor(k_bridged_share * side + 0.5)));
}

}  // namespace

analysis::Ink_model series_ink_model(const Series_scene& scene, const Rgb& target,
                                     const Series_selection& selection) {
  if (selection.tolerance)
    return analysis::Ink_model::within_tolerance(target, *selection.tolerance);
  const Rgb& background = scene.plot_background;
  std::vector<Rgb> backgrounds = {background};
  add_distinct(backgrounds, scene.page_background);
  for (const Rgb& band : scene.gridlines) add_distinct(backgrounds, band);
  std::vector<Rgb> competitors;
  for (const analysis::Ink& ink : scene.inks) competitors.push_back(ink.color);
  competitors.insert(competitors.end(), scene.spines.begin(), scene.spines.end());
  competitors.push_back(k_black);
  std::vector<Rgb> chromatic;
  for (const analysis::Ink& ink : scene.inks) {
    if (!ink.grey) chromatic.push_back(ink.color);
  }
  std::vector<Rgb> others;
  std::vector<Rgb> overlaps;
  for (const Rgb& rgb : competitors) {
    if (color_distance(rgb, target) < settings::k_same_ink ||
        settings::is_shade_of(rgb, target, background)) {
      continue;
    }
    if (scene.jpeg && settings::same_hue(rgb, target, background)) continue;
    const bool a_background =
        std::any_of(backgrounds.begin(), backgrounds.end(),
                    [&](const Rgb& b) { return color_distance(b, rgb) < k_one_color; });
    if (a_background) continue;
    add_distinct(settings::is_overlap_of(rgb, target, chromatic, background) ? overlaps : others,
                 rgb);
  }
  analysis::Ink_model model(target, backgrounds, others);
  for (const Rgb& overlap : overlaps) model.add_overlap(overlap);
  if (scene.jpeg) model.allow_chroma_loss();
  return model;
}

analysis::Mask_request series_mask_request(const raster::Rgba_view& image,
                                           const Series_scene& scene, const Rgb& target,
                                           const Series_selection& selection) {
  analysis::Mask_request request;
  request.box = selection.box.value_or(scene.inner);
  request.background = scene.plot_background;
  const bool color_model = !selection.tolerance;
  if (color_model && scene.legend && !selection.keep_legend &&
      !filled_with(image, *scene.legend, target)) {
    const Pixel_box& legend = *scene.legend;
    request.left_out.push_back(Pixel_box{legend.x0 - k_legend_margin, legend.y0 - k_legend_margin,
                                         legend.x1 + k_legend_margin, legend.y1 + k_legend_margin}
                                   .clipped(image.width, image.height));
  }
  request.left_out.insert(request.left_out.end(), selection.left_out.begin(),
                          selection.left_out.end());
  request.max_gap = color_model && selection.bridge ? bridged_gap(image) : 0;
  request.max_selected = selection.max_selected;
  return request;
}

}  // namespace plotsift::chart
