# R lattice charts with lattice's default theme: open circles in the superpose colours,
# a key above the panel, tick marks on all four sides. Run: Rscript r_lattice.R NAME OUT
source(file.path(dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE))), "frame.R"))
suppressPackageStartupMessages(library(lattice))

checked_panel <- function(panel, check) {
  function(...) {
    panel(...)
    if (!is.null(check)) panel.points(check$points$x, check$points$y, pch = 19, cex = 0.5, col = check$col)
  }
}

superpose <- function(k) trellis.par.get("superpose.symbol")$col[k]
hex <- function(color) rgb(t(col2rgb(color)), maxColorValue = 255)
series_of <- function(kind, color, label, x, y, ...) {
  list(kind = kind, color = tolower(hex(color)), label = label, x = x, y = y, cx = x, cy = y, ...)
}

charts <- list()

charts[["lat-xyplot-groups"]] <- function() {
  set.seed(21)
  d <- data.frame(x = c(sort(runif(12, 0, 10)), sort(runif(12, 0, 10))), g = rep(c("male", "female"), each = 12))
  d$y <- ifelse(d$g == "male", 3 + 0.7 * d$x, 9 - 0.4 * d$x) + rnorm(24, 0, 0.5)
  draw <- function(check) {
    print(xyplot(y ~ x, data = d, groups = g, auto.key = list(columns = 2), xlim = c(-0.5, 10.5),
                 ylim = c(0, 12), panel = checked_panel(panel.superpose, check), panel.groups = panel.xyplot))
    lattice_frame(360)
  }
  # auto.key orders groups as the factor levels: female, male.
  list(draw = draw, series = lapply(1:2, function(k) {
    g <- c("female", "male")[k]; s <- d[d$g == g, ]
    series_of("markers", superpose(k), g, s$x, s$y, marker = "open circle")
  }))
}

charts[["lat-xyplot-lines"]] <- function() {
  set.seed(22)
  x <- seq(0, 10, length.out = 31)
  d <- data.frame(x = rep(x, 3), g = rep(c("a", "b", "c"), each = 31))
  d$y <- rep(c(2, 5, 8), each = 31) + sin(d$x / 1.5) + rnorm(93, 0, 0.1)
  draw <- function(check) {
    print(xyplot(y ~ x, data = d, groups = g, type = "l", auto.key = list(lines = TRUE, points = FALSE,
                 columns = 3), xlim = c(0, 10), ylim = c(0, 10),
                 panel = checked_panel(panel.superpose, check), panel.groups = panel.xyplot))
    lattice_frame(360)
  }
  colors <- trellis.par.get("superpose.line")$col
  list(draw = draw, series = lapply(1:3, function(k) {
    s <- d[d$g == c("a", "b", "c")[k], ]
    series_of("line", colors[k], c("a", "b", "c")[k], s$x, s$y)
  }))
}

charts[["lat-xyplot-b"]] <- function() {
  set.seed(23)
  x <- 1:12
  y <- 40 + 10 * cos(x / 2) + rnorm(12, 0, 2)
  draw <- function(check) {
    print(xyplot(y ~ x, type = "b", xlim = c(0.5, 12.5), ylim = c(20, 60),
                 panel = checked_panel(panel.xyplot, check)))
    lattice_frame(360)
  }
  list(draw = draw, series = list(series_of("markers_line", trellis.par.get("plot.symbol")$col, "y", x, y,
                                            marker = "open circle")))
}

charts[["lat-barchart"]] <- function() {
  set.seed(24)
  names <- c("north", "south", "east", "west", "centre")
  v <- round(runif(5, 10, 80), 1)
  d <- data.frame(name = factor(names, levels = names), v = v)
  draw <- function(check) {
    print(barchart(name ~ v, data = d, origin = 0, xlim = c(0, 90),
                   panel = checked_panel(panel.barchart, check)))
    lattice_frame(360)
  }
  fill <- trellis.par.get("plot.polygon")$col
  s <- series_of("hbars", fill, "v", v, 1:5)
  list(draw = draw, category = "y", names = names, series = list(s))
}

args <- commandArgs(TRUE)
chart <- charts[[args[1]]]()
render_chart(chart$draw, chart$series, args[2])
extra <- chart[setdiff(names(chart), c("draw", "series"))]
write_json(extra, paste0(args[2], ".extra.json"), auto_unbox = TRUE, digits = NA)
