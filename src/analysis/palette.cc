#include "analysis/palette.h"

#include <algorithm>
#include <cstring>

#include "analysis/layout_rules.h"

namespace plotsift::analysis {

namespace {

// Charts hold a handful of inks; a photograph would hold thousands, and the cap keeps
// the bin-by-ink comparison linear in the bins.
constexpr std::size_t k_most_inks = 48;

int bin_of(const std::uint8_t* p) { return ((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3); }

// A bin this small is noise or a blend between two inks, never an ink of its own.
std::int64_t least_ink_pixels(std::int64_t total) {
  return std::max<std::int64_t>(12, total / 4000);
}

struct Cluster {
  Rgb seed;
  std::int64_t pixels = 0;
  std::int64_t pure_count = 0;  // the most populated near-pure bin: the ink's own colour
  Rgb pure;
};

// Adds (sign 1) or takes out (sign -1) the pixels of a box. A run of one RGBA value is
// counted at once: the sums stay whole numbers, so they are the same as pixel by pixel,
// and taking out what was added leaves exactly what was there.
void add_pixels(const raster::Rgba_view& image, const Pixel_box& box, int sign,
                Color_bins& counts) {
  for (int y = box.y0; y <= box.y1 && !box.empty(); ++y) {
    const std::uint8_t* p = image.pixel(box.x0, y);
    const std::uint8_t* const end = image.pixel(box.x1, y) + 4;
    while (p < end) {
      const std::uint8_t* q = p + 4;
      while (q < end && std::memcmp(p, q, 4) == 0) q += 4;
      const auto run = sign * static_cast<std::int64_t>((q - p) / 4);
      if (p[3] != 0) {
        Color_bin& bin = counts.bins[bin_of(p)];
        bin.count += run;
        bin.r += static_cast<double>(run * p[0]);
        bin.g += static_cast<double>(run * p[1]);
        bin.b += static_cast<double>(run * p[2]);
        counts.total += run;
      }
      p = q;
    }
  }
}

// The cluster a bin's colour is a blend of (with the background), the best fitting; -1
// when none fits.
int nearest_cluster(const std::vector<Cluster>& clusters, const Rgb& color, const Rgb& background) {
  int joined = -1;
  double best = 0;
  for (std::size_t k = 0; k < clusters.size(); ++k) {
    const Blend_fit fit = fit_blend(color, background, clusters[k].seed);
    // Tighter than the series rule: a pale colour must not vanish into the greys of text.
    const double limit = std::clamp(0.15 * distance(clusters[k].seed, background), 14.0, 40.0);
    if (fit.coverage > 0.1 && fit.residual <= limit && (joined < 0 || fit.residual < best)) {
      joined = static_cast<int>(k);
      best = fit.residual;
    }
  }
  return joined;
}

// Calls visit(j) for bin i and each bin one step (8 levels) from it in any channel.
template <typename Visit>
void each_neighbour(int i, Visit visit) {
  const int r = i >> 10;
  const int g = (i >> 5) & 31;
  const int b = i & 31;
  for (int nr = std::max(0, r - 1); nr <= std::min(31, r + 1); ++nr)
    for (int ng = std::max(0, g - 1); ng <= std::min(31, g + 1); ++ng)
      for (int nb = std::max(0, b - 1); nb <= std::min(31, b + 1); ++nb)
        visit((nr << 10) | (ng << 5) | nb);
}

// Each bin summed with its neighbours: JPEG's noise on a flat ink spreads it about a bin's
// width each way.
std::vector<Color_bin> neighbourhoods(const std::vector<Color_bin>& bins) {
  std::vector<Color_bin> near(k_color_bins);
  for (int i = 0; i < k_color_bins; ++i) {
    if (bins[i].count == 0) continue;
    each_neighbour(i, [&](int j) {
      near[j].count += bins[i].count;
      near[j].r += bins[i].r;
      near[j].g += bins[i].g;
      near[j].b += bins[i].b;
    });
  }
  return near;
}

// Under JPEG an ink whose colour is a blend of an earlier (stronger) one with the
// background, within the series rule's residual, is that ink seeded again by its noise and
// chroma loss (the pale fringe of a thin stroke), as a blend bin of exact colours joins
// its ink. A grey ink has no chroma to lose, so no coloured one is its fringe.
void merge_same_inks(std::vector<Cluster>& clusters, const Rgb& background) {
  std::vector<Cluster> kept;
  for (const Cluster& cluster : clusters) {
    const Rgb color = cluster.pure_count > 0 ? cluster.pure : cluster.seed;
    Cluster* same = nullptr;
    for (Cluster& k : kept) {
      const Rgb ink = k.pure_count > 0 ? k.pure : k.seed;
      if ((chroma(ink) < k_grey_chroma) != (chroma(color) < k_grey_chroma)) continue;
      const Blend_fit fit = fit_blend(color, background, ink);
      if (fit.coverage > 0.1 && fit.coverage <= 1.33 &&
          fit.residual <= residual_limit_for(distance(ink, background))) {
        same = &k;
        break;
      }
    }
    if (same)
      same->pixels += cluster.pixels;
    else
      kept.push_back(cluster);
  }
  clusters = kept;
}

}  // namespace

Color_bins count_color_bins(const raster::Rgba_view& image, const Pixel_box& area) {
  Color_bins counts;
  add_pixels(image, area.clipped(image.width, image.height), 1, counts);
  return counts;
}

Color_bins count_color_bins_within(const raster::Rgba_view& image, const Color_bins& outer_counts,
                                   const Pixel_box& outer_area, const Pixel_box& area) {
  const Pixel_box outer = outer_area.clipped(image.width, image.height);
  const Pixel_box box = area.clipped(image.width, image.height);
  const bool inside = !box.empty() && box.x0 >= outer.x0 && box.y0 >= outer.y0 &&
                      box.x1 <= outer.x1 && box.y1 <= outer.y1;
  if (!inside) return count_color_bins(image, area);
  Color_bins counts = outer_counts;
  add_pixels(image, {outer.x0, outer.y0, outer.x1, box.y0 - 1}, -1, counts);
  add_pixels(image, {outer.x0, box.y1 + 1, outer.x1, outer.y1}, -1, counts);
  add_pixels(image, {outer.x0, box.y0, box.x0 - 1, box.y1}, -1, counts);
  add_pixels(image, {box.x1 + 1, box.y0, outer.x1, box.y1}, -1, counts);
  return counts;
}

Palette find_palette(const raster::Rgba_view& image, const Pixel_box& area) {
  return palette_of(count_color_bins(image, area));
}

Palette palette_of(const Color_bins& counts, Coding coding) {
  const std::vector<Color_bin>& bins = counts.bins;
  const std::int64_t total = counts.total;
  Palette palette;
  if (total == 0) return palette;
  const auto top =
      std::max_element(bins.begin(), bins.end(),
                       [](const Color_bin& a, const Color_bin& b) { return a.count < b.count; });
  palette.background = top->mean();
  palette.background_pixels = top->count;
  const int top_bin = static_cast<int>(top - bins.begin());

  std::vector<int> order;
  const std::int64_t least = least_ink_pixels(total);
  for (int i = 0; i < k_color_bins; ++i) {
    if (bins[i].count > 0 && i != top_bin) order.push_back(i);
  }
  std::vector<double> contrast(k_color_bins, 0);
  for (const int i : order) contrast[i] = distance(bins[i].mean(), palette.background);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return contrast[a] != contrast[b] ? contrast[a] > contrast[b] : a < b;
  });
  // What an ink is judged by: a bin alone, or under JPEG the bin with its neighbours.
  const std::vector<Color_bin> near =
      coding == Coding::jpeg ? neighbourhoods(bins) : std::vector<Color_bin>{};
  const std::vector<Color_bin>& judged = coding == Coding::jpeg ? near : bins;

