# ggplot2 charts in its themes: the grey panel without spines, theme_bw, theme_minimal and
# theme_classic; the hue palette; legends outside the panel. Run: Rscript r_ggplot.R NAME OUT
source(file.path(dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE))), "frame.R"))
suppressPackageStartupMessages(library(ggplot2))

with_check <- function(plot, check) {
  if (is.null(check)) return(plot)
  plot + geom_point(data = check$points, aes(x = x, y = y), inherit.aes = FALSE, colour = check$col, size = 1.2)
}

# Draws the plot and reads the frame while the device is open.
drawer <- function(plot) {
  function(check) {
    p <- with_check(plot, check)
    print(p)
    ggplot_frame(p, 360)
  }
}

hue <- function(n) scales::hue_pal()(n)
series_of <- function(kind, color, label, x, y, ...) {
  list(kind = kind, color = tolower(color), label = label, x = x, y = y, cx = x, cy = y, ...)
}
by_group <- function(d, kind, groups, colors, ...) {
  lapply(seq_along(groups), function(k) {
    s <- d[d$g == groups[k], ]
    series_of(kind, colors[k], groups[k], s$x, s$y, ...)
  })
}

charts <- list()

charts[["gg-point"]] <- function() {
  set.seed(31)
  d <- data.frame(x = runif(30, 0, 20), g = rep(c("control", "exposed"), each = 15))
  d$y <- ifelse(d$g == "control", 5 + 0.3 * d$x, 12 - 0.2 * d$x) + rnorm(30, 0, 0.8)
  p <- ggplot(d, aes(x, y, colour = g)) + geom_point(size = 2)
  list(draw = drawer(p), series = by_group(d, "markers", c("control", "exposed"), hue(2), marker = "filled circle"))
}

charts[["gg-line"]] <- function() {
  set.seed(32)
  x <- seq(0, 12, length.out = 37)
  d <- data.frame(x = rep(x, 3), g = rep(c("alpha", "beta", "gamma"), each = 37))
  d$y <- rep(c(10, 20, 30), each = 37) + 4 * sin(d$x / 2 + rep(0:2, each = 37)) + rnorm(111, 0, 0.3)
  p <- ggplot(d, aes(x, y, colour = g)) + geom_line()
  list(draw = drawer(p), series = by_group(d, "line", c("alpha", "beta", "gamma"), hue(3)))
}

charts[["gg-col-dodge"]] <- function() {
  set.seed(33)
  names <- c("G1", "G2", "G3", "G4")
  d <- data.frame(x = c(1:4 - 0.225, 1:4 + 0.225), g = rep(c("before", "after"), each = 4),
                  y = round(runif(8, 3, 15), 1))
  d$g <- factor(d$g, levels = c("before", "after"))
  p <- ggplot(d, aes(x, y, fill = g)) + geom_col(width = 0.45) +
    scale_x_continuous(breaks = 1:4, labels = names)
  list(draw = drawer(p), category = "x", names = names,
       series = by_group(d, "bars", c("before", "after"), hue(2)))
}

charts[["gg-bw-point-shapes"]] <- function() {
  set.seed(34)
  d <- data.frame(x = runif(30, 1, 9), g = rep(c("A", "B", "C"), each = 10))
  d$y <- 50 + rep(c(-20, 0, 20), each = 10) + 3 * d$x + rnorm(30, 0, 3)
  p <- ggplot(d, aes(x, y, colour = g, shape = g)) + geom_point(size = 2) + theme_bw()
  list(draw = drawer(p), series = by_group(d, "markers", c("A", "B", "C"), hue(3)))
}

charts[["gg-minimal-markers-line"]] <- function() {
  set.seed(35)
  d <- data.frame(x = rep(2000:2010, 2), g = rep(c("urban", "rural"), each = 11))
  d$y <- ifelse(d$g == "urban", 40 + 2 * (d$x - 2000), 30 + 0.5 * (d$x - 2000)) + rnorm(22, 0, 1.5)
  p <- ggplot(d, aes(x, y, colour = g)) + geom_line() + geom_point(size = 2) + theme_minimal()
  list(draw = drawer(p), series = by_group(d, "markers_line", c("rural", "urban"), hue(2)))
}

charts[["gg-classic-col"]] <- function() {
  set.seed(36)
  d <- data.frame(x = 1:6, y = round(runif(6, 10, 60)), g = "count")
  p <- ggplot(d, aes(x, y)) + geom_col() + scale_x_continuous(breaks = 1:6) + theme_classic()
  list(draw = drawer(p), series = by_group(d, "bars", "count", "#595959"))
}

args <- commandArgs(TRUE)
chart <- charts[[args[1]]]()
render_chart(chart$draw, chart$series, args[2])
extra <- chart[setdiff(names(chart), c("draw", "series"))]
write_json(extra, paste0(args[2], ".extra.json"), auto_unbox = TRUE, digits = NA)
