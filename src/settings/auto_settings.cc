#include "settings/auto_settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "settings/bar_plan.h"
#include "settings/bar_shape.h"
#include "settings/function_like.h"
#include "settings/histogram_bins.h"
#include "settings/number_text.h"
#include "settings/step_pixels.h"

namespace plotsift::settings {

namespace {

// The fraction that keeps every point a part gives.
constexpr double k_every_point = 0.05;
// Bars are at least this long (median column), and 3 % of the plot.
constexpr double k_least_bar = 6;
constexpr double k_least_bar_share = 0.03;
// Fewer blobs than this are never clusters of dots.
constexpr std::size_t k_least_cluster_blobs = 8;
// A cluster of dots is several times the typical blob, roughly round and not solid.
constexpr double k_cluster_size = 6;
constexpr double k_round_sides = 2.5;
constexpr double k_most_cluster_fill = 0.9;
// Clusters hold at least half of the ink.
constexpr double k_cluster_ink = 0.5;
// Markers are small beside the plot (under 0.1 % of it) and alike (quartiles within 30 %).
constexpr double k_marker_area_share = 0.001;
constexpr double k_markers_alike = 1.3;
constexpr std::size_t k_least_alike_markers = 4;
// Markers are joined by a line when it runs half their spread and holds a tenth of their ink.
constexpr double k_line_spread_share = 0.5;
constexpr double k_line_ink_share = 0.1;
// A step line lies mostly in straight runs along the axes, with risers and levels.
constexpr double k_step_share = 0.85;
constexpr int k_least_steps = 2;
// Columns more than this far apart start a new piece of a step line.
constexpr double k_piece_gap = 2;

using Text = std::string;

Text num(double value) { return number_text(value); }

Plan_part part_of(Part_pixels source, Pixel_list own, const char* mode, double size,
                  double fraction) {
  return Plan_part{source, std::move(own), mode, size, fraction};
}

Pixel_list none() { return {}; }

double share_percent(double part, double whole) { return round_half_up((100 * part) / whole); }

double extent(const Pixel_box& box) {
  return static_cast<double>(box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
}

double median_pixels(const std::vector<Blob_shape>& blobs) {
  std::vector<double> pixels;
  pixels.reserve(blobs.size());
  for (const Blob_shape& b : blobs) pixels.push_back(static_cast<double>(b.pixels));
  return upper_median(pixels);
}

Settings_plan bins_plan(Histogram_bins bins, const Text& shape) {
  Settings_plan plan;
  plan.kind = "histogram";
  plan.reasons = {"mode bar_vertical-fission: " + shape + " (touching bars): " + num(bins.bins) +
                      " bins " + num(bins.bin_width) +
                      " px wide, cut apart at their edges so neighbours of one height stay two "
                      "bins",
                  "size 1: each bin is one whole shape once cut"};
  plan.parts.push_back(
      part_of(Part_pixels::own, std::move(bins.pixels), "bar_vertical-fission", 1, k_every_point));
  return plan;
}

std::optional<Settings_plan> bar_plan(const Mask_facts& mask, const Other_ink& ink) {
  for (const bool vertical : {true, false}) {
    const Pixel_box& inner = mask.area;
    const double span = vertical ? inner.y1 - inner.y0 + 1 : inner.x1 - inner.x0 + 1;
    std::optional<Baseline_columns> columns = bars_on_baseline(mask.pixels, vertical, span, ink);
    const Pixel_list& pixels = columns ? columns->pixels : mask.pixels;
    const std::optional<Bar_shape> shape =
        bar_shape(pixels, vertical, std::max(k_least_bar, k_least_bar_share * span));
    if (!shape) continue;
    const auto stepped = std::count_if(shape->segments.begin(), shape->segments.end(),
                                       [](const Bar_segment& s) { return s.levels > 1; });
    const Text axis = vertical ? "vertical" : "horizontal";
    const Text base = num(static_cast<double>(shape->segments.size())) + " solid " + axis +
                      " shape(s) on a common baseline at " + (vertical ? "y" : "x") + "=" +
                      num(shape->baseline);
    const Part_pixels source = columns ? Part_pixels::own : Part_pixels::shape;
    Pixel_list own = columns ? std::move(columns->pixels) : none();
    Settings_plan plan;
    if (vertical && stepped > 0) {
      const Text several =
          base + ", " + num(static_cast<double>(stepped)) + " of them with several top levels";
      std::optional<Histogram_bins> bins;
      if (columns) bins = cut_bins(columns->spans);
      if (bins) return bins_plan(std::move(*bins), several);
      plan.kind = "histogram";
      plan.parts.push_back(part_of(source, std::move(own), "histogram", 1, k_every_point));
      plan.reasons = {"mode histogram: " + several + " (touching bars)",
                      "size 1: the finest strips, one pixel column each"};
      return plan;
    }
    const char* mode = vertical ? "bar_vertical-fission" : "bar_horizontal-fission";
    plan.kind = axis + " bars";
    plan.parts.push_back(part_of(source, std::move(own), mode, 1, k_every_point));
    plan.reasons = {
        Text("mode ") + mode + ": " + base + ", each with one flat end (bars with gaps)",
        "size 1: bars are whole shapes once occlusions are bridged"};
    return plan;
  }
  return std::nullopt;
}

Settings_plan cluster_parts(Part_pixels source, const Cluster_choice& choice, Text reason) {
  Settings_plan plan;
  plan.kind = "dot clusters";
  plan.parts.push_back(part_of(source, none(), "point_density", 1, choice.fraction));
  plan.reasons = {std::move(reason),
                  "fraction " + precision_text(choice.fraction, 4) + ": cluster radius " +
                      fixed_text(choice.radius, 1) + " px, between the largest blob extent " +
                      fixed_text(choice.extent, 1) + " px and the smallest gap " +
                      fixed_text(choice.gap, 1) + " px"};
  return plan;
}

std::optional<Settings_plan> separate_dots_plan(const Mask_facts& mask) {
  if (!mask.dot_groups) return std::nullopt;
  const Dot_groups& groups = *mask.dot_groups;
  const Cluster_choice& choice = groups.choice;
  const Text lone =
      groups.lone ? "; " + num(groups.lone) + " lone blob(s) beside them left out" : "";
  return cluster_parts(Part_pixels::dot_groups, choice,
                       "mode point_density: " + num(static_cast<double>(mask.blobs.size())) +
                           " separate dots in " + num(static_cast<double>(choice.groups.size())) +
                           " tight groups of about " + num(groups.typical) +
                           ", the gaps between groups " + num(round_half_up(choice.jump)) +
                           " times those inside" + lone);
}

// Dot clusters: most pixels sit in blobs several times the typical blob, or blobs come in
// tight groups. Either way one point a cluster is wanted, not one a dot.
std::optional<Settings_plan> cluster_plan(const Mask_facts& mask) {
  const std::vector<Blob_shape>& blobs = mask.blobs;
  if (blobs.size() < k_least_cluster_blobs) return std::nullopt;
  const double typical = median_pixels(blobs);
  const auto round = [](const Blob_shape& blob) {
    const double w = blob.box.width();
    const double h = blob.box.height();
    return std::max(w, h) <= k_round_sides * std::min(w, h) &&
           static_cast<double>(blob.pixels) <= k_most_cluster_fill * w * h;
  };
  std::vector<double> areas;
  double big_pixels = 0;
  double total = 0;
  for (const Blob_shape& blob : blobs) {
    const auto pixels = static_cast<double>(blob.pixels);
    total += pixels;
    if (pixels >= k_cluster_size * typical && round(blob)) {
      areas.push_back(pixels);
      big_pixels += pixels;
    }
  }
  if (areas.empty() || big_pixels < k_cluster_ink * total) return separate_dots_plan(mask);
  // Markers are alike and small; merged clouds of dots are not (a line broken up by JPEG
  // leaves its markers looking big beside the crumbs of the line).
  std::sort(areas.begin(), areas.end());
  const auto quartile = [&](double q) {
    return areas[static_cast<std::size_t>(std::floor(q * static_cast<double>(areas.size() - 1)))];
  };
  const bool marker_sized = quartile(0.5) < k_marker_area_share * extent(mask.area);
  if (areas.size() >= k_least_alike_markers && marker_sized &&
      quartile(0.75) <= k_markers_alike * quartile(0.25)) {
    return std::nullopt;
  }
  if (!mask.clusters) return std::nullopt;
  return cluster_parts(Part_pixels::shape, *mask.clusters,
                       "mode point_density: " + num(static_cast<double>(areas.size())) + " of " +
                           num(static_cast<double>(blobs.size())) +
                           " blobs are over 6 times the median blob (" + num(typical) +
                           " px) and hold " + num(share_percent(big_pixels, total)) +
                           " % of the pixels (clusters of dots)");
}

// Each marker handed to the points extraction as its centroid: one point is always a
// solid marker, whatever its shape (a triangle or diamond fills too little of its box
// for the extraction's fill test), and cut overlaps stay apart.
Pixel_list marker_centres(const std::vector<Blob_shape>& blobs) {
  Pixel_list centres;
  for (const Blob_shape& b : blobs) {
    centres.xs.push_back(b.cx);
    centres.ys.push_back(b.cy);
  }
  return centres;
}

std::optional<Settings_plan> marker_plan(const Mask_facts& mask) {
  const std::vector<Blob_shape>& blobs = mask.marker_blobs;
  if (blobs.empty()) return std::nullopt;
  const auto marker_pixels = static_cast<double>(mask.markers.size());
  const auto stroke_pixels = static_cast<double>(mask.stroke.size());
  double left = blobs[0].cx;
  double right = blobs[0].cx;
  for (const Blob_shape& b : blobs) {
    left = std::min(left, b.cx);
    right = std::max(right, b.cx);
  }
  const double stroke_length = stroke_pixels / std::max(1.0, mask.stroke_width);
  const double typical = median_pixels(blobs);
  const Text count = num(static_cast<double>(blobs.size()));
  const Text cut = mask.overlaps_cut
                       ? ", " + num(mask.overlaps_cut) +
                             " overlapping blob(s) cut by the marker area " + num(typical) + " px"
                       : "";
  Settings_plan plan;
  if (blobs.size() >= 2 && stroke_length >= k_line_spread_share * (right - left) &&
      stroke_pixels > marker_pixels * k_line_ink_share) {
    plan.kind = "markers on a line";
    plan.markers_first = true;
    plan.parts.push_back(part_of(Part_pixels::markers, none(), "points-fission", 1, k_every_point));
    plan.parts.push_back(part_of(Part_pixels::stroke, none(), "curves-fission", 1, k_every_point));
    plan.reasons = {"mode points_curves-fission: " + count + " markers thicker than the " +
                        num(mask.stroke_width) + " px stroke, joined by a line about " +
                        num(round_half_up(stroke_length)) + " px long" + cut,
                    "marker centroids traced with points-fission, the stroke that remains with "
                    "curves-fission; markers first, then the line",
                    "size 1, fraction 0.05: whole shapes, every point along the line"};
    return plan;
  }
  if (stroke_pixels > marker_pixels) return std::nullopt;
  plan.kind = "markers";
  plan.parts.push_back(
      part_of(Part_pixels::own, marker_centres(blobs), "points-fission", 1, k_every_point));
  plan.reasons = {"mode points-fission: " + count + " compact markers of about " + num(typical) +
                      " px and no line between them" + cut,
                  "size 1: each marker is one whole shape"};
  return plan;
}

// The step extraction walks strip by strip and collapses at a run of empty columns
// (where another series hides the line along its length), so the pixels are cut there
// into pieces, left to right, each in row-major order.
std::vector<Pixel_list> column_pieces(Pixel_list pixels) {
  std::vector<Pixel_list> pieces;
  if (pixels.size() == 0) {
    pieces.push_back(std::move(pixels));
    return pieces;
  }
  const double low = *std::min_element(pixels.xs.begin(), pixels.xs.end());
  const double high = *std::max_element(pixels.xs.begin(), pixels.xs.end());
  std::vector<char> used(static_cast<std::size_t>(high - low) + 1, 0);
  for (const double x : pixels.xs) used[static_cast<std::size_t>(x - low)] = 1;
  std::vector<std::size_t> piece_of(used.size(), 0);
  std::size_t piece = 0;
  double previous = low;
  for (std::size_t c = 0; c < used.size(); ++c) {
    const double x = low + static_cast<double>(c);
    if (used[c]) {
      if (x - previous > k_piece_gap) ++piece;
      previous = x;
    }
    piece_of[c] = piece;
  }
  if (piece == 0) {
    pieces.push_back(std::move(pixels));
    return pieces;
  }
  pieces.resize(piece + 1);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    Pixel_list& into = pieces[piece_of[static_cast<std::size_t>(pixels.xs[i] - low)]];
    into.xs.push_back(pixels.xs[i]);
    into.ys.push_back(pixels.ys[i]);
  }
  return pieces;
}

Settings_plan step_plan(const Mask_facts& mask, const Other_ink& ink) {
  const Axis_runs& runs = mask.axis_runs;
  Step_pixels step = step_pixels(mask.pixels, mask.blobs, ink, runs.min_run, mask.stroke_width);
  std::vector<Pixel_list> pieces = column_pieces(std::move(step.pixels));
  const Text split = pieces.size() > 1 ? "; traced in " + num(static_cast<double>(pieces.size())) +
                                             " pieces split where the line is hidden over whole "
                                             "columns"
                                       : "";
  Settings_plan plan;
  plan.kind = "step line";
  for (Pixel_list& piece : pieces) {
    plan.parts.push_back(
        part_of(Part_pixels::own, std::move(piece), "step_size_graph", 1, k_every_point));
  }
  plan.reasons = {
      "mode step_size_graph: " + num(round_half_up(100 * runs.share)) +
          " % of the pixels lie in straight horizontal or vertical runs, with " +
          num(runs.vertical_runs) + " risers" + split,
      "size 1: strips one pixel column wide",
      "step pixels: " + num(static_cast<double>(step.strays)) +
          " flat piece(s) apart from the line left out, " + num(static_cast<double>(step.filled)) +
          " pixels hidden by other ink along a level filled, " +
          num(static_cast<double>(step.specks)) + " pixels in no straight run left out"};
  return plan;
}

Settings_plan line_plan(const Mask_facts& mask, const Other_ink& ink) {
  const Axis_runs& runs = mask.axis_runs;
  if (runs.share >= k_step_share && runs.vertical_runs >= k_least_steps &&
      runs.horizontal_runs >= k_least_steps) {
    return step_plan(mask, ink);
  }
  const std::optional<Dash_size>& dashes = mask.dashes;
  const double size = dashes ? dashes->size : 1;
  Settings_plan plan;
  plan.kind = dashes ? "dashed line" : "line";
  plan.parts.push_back(part_of(Part_pixels::shape, none(), "curves-fission", size, k_every_point));
  plan.reasons = {"mode curves-fission: a thin stroke " + num(mask.stroke_width) +
                      " px wide with no marker thicker than it",
                  dashes ? "size " + num(size) + ": joins dashes across their typical gap of " +
                               num(dashes->gap) + " px (" + num(dashes->pieces) + " pieces)"
                         : "size 1: joins pixels that touch, diagonals included",
                  "fraction 0.05: keeps every point along the line"};
  plan.x_order = is_function_like(mask.pixels, mask.stroke_width);
  return plan;
}

}  // namespace

Settings_plan choose_settings(const Mask_facts& mask, const Other_ink& ink) {
  if (mask.pixels.size() == 0) {
    Settings_plan plan;
    plan.kind = "none";
    plan.reasons = {"no pixel of the plot area has this colour"};
    return plan;
  }
  if (std::optional<Settings_plan> plan = bar_plan(mask, ink)) return std::move(*plan);
  if (std::optional<Settings_plan> plan = cluster_plan(mask)) return std::move(*plan);
  if (std::optional<Settings_plan> plan = marker_plan(mask)) return std::move(*plan);
  return line_plan(mask, ink);
}

}  // namespace plotsift::settings
