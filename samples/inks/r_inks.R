# One small R base chart per kind of series ink that is not a solid fill: open markers,
# crosses, markers with an edge of another colour, strokes thinner than a pixel, dashed and
# dotted lines, outlined and hatched bars, black and grey series.
# Run: Rscript r_inks.R NAME OUT (OUT without extension).
here <- dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE)))
source(file.path(here, "..", "renderers", "frame.R"))

add_check <- function(check) {
  if (!is.null(check)) points(check$points$x, check$points$y, pch = 19, cex = 0.5, col = check$col)
}

series_of <- function(kind, color, label, x, y, ...) {
  list(kind = kind, color = color, label = label, x = x, y = y, cx = x, cy = y, ...)
}

scatter <- function(seed, pchs, cols, hexes, markers, bgs = NULL, kind = "markers", type = "p", cex = 1) {
  set.seed(seed)
  n <- length(pchs)
  xs <- lapply(seq_len(n), function(k) sort(runif(9, 0.5, 9.5)))
  ys <- lapply(seq_len(n), function(k) 2 + 8 * (k - 0.5) / n + 0.25 * xs[[k]] + rnorm(9, 0, 0.4))
  draw <- function(check) {
    plot(NA, xlim = c(0, 10), ylim = c(0, 14), xlab = "x", ylab = "y")
    for (k in seq_len(n)) {
      points(xs[[k]], ys[[k]], pch = pchs[k], col = cols[k], type = type, cex = cex,
             bg = if (is.null(bgs)) NA else bgs[k])
    }
    add_check(check)
    base_frame()
  }
  list(draw = draw, series = lapply(seq_len(n), function(k)
    series_of(kind, hexes[k], paste("series", k), xs[[k]], ys[[k]], marker = markers[k])))
}

lines_chart <- function(seed, ltys, cols, hexes, lwd = 1, swing = 1.5, pace = 1 / 1.7) {
  set.seed(seed)
  x <- seq(0, 10, length.out = 61)
  ys <- lapply(seq_along(ltys), function(k) 2 + 3 * k + swing * sin(x * pace + k) + rnorm(61, 0, 0.05))
  draw <- function(check) {
    plot(NA, xlim = c(0, 10), ylim = c(0, 14), xlab = "x", ylab = "y")
    for (k in seq_along(ltys)) lines(x, ys[[k]], lty = ltys[k], col = cols[k], lwd = lwd)
    add_check(check)
    base_frame()
  }
  list(draw = draw, series = lapply(seq_along(ltys), function(k)
    series_of("line", hexes[k], paste("line", k), x, ys[[k]], lineWidthPx = 0.75 * lwd,
              dashes = ltys[k])))
}

bars_chart <- function(seed, col, border, hex, density = NULL) {
  set.seed(seed)
  h <- round(runif(5, 4, 13), 1)
  draw <- function(check) {
    barplot(h, names.arg = LETTERS[1:5], ylim = c(0, 14), col = col, border = border,
            density = density, ylab = "y")
    box()
    add_check(check)
    base_frame()
  }
  list(draw = draw, category = "x", names = LETTERS[1:5],
       series = list(series_of("bars", hex, "bars", seq(0.7, by = 1.2, length.out = 5), h)))
}

charts <- list()
charts[["ink-open-circles"]] <- function() scatter(21, 1, "blue", "#0000ff", "open circle")
charts[["ink-open-triangles"]] <- function() scatter(22, 2, "red", "#ff0000", "open triangle")
charts[["ink-open-squares-diamonds"]] <- function()
  scatter(23, c(0, 5), c("darkgreen", "purple"), c("#006400", "#a020f0"), c("open square", "open diamond"))
charts[["ink-crosses"]] <- function()
  scatter(24, c(3, 4, 8), c("blue", "red", "darkgreen"), c("#0000ff", "#ff0000", "#006400"),
          c("plus", "cross", "asterisk"))
charts[["ink-edged-markers"]] <- function()
  scatter(25, c(21, 21), c("black", "white"), c("#ffa500", "#1e90ff"), c("orange, black edge", "blue, white edge"),
          bgs = c("orange", "dodgerblue"), cex = 0.6)
charts[["ink-open-markers-line"]] <- function()
  scatter(26, c(1, 2), c("blue", "red"), c("#0000ff", "#ff0000"), c("open circle", "open triangle"),
          kind = "markers_line", type = "b")
charts[["ink-thin-lines"]] <- function()
  lines_chart(27, c(1, 1), c("blue", "red"), c("#0000ff", "#ff0000"), swing = 3, pace = 1.4)
charts[["ink-dashed-lines"]] <- function()
  lines_chart(28, c(2, 3, 4, 5), c("blue", "red", "darkgreen", "purple"),
              c("#0000ff", "#ff0000", "#006400", "#a020f0"), swing = 1, pace = 0.8)
charts[["ink-outlined-bars"]] <- function() bars_chart(29, NA, "blue", "#0000ff")
charts[["ink-hatched-bars"]] <- function() bars_chart(30, "darkgreen", "darkgreen", "#006400", density = 12)

args <- commandArgs(TRUE)
chart <- charts[[args[1]]]()
render_chart(chart$draw, chart$series, args[2], width = 360, height = 270)
extra <- chart[setdiff(names(chart), c("draw", "series"))]
write_json(extra, paste0(args[2], ".extra.json"), auto_unbox = TRUE, digits = NA)
