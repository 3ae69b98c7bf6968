// The ES module entry: the CommonJS package's names, each importable by name, and the
// whole package as the default export (as Node gives it for any CommonJS module).
export * from './index.js';
export { default } from './index.js';
