'use strict';

// The images of this server's page, each kept with its session (the decoded pixels and
// what has been worked out about them), so that each change of a setting traces without
// decoding or analysing again. Ids are random; the oldest images leave first once what
// the sessions hold (their images and masks, and a turned image's upright copy with its
// masks, counted in RGBA pixels of 4 bytes) passes a budget, so a long session cannot
// grow without bound.
const crypto = require('node:crypto');
const { ImageSession } = require('../session');
const { uprightBytes } = require('./turned-trace');

class ImageStore {
  constructor(pixelBudget) {
    this.pixelBudget = pixelBudget;
    this.sessions = new Map();
  }

  // image: a decoded image; returns its id.
  add(image) {
    const id = crypto.randomBytes(12).toString('hex');
    this.sessions.set(id, new ImageSession(image));
    const held = (session) => (session.heldBytes() + uprightBytes(session)) / 4;
    let kept = 0;
    for (const session of this.sessions.values()) kept += held(session);
    for (const [oldId, old] of this.sessions) {
      if (kept <= this.pixelBudget || oldId === id) break;
      this.sessions.delete(oldId);
      kept -= held(old);
    }
    return id;
  }

  // The ImageSession of the image, or undefined when it is no longer kept.
  get(id) {
    return this.sessions.get(id);
  }
}

const imageIdPattern = /^[0-9a-f]{24}$/;

module.exports = { ImageStore, imageIdPattern };
