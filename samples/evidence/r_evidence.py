"""The R charts (base graphics and ggplot2): each an R script that draws the chart, writes
the truth in device pixels with jsonlite, then draws a black dot at every truth pixel on a
second device with the same plot region, for the check."""
import os
import re
import subprocess
import zlib

import numpy as np
from PIL import Image

import evidence_truth as et
import truth

PRELUDE = r'''
suppressMessages({library(jsonlite); library(ggplot2)})
W <- 640; H <- 480
set.seed(SEED)
px <- function(x) grconvertX(x, 'user', 'device') - 0.5
py <- function(y) grconvertY(y, 'user', 'device') - 0.5
base_frame <- function() {
  u <- par('usr')
  list(plotArea = list(x0 = px(u[1]), y0 = py(u[4]), x1 = px(u[2]), y1 = py(u[3])),
       axes = list(x = list(scale = 'linear', dataRange = u[1:2], pixelRange = px(u[1:2])),
                   y = list(scale = 'linear', dataRange = u[3:4], pixelRange = py(u[3:4]))))
}
base_check <- function(marks) {
  u <- par('usr'); m <- par('mar')
  png(CHECK, W, H, type = 'cairo')
  par(mar = m)
  plot.new(); plot.window(u[1:2], u[3:4], xaxs = 'i', yaxs = 'i')
  points(grconvertX(marks[, 1] + 0.5, 'device', 'user'), grconvertY(marks[, 2] + 0.5, 'device', 'user'),
         pch = 19, cex = 0.45)
  invisible(dev.off())
}
errs <- function(x, y, lo, hi, colour, on) {
  list(kind = 'errorbars', on = on, color = colour, errorColor = colour,
       points = lapply(seq_along(x), function(i)
         list(px = px(x[i]), py = py(y[i]), lower = py(y[i] - lo[i]), upper = py(y[i] + hi[i]))))
}
write_truth <- function(frame, series, marks) {
  write_json(c(frame, list(series = series)), TRUTH, auto_unbox = TRUE, digits = 8)
  write.table(marks, MARKS, row.names = FALSE, col.names = FALSE)
}
error_marks <- function(s) do.call(rbind, lapply(s$points, function(p) rbind(c(p$px, p$lower), c(p$px, p$upper))))
# ggplot2: the panel's corners in device pixels, and data to pixel-index coordinates.
gg_frame <- function(p, xr, yr) {
  print(p)
  grid::grid.force()
  vp <- grep('^panel\\.[0-9]', grid::grid.ls(viewports = TRUE, print = FALSE)$name, value = TRUE)[1]
  grid::seekViewport(vp)
  ll <- grid::deviceLoc(grid::unit(0, 'npc'), grid::unit(0, 'npc'), valueOnly = TRUE)
  ur <- grid::deviceLoc(grid::unit(1, 'npc'), grid::unit(1, 'npc'), valueOnly = TRUE)
  x0 <- ll$x * 100 - 0.5; x1 <- ur$x * 100 - 0.5; y0 <- H - ur$y * 100 - 0.5; y1 <- H - ll$y * 100 - 0.5
  f <- list(gx = function(x) x0 + (x - xr[1]) / diff(xr) * (x1 - x0),
            gy = function(y) y1 - (y - yr[1]) / diff(yr) * (y1 - y0), vp = vp)
  f$frame <- list(plotArea = list(x0 = x0, y0 = y0, x1 = x1, y1 = y1),
                  axes = list(x = list(scale = 'linear', dataRange = xr, pixelRange = c(x0, x1)),
                              y = list(scale = 'linear', dataRange = yr, pixelRange = c(y1, y0))))
  f
}
gg_check <- function(p, f, marks) {
  png(CHECK, W, H, type = 'cairo', res = 100)
  print(p)
  grid::grid.force()
  grid::seekViewport(f$vp)
  # The same chart with its panel painted over, so the layout is the chart's own.
  grid::grid.rect(gp = grid::gpar(fill = 'white', col = NA))
  x0 <- f$frame$plotArea$x0; x1 <- f$frame$plotArea$x1; y0 <- f$frame$plotArea$y0; y1 <- f$frame$plotArea$y1
  grid::grid.points(grid::unit((marks[, 1] - x0) / (x1 - x0), 'npc'), grid::unit((y1 - marks[, 2]) / (y1 - y0), 'npc'),
                    pch = 19, size = grid::unit(4.5, 'pt'))
  invisible(dev.off())
}
'''

