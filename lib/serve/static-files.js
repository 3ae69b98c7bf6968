'use strict';

// The page's files, read once from web/ when the server starts. A request is answered
// from this table by exact name, so no part of a URL ever becomes a path on disk.
const fs = require('node:fs');
const path = require('node:path');

const webRoot = path.join(__dirname, '..', '..', 'web');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

function loadStaticFiles(root = webRoot) {
  const files = new Map();
  const walk = (dir, prefix) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full, `${prefix}${entry.name}/`);
      else if (contentTypes[path.extname(entry.name)]) {
        files.set(`${prefix}${entry.name}`, {
          body: fs.readFileSync(full),
          type: contentTypes[path.extname(entry.name)],
        });
      }
    }
  };
  walk(root, '/');
  files.set('/', files.get('/index.html'));
  return files;
}

module.exports = { loadStaticFiles };
