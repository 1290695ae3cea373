'use strict';
// Command line: --port N, --settings FILE, --state DIR, --exit-with-stdin.

function parse(argv) {
    const options = { port: undefined, settings: undefined, state: undefined, exitWithStdin: false };
    for (let i = 0; i < argv.length; ++i) {
        const arg = argv[i];
        const next = () => {
            if (i + 1 >= argv.length) {
                throw new Error(`${arg} needs a value`);
            }
            return argv[++i];
        };
        switch (arg) {
            case '--port': {
                const port = Number(next());
                if (!Number.isInteger(port) || port < 0 || port > 65535) {
                    throw new Error('--port needs a port number');
                }
                options.port = port;
                break;
            }
            case '--settings': options.settings = next(); break;
            case '--state': options.state = next(); break;
            case '--exit-with-stdin': options.exitWithStdin = true; break;
            default: throw new Error(`unknown argument ${arg}`);
        }
    }
    return options;
}

module.exports = { parse };
