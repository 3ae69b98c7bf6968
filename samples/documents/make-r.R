# Vector charts from R's pdf(), cairo_pdf() and svg() devices and from ggplot2, one per
# kind, drawn from data.json. Run from this folder: Rscript make-r.R
suppressMessages(library(ggplot2))
# data.json through jsonlite (installed beside ggplot2): each series as a list.
read_kind <- function(kind) {
  lapply(jsonlite::fromJSON("data.json", simplifyVector = FALSE)[[kind]], function(s) {
    list(name = s$name, color = s$color, x = unlist(s$x), y = unlist(s$y))
  })
}

base_chart <- function(kind) {
  series <- read_kind(kind)
  xs <- unlist(lapply(series, `[[`, "x"))
  ys <- unlist(lapply(series, `[[`, "y"))
  ylim <- if (kind == "bars") c(0, max(ys)) else range(ys)
  plot(range(xs), ylim, type = "n", xlab = "x", ylab = "y", log = if (kind == "log") "y" else "")
  for (s in series) {
    if (kind == "markers") points(s$x, s$y, pch = 19, col = s$color)
    if (kind %in% c("lines", "log")) lines(s$x, s$y, col = s$color, lwd = 1.5)
    if (kind == "bars") rect(s$x - 0.3, 0, s$x + 0.3, s$y, col = s$color, border = NA)
  }
  legend("topleft", legend = sapply(series, `[[`, "name"),
         col = sapply(series, `[[`, "color"),
         pch = if (kind == "markers") 19 else NA,
         lty = if (kind %in% c("lines", "log")) 1 else 0,
         fill = if (kind == "bars") sapply(series, `[[`, "color") else NULL)
}

gg_chart <- function(kind) {
  series <- read_kind(kind)
  frame <- do.call(rbind, lapply(series, function(s) data.frame(name = s$name, x = s$x, y = s$y)))
  colors <- setNames(sapply(series, `[[`, "color"), sapply(series, `[[`, "name"))
  p <- ggplot(frame, aes(x, y, colour = name, fill = name))
  p <- p + switch(kind, markers = geom_point(), lines = geom_line(), log = geom_line(),
                  bars = geom_col(width = 0.6))
  if (kind == "log") p <- p + scale_y_log10()
  p + scale_colour_manual(values = colors) + scale_fill_manual(values = colors)
}

for (kind in c("markers", "lines", "bars", "log")) {
  pdf(sprintf("charts/r-pdf-%s.pdf", kind), width = 5, height = 3.6)
  base_chart(kind)
  invisible(dev.off())
  cairo_pdf(sprintf("charts/r-cairo-%s.pdf", kind), width = 5, height = 3.6)
  base_chart(kind)
  invisible(dev.off())
  svg(sprintf("charts/r-svg-%s.svg", kind), width = 5, height = 3.6)
  base_chart(kind)
  invisible(dev.off())
  pdf(sprintf("charts/ggplot2-%s.pdf", kind), width = 5, height = 3.6)
  print(gg_chart(kind))
  invisible(dev.off())
}

# Two facets sharing their y axis, labelled on the left facet only (ggplot2's facet_wrap).
series <- read_kind("markers")
frame <- do.call(rbind, lapply(series, function(s) data.frame(name = s$name, x = s$x, y = s$y)))
colors <- setNames(sapply(series, `[[`, "color"), sapply(series, `[[`, "name"))
pdf("charts/ggplot2-shared.pdf", width = 6, height = 3.2)
print(ggplot(frame, aes(x, y, colour = name)) + geom_point() + facet_wrap(~name) +
        scale_colour_manual(values = colors))
invisible(dev.off())

# Triangles (pch 2, open, and 17, filled), whose data point is not their box's centre.
triangles <- function() {
  series <- read_kind("markers")
  plot(range(unlist(lapply(series, `[[`, "x"))), range(unlist(lapply(series, `[[`, "y"))),
       type = "n", xlab = "x", ylab = "y")
  shapes <- c(2, 17)
  for (k in seq_along(series)) points(series[[k]]$x, series[[k]]$y, pch = shapes[k], col = series[[k]]$color)
  legend("topleft", legend = sapply(series, `[[`, "name"), col = sapply(series, `[[`, "color"), pch = shapes)
}
pdf("charts/r-pdf-triangles.pdf", width = 5, height = 3.6)
triangles()
invisible(dev.off())
cairo_pdf("charts/r-cairo-triangles.pdf", width = 5, height = 3.6)
triangles()
invisible(dev.off())
pdf("charts/ggplot2-triangles.pdf", width = 5, height = 3.6)
print(ggplot(frame, aes(x, y, colour = name, shape = name)) + geom_point(size = 2) +
        scale_shape_manual(values = c(control = 2, treated = 17)) + scale_colour_manual(values = colors))
invisible(dev.off())

# Lines with a marker at each point (type "o") from cairo_pdf, which leaves out the vertex
# between two collinear segments; the marker still stands there.
cairo_pdf("charts/r-cairo-linemarks.pdf", width = 5, height = 3.6)
series <- read_kind("lines")
plot(range(unlist(lapply(series, `[[`, "x"))), range(unlist(lapply(series, `[[`, "y"))),
     type = "n", xlab = "x", ylab = "y")
for (s in series) lines(s$x, s$y, type = "o", pch = 19, col = s$color, lwd = 1.5)
legend("topleft", legend = sapply(series, `[[`, "name"), col = sapply(series, `[[`, "color"),
       pch = 19, lty = 1)
invisible(dev.off())
