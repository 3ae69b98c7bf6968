#include "binding/chart_layout.h"

#include <vector>

#include "binding/results.h"
#include "chart/chart_layout.h"

namespace plotsift {

namespace {

Napi::Object spine_object(Napi::Env env, const axes::Spine& s) {
  Napi::Object o = Napi::Object::New(env);
  o.Set("found", Napi::Boolean::New(env, s.found));
  o.Set("centre", Napi::Number::New(env, s.centre));
  o.Set("first", Napi::Number::New(env, s.first));
  o.Set("last", Napi::Number::New(env, s.last));
  o.Set("start", Napi::Number::New(env, s.start));
  o.Set("end", Napi::Number::New(env, s.end));
  return o;
}

Napi::Object box_object(Napi::Env env, int x0, int y0, int x1, int y1) {
  Napi::Object o = Napi::Object::New(env);
  o.Set("x0", Napi::Number::New(env, x0));
  o.Set("y0", Napi::Number::New(env, y0));
  o.Set("x1", Napi::Number::New(env, x1));
  o.Set("y1", Napi::Number::New(env, y1));
  return o;
}

Napi::Array tick_array(Napi::Env env, const std::vector<axes::Tick_mark>& ticks) {
  Napi::Array a = Napi::Array::New(env, ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    Napi::Object o = Napi::Object::New(env);
    o.Set("position", Napi::Number::New(env, ticks[i].position));
    o.Set("length", Napi::Number::New(env, ticks[i].length));
    o.Set("width", Napi::Number::New(env, ticks[i].width));
    o.Set("outward", Napi::Boolean::New(env, ticks[i].outward));
    a.Set(static_cast<uint32_t>(i), o);
  }
  return a;
}

Napi::Array box_array(Napi::Env env, const std::vector<raster::Pixel_box>& boxes) {
  Napi::Array a = Napi::Array::New(env, boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const raster::Pixel_box& b = boxes[i];
    a.Set(static_cast<uint32_t>(i), box_object(env, b.x0, b.y0, b.x1, b.y1));
  }
  return a;
}

Napi::Array number_array(Napi::Env env, const std::vector<double>& values) {
  Napi::Array a = Napi::Array::New(env, values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    a.Set(static_cast<uint32_t>(i), Napi::Number::New(env, values[i]));
  }
  return a;
}

Napi::Value axes_value(Napi::Env env, const chart::Chart_layout& chart) {
  const axes::Axis_layout& layout = chart.axes;
  const axes::Plot_frame& f = layout.frame;
  Napi::Object frame = box_object(env, f.box.x0, f.box.y0, f.box.x1, f.box.y1);
  const axes::Spine* spines[4] = {&f.bottom, &f.left, &f.top, &f.right};
  Napi::Array sides = Napi::Array::New(env, 4);
  for (uint32_t i = 0; i < 4; ++i) {
    Napi::Object side = Napi::Object::New(env);
    side.Set("spine", spine_object(env, *spines[i]));
    side.Set("ticks", tick_array(env, layout.ticks[i]));
    side.Set("labels", box_array(env, layout.labels.sides[i]));
    sides.Set(i, side);
  }
  Napi::Object result = Napi::Object::New(env);
  result.Set("frame", frame);
  result.Set("sides", sides);
  result.Set("texts", box_array(env, layout.labels.lines));
  Napi::Object grid = Napi::Object::New(env);
  grid.Set("x", number_array(env, layout.gridlines.vertical));
  grid.Set("y", number_array(env, layout.gridlines.horizontal));
  result.Set("gridlines", grid);
  result.Set("background", Napi::Number::New(env, chart.background_luminance));
  return result;
}

Napi::Array band_list(Napi::Env env, const std::vector<analysis::Line_band>& bands) {
  Napi::Array out = Napi::Array::New(env, bands.size());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    Napi::Object band = Napi::Object::New(env);
    const bool across = bands[i].orientation == analysis::Orientation::horizontal;
    band.Set("orientation", across ? "horizontal" : "vertical");
    band.Set("box", box_value(env, bands[i].box));
    band.Set("color", rgb_value(env, bands[i].color));
    out.Set(static_cast<uint32_t>(i), band);
  }
  return out;
}

Napi::Array ink_list(Napi::Env env, const std::vector<analysis::Ink>& list) {
  Napi::Array inks = Napi::Array::New(env, list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    Napi::Object ink = Napi::Object::New(env);
    ink.Set("color", rgb_value(env, list[i].color));
    ink.Set("pixels", static_cast<double>(list[i].pixels));
    ink.Set("grey", list[i].grey);
    inks.Set(static_cast<uint32_t>(i), ink);
  }
  return inks;
}

Napi::Array rgb_list(Napi::Env env, const std::vector<raster::Rgb>& colors) {
  Napi::Array out = Napi::Array::New(env, colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i) {
    out.Set(static_cast<uint32_t>(i), rgb_value(env, colors[i]));
  }
  return out;
}

Napi::Array panel_list(Napi::Env env, const std::vector<chart::Figure_panel>& panels) {
  Napi::Array out = Napi::Array::New(env, panels.size());
  for (std::size_t i = 0; i < panels.size(); ++i) {
    Napi::Object panel = Napi::Object::New(env);
    panel.Set("box", box_value(env, panels[i].box));
    panel.Set("plotArea", box_value(env, panels[i].plot_area));
    panel.Set("label", panels[i].label ? box_value(env, *panels[i].label) : env.Null());
    out.Set(static_cast<uint32_t>(i), panel);
  }
  return out;
}

}  // namespace

Napi::Value layout_value(Napi::Env env, const chart::Chart_layout& chart,
                         const std::vector<std::size_t>& series) {
  const analysis::Plot_lines& lines = chart.lines;
  Napi::Object out = Napi::Object::New(env);
  out.Set("background", rgb_value(env, chart.background));
  out.Set("plotBackground", rgb_value(env, chart.plot_palette.background));
  out.Set("plotArea", box_value(env, lines.plot_area));
  out.Set("inner", box_value(env, lines.inner));
  out.Set("framed", lines.framed);
  out.Set("gridlines", band_list(env, lines.gridlines));
  out.Set("spines", band_list(env, lines.spines));
  out.Set("legend", lines.legend ? box_value(env, *lines.legend) : env.Null());
  out.Set("inks", ink_list(env, chart.plot_palette.inks));
  out.Set("seriesInks", ink_list(env, chart.series_palette.inks));
  out.Set("series", number_array(env, std::vector<double>(series.begin(), series.end())));
  out.Set("axes", axes_value(env, chart));
  out.Set("panels", panel_list(env, chart.panels));
  return out;
}

Napi::Value scene_value(Napi::Env env, const chart::Series_scene& scene) {
  Napi::Object out = Napi::Object::New(env);
  out.Set("plotBackground", rgb_value(env, scene.plot_background));
  out.Set("background", rgb_value(env, scene.page_background));
  out.Set("gridlines", rgb_list(env, scene.gridlines));
  out.Set("spines", rgb_list(env, scene.spines));
  out.Set("inks", ink_list(env, scene.inks));
  out.Set("legend", scene.legend ? box_value(env, *scene.legend) : env.Null());
  out.Set("inner", box_value(env, scene.inner));
  out.Set("jpeg", scene.jpeg);
  return out;
}

}  // namespace plotsift
