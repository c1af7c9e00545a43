#pragma once
// Reads a G-code program back with the outside readers of npm (installed by
// scripts/setup-deps.sh) through node: gcode-toolpath's straight moves with their
// tool, and gcode-parser's words line by line.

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

// The output of one of the node scripts of tests/data/cnc run over the file.
inline std::string RunNodeReader(const std::string& script, const std::string& file)
{
    static const std::string root = [] {
        std::string folder = RunForOutput("npm root -g 2>/dev/null");
        while (!folder.empty() && std::isspace(static_cast<unsigned char>(folder.back())))
            folder.pop_back();
        return folder;
    }();
    return RunForOutput("NODE_PATH='" + root + "' node '" + TestSourcePath("tests/data/cnc/" + script) + "' '" + file +
                        "' 2>&1");
}

// One line per program line gcode-parser read: its words ("G1 X10 Y20"), a line
// number first when it has one; a line of no words (a comment, "%") comes back empty.
inline std::vector<std::string> ReadGcodeWords(const std::string& file)
{
    std::vector<std::string> lines;
    std::istringstream in(RunNodeReader("readgcodewords.js", file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::vector<ReadMove> ReadWithGcodeToolpath(const std::string& file)
{
    const std::string out = RunNodeReader("readgcode.js", file);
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
