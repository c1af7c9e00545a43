// Reads a G-code program with the gcode-toolpath package and prints its moves, one
// a line: motion, tool and the X, Y and Z of its end point.
const Toolpath = require('gcode-toolpath');
const fs = require('fs');

const moves = [];
const toolpath = new Toolpath({
    addLine: (modal, v1, v2) => moves.push({ motion: modal.motion, tool: modal.tool, x: v2.x, y: v2.y, z: v2.z }),
    addArcCurve: (modal, v1, v2) => moves.push({ motion: modal.motion, tool: modal.tool, x: v2.x, y: v2.y, z: v2.z })
});
toolpath.loadFromString(fs.readFileSync(process.argv[2], 'latin1'), (err) => {
    if (err) {
        console.error(err);
        process.exit(1);
    }
    for (const m of moves)
        console.log(`${m.motion} ${m.tool} ${m.x} ${m.y} ${m.z}`);
});