R_ARROWS = r'''
png(OUT, W, H, type = 'cairo')
x <- 1:8; y1 <- 3 + cumsum(runif(8, -0.8, 0.8)); y2 <- 6 + cumsum(runif(8, -0.8, 0.8))
e1 <- runif(8, 0.3, 1); e2 <- runif(8, 0.3, 1)
plot(x, y1, pch = 19, col = 2, ylim = c(0, 10), xlim = c(0.5, 8.5), xlab = 'dose', ylab = 'response')
points(x + 0.1, y2, pch = 17, col = 4)
arrows(x, y1 - e1, x, y1 + e1, angle = 90, code = 3, length = 0.04, col = 2)
arrows(x + 0.1, y2 - e2, x + 0.1, y2 + e2, angle = 90, code = 3, length = 0.04, col = 4)
s <- list(errs(x, y1, e1, e1, '#df536b', 'markers'), errs(x + 0.1, y2, e2, e2, '#2297e6', 'markers'))
marks <- rbind(error_marks(s[[1]]), error_marks(s[[2]]))
write_truth(base_frame(), s, marks); base_check(marks); invisible(dev.off())
'''

R_SEGMENTS = r'''
png(OUT, W, H, type = 'cairo')
x <- 1:10; y <- 5 + cumsum(runif(10, -0.7, 0.7)); lo <- runif(10, 0.4, 1.4); hi <- runif(10, 0.4, 1.4)
plot(x, y, pch = 15, col = 'darkgreen', ylim = c(0, 10), xlab = 'week', ylab = 'score')
segments(x, y - lo, x, y + hi, col = 'darkgreen', lwd = 1.5)
s <- list(errs(x, y, lo, hi, '#006400', 'markers'))
write_truth(base_frame(), s, error_marks(s[[1]])); base_check(error_marks(s[[1]])); invisible(dev.off())
'''

R_BOX = r'''
png(OUT, W, H, type = 'cairo')
d <- lapply(1:6, function(i) { v <- rnorm(40, 5 + runif(1, -2, 2), runif(1, 0.6, 1.5)); v[1:2] <- mean(v) + c(4, -4) * sd(v); v })
names(d) <- paste0('T', 1:6)
b <- boxplot(d, horizontal = HORIZONTAL, col = FILL)
g <- if (HORIZONTAL) px else py
pos <- if (HORIZONTAL) py else px
boxes <- lapply(1:6, function(i) list(position = pos(i), label = names(d)[i], min = g(b$stats[1, i]),
  q1 = g(b$stats[2, i]), median = g(b$stats[3, i]), q3 = g(b$stats[4, i]), max = g(b$stats[5, i]), mean = NULL,
  outliers = I(sort(g(b$out[b$group == i])))))
s <- list(list(kind = 'boxes', orientation = if (HORIZONTAL) 'horizontal' else 'vertical', color = '#000000', boxes = boxes))
marks <- do.call(rbind, lapply(1:6, function(i) if (HORIZONTAL) cbind(g(b$stats[, i]), pos(i)) else cbind(pos(i), g(b$stats[, i]))))
write_truth(base_frame(), s, marks); base_check(marks); invisible(dev.off())
'''

GG_ERRORBAR = r'''
df <- data.frame(x = rep(1:7, 2) + rep(c(-0.1, 0.1), each = 7), g = rep(c('A', 'B'), each = 7))
df$y <- 4 + rep(c(0, 2), each = 7) + runif(14, -1, 1); df$lo <- df$y - runif(14, 0.3, 1.2); df$hi <- df$y + runif(14, 0.3, 1.2)
xr <- c(0.5, 7.5); yr <- c(0, 10)
p <- ggplot(df, aes(x, y, colour = g)) + geom_errorbar(aes(ymin = lo, ymax = hi), width = 0.2) + geom_point(size = 2.5) +
  coord_cartesian(xlim = xr, ylim = yr, expand = FALSE)
png(OUT, W, H, type = 'cairo', res = 100)
f <- gg_frame(p, xr, yr); invisible(dev.off())
cols <- c('#f8766d', '#00bfc4')
s <- lapply(1:2, function(k) { r <- df[df$g == c('A', 'B')[k], ]
  list(kind = 'errorbars', on = 'markers', color = cols[k], errorColor = cols[k], points = lapply(seq_len(nrow(r)), function(i)
    list(px = f$gx(r$x[i]), py = f$gy(r$y[i]), lower = f$gy(r$lo[i]), upper = f$gy(r$hi[i])))) })
marks <- cbind(f$gx(c(df$x, df$x)), f$gy(c(df$lo, df$hi)))
write_truth(f$frame, s, marks); gg_check(p, f, marks)
'''

