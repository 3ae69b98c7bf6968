'use strict';

// The decoded images of this server's page, kept so that each change of a setting
// traces without decoding again. Ids are random; the oldest images leave first once the
// kept pixels pass a budget, so a long session cannot grow without bound.
const crypto = require('node:crypto');

class ImageStore {
  constructor(pixelBudget) {
    this.pixelBudget = pixelBudget;
    this.images = new Map();
    this.memos = new Map();
  }

  add(image) {
    const id = crypto.randomBytes(12).toString('hex');
    this.images.set(id, image);
    let kept = [...this.images.values()].reduce((sum, one) => sum + one.width * one.height, 0);
    for (const [oldId, old] of this.images) {
      if (kept <= this.pixelBudget || oldId === id) break;
      this.images.delete(oldId);
      this.memos.delete(oldId);
      kept -= old.width * old.height;
    }
    return id;
  }

  get(id) {
    return this.images.get(id);
  }

  // What the tracing of one image keeps between calls (see digitizeDecoded); it goes
  // with the image.
  memo(id) {
    if (!this.memos.has(id)) this.memos.set(id, {});
    return this.memos.get(id);
  }
}

const imageIdPattern = /^[0-9a-f]{24}$/;

module.exports = { ImageStore, imageIdPattern };
