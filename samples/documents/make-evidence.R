# Vector error-bar charts and box plots from R's pdf() device and from ggplot2, drawn
# from evidence.json (the whisker ends and box numbers given, so the truth is what was
# drawn). Run from this folder: Rscript make-evidence.R
suppressMessages(library(ggplot2))
evidence <- jsonlite::fromJSON("evidence.json", simplifyVector = FALSE)
as_series <- function(s) lapply(s, function(v) if (is.list(v) && !is.list(v[[1]])) unlist(v) else v)
errorbars <- lapply(evidence$errorbars, as_series)
boxes <- as_series(evidence$boxes[[1]])
outliers <- lapply(boxes$outliers, function(o) as.numeric(unlist(o)))

base_errorbars <- function() {
  xs <- unlist(lapply(errorbars, function(s) c(s$x, s$left, s$right)))
  ys <- unlist(lapply(errorbars, function(s) c(s$lower, s$upper)))
  plot(range(xs), range(ys), type = "n", xlab = "x", ylab = "y")
  for (s in errorbars) {
    arrows(s$x, s$lower, s$x, s$upper, angle = 90, code = 3, length = 0.04, col = s$color)
    if (!is.null(s$left)) arrows(s$left, s$y, s$right, s$y, angle = 90, code = 3, length = 0.04, col = s$color)
    points(s$x, s$y, pch = 19, col = s$color)
  }
  legend("topleft", legend = sapply(errorbars, `[[`, "name"), col = sapply(errorbars, `[[`, "color"), pch = 19)
}

base_boxes <- function() {
  stats <- rbind(boxes$min, boxes$q1, boxes$median, boxes$q3, boxes$max)
  out <- unlist(outliers)
  group <- rep(seq_along(outliers), sapply(outliers, length))
  bxp(list(stats = stats, n = rep(10, ncol(stats)), out = out, group = group, names = boxes$position),
      at = boxes$position, border = boxes$color)
}

# Notched boxes: the notch spans the median's confidence interval, given here.
notched_boxes <- function() {
  stats <- rbind(boxes$min, boxes$q1, boxes$median, boxes$q3, boxes$max)
  conf <- rbind(boxes$median - 0.3, boxes$median + 0.3)
  bxp(list(stats = stats, n = rep(10, ncol(stats)), conf = conf, out = unlist(outliers),
           group = rep(seq_along(outliers), sapply(outliers, length)), names = boxes$position),
      at = boxes$position, border = boxes$color, notch = TRUE)
}

gg_errorbars <- function() {
  frame <- do.call(rbind, lapply(errorbars, function(s) data.frame(name = s$name, x = s$x, y = s$y, lower = s$lower, upper = s$upper)))
  wide <- Filter(function(s) !is.null(s$left), errorbars)
  across <- do.call(rbind, lapply(wide, function(s) data.frame(name = s$name, y = s$y, left = s$left, right = s$right)))
  colors <- setNames(sapply(errorbars, `[[`, "color"), sapply(errorbars, `[[`, "name"))
  ggplot(frame, aes(x, y, colour = name)) +
    geom_errorbar(aes(ymin = lower, ymax = upper), width = 0.2) +
    geom_errorbarh(data = across, aes(y = y, xmin = left, xmax = right), height = 0.2, inherit.aes = FALSE, colour = colors[["placebo"]]) +
    geom_point(size = 2) +
    scale_colour_manual(values = colors)
}

gg_boxes <- function() {
  frame <- data.frame(x = boxes$position, ymin = boxes$min, lower = boxes$q1, middle = boxes$median, upper = boxes$q3, ymax = boxes$max)
  frame$outliers <- outliers
  ggplot(frame, aes(x = x, ymin = ymin, lower = lower, middle = middle, upper = upper, ymax = ymax, group = x)) +
    geom_boxplot(aes(outliers = outliers), stat = "identity", colour = boxes$color, width = 0.5)
}

# Bars with black error bars: the bar's top is each whisker's centre.
barerrors <- as_series(evidence$barerrors[[1]])
base_barerrors <- function() {
  plot(c(0.5, 5.5), c(0, max(barerrors$upper)), type = "n", xlab = "x", ylab = "y")
  rect(barerrors$x - 0.3, 0, barerrors$x + 0.3, barerrors$y, col = barerrors$color, border = NA)
  arrows(barerrors$x, barerrors$lower, barerrors$x, barerrors$upper, angle = 90, code = 3, length = 0.04)
  legend("topleft", legend = barerrors$name, fill = barerrors$color)
}
gg_barerrors <- function() {
  frame <- data.frame(name = barerrors$name, x = barerrors$x, y = barerrors$y, lower = barerrors$lower, upper = barerrors$upper)
  ggplot(frame, aes(x, y, fill = name)) + geom_col(width = 0.6) +
    geom_errorbar(aes(ymin = lower, ymax = upper), width = 0.2, colour = "black") +
    scale_fill_manual(values = setNames(barerrors$color, barerrors$name))
}

pdf("charts/r-pdf-notched.pdf", width = 5, height = 3.6)
notched_boxes()
invisible(dev.off())
pdf("charts/ggplot2-notched.pdf", width = 5, height = 3.6)
frame <- data.frame(x = boxes$position, ymin = boxes$min, lower = boxes$q1, middle = boxes$median,
                    upper = boxes$q3, ymax = boxes$max, notchlower = boxes$median - 0.3,
                    notchupper = boxes$median + 0.3)
frame$outliers <- outliers
print(ggplot(frame, aes(x = x, ymin = ymin, lower = lower, middle = middle, upper = upper,
                        ymax = ymax, notchlower = notchlower, notchupper = notchupper, group = x)) +
        geom_boxplot(aes(outliers = outliers), stat = "identity", notch = TRUE,
                     colour = boxes$color, width = 0.5))
invisible(dev.off())

for (kind in c("errorbars", "boxes", "barerrors")) {
  pdf(sprintf("charts/r-pdf-%s.pdf", kind), width = 5, height = 3.6)
  switch(kind, errorbars = base_errorbars(), boxes = base_boxes(), barerrors = base_barerrors())
  invisible(dev.off())
  pdf(sprintf("charts/ggplot2-%s.pdf", kind), width = 5, height = 3.6)
  print(switch(kind, errorbars = gg_errorbars(), boxes = gg_boxes(), barerrors = gg_barerrors()))
  invisible(dev.off())
}
