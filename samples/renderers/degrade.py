"""Degraded copies of clean suite charts, as users bring them: scanned (rotated, blurred,
noisy, uneven paper, JPEG), screenshots at 150 % and 200 %, a 60 % downscale and a
64-colour palette PNG. The truth is the clean chart's, mapped through the same geometry.

A copy scaled by s moves pixel-index p to (p + 0.5) * s - 0.5. A copy rotated by a degrees
(counter-clockwise as seen) about the image centre c = (w / 2 - 0.5, h / 2 - 0.5) moves
(x, y) to c + (dx cos a + dy sin a, -dx sin a + dy cos a), y down; the check below renders
a disc image through the same steps and confirms it.
"""
import copy
import json
import math
import os
import zlib

import numpy as np
from PIL import Image, ImageFilter

import truth

# Clean charts each condition is applied to, one or two per renderer.
BASES = ['mpl-bmh-markers-line', 'sb-whitegrid-muted-scatter', 'r-base-markers-line', 'lat-xyplot-b',
         'gg-minimal-markers-line', 'gc-open-markers', 'gd-boxes']
SCREENSHOT_BASES = ['mpl-bmh-markers-line', 'r-base-markers-line', 'gg-point', 'gc-boxes']
# Clean charts turned by 2 to 5 degrees and nothing else: a page squared up by eye.
TURN_BASES = ['mpl-bmh-markers-line', 'r-base-markers-line', 'sb-whitegrid-muted-scatter']

CONDITIONS = {
    'scan': dict(label='scanned', rotate=True, scale=1.0),
    'turn': dict(label='turned', rotate=True, scale=1.0, least=2.0, spread=3.0),
    'x150': dict(label='screenshot 150%', scale=1.5),
    'x200': dict(label='screenshot 200%', scale=2.0),
    'd60': dict(label='downscale 60%', scale=0.6),
    'p64': dict(label='palette 64', scale=1.0),
}


def recipes():
    out = []
    for base in BASES + SCREENSHOT_BASES:
        keys = ['x150', 'x200'] if base in SCREENSHOT_BASES else ['scan', 'd60', 'p64']
        if base in BASES and base in SCREENSHOT_BASES:
            keys = list(CONDITIONS)
        if base in TURN_BASES:
            keys = keys + ['turn']
        out += [{'name': f'{base}-{key}', 'base': base, 'key': key} for key in keys]
    return list({r['name']: r for r in out}.values())


class Mapping:
    def __init__(self, width, height, scale=1.0, degrees=0.0):
        self.scale, self.degrees = scale, degrees
        self.centre = ((width * scale) / 2 - 0.5, (height * scale) / 2 - 0.5)

    def __call__(self, x, y):
        x, y = (x + 0.5) * self.scale - 0.5, (y + 0.5) * self.scale - 0.5
        if not self.degrees:
            return x, y
        a = math.radians(self.degrees)
        dx, dy = x - self.centre[0], y - self.centre[1]
        return (self.centre[0] + dx * math.cos(a) + dy * math.sin(a),
                self.centre[1] - dx * math.sin(a) + dy * math.cos(a))


def degrade_image(image, key, mapping, rng):
    w, h = image.size
    if mapping.scale != 1.0:
        image = image.resize((round(w * mapping.scale), round(h * mapping.scale)), Image.LANCZOS)
    if key == 'p64':
        return image.quantize(64)
    if key not in ('scan', 'turn'):
        return image
    image = image.rotate(mapping.degrees, resample=Image.BICUBIC, fillcolor=(255, 255, 255))
    if key == 'turn':
        return image
    image = image.filter(ImageFilter.GaussianBlur(0.7))
    a = np.asarray(image, dtype=float)
    paper = 1.0 - 0.05 * np.linspace(0, 1, a.shape[1])[None, :, None]
    noisy = a * paper + rng.normal(0, 5, a.shape)
    return Image.fromarray(np.clip(noisy, 0, 255).astype(np.uint8))


def mapped_box(b, mapping):
    corners = [mapping(x, y) for x in (b['x0'], b['x1']) for y in (b['y0'], b['y1'])]
    xs, ys = [c[0] for c in corners], [c[1] for c in corners]
    return truth.box(min(xs), min(ys), max(xs), max(ys))


