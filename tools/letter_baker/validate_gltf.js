// Runs the Khronos glTF validator on each file named on the command line and prints its report
// summary; exits 1 when any file has an error. External resources are read next to the file.
'use strict';
const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

async function validate(file) {
    const bytes = new Uint8Array(fs.readFileSync(file));
    const report = await validator.validateBytes(bytes, {
        uri: path.basename(file),
        externalResourceFunction: (uri) =>
            new Promise((resolve, reject) => {
                fs.readFile(path.join(path.dirname(file), decodeURIComponent(uri)), (err, data) =>
                    err ? reject(err.toString()) : resolve(new Uint8Array(data)));
            }),
    });
    const issues = report.issues;
    console.log(`${file}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ` +
                `${issues.numInfos} infos, ${issues.numHints} hints`);
    for (const message of issues.messages) {
        console.log(`  ${message.severity === 0 ? 'error' : 'note'} ${message.code} ` +
                    `${message.pointer || ''}: ${message.message}`);
    }
    return issues.numErrors;
}

(async () => {
    let errors = 0;
    for (const file of process.argv.slice(2)) {
        errors += await validate(file);
    }
    process.exit(errors > 0 ? 1 : 0);
})().catch((error) => {
    console.error(`validate_gltf: ${error}`);
    process.exit(1);
});
