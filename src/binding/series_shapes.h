// A series' lists and shape statistics as script values: pixel lists, blob tables, the
// cluster cut of its blobs and its dot groups (null where the mask shows none). Each
// returns an empty value when the runtime made none (see results.h).
#pragma once

#include <napi.h>

#include <optional>
#include <vector>

#include "settings/cluster_fraction.h"
#include "settings/dot_groups.h"
#include "settings/line_shapes.h"
#include "settings/mask_shapes.h"

namespace plotsift {

// { minRun, share, horizontalRuns, verticalRuns }.
Napi::Value axis_runs_value(Napi::Env env, const settings::Axis_runs& runs);
// { size, gap, pieces } or null.
Napi::Value dashes_value(Napi::Env env, const std::optional<settings::Dash_size>& dashes);
// { xs, ys } as two Float64Arrays.
Napi::Value pixel_list_value(Napi::Env env, const settings::Pixel_list& pixels);
// Seven numbers a blob: x0, y0, x1, y1 (image pixels), pixel count, centroid x, y.
Napi::Value blob_table(Napi::Env env, const std::vector<settings::Blob_shape>& blobs);
// { fraction, radius, extent, gap, jump, clusters } or null.
Napi::Value cluster_value(Napi::Env env, const std::optional<settings::Cluster_choice>& choice);
// { pixels: { xs, ys }, choice, typical, lone } or null.
Napi::Value dot_groups_value(Napi::Env env, const std::optional<settings::Dot_groups>& groups);

}  // namespace plotsift