def mapped_record(record, mapping, name, condition):
    out = copy.deepcopy(record)
    area = record['plotArea']
    for axis_name, axis in out['axes'].items():
        # An axis is measured along the spine its labels stand beside.
        def along(p):
            x, y = (p, area['y1']) if axis_name == 'x' else (area['x0'], p)
            return mapping(x, y)[0 if axis_name == 'x' else 1]
        axis['pixelRange'] = [truth.rounded(along(p)) for p in axis['pixelRange']]
        for tick in axis['ticks']:
            tick['pixel'] = truth.rounded(along(tick['pixel']))
            tick['box'] = tick['box'] and mapped_box(tick['box'], mapping)
        axis['transform'] = {**axis['transform'], 'offset': truth.rounded((axis['transform']['offset'] + 0.5) *
                                                                         mapping.scale - 0.5, 6),
                             'slope': truth.rounded(axis['transform']['slope'] * mapping.scale, 6)}
    out['plotArea'] = mapped_box(area, mapping)
    if out.get('legend'):
        legend = out['legend']
        legend['box'] = legend['box'] and mapped_box(legend['box'], mapping)
        for entry in legend['entries']:
            for key in ('textBox', 'swatchBox'):
                if entry.get(key):
                    entry[key] = mapped_box(entry[key], mapping)
    for s in out['series']:
        for p in s['points']:
            p['px'], p['py'] = (truth.rounded(v) for v in mapping(p['px'], p['py']))
        if 'polyline' in s:
            s['polyline'] = [[truth.rounded(v, 2) for v in mapping(x, y)] for x, y in s['polyline']]
    out['width'], out['height'] = round(record['width'] * mapping.scale), round(record['height'] * mapping.scale)
    out['description'] = f"{record['description']}; {condition['label']}"
    out['condition'] = condition['label']
    out['degradation'] = {'from': record['image'], 'scale': mapping.scale, 'rotateDegrees': mapping.degrees,
                          'centre': [truth.rounded(c) for c in mapping.centre]}
    # The axes transforms hold before the rotation; the scorer rotates after them.
    if mapping.degrees and condition['label'] == 'scanned':
        out['degradation'].update(blurRadius=0.7, noiseSigma=5, paperShade=0.05, jpegQuality=60)
    return out


def check_mapping(record, mapping, key, rng):
    """Draws a dark disc at every clean truth point, degrades that image the same way and
    measures each disc's centroid against the mapped truth."""
    w, h = record['width'], record['height']
    ys, xs = np.mgrid[0:h, 0:w]
    canvas = np.full((h, w), 255.0)
    for p in record['series'][0]['points'] + sum((s['points'] for s in record['series'][1:]), []):
        canvas[(xs - p['px']) ** 2 + (ys - p['py']) ** 2 <= 2.5 ** 2] = 0
    image = degrade_image(Image.fromarray(canvas.astype(np.uint8)).convert('RGB'), key, mapping, rng)
    darkness = 1 - np.asarray(image.convert('RGB'), dtype=float).mean(axis=2) / 255
    darkness = np.where(darkness > 0.15, darkness, 0)
    expected = [mapping(p['px'], p['py']) for s in record['series'] for p in s['points']]
    return truth.check_summary(truth.centroid_residuals(darkness, expected, 2.5 * mapping.scale + 1),
                               'discs at the clean truth points, degraded alike')


def render(recipe, out_dir):
    with open(os.path.join(out_dir, recipe['base'] + '.json')) as f:
        record = json.load(f)
    condition = CONDITIONS[recipe['key']]
    seed = zlib.crc32(recipe['name'].encode()) & 0x7fffffff
    least, spread = condition.get('least', 1.0), condition.get('spread', 1.0)
    degrees = (least + spread * (seed % 100) / 100) * (1 if seed % 2 else -1) if condition.get('rotate') else 0.0
    mapping = Mapping(record['width'], record['height'], condition['scale'], degrees)
    image = degrade_image(Image.open(os.path.join(out_dir, record['image'])).convert('RGB'), recipe['key'],
                          mapping, np.random.RandomState(seed))
    out = mapped_record(record, mapping, recipe['name'], condition)
    if recipe['key'] == 'scan':
        out.update(image=recipe['name'] + '.jpg', format='jpeg', jpegQuality=60)
        image.save(os.path.join(out_dir, out['image']), 'JPEG', quality=60)
    else:
        out.update(image=recipe['name'] + '.png', format='png', jpegQuality=None)
        image.save(os.path.join(out_dir, out['image']), optimize=True)
    out['truthCheck'] = check_mapping(record, mapping, recipe['key'], np.random.RandomState(seed))
    truth.write_truth(os.path.join(out_dir, recipe['name'] + '.json'), out)
    return out