GG_COL = r'''
df <- data.frame(x = 1:5, y = runif(5, 3, 8)); df$e <- runif(5, 0.4, 1.2)
xr <- c(0.4, 5.6); yr <- c(0, 10)
p <- ggplot(df, aes(x, y)) + geom_col(fill = '#4682b4', width = 0.7) + geom_errorbar(aes(ymin = y - e, ymax = y + e), width = 0.3) +
  coord_cartesian(xlim = xr, ylim = yr, expand = FALSE)
png(OUT, W, H, type = 'cairo', res = 100)
f <- gg_frame(p, xr, yr); invisible(dev.off())
s <- list(list(kind = 'errorbars', on = 'bars', color = '#4682b4', errorColor = '#000000', points = lapply(1:5, function(i)
  list(px = f$gx(df$x[i]), py = f$gy(df$y[i]), lower = f$gy(df$y[i] - df$e[i]), upper = f$gy(df$y[i] + df$e[i])))))
marks <- cbind(f$gx(c(df$x, df$x)), f$gy(c(df$y - df$e, df$y + df$e)))
write_truth(f$frame, s, marks); gg_check(p, f, marks)
'''

GG_BOX = r'''
df <- data.frame(g = rep(paste0('S', 1:5), each = 40), v = unlist(lapply(1:5, function(i) {
  v <- rnorm(40, 5 + runif(1, -2, 2), runif(1, 0.6, 1.4)); v[1] <- mean(v) + 4 * sd(v); v })))
xr <- c(0.4, 5.6); yr <- c(-2, 12)
p <- ggplot(df, aes(g, v)) + geom_boxplot() + coord_cartesian(xlim = xr, ylim = yr, expand = FALSE)
png(OUT, W, H, type = 'cairo', res = 100)
f <- gg_frame(p, xr, yr); invisible(dev.off())
b <- ggplot_build(p)$data[[1]]
boxes <- lapply(seq_len(nrow(b)), function(i) list(position = f$gx(b$x[i]), label = paste0('S', i), min = f$gy(b$ymin[i]),
  q1 = f$gy(b$lower[i]), median = f$gy(b$middle[i]), q3 = f$gy(b$upper[i]), max = f$gy(b$ymax[i]), mean = NULL,
  outliers = I(sort(f$gy(b$outliers[[i]])))))
s <- list(list(kind = 'boxes', orientation = 'vertical', color = '#333333', boxes = boxes))
marks <- do.call(rbind, lapply(seq_len(nrow(b)), function(i) cbind(f$gx(b$x[i]), f$gy(c(b$ymin[i], b$lower[i], b$middle[i], b$upper[i], b$ymax[i])))))
write_truth(f$frame, s, marks); gg_check(p, f, marks)
'''

