// The chart on screen: the image, the preview mask and everything drawn over it, with
// zoom and pan. Pixel (x, y) of the image is the square [x, x + 1) x [y, y + 1); a point
// at pixel coordinate x is drawn at the centre of its column, x + 0.5.
import { drawEvidence } from './evidence.js';

const markColors = { x: '#0b63ce', y: '#1a8a3a', point: '#b04a00' };

export class View {
  constructor(canvas, magnifier) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.magnifier = magnifier;
    this.magnifierContext = magnifier.getContext('2d');
    this.scale = 1;
    this.ox = 0;
    this.oy = 0;
    this.image = null;
    this.maskCanvas = null;
  }

  setImage(image) {
    const picture = document.createElement('canvas');
    picture.width = image.width;
    picture.height = image.height;
    picture.getContext('2d').putImageData(new ImageData(image.data, image.width), 0, 0);
    this.image = picture;
    this.maskCanvas = document.createElement('canvas');
    this.maskCanvas.width = image.width;
    this.maskCanvas.height = image.height;
    this.mask = new ImageData(image.width, image.height);
    this.resize();
    this.fit();
  }

  updateMask() {
    this.maskCanvas.getContext('2d').putImageData(this.mask, 0, 0);
  }

  resize() {
    const ratio = window.devicePixelRatio || 1;
    this.canvas.width = Math.round(this.canvas.clientWidth * ratio);
    this.canvas.height = Math.round(this.canvas.clientHeight * ratio);
  }

  fit() {
    if (!this.image) return;
    const w = this.canvas.clientWidth;
    const h = this.canvas.clientHeight;
    this.scale = Math.min(w / this.image.width, h / this.image.height) * 0.96;
    this.ox = (w - this.image.width * this.scale) / 2;
    this.oy = (h - this.image.height * this.scale) / 2;
  }

  zoomAt(factor, sx, sy) {
    const scale = Math.min(64, Math.max(0.05, this.scale * factor));
    this.ox = sx - ((sx - this.ox) * scale) / this.scale;
    this.oy = sy - ((sy - this.oy) * scale) / this.scale;
    this.scale = scale;
  }

  panBy(dx, dy) {
    this.ox += dx;
    this.oy += dy;
  }

  // Keeps a pixel on screen (the keyboard cursor), panning when it comes near an edge.
  reveal(px, py) {
    const [sx, sy] = this.toScreen(px, py);
    const margin = 40;
    const w = this.canvas.clientWidth;
    const h = this.canvas.clientHeight;
    if (sx < margin) this.ox += margin - sx;
    if (sx > w - margin) this.ox -= sx - (w - margin);
    if (sy < margin) this.oy += margin - sy;
    if (sy > h - margin) this.oy -= sy - (h - margin);
  }

  toScreen(px, py) {
    return [(px + 0.5) * this.scale + this.ox, (py + 0.5) * this.scale + this.oy];
  }

  toPixel(sx, sy) {
    return [(sx - this.ox) / this.scale - 0.5, (sy - this.oy) / this.scale - 0.5];
  }

  draw(scene) {
    const ctx = this.context;
    const ratio = window.devicePixelRatio || 1;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, this.canvas.width, this.canvas.height);
    if (!this.image) return;
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.imageSmoothingEnabled = this.scale < 2;
    const w = this.image.width * this.scale;
    const h = this.image.height * this.scale;
    ctx.drawImage(this.image, this.ox, this.oy, w, h);
    if (scene.showMask) ctx.drawImage(this.maskCanvas, this.ox, this.oy, w, h);
    this.drawRegions(ctx, scene);
    this.drawTicks(ctx, scene.ticks ?? []);
    this.drawMarks(ctx, scene.marks);
    if (scene.evidence) drawEvidence(ctx, this, scene.evidence);
    this.drawPoints(ctx, scene);
    if (scene.draft) this.drawRect(ctx, scene.draft.rect, scene.draft.kind);
    for (const rect of scene.dabs?.rects ?? []) this.drawRect(ctx, rect, scene.dabs.list);
    if (scene.cursor && scene.keyboard) this.drawCursor(ctx, scene.cursor);
  }

  rectOnScreen([x0, y0, x1, y1]) {
    const [sx0, sy0] = this.toScreen(x0 - 0.5, y0 - 0.5);
    const [sx1, sy1] = this.toScreen(x1 + 0.5, y1 + 0.5);
    return [sx0, sy0, sx1 - sx0, sy1 - sy0];
  }

  drawRect(ctx, rect, kind) {
    const [x, y, w, h] = this.rectOnScreen(rect);
    ctx.save();
    ctx.lineWidth = 2;
    ctx.setLineDash([6, 4]);
    ctx.strokeStyle = kind === 'include' ? '#1a8a3a' : '#c0392b';
    if (kind === 'exclude') {
      ctx.fillStyle = 'rgba(192, 57, 43, 0.18)';
      ctx.fillRect(x, y, w, h);
    }
    ctx.strokeRect(x, y, w, h);
    ctx.restore();
  }

  drawRegions(ctx, scene) {
    // What the analysis found: the plot area, and the legend it leaves out.
    for (const [box, color] of [
      [scene.plotArea, '#7a5cc4'],
      [scene.legend, '#b07a00'],
    ]) {
      if (!Array.isArray(box) || box.length !== 4) continue;
      ctx.save();
      ctx.globalAlpha = 0.6;
      ctx.setLineDash([2, 3]);
      ctx.strokeStyle = color;
      ctx.strokeRect(...this.rectOnScreen(box));
      ctx.restore();
    }
    if (scene.region) this.drawRect(ctx, scene.region, 'include');
    scene.exclude.forEach((rect) => this.drawRect(ctx, rect, 'exclude'));
  }

  drawTicks(ctx, ticks) {
    ctx.save();
    ctx.font = '11px system-ui, sans-serif';
    ctx.fillStyle = 'rgba(120, 60, 200, 0.9)';
    for (const { at, text } of ticks) {
      const [sx, sy] = this.toScreen(...at);
      ctx.beginPath();
      ctx.moveTo(sx, sy - 5);
      ctx.lineTo(sx + 5, sy);
      ctx.lineTo(sx, sy + 5);
      ctx.lineTo(sx - 5, sy);
      ctx.closePath();
      ctx.fill();
      ctx.fillText(text, sx + 6, sy + 14);
    }
    ctx.restore();
  }

  // The axis marks, or the points of known value when the axes are calibrated by points.
  drawMarks(ctx, marks) {
    ctx.save();
    ctx.font = 'bold 12px system-ui, sans-serif';
    if (marks.byPoints) {
      marks.points.forEach((point, index) => {
        if (!point?.at) return;
        const typed = point.value.map((v) => (Number.isFinite(v) ? Number(v.toPrecision(6)) : '?'));
        this.drawMark(ctx, point.at, markColors.point, `P${index + 1} = (${typed.join(', ')})`);
      });
    } else {
      for (const axis of ['x', 'y']) {
        marks[axis].forEach((mark, index) => {
          if (!mark?.at) return;
          const value = Number.isFinite(mark.value) ? ` = ${mark.value}` : '';
          const label = `${axis.toUpperCase()}${index + 1}${value}`;
          this.drawMark(ctx, mark.at, markColors[axis], label);
        });
      }
    }
    ctx.restore();
  }

  drawMark(ctx, at, color, label) {
    const [sx, sy] = this.toScreen(...at);
    ctx.strokeStyle = color;
    ctx.fillStyle = color;
    ctx.lineWidth = 1.5;
    ctx.beginPath();
    ctx.moveTo(sx - 9, sy);
    ctx.lineTo(sx + 9, sy);
    ctx.moveTo(sx, sy - 9);
    ctx.lineTo(sx, sy + 9);
    ctx.stroke();
    ctx.beginPath();
    ctx.arc(sx, sy, 5, 0, 2 * Math.PI);
    ctx.stroke();
    ctx.fillText(label, sx + 7, sy - 7);
  }

  drawPoints(ctx, { points, selected, line }) {
    if (!points) return;
    ctx.save();
    if (line && points.length > 1) {
      ctx.strokeStyle = 'rgba(0, 170, 255, 0.9)';
      ctx.lineWidth = 1.5;
      ctx.beginPath();
      points.forEach(([px, py], i) => {
        const [sx, sy] = this.toScreen(px, py);
        if (i === 0) ctx.moveTo(sx, sy);
        else ctx.lineTo(sx, sy);
      });
      ctx.stroke();
    }
    points.forEach(([px, py], i) => {
      const [sx, sy] = this.toScreen(px, py);
      ctx.beginPath();
      ctx.arc(sx, sy, i === selected ? 6 : 4, 0, 2 * Math.PI);
      ctx.fillStyle = i === selected ? '#ffb000' : '#00b7ff';
      ctx.strokeStyle = '#002b45';
      ctx.lineWidth = 1.5;
      ctx.fill();
      ctx.stroke();
    });
    ctx.restore();
  }

  drawCursor(ctx, [px, py]) {
    const [sx, sy] = this.toScreen(px, py);
    ctx.save();
    ctx.strokeStyle = '#ff8c00';
    ctx.lineWidth = 2;
    ctx.strokeRect(sx - 7, sy - 7, 14, 14);
    ctx.restore();
  }

  // An 11 x zoom of the pixels around the cursor, beside it (flipped near the edges).
  showMagnifier(sx, sy, [px, py], scene) {
    const m = this.magnifier;
    if (!this.image) return;
    const zoom = 11;
    const size = m.width;
    const ctx = this.magnifierContext;
    ctx.imageSmoothingEnabled = false;
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, size, size);
    const half = size / zoom / 2;
    const cx = Math.round(px);
    const cy = Math.round(py);
    const source = [cx + 0.5 - half, cy + 0.5 - half, 2 * half, 2 * half];
    ctx.drawImage(this.image, ...source, 0, 0, size, size);
    ctx.globalAlpha = 0.5;
    if (scene.showMask) ctx.drawImage(this.maskCanvas, ...source, 0, 0, size, size);
    ctx.globalAlpha = 1;
    // The points near the cursor, so that one can be placed on its pixel by eye.
    const inView = (v, centre) => (v - (centre + 0.5 - half) + 0.5) * zoom;
    ctx.strokeStyle = '#002b45';
    for (const [qx, qy] of scene.points ?? []) {
      const [mx, my] = [inView(qx, cx), inView(qy, cy)];
      if (mx < -zoom || my < -zoom || mx > size + zoom || my > size + zoom) continue;
      ctx.beginPath();
      ctx.arc(mx, my, 4, 0, 2 * Math.PI);
      ctx.stroke();
    }
    ctx.strokeStyle = '#ff8c00';
    ctx.lineWidth = 1;
    const c = size / 2;
    ctx.strokeRect(c - zoom / 2, c - zoom / 2, zoom, zoom);
    ctx.beginPath();
    ctx.moveTo(c, 0);
    ctx.lineTo(c, c - zoom / 2);
    ctx.moveTo(c, c + zoom / 2);
    ctx.lineTo(c, size);
    ctx.moveTo(0, c);
    ctx.lineTo(c - zoom / 2, c);
    ctx.moveTo(c + zoom / 2, c);
    ctx.lineTo(size, c);
    ctx.stroke();
    const w = this.canvas.clientWidth;
    const h = this.canvas.clientHeight;
    const left = sx + 24 + size > w ? sx - 24 - size : sx + 24;
    const top = sy + 24 + size > h ? sy - 24 - size : sy + 24;
    m.style.left = `${left}px`;
    m.style.top = `${top}px`;
    m.style.display = 'block';
  }

  hideMagnifier() {
    this.magnifier.style.display = 'none';
  }
}
