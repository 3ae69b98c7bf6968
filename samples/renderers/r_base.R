# R base graphics charts with R's default look: open circles, black ink, y labels parallel
# to the axis, grey bars. Run: Rscript r_base.R NAME OUT (OUT without extension).
source(file.path(dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE))), "frame.R"))

add_check <- function(check) {
  if (!is.null(check)) points(check$points$x, check$points$y, pch = 19, cex = 0.5, col = check$col)
}

series_of <- function(kind, color, label, x, y, ...) {
  list(kind = kind, color = color, label = label, x = x, y = y, cx = x, cy = y, ...)
}

charts <- list()

charts[["r-base-scatter"]] <- function() {
  set.seed(11)
  x1 <- sort(runif(12, 0.5, 9.5)); y1 <- 2 + 0.8 * x1 + rnorm(12, 0, 0.6)
  x2 <- sort(runif(12, 0.5, 9.5)); y2 <- 10 - 0.6 * x2 + rnorm(12, 0, 0.6)
  draw <- function(check) {
    plot(x1, y1, xlim = c(0, 10), ylim = c(0, 12), xlab = "dose", ylab = "response")
    points(x2, y2, pch = 2, col = "red")
    legend("topright", legend = c("sample 1", "sample 2"), pch = c(1, 2), col = c("black", "red"), bty = "n")
    add_check(check)
    base_frame()
  }
  list(draw = draw, series = list(series_of("markers", "#000000", "sample 1", x1, y1, marker = "open circle"),
                                  series_of("markers", "#ff0000", "sample 2", x2, y2, marker = "open triangle")))
}

charts[["r-base-lines"]] <- function() {
  set.seed(12)
  x <- seq(0, 20, length.out = 41)
  y1 <- 5 + 3 * sin(x / 3) + rnorm(41, 0, 0.2); y2 <- 2 + 0.3 * x + rnorm(41, 0, 0.2)
  draw <- function(check) {
    plot(x, y1, type = "l", col = "blue", ylim = c(0, 10), xlab = "time", ylab = "level")
    lines(x, y2, col = "darkorange")
    grid()
    legend("topleft", legend = c("inflow", "outflow"), lty = 1, col = c("blue", "darkorange"))
    add_check(check)
    base_frame()
  }
  list(draw = draw, series = list(series_of("line", "#0000ff", "inflow", x, y1, lineWidthPx = 0.75),
                                  series_of("line", "#ff8c00", "outflow", x, y2, lineWidthPx = 0.75)))
}

charts[["r-base-markers-line"]] <- function() {
  set.seed(13)
  x <- 1:10
  y1 <- 20 + 3 * x + rnorm(10, 0, 3); y2 <- 60 - 2 * x + rnorm(10, 0, 3)
  draw <- function(check) {
    plot(x, y1, type = "b", pch = 19, col = "darkgreen", ylim = c(0, 80), bty = "l", las = 1,
         xlab = "week", ylab = "count")
    lines(x, y2, type = "o", pch = 15, col = "purple")
    legend("bottomright", legend = c("site A", "site B"), pch = c(19, 15), lty = 1,
           col = c("darkgreen", "purple"), bty = "n")
    add_check(check)
    base_frame()
  }
  list(draw = draw, series = list(series_of("markers_line", "#006400", "site A", x, y1, marker = "filled circle"),
                                  series_of("markers_line", "#a020f0", "site B", x, y2, marker = "filled square")))
}

charts[["r-base-barplot"]] <- function() {
  set.seed(14)
  h <- round(runif(6, 5, 28), 1)
  draw <- function(check) {
    centres <- barplot(h, names.arg = month.abb[1:6], ylim = c(0, 30), ylab = "rainfall")
    add_check(check)
    frame <- base_frame()
    frame$centres <- as.numeric(centres)
    frame
  }
  centres <- seq(0.7, by = 1.2, length.out = 6)
  list(draw = draw, category = "x", names = month.abb[1:6],
       series = list(series_of("bars", "#bebebe", "rainfall", centres, h)))
}

charts[["r-base-barplot-beside"]] <- function() {
  set.seed(15)
  m <- matrix(round(runif(8, 4, 18), 1), nrow = 2)
  draw <- function(check) {
    centres <- barplot(m, beside = TRUE, col = c("steelblue", "tomato"), names.arg = c("A1", "A2", "A3", "A4"),
                       ylim = c(0, 20), legend.text = c("2022", "2023"), args.legend = list(bty = "n"))
    add_check(check)
    frame <- base_frame()
    frame$centres <- as.numeric(centres)
    frame
  }
  # beside = TRUE: groups of two bars of width 1, one space between bars and one between groups.
  centres <- matrix(c(1.5, 2.5, 4.5, 5.5, 7.5, 8.5, 10.5, 11.5), nrow = 2)
  list(draw = draw, category = "x", names = c("A1", "A2", "A3", "A4"), groupCentres = colMeans(centres),
       series = list(series_of("bars", "#4682b4", "2022", centres[1, ], m[1, ]),
                     series_of("bars", "#ff6347", "2023", centres[2, ], m[2, ])))
}

charts[["r-base-log"]] <- function() {
  set.seed(16)
  x <- 1:9
  y <- 10^(0.4 * x + rnorm(9, 0, 0.1))
  draw <- function(check) {
    plot(x, y, log = "y", type = "b", col = "blue", ylim = c(1, 1e4), xlab = "day", ylab = "titre")
    add_check(check)
    base_frame()
  }
  list(draw = draw, log = "y", series = list(series_of("markers_line", "#0000ff", "titre", x, y,
                                                       marker = "open circle")))
}

args <- commandArgs(TRUE)
chart <- charts[[args[1]]]()
render_chart(chart$draw, chart$series, args[2])
extra <- chart[setdiff(names(chart), c("draw", "series"))]
write_json(extra, paste0(args[2], ".extra.json"), auto_unbox = TRUE, digits = NA)