  std::vector<Cluster> clusters;
  for (const int i : order) {
    const Rgb color = bins[i].mean();
    // Shades within a bin's width of the background are the background's own noise.
    if (contrast[i] < 14) {
      palette.background_pixels += bins[i].count;
      continue;
    }
    int joined = nearest_cluster(clusters, color, palette.background);
    if (joined < 0) {
      if (judged[i].count < least || clusters.size() >= k_most_inks) continue;
      // Under JPEG the neighbourhood's mean: the noise averaged out.
      const Rgb seed = coding == Coding::jpeg ? near[i].mean() : color;
      clusters.push_back({seed, 0, 0, seed});
      joined = static_cast<int>(clusters.size()) - 1;
    }
    Cluster& cluster = clusters[joined];
    cluster.pixels += bins[i].count;
    const Blend_fit fit = fit_blend(color, palette.background, cluster.seed);
    if (fit.coverage >= 0.85 && bins[i].count > cluster.pure_count) {
      cluster.pure_count = bins[i].count;
      cluster.pure = color;
    }
  }
  if (coding == Coding::jpeg) merge_same_inks(clusters, palette.background);
  for (const Cluster& cluster : clusters) {
    if (cluster.pixels < least) continue;
    Ink ink;
    ink.color = cluster.pure_count > 0 ? cluster.pure : cluster.seed;
    ink.pixels = cluster.pixels;
    ink.grey = chroma(ink.color) < k_grey_chroma;
    palette.inks.push_back(ink);
  }
  std::stable_sort(palette.inks.begin(), palette.inks.end(),
                   [](const Ink& a, const Ink& b) { return a.pixels > b.pixels; });
  return palette;
}

}  // namespace plotsift::analysis
