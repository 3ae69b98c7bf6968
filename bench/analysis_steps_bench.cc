// Every step of the analysis of one series on charts of 1, 4, 16 and 48 megapixels
// (bench/chart_images.h: lines, markers and bars), registered as
// analysis/<kind>/<step>/<megapixels>: the background, the ink map, the whole layout, the
// series' own blend, the series mask, the outline fill, the marker split, the pieces
// (blobs), the pixel and blob lists, the cluster fraction, the dot groups, the axis runs,
// the dashes, and the whole series analysis. Each step runs on what the steps before it
// made, built once per chart outside the timing; one chart is held at a time, so the
// rows of a chart must run together (they are registered so). Items are the image's pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analysis/blob_list.h"
#include "analysis/ink_map.h"
#include "analysis/marker_split.h"
#include "analysis/outline_fill.h"
#include "analysis/series_mask.h"
#include "analysis/thin_strokes.h"
#include "chart/chart_layout.h"
#include "chart/series_analysis.h"
#include "chart/series_inks.h"
#include "chart_images.h"
#include "settings/cluster_fraction.h"
#include "settings/dot_groups.h"
#include "settings/line_shapes.h"
#include "settings/mask_shapes.h"

namespace plotsift::bench {
namespace {

constexpr int k_megapixels[] = {1, 4, 16, 48};
constexpr Image_kind k_kinds[] = {Image_kind::lines, Image_kind::markers, Image_kind::bars};

// One chart and what each step reads, as the series analysis makes it.
struct Prepared {
  Image_kind kind;
  int megapixels;
  Chart_image image;
  chart::Chart_layout layout;
  chart::Series_scene scene;
  chart::Series_selection selection;
  analysis::Mask_request request;
  analysis::Ink_model ink;
  analysis::Series_mask mask;
  settings::Pixel_list pixels;
  std::vector<settings::Blob_shape> blobs;

  Prepared(Image_kind k, int mp)
      : kind(k),
        megapixels(mp),
        image(draw_chart_image(k, mp * 1e6)),
        layout(chart::find_chart_layout(image.view())),
        scene(scene_of(layout)),
        request(chart::series_mask_request(image.view(), scene, k_read_series, selection)),
        ink(own_blend(image.view(), chart::series_ink_model(scene, k_read_series, selection),
                      request.box)),
        mask(analysis::build_series_mask(image.view(), ink, request)),
        pixels(settings::pixels_of(mask.bits, mask.box)),
        blobs(settings::blobs_of(mask.pieces.blobs, mask.box)) {}

  // The ink model with the series' own darkest coverage, as the series analysis takes it.
  static analysis::Ink_model own_blend(const raster::Rgba_view& image, analysis::Ink_model ink,
                                       const raster::Pixel_box& box) {
    ink.set_least_coverage(
        analysis::least_coverage(analysis::darkest_coverage(image, ink, box, false)));
    return ink;
  }

  static chart::Series_scene scene_of(const chart::Chart_layout& layout) {
    chart::Series_scene scene;
    scene.plot_background = layout.background;
    scene.page_background = layout.background;
    scene.inks = layout.plot_palette.inks;
    scene.legend = layout.lines.legend;
    scene.inner = layout.lines.inner;
    return scene;
  }
};

const Prepared& prepared(Image_kind kind, int megapixels) {
  static std::unique_ptr<Prepared> held;
  if (!held || held->kind != kind || held->megapixels != megapixels) {
    held.reset();
    held = std::make_unique<Prepared>(kind, megapixels);
  }
  return *held;
}

using Step = std::function<void(const Prepared&)>;

struct Named_step {
  const char* name;
  Step run;
};

const Named_step k_steps[] = {
    {"background",
     [](const Prepared& p) { benchmark::DoNotOptimize(chart::chart_background(p.image.view())); }},
    {"ink_map",
     [](const Prepared& p) {
       const analysis::Ink_map ink(p.image.view(), p.layout.background);
       benchmark::DoNotOptimize(ink.row(0));
     }},
    {"layout",
     [](const Prepared& p) { benchmark::DoNotOptimize(chart::find_chart_layout(p.image.view())); }},
    {"own_blend",
     [](const Prepared& p) {
       benchmark::DoNotOptimize(
           analysis::darkest_coverage(p.image.view(), p.ink, p.request.box, false));
     }},
    {"series_mask",
     [](const Prepared& p) {
       benchmark::DoNotOptimize(analysis::build_series_mask(p.image.view(), p.ink, p.request));
     }},
    {"outline_fill",
     [](const Prepared& p) {
       benchmark::DoNotOptimize(
           analysis::fill_outlines(p.mask, analysis::largest_marker_side(p.mask.area)));
     }},
    {"marker_split",
     [](const Prepared& p) { benchmark::DoNotOptimize(analysis::split_markers(p.mask)); }},
    {"blobs",
     [](const Prepared& p) {
       benchmark::DoNotOptimize(analysis::find_blobs(p.mask.bits, p.mask.width(), p.mask.height()));
     }},
    {"pixel_lists",
     [](const Prepared& p) {
       benchmark::DoNotOptimize(settings::pixels_of(p.mask.bits, p.mask.box));
       benchmark::DoNotOptimize(settings::blobs_of(p.mask.pieces.blobs, p.mask.box));
     }},
    {"cluster_fraction",
     [](const Prepared& p) {
       benchmark::DoNotOptimize(settings::choose_cluster_fraction(p.pixels, p.blobs));
     }},
    {"dot_groups",
     [](const Prepared& p) {
       const auto clusters = settings::choose_cluster_fraction(p.pixels, p.blobs);
       benchmark::DoNotOptimize(settings::find_dot_groups(p.pixels, p.blobs, clusters));
     }},
    {"axis_runs",
     [](const Prepared& p) {
       benchmark::DoNotOptimize(
           settings::axis_runs(p.mask.bits, p.mask.width(), p.mask.height(), 4));
     }},
    {"dashes",
     [](const Prepared& p) {
       benchmark::DoNotOptimize(settings::dash_size(p.blobs, p.pixels.size()));
     }},
    {"series",
     [](const Prepared& p) {
       benchmark::DoNotOptimize(
           chart::analyse_series(p.image.view(), p.scene, k_read_series, p.selection));
     }},
};

void time_step(benchmark::State& state, Image_kind kind, int megapixels, const Step& step) {
  const Prepared& p = prepared(kind, megapixels);
  for (auto _ : state) step(p);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(p.image.width) *
                          p.image.height);
  state.counters["mask_pixels"] = static_cast<double>(p.mask.bits.size());
}

bool register_steps() {
  for (const Image_kind kind : k_kinds) {
    for (const int megapixels : k_megapixels) {
      for (const Named_step& step : k_steps) {
        const std::string name = std::string("analysis/") + image_kind_name(kind) + "/" +
                                 step.name + "/" + std::to_string(megapixels);
        benchmark::RegisterBenchmark(name.c_str(), [kind, megapixels,
                                                    &step](benchmark::State& state) {
          time_step(state, kind, megapixels, step.run);
        })->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}

const bool registered = register_steps();

}  // namespace
}  // namespace plotsift::bench