GG_RIBBON = r'''
x <- seq(0, 10, length.out = 41)
df <- rbind(data.frame(x = x, y = 3 + sin(x / 2), w = 0.6 + 0.2 * cos(x), g = 'A'),
            data.frame(x = x, y = 7 + cos(x / 2.5), w = 0.5 + 0.2 * sin(x), g = 'B'))
xr <- c(0, 10); yr <- c(0, 10)
p <- ggplot(df, aes(x, y, colour = g, fill = g)) + geom_ribbon(aes(ymin = y - w, ymax = y + w), alpha = 0.3, colour = NA) +
  geom_line() + coord_cartesian(xlim = xr, ylim = yr, expand = FALSE)
png(OUT, W, H, type = 'cairo', res = 100)
f <- gg_frame(p, xr, yr); invisible(dev.off())
cols <- c('#f8766d', '#00bfc4')
s <- lapply(1:2, function(k) { r <- df[df$g == c('A', 'B')[k], ]
  list(kind = 'band', color = cols[k], line = lapply(seq_len(nrow(r)), function(i) c(f$gx(r$x[i]), f$gy(r$y[i]))),
       edges = lapply(seq_len(nrow(r)), function(i) c(f$gx(r$x[i]), f$gy(r$y[i] - r$w[i]), f$gy(r$y[i] + r$w[i])))) })
sub <- df[seq(1, nrow(df), 4), ]
marks <- cbind(f$gx(c(sub$x, sub$x)), f$gy(c(sub$y - sub$w, sub$y + sub$w)))
write_truth(f$frame, s, marks); gg_check(p, f, marks)
'''

CHARTS = [
    dict(name='r-arrows', code=R_ARROWS, description='R base: points with arrows() error bars, two series'),
    dict(name='r-segments', code=R_SEGMENTS, description='R base: segments() error bars without caps'),
    dict(name='r-boxplot', code=R_BOX.replace('HORIZONTAL', 'FALSE').replace('FILL', 'NULL'),
         description='R base boxplot (dashed whiskers)'),
    dict(name='r-boxplot-horizontal-q90', code=R_BOX.replace('HORIZONTAL', 'TRUE').replace('FILL', "'lightblue'"),
         format='jpeg', quality=90, description='R base horizontal boxplot, filled, JPEG 90'),
    dict(name='gg-errorbar', code=GG_ERRORBAR, description='ggplot2 geom_errorbar with geom_point, dodged'),
    dict(name='gg-col-errorbar-q90', code=GG_COL, format='jpeg', quality=90,
         description='ggplot2 geom_col with black geom_errorbar, JPEG 90'),
    dict(name='gg-boxplot', code=GG_BOX, description='ggplot2 geom_boxplot'),
    dict(name='gg-ribbon', code=GG_RIBBON, description='ggplot2 geom_ribbon (alpha 0.3) under geom_line'),
]


def r_version():
    out = subprocess.run(['Rscript', '-e', 'cat(R.version.string, "/ ggplot2", format(packageVersion("ggplot2")))'],
                         capture_output=True, text=True, check=True)
    return out.stdout.strip()


def render(recipe, out_dir):
    base = os.path.join(out_dir, recipe['name'])
    paths = {'OUT': base + '.tmp.png', 'CHECK': base + '.check.png', 'TRUTH': base + '.truth.tmp',
             'MARKS': base + '.marks.tmp'}
    code = PRELUDE.replace('SEED', str(zlib.crc32(recipe['name'].encode()) & 0x7fffffff)) + recipe['code']
    for key, value in paths.items():
        code = re.sub(r'\b' + key + r'\b', repr(value), code)
    subprocess.run(['Rscript', '-'], input=code, text=True, check=True)
    record = et.load(paths['TRUTH'])
    for s in record['series']:
        for b in s.get('boxes', []):
            b['mean'] = None  # jsonlite writes R's NULL as {}
    marks = np.loadtxt(paths['MARKS'], ndmin=2)
    darkness = truth.darkness_of(Image.open(paths['CHECK']).convert('RGB'))
    residuals = truth.centroid_residuals(darkness, [tuple(m) for m in marks], 3)
    fmt = recipe.get('format', 'png')
    image = recipe['name'] + ('.png' if fmt == 'png' else '.jpg')
    width, height = Image.open(paths['OUT']).size
    truth.save_raster(paths['OUT'], os.path.join(out_dir, image), fmt, recipe.get('quality'))
    for key in ('CHECK', 'TRUTH', 'MARKS'):
        os.remove(paths[key])
    out = {'name': recipe['name'], 'image': image, 'format': fmt, 'jpegQuality': recipe.get('quality'),
           'generator': r_version(), 'description': recipe['description'], 'width': width, 'height': height,
           'plotArea': record['plotArea'], 'axes': record['axes'], 'series': record['series']}
    return et.finish(out, residuals, 'filled dots drawn at the truth pixels on the same plot region', out_dir)
