'use strict';

// The turn check (the frame's skew, which every digitize and every image the page opens
// runs first) against sharp decoding the same PNG to raw RGBA, on upright lines and bars
// of about 1, 12 and 48 megapixels (bench/kind-charts.js) and on the lines chart turned
// by 2 degrees; median of the timed runs after one untimed run, in this process. With
// --against DIR the same check is timed through the addon of another checkout in the
// same run (DIR/lib/addon.js), so that two builds are compared side by side.
const path = require('node:path');
const sharp = require('sharp');
const addon = require('../lib/addon');
const { writeKindChart } = require('./kind-charts');
const { median } = require('./median');
const { charts: sizes, fixed } = require('./images');

// A scan squared up by eye: well within the turns the check looks for.
const turnDegrees = 2;

function timed(run, runs) {
  run();
  const times = [];
  for (let i = 0; i < runs; i++) {
    const started = process.hrtime.bigint();
    run();
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  return median(times);
}

async function decodeMs(file, runs) {
  const decode = () => sharp(file).ensureAlpha().raw().toBuffer();
  await decode();
  const times = [];
  for (let i = 0; i < runs; i++) {
    const started = process.hrtime.bigint();
    await decode();
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  return median(times);
}

async function imageOf(file) {
  const { data, info } = await sharp(file)
    .ensureAlpha()
    .raw()
    .toBuffer({ resolveWithObject: true });
  return { width: info.width, height: info.height, data, format: 'png' };
}

async function turnedCopy(image, file) {
  const turned = addon.uprightImage(image, { degrees: -turnDegrees, background: [255, 255, 255] });
  await sharp(Buffer.from(turned.data.buffer, turned.data.byteOffset, turned.data.length), {
    raw: { width: turned.width, height: turned.height, channels: 4 },
  })
    .png()
    .toFile(file);
  return file;
}

async function cases(directory, quick) {
  const out = [];
  for (const size of quick ? sizes.slice(0, 2) : sizes) {
    for (const kind of ['lines', 'bars']) {
      const file = path.join(directory, `turn-${kind}-${size.width}x${size.height}.png`);
      await writeKindChart(file, kind, size.width, size.height);
      out.push({ label: `${kind} ${size.name}, upright`, file });
      if (kind === 'lines') {
        const turned = path.join(directory, `turn-${kind}-${size.width}x${size.height}-t.png`);
        out.push({
          label: `${kind} ${size.name}, turned ${turnDegrees} deg`,
          file: await turnedCopy(await imageOf(file), turned),
        });
      }
    }
  }
  return out;
}

async function turnCheckFigures({ quick, against }, directory) {
  const runs = quick ? 1 : 5;
  const other = against ? require(path.resolve(against, 'lib', 'addon')) : null;
  const head = other
    ? '| chart | decode ms | turn check ms (this) | ratio | turn check ms (other) | ratio | degrees (this / other) |\n|---|---:|---:|---:|---:|---:|---:|'
    : '| chart | decode ms | turn check ms | ratio | degrees |\n|---|---:|---:|---:|---:|';
  const lines = [head];
  for (const { label, file } of await cases(directory, quick)) {
    const decode = await decodeMs(file, runs);
    const image = await imageOf(file);
    const here = timed(() => addon.frameSkew(image), runs);
    const degrees = addon.frameSkew(image).degrees;
    const cells = [label, fixed(decode, 0), fixed(here, 1), `${fixed(here / decode, 2)}x`];
    if (other) {
      const there = timed(() => other.frameSkew(image), runs);
      cells.push(fixed(there, 1), `${fixed(there / decode, 2)}x`);
      cells.push(`${fixed(degrees, 3)} / ${fixed(other.frameSkew(image).degrees, 3)}`);
    } else cells.push(fixed(degrees, 3));
    lines.push(`| ${cells.join(' | ')} |`);
  }
  return `## The turn check against the decode (median of ${runs} runs after one untimed run)\n\n${lines.join('\n')}\n`;
}

module.exports = { turnCheckFigures };
