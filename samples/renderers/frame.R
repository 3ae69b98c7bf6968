# Truth helpers shared by the R charts: each reports the plot frame of what it drew as R's
# own transforms place it, in device pixels from the top-left corner (y down), continuous
# (the left edge of the image at 0).
suppressPackageStartupMessages({
  library(jsonlite)
  library(grid)
})

# Base graphics: the user coordinates of the plot region and where its corners fall.
base_frame <- function() {
  usr <- par("usr")
  # On a log axis usr holds log10 of the limits; grconvert takes the values themselves.
  xlim <- if (par("xlog")) 10^usr[1:2] else usr[1:2]
  ylim <- if (par("ylog")) 10^usr[3:4] else usr[3:4]
  ticks <- function(side) {
    at <- axTicks(side)
    list(at = at, labels = sapply(at, format))
  }
  list(kind = "base", usr = c(xlim, ylim),
       px = grconvertX(xlim, "user", "device"),
       py = grconvertY(ylim, "user", "device"),
       xbreaks = ticks(1), ybreaks = ticks(2))
}

# grid (lattice and ggplot2): the corners of the current viewport in device pixels.
viewport_pixels <- function(height) {
  loc <- deviceLoc(unit(c(0, 1), "npc"), unit(c(0, 1), "npc"), valueOnly = TRUE)
  dpi <- 72
  list(px = loc$x * dpi, py = height - loc$y * dpi)
}

lattice_frame <- function(height) {
  trellis.focus("panel", 1, 1, highlight = FALSE)
  limits <- current.panel.limits()
  corners <- viewport_pixels(height)
  trellis.unfocus()
  list(kind = "lattice", usr = c(limits$xlim, limits$ylim), px = corners$px, py = corners$py)
}

ggplot_frame <- function(plot, height) {
  built <- ggplot_build(plot)
  params <- built$layout$panel_params[[1]]
  tree <- paste(capture.output(print(current.vpTree())), collapse = "")
  panel <- regmatches(tree, regexpr("panel[.0-9-]+", tree))
  seekViewport(panel)
  corners <- viewport_pixels(height)
  upViewport(0)
  breaks <- function(axis) {
    at <- axis$break_positions()
    keep <- !is.na(at)
    list(at = at[keep], labels = as.character(axis$get_labels()[keep]))
  }
  list(kind = "ggplot2", usr = c(params$x.range, params$y.range), px = corners$px, py = corners$py,
       xbreaks = breaks(params$x), ybreaks = breaks(params$y))
}

# Runs draw() twice, the chart and the chart with a disc at every check point, and writes
# the frame and the chart's series (data values) as JSON for the Python side.
render_chart <- function(draw, series, out, width = 480, height = 360, check_col = "#00ff00") {
  png(paste0(out, ".png"), width = width, height = height, type = "cairo")
  frame <- draw(NULL)
  dev.off()
  points <- do.call(rbind, lapply(series, function(s) data.frame(x = s$cx, y = s$cy)))
  png(paste0(out, ".check.png"), width = width, height = height, type = "cairo")
  draw(list(points = points, col = check_col))
  dev.off()
  write_json(list(frame = frame, series = series, r = R.version.string,
                  lattice = as.character(packageVersion("lattice")),
                  ggplot2 = as.character(packageVersion("ggplot2"))),
             paste0(out, ".r.json"), auto_unbox = TRUE, digits = NA)
}
