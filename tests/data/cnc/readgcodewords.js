// Reads a program with the gcode-parser package and prints each line it parsed as
// its line number and words ("N20 G81 X100 Y32"); a line without a number shows
// only its words.
const parser = require('gcode-parser');
const fs = require('fs');

const results = parser.parseStringSync(fs.readFileSync(process.argv[2], 'latin1'));
for (const r of results)
    console.log([...(r.ln !== undefined ? [`N${r.ln}`] : []), ...r.words.map(w => `${w[0]}${w[1]}`)].join(' '));
