#include "chart/series_analysis.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "analysis/layout_rules.h"
#include "analysis/outline_fill.h"
#include "analysis/thin_strokes.h"
#include "chart/series_inks.h"
#include "settings/number_text.h"

namespace plotsift::chart {

namespace {

// Fewer pieces than this are markers, bars or a line, never clusters of dots.
constexpr std::size_t k_least_cluster_blobs = 8;
// A riser or level of a step line is at least four stroke widths long, and four pixels.
constexpr double k_run_widths = 4;
constexpr double k_least_run = 4;

// The ink model with the least coverage of the series' own darkest pixels
// (analysis/thin_strokes.h), found over the plot area as well as the box read: a legend
// box holds the series' swatch, or no ink of it at all but other text's faint fringe. The
// usual one half holds for a grey or black ink, whose faint blends are also the
// anti-aliased edges of the chart's black text and axes.
analysis::Ink_model own_blend(const raster::Rgba_view& image, const analysis::Ink_model& ink,
                              const raster::Rgb& color, const raster::Pixel_box& box,
                              const Series_scene& scene) {
  analysis::Ink_model own = ink;
  if (raster::chroma(color) < analysis::k_grey_chroma) return own;
  const raster::Pixel_box& plot = scene.inner;
  const raster::Pixel_box both{std::min(box.x0, plot.x0), std::min(box.y0, plot.y0),
                               std::max(box.x1, plot.x1), std::max(box.y1, plot.y1)};
  own.set_least_coverage(
      analysis::least_coverage(analysis::darkest_coverage(image, ink, both, scene.jpeg)));
  return own;
}

// The mask with the insides of its outlines filled (analysis/outline_fill.h); none when
// it has no outline.
std::optional<analysis::Series_mask> filled_outlines(const analysis::Series_mask& mask) {
  analysis::Outline_fill filled =
      analysis::fill_outlines(mask, analysis::largest_marker_side(mask.area));
  if (!filled.any()) return std::nullopt;
  analysis::Series_mask shape = mask;
  shape.bits = std::move(filled.bits);
  shape.pieces = analysis::find_blobs(shape.bits, shape.width(), shape.height());
  return shape;
}

struct Masked {
  analysis::Series_mask mask;
  double least_coverage;
};

Masked series_mask(const raster::Rgba_view& image, const Series_scene& scene,
                   const raster::Rgb& color, const Series_selection& selection) {
  const analysis::Mask_request request = series_mask_request(image, scene, color, selection);
  const analysis::Ink_model ink =
      own_blend(image, series_ink_model(scene, color, selection), color, request.box, scene);
  return {analysis::build_series_mask(image, ink, request), ink.least()};
}

// The label of a legend entry begins this far right of its swatch.
constexpr double k_label_gap = 3;

std::optional<Legend_entry> legend_entry(const raster::Rgba_view& image, const Series_scene& scene,
                                         const raster::Rgb& color) {
  if (!scene.legend) return std::nullopt;
  Series_selection selection;
  selection.box = *scene.legend;
  selection.keep_legend = true;
  selection.bridge = false;
  const analysis::Series_mask mask = series_mask(image, scene, color, selection).mask;
  const std::optional<analysis::Series_mask> filled = filled_outlines(mask);
  const std::vector<settings::Blob_shape> blobs =
      settings::blobs_of((filled ? *filled : mask).pieces.blobs, mask.box);
  if (blobs.empty()) return std::nullopt;
  const auto swatch = std::max_element(
      blobs.begin(), blobs.end(), [](const settings::Blob_shape& a, const settings::Blob_shape& b) {
        return a.pixels < b.pixels;
      });
  return Legend_entry{swatch->box, swatch->box.x1 + k_label_gap,
                      settings::round_half_up(swatch->cy)};
}

}  // namespace

Series_analysis analyse_series(const raster::Rgba_view& image, const Series_scene& scene,
                               const raster::Rgb& color, const Series_selection& selection) {
  Series_analysis out;
  Masked masked = series_mask(image, scene, color, selection);
  out.mask = std::move(masked.mask);
  out.least_coverage = masked.least_coverage;
  const raster::Pixel_box& box = out.mask.box;
  out.pixels = settings::pixels_of(out.mask.bits, box);
  // The settings read the series' shapes: outlines with their insides filled.
  const std::optional<analysis::Series_mask> filled = filled_outlines(out.mask);
  const analysis::Series_mask& shape = filled ? *filled : out.mask;
  out.shape_pixels = filled ? settings::pixels_of(shape.bits, box) : out.pixels;
  out.outlines_filled = filled.has_value();
  out.split = analysis::split_markers(shape);
  out.markers = settings::pixels_of(out.split.markers, box);
  out.stroke = settings::pixels_of(out.split.stroke, box);
  out.blobs = settings::blobs_of(shape.pieces.blobs, box);
  out.marker_blobs = settings::blobs_of(out.split.marker_blobs, box);
  if (out.blobs.size() >= k_least_cluster_blobs) {
    out.clusters = settings::choose_cluster_fraction(out.shape_pixels, out.blobs);
    out.dot_groups = settings::find_dot_groups(out.shape_pixels, out.blobs, out.clusters);
  }
  out.axis_runs = settings::axis_runs(shape.bits, box.width(), box.height(),
                                      std::max(k_least_run, k_run_widths * out.split.stroke_width));
  out.dashes = settings::dash_size(out.blobs, out.shape_pixels.size());
  const settings::Mask_facts facts{
      out.mask.area,          out.shape_pixels,      out.markers,    out.stroke,    out.blobs,
      out.marker_blobs,       out.clusters,          out.dot_groups, out.axis_runs, out.dashes,
      out.split.stroke_width, out.split.overlaps_cut};
  out.plan = settings::choose_settings(facts, settings::Other_ink(image, scene.plot_background));
  if (!selection.tolerance) out.legend = legend_entry(image, scene, color);
  return out;
}

}  // namespace plotsift::chart
