'use strict';

// The page's JSON API. Images arrive as file bytes and are decoded here, by the same
// decoder as the command, so the page and `plotsift trace` see the same pixels; the page
// then refers to an image by the id it gets back, never by a path.
const { HttpError } = require('./guard');
const { readBody, readJson } = require('./body');
const { imageIdPattern } = require('./image-store');
const { traceImage, maskBytes } = require('./trace-image');
const { inkAt } = require('./ink-at');
const { withLegendNames } = require('../axes/legend-names');
const { postDocument, postFigure } = require('./documents');
const { decodeImage } = require('../decode/image');
const { colorCountsAsync } = require('../selection/pixels');
const { modeFacts } = require('../modes');
const { analyzeImage, publicAnalysis } = require('../analyze');
const { axesOf, analysisOf } = require('./turned-trace');

const jsonLimit = 1 << 20;
const traceFields = new Set([
  'image',
  'color',
  'tolerance',
  'mode',
  'size',
  'fraction',
  'region',
  'exclude',
  'include',
  'xAxis',
  'yAxis',
  'logX',
  'logY',
  'calibrationPoints',
  'sort',
]);

function sendJson(response, status, value) {
  const body = JSON.stringify(value, (_, v) => (ArrayBuffer.isView(v) ? Array.from(v) : v));
  response.writeHead(status, {
    'content-type': 'application/json; charset=utf-8',
    'content-length': Buffer.byteLength(body),
  });
  response.end(body);
}

// The ImageSession of an image sent before.
function storedImage(store, id) {
  if (typeof id !== 'string' || !imageIdPattern.test(id)) {
    throw new HttpError(400, 'image must be the id of an image sent to this server', 'image');
  }
  const session = store.get(id);
  if (!session) throw new HttpError(404, 'that image is no longer on the server; open it again');
  return session;
}

async function postImage(request, response, context) {
  const bytes = await readBody(request, context.maxBytes);
  const name = String(request.headers['x-plotsift-name'] || 'image').slice(0, 200);
  // The pixel limit is checked on the header, before any pixel is decoded.
  const image = await decodeImage(bytes, name, { maxPixels: context.maxPixels });
  const id = context.store.add(image);
  sendJson(response, 201, {
    id,
    width: image.width,
    height: image.height,
    format: image.format,
    colors: await colorCountsAsync(image, 16),
  });
}

function getPixels(response, context, id) {
  const { image } = storedImage(context.store, id);
  const data = Buffer.from(
    image.data.buffer,
    image.data.byteOffset,
    image.width * image.height * 4,
  );
  response.writeHead(200, {
    'content-type': 'application/octet-stream',
    'content-length': data.length,
    'x-image-width': image.width,
    'x-image-height': image.height,
  });
  response.end(data);
}

// The preview mask of a trace answered before, as its indices' bytes (32 bits each, in
// the machine's order, which is the page's).
function getMask(response, context, id, maskId) {
  const session = storedImage(context.store, id);
  if (!/^[1-9][0-9]{0,14}$/.test(maskId ?? '')) {
    throw new HttpError(400, 'a mask is named by the maskId of its trace', 'maskId');
  }
  const indices = maskBytes(session, Number(maskId));
  if (!indices) throw new HttpError(404, 'that mask is no longer on the server; trace again');
  const data = Buffer.from(indices.buffer, indices.byteOffset, indices.byteLength);
  response.writeHead(200, {
    'content-type': 'application/octet-stream',
    'content-length': data.length,
  });
  response.end(data);
}

async function postTrace(request, response, context) {
  const body = await readJson(request, jsonLimit);
  const unknown = Object.keys(body).find((key) => !traceFields.has(key));
  if (unknown !== undefined) throw new HttpError(400, `unknown field "${unknown}"`, unknown);
  const session = storedImage(context.store, body.image);
  const start = process.hrtime.bigint();
  // A tolerance of null asks for the automatic selection, as leaving it out does.
  const options = { ...body };
  delete options.image;
  if (options.tolerance === null) delete options.tolerance;
  const result = await traceImage(session, options);
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  sendJson(response, 200, { ...result, ms });
}

// What the analysis sees in the image: plot area, legend, the series with their colours,
// the settings suggested for each and their names as the legend writes them.
async function postAnalyze(request, response, context) {
  const session = storedImage(context.store, (await imageRequest(request)).image);
  const start = process.hrtime.bigint();
  const analysis = await analysisOf(session, async (chart) => {
    await chart.prepareLayout();
    const found = publicAnalysis(await analyzeImage(chart));
    return withLegendNames(chart.image, found, chart.layout().backgroundRgb);
  });
  sendJson(response, 200, { ...analysis, ms: Number(process.hrtime.bigint() - start) / 1e6 });
}

// The eyedropper: { image, at: [x, y] } to the series colour under that pixel.
async function postInk(request, response, context) {
  const body = await imageRequest(request, ['at']);
  const session = storedImage(context.store, body.image);
  const at = body.at;
  if (!Array.isArray(at) || at.length !== 2 || !at.every(Number.isFinite)) {
    throw new HttpError(400, 'at must be [x, y], the pixel clicked', 'at');
  }
  const layout = await session.prepareLayout();
  sendJson(response, 200, inkAt(session.image, layout, at) ?? { color: null });
}

// A request that names one image and, of the other fields, only those listed.
async function imageRequest(request, fields = []) {
  const body = await readJson(request, jsonLimit);
  const unknown = Object.keys(body).find((key) => key !== 'image' && !fields.includes(key));
  if (unknown !== undefined) throw new HttpError(400, `unknown field "${unknown}"`, unknown);
  return body;
}

// The axes read from the image (ticks, labels by OCR, a fit per axis), for the page to
// show and to calibrate with where the reading is confident.
async function postAxes(request, response, context) {
  const session = storedImage(context.store, (await imageRequest(request)).image);
  const start = process.hrtime.bigint();
  const axes = await axesOf(session);
  sendJson(response, 200, { ...axes, ms: Number(process.hrtime.bigint() - start) / 1e6 });
}

function getSession(response, context) {
  sendJson(response, 200, {
    modes: Object.values(modeFacts),
    maxBytes: context.maxBytes,
  });
}

async function handleApi(request, response, url, context) {
  const parts = url.pathname.split('/').slice(2);
  const route = `${request.method} ${parts[0]}${parts.length > 1 ? '/:id/' + parts[2] : ''}`;
  if (route === 'GET session') return getSession(response, context);
  if (route === 'POST images') return postImage(request, response, context);
  if (route === 'GET images/:id/pixels') return getPixels(response, context, parts[1]);
  if (route === 'GET images/:id/masks' && parts.length === 4)
    return getMask(response, context, parts[1], parts[3]);
  if (route === 'POST trace') return postTrace(request, response, context);
  if (route === 'POST axes') return postAxes(request, response, context);
  if (route === 'POST analyze') return postAnalyze(request, response, context);
  if (route === 'POST ink') return postInk(request, response, context);
  if (route === 'POST documents') return postDocument(request, response, context, sendJson);
  if (route === 'POST documents/:id/figure')
    return postFigure(request, response, context, sendJson, parts[1]);
  const known = ['session', 'images', 'trace', 'axes', 'analyze', 'ink', 'documents'].includes(
    parts[0],
  );
  throw new HttpError(known ? 405 : 404, known ? 'method not allowed' : 'no such API call');
}

module.exports = { handleApi, sendJson };
