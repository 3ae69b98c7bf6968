'use strict';

// The page's server in a process of its own for the hostile tables: the options of
// createServer as JSON in argv[2]; prints its URL on one line, and on stderr each fault
// of its own as the command does ("internal error: ..."), until it is killed.
const { createServer } = require('../../../lib/serve/server');

const served = createServer({
  ...JSON.parse(process.argv[2] ?? '{}'),
  onError: (error) => process.stderr.write(`internal error: ${error.message}\n`),
});
served.listen(0).then((url) => process.stdout.write(`${url}\n`));
