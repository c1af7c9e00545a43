#pragma once
// Reads a G-code program back with the outside reader gcode-toolpath (npm, installed
// by scripts/setup-deps.sh) through node: the straight moves with their tool.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace kastro {

struct ReadMove {
    std::string motion;
    int tool = 0;
    double x = 0, y = 0, z = 0;
};

inline std::string RunForOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), int(buffer.size()), pipe))
            out += buffer.data();
        pclose(pipe);
    }
    return out;
}

inline std::vector<ReadMove> ReadWithGcodeToolpath(const std::string& file)
{
    std::string root = RunForOutput("npm root -g 2>/dev/null");
    while (!root.empty() && std::isspace(static_cast<unsigned char>(root.back())))
        root.pop_back();
    const std::string out = RunForOutput("NODE_PATH='" + root + "' node '" + TestSourcePath("tests/data/cnc/readgcode.js") + "' '" + file + "' 2>&1");
    std::vector<ReadMove> moves;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        ReadMove m;
        std::istringstream fields(line);
        if (!(fields >> m.motion >> m.tool >> m.x >> m.y >> m.z))
            ADD_FAILURE() << "gcode-toolpath: " << line;
        moves.push_back(m);
    }
    return moves;
}

} // namespace kastro
