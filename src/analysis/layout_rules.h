// The rules of a chart's layout, each with why it holds: what counts as ink, as grey, as a
// stroke of the frame, a tick, a gridline, a line band, a legend frame. The analysis of the
// lines and the axes of one chart read the same constants from here.
// Lengths come in four kinds: shares of the image or plot (a spine spans most of its
// side), multiples of a glyph's height, multiples of a spine's width (the pen the frame is
// drawn with), and pixels where the fact is the pixel grid itself (anti-aliasing blurs an
// edge over one or two pixels, JPEG breaks a faint line for a pixel or two).
#pragma once

namespace plotsift::analysis {

// --- Ink and grey ---
// A pixel is ink when it differs from the background by more than JPEG noise (RGB distance).
constexpr double k_background_noise = 12;
// Chroma (max - min of the channels) of a grey ink: axes, gridlines, text.
constexpr double k_grey_chroma = 36;
// One pixel of a grey stroke may show twice that chroma: anti-aliasing blends it with the
// colours beside it, and JPEG keeps its chroma at half resolution.
constexpr double k_grey_pixel_chroma = 2 * k_grey_chroma;

// --- Darkness of frame, ticks and text (background luminance minus the pixel's) ---
// Strokes of the frame and the ticks: an anti-aliased one-pixel line split over two
// pixels still leaves one of them above this; light grey gridlines (about 80) stay below.
constexpr int k_stroke_darkness = 100;
// Text glyphs are thinner than strokes at small sizes, so their pixels count from here.
constexpr int k_text_darkness = 80;
// A light gridline drawn over a spine still marks it (a #b0b0b0 grid is 79 darker).
constexpr int k_spine_darkness = 60;

// --- Spines ---
// A spine spans most of its side: a run shorter than this share of the image is no spine.
constexpr double k_min_spine_share = 0.3;
// Spines of one chart are about as long as each other; a shorter stroke is data.
constexpr double k_spine_length_ratio = 0.7;
// A second spine stands this share of the image apart from the first; nearer strokes
// belong to the first.
constexpr double k_spine_apart = 0.2;
// A plot area without spines is a filled box a little darker than the page; white
// gridlines cross the fill, so its runs may break for a few pixels (the width of a
// gridline with its anti-aliased edges).
constexpr int k_fill_contrast = 12;
constexpr int k_fill_gap = 3;

// --- Ticks ---
// A tick is at least this long, so that the anti-aliased fringe of the spine is no tick.
constexpr int k_min_tick_length = 2;
// A tick is drawn with about the spine's pen: a stroke wider than this many spine widths,
// and its anti-aliased fringe of two pixels either side, is a label or a bar touching it.
constexpr int k_max_tick_widths = 4;
constexpr int k_tick_fringe = 2;
inline int max_tick_width(int spine_width) {
  return k_max_tick_widths * spine_width + 2 * k_tick_fringe;
}
// Major ticks are a few points long: about 15 pixels at 300 dpi on a 6-inch chart, a
// 25th of the shorter side; at least 6 pixels on small images.
constexpr int k_tick_share_divisor = 25;
constexpr int k_min_max_tick = 6;

// --- Labels ---
// Glyphs closer than this share of the taller one's height belong to one label.
constexpr double k_glyph_gap = 0.45;
// The frame with its ticks, and anything joined to it, spans this share of the image.
constexpr int k_glyph_share_divisor = 3;
// A blob this close to the spine and this thin is a tick mark off a filled plot area.
constexpr int k_tick_blob = 3;

// --- Gridline centres (for the axes) ---
// A gridline differs from the plot's background by at least this much luminance and covers
// at least this share of the plot area's extent: a dotted grid inks a fifth of it, and
// series and legends hide more.
constexpr int k_grid_contrast = 16;
constexpr double k_grid_cover = 0.15;
// Gridlines are thin: drawn at most twice as wide as the spines, with an anti-aliased
// pixel either side; a wider grey band is a bar or a fill.
constexpr int k_max_grid_widths = 2;
inline int max_grid_width(int spine_width) { return k_max_grid_widths * spine_width + 2; }
// Lines within half a spine's width of its centre, and the anti-aliased rows past it,
// belong to the spines.
constexpr int k_frame_margin = 3;
inline int frame_margin(int spine_width) { return spine_width / 2 + k_frame_margin; }

// --- Line bands (spines, gridlines and legend frames as coloured lines) ---
// A line pixel differs from the first pixel of its run by less than the step between two
// greys of a chart.
constexpr double k_same_color = 40;
// A gap longer than this splits a run in pieces (a minus sign or tick beside a spine).
constexpr int k_short_gap = 3;
// Spines and gridlines reach across the plot: a quarter of the image at least, broken by
// an eighth at most (a gridline under bars), never below these pixels on small images.
constexpr int k_long_line_divisor = 4;
constexpr int k_long_line_floor = 24;
constexpr int k_long_gap_divisor = 8;
constexpr int k_long_gap_floor = 8;
// Thicker than this share of the shorter side (at least 4 pixels) is a bar, not a line.
constexpr double k_line_thickness_share = 0.012;
constexpr int k_line_thickness_floor = 4;
// Spines and gridlines run across most of the plot area: bands under this share of the
// longest of their direction are something else (a legend frame, a long flat curve);
// in tenths, compared in integers.
constexpr int k_across_plot_tenths = 6;
// Lines of the other direction reach a little past the spines with tick marks and labels;
// past this share of the image they reach beyond a side that has no spine.
constexpr int k_snap_divisor = 20;
// A band within the anti-aliased rows of the plot area's edge is a spine.
constexpr int k_edge_rows = 3;

// --- Legend frame ---
// Its sides: at least the frame's least height less two rounded corners (1.5 - 2 x 1.5 / 4
// = 0.75 text heights) and never under 12 pixels, a run that short being a glyph's
// stroke; at most these tenths of the plot, broken by JPEG noise for a pixel or two, and
// thin.
constexpr double k_frame_side_text = 0.75;
constexpr int k_frame_side_floor = 12;
constexpr int k_frame_side_tenths = 7;
constexpr int k_frame_side_gap = 3;
constexpr int k_frame_side_thickness = 4;
// Rounded corners shorten each side by their radius, which is a fraction of the font size
// (the box's padding): up to one text height, or a quarter of the frame's height where
// that is more (a box rounded more is a pill, not a legend's frame).
constexpr double k_frame_corner_text = 1;
constexpr int k_frame_corner_share = 4;
// Top and bottom end within this many pixels of each other (one anti-aliased pixel
// either side and one of rounding), and lie at least this far apart, and at least this
// many lines of the chart's text: an entry's text with the padding above and below it
// (a closed glyph, "0" or "O", is one line tall).
constexpr int k_frame_align = 3;
constexpr int k_frame_min_height = 10;
constexpr double k_frame_text_lines = 1.5;
// An entry is a swatch beside its text, each at least a glyph wide: the frame is at least
// this many text heights wide (a marker's or a glyph's outline is about one).
constexpr double k_frame_text_widths = 2;
// The four sides are one colour within JPEG's drift of a thin line.
constexpr double k_frame_color = 30;
// A legend covers at most this share of the plot area.
constexpr double k_frame_most_plot = 0.5;
// Its entries ink at least this share of the rows inside it (one in this many): a legend
// of one entry, a line of text with padding above and below, inks about half of them;
// the counter of a glyph or a marker none.
constexpr int k_frame_filled_rows_divisor = 4;

}  // namespace plotsift::analysis
