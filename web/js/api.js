// Calls to the local server. The session token comes from the page's own URL and goes
// in a header, never in an API URL.
const token = new URLSearchParams(location.search).get('token') ?? '';

async function call(path, init = {}) {
  const response = await fetch(`/api/${path}`, {
    ...init,
    headers: { 'x-plotsift-token': token, ...init.headers },
  });
  if (!response.ok) {
    const body = await response.json().catch(() => ({}));
    throw new Error(body.error ?? `${response.status} ${response.statusText}`);
  }
  return response;
}

export async function session() {
  return (await call('session')).json();
}

// Sends the file's bytes; the server decodes them and answers with an id and the
// decoded pixels' size, format and most frequent colours.
export async function sendImage(blob, name) {
  const response = await call('images', {
    method: 'POST',
    headers: { 'content-type': 'application/octet-stream', 'x-plotsift-name': name },
    body: blob,
  });
  return response.json();
}

export async function imagePixels(id) {
  const response = await call(`images/${id}/pixels`);
  return new Uint8ClampedArray(await response.arrayBuffer());
}

// The preview mask of a trace: the indices (y * width + x) of the pixels it used.
export async function traceMask(id, maskId) {
  const response = await call(`images/${id}/masks/${maskId}`);
  return new Uint32Array(await response.arrayBuffer());
}

export async function trace(request) {
  const response = await call('trace', {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(request),
  });
  return response.json();
}

// The server's readings of an image: 'axes' (ticks and labels) or 'analyze' (series).
export async function readImage(what, id) {
  const response = await call(what, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ image: id }),
  });
  return response.json();
}

// The series colour under a pixel, as the analysis sees it: { color, from }.
export async function inkAt(id, at) {
  const response = await call('ink', {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ image: id, at }),
  });
  return response.json();
}

// Sends a PDF's bytes; the server answers with an id and its figures to pick from.
export async function sendDocument(blob, name) {
  const response = await call('documents', {
    method: 'POST',
    headers: { 'content-type': 'application/pdf', 'x-plotsift-name': name },
    body: blob,
  });
  return response.json();
}

// One figure of a PDF sent before: a vector one's series read exactly and its CSV, or a
// raster one as an image on the server (as sendImage answers).
export async function documentFigure(id, page, figure) {
  const response = await call(`documents/${id}/figure`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ page, figure }),
  });
  return response.json();
}
