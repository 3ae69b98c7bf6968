export * from './index.js';
import * as plotsift from './index.js';
export default plotsift;
