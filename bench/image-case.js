'use strict';

// One image benchmark case in a process of its own, started by bench/images.js with
// one JSON argument { kind, file, options, runs, files, inFlight }: "sharp" decodes the
// file to raw RGBA with sharp alone, "digitize" runs the package's digitize on it
// (decode, select, trace, calibrate), "sharp-many" decodes all of `files` with sharp
// alone, `inFlight` at a time (what the machine's decoder threads give, for the batch
// rows). One run first to load the libraries, then `runs` timed runs; prints one JSON
// line with the times in milliseconds.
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

const kinds = {
  sharp: () => sharp(job.file).ensureAlpha().raw().toBuffer(),
  'sharp-many': decodeAll,
  digitize: () => digitize(job.file, job.options),
};

async function main() {
  const once = kinds[job.kind];
  let points = (await once()).x?.length;
  const times = [];
  for (let run = 0; run < job.runs; run++) {
    const start = process.hrtime.bigint();
    const result = await once();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    points = result.x?.length;
  }
  process.stdout.write(`${JSON.stringify({ times, points: points ?? null })}\n`);
}

main();
