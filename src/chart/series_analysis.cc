#include "chart/series_analysis.h"

#include <algorithm>

#include "chart/series_inks.h"

namespace plotsift::chart {

namespace {

// Fewer pieces than this are markers, bars or a line, never clusters of dots.
constexpr std::size_t k_least_cluster_blobs = 8;
// A riser or level of a step line is at least four stroke widths long, and four pixels.
constexpr double k_run_widths = 4;
constexpr double k_least_run = 4;

}  // namespace

Series_analysis analyse_series(const raster::Rgba_view& image, const Series_scene& scene,
                               const analysis::Rgb& colour, const Series_selection& selection) {
  Series_analysis out;
  out.mask = analysis::build_series_mask(image, series_ink_model(scene, colour, selection),
                                         series_mask_request(image, scene, colour, selection));
  out.split = analysis::split_markers(out.mask);
  const raster::Pixel_box& box = out.mask.box;
  out.pixels = settings::pixels_of(out.mask.bits, box);
  out.markers = settings::pixels_of(out.split.markers, box);
  out.stroke = settings::pixels_of(out.split.stroke, box);
  out.blobs = settings::blobs_of(out.mask.pieces.blobs, box);
  out.marker_blobs = settings::blobs_of(out.split.marker_blobs, box);
  if (out.blobs.size() >= k_least_cluster_blobs) {
    out.clusters = settings::choose_cluster_fraction(out.pixels, out.blobs);
    out.dot_groups = settings::find_dot_groups(out.pixels, out.blobs, out.clusters);
  }
  out.axis_runs = settings::axis_runs(out.mask.bits, box.width(), box.height(),
                                      std::max(k_least_run, k_run_widths * out.split.stroke_width));
  out.dashes = settings::dash_size(out.blobs, out.pixels.size());
  return out;
}

}  // namespace plotsift::chart
