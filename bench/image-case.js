'use strict';

// One image benchmark case in a process of its own, started by bench/images.js with
// one JSON argument { kind, file, options, runs, files, inFlight }: "sharp" decodes the
// file to raw RGBA with sharp alone, "digitize" runs the package's digitize on it
// (decode, select, trace, calibrate), "sharp-many" decodes all of `files` with sharp
// alone, `inFlight` at a time (what the machine's decoder threads give, for the batch
// rows), "sharp-processes" the same in `inFlight` processes of their own (libvips
// serializes part of its work within one process; timed once all have loaded). One run
// first to load the libraries, then `runs` timed runs; prints one JSON line with the
// times in milliseconds.
const { fork } = require('node:child_process');
const sharp = require('sharp');
const { digitize } = require('..');

const job = JSON.parse(process.argv[2]);

function decodeAll() {
  let next = 0;
  const lane = async () => {
    while (next < job.files.length) await sharp(job.files[next++]).ensureAlpha().raw().toBuffer();
  };
  return Promise.all(Array.from({ length: job.inFlight }, lane));
}

// The same files in `inFlight` processes of their own, each decoding every inFlight-th
// file one at a time: timed from when all have loaded sharp until the last is done.
function decodeInProcesses() {
  const children = Array.from({ length: job.inFlight }, (_, k) =>
    fork(__filename, [
      JSON.stringify({ kind: 'sharp-share', files: job.files, share: k, of: job.inFlight }),
    ]),
  );
  const all = (event) =>
    Promise.all(children.map((child) => new Promise((resolve) => child.once(event, resolve))));
  return all('message').then(async () => {
    const start = process.hrtime.bigint();
    children.forEach((child) => child.send('go'));
    await all('exit');
    return { ms: Number(process.hrtime.bigint() - start) / 1e6 };
  });
}

async function decodeShare() {
  const mine = job.files.filter((_, k) => k % job.of === job.share);
  await sharp(mine[0]).ensureAlpha().raw().toBuffer();
  process.send('loaded');
  process.once('message', async () => {
    for (const file of mine) await sharp(file).ensureAlpha().raw().toBuffer();
    process.disconnect();
  });
}

const kinds = {
  sharp: () => sharp(job.file).ensureAlpha().raw().toBuffer(),
  'sharp-many': decodeAll,
  'sharp-processes': decodeInProcesses,
  digitize: () => digitize(job.file, job.options),
};

async function main() {
  const once = kinds[job.kind];
  let points = (await once()).x?.length;
  const times = [];
  for (let run = 0; run < job.runs; run++) {
    const start = process.hrtime.bigint();
    const result = await once();
    times.push(result?.ms ?? Number(process.hrtime.bigint() - start) / 1e6);
    points = result.x?.length;
  }
  process.stdout.write(`${JSON.stringify({ times, points: points ?? null })}\n`);
}

if (job.kind === 'sharp-share') decodeShare();
else main();
