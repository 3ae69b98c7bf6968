'use strict';

// Request bodies, read whole but never beyond a byte limit: a declared Content-Length
// over the limit is refused before a byte is read, a body that grows past it is cut off.
// A body that ends before it is whole (a client gone, a malformed chunk, one too slow
// for the server's request timeout) is the client's fault: a 400, never a fault of ours.
const { HttpError } = require('./guard');

function readBody(request, limit) {
  const declared = Number(request.headers['content-length']);
  if (declared > limit) {
    return Promise.reject(new HttpError(413, `the request body is over ${limit} bytes`));
  }
  return new Promise((resolve, reject) => {
    const chunks = [];
    let length = 0;
    request.on('data', (chunk) => {
      length += chunk.length;
      if (length > limit) {
        request.pause();
        reject(new HttpError(413, `the request body is over ${limit} bytes`));
        return;
      }
      chunks.push(chunk);
    });
    request.on('end', () => resolve(Buffer.concat(chunks)));
    const cutOff = () => reject(new HttpError(400, 'the request body was cut off before its end'));
    request.on('aborted', cutOff);
    request.on('error', cutOff);
  });
}

async function readJson(request, limit) {
  const type = String(request.headers['content-type'] || '');
  if (!type.startsWith('application/json')) {
    throw new HttpError(415, 'the request body must be application/json');
  }
  const text = (await readBody(request, limit)).toString('utf8');
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    throw new HttpError(400, 'the request body is not valid JSON');
  }
  if (value === null || typeof value !== 'object' || Array.isArray(value)) {
    throw new HttpError(400, 'the request body must be a JSON object');
  }
  return value;
}

module.exports = { readBody, readJson };
