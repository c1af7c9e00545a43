#pragma once
// A plain three-axis router running a program as npm's gcode-parser reads it
// (ReadGcodeWords), with the machine's modal state of our own on top: motion mode,
// feed, spindle, position and whether the tool has been lifted to the safe height
// since its change. It names every line a machine would run wrongly. Z is 0 at the
// board's top and negative into it; X and Y 0 at a corner of the board.

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kastro {

struct RouterTable {
    double safeZ = 20;
    double spanX = 0, spanY = 0, thickness = 0;
    // Through holes may cut below the board (into the spoil board).
    bool throughAllowed = false;
};

inline std::vector<std::string> RouterFaults(const std::vector<std::string>& parsedLines, const RouterTable& table)
{
    std::vector<std::string> faults;
    int motion = -1;
    double feed = 0, speed = 0, x = 0, y = 0, z = 0;
    bool spindle = false, lifted = false, ended = false, stoppedAtEnd = false;
    const auto fault = [&faults](std::size_t line, const std::string& what) {
        faults.push_back("line " + std::to_string(line + 1) + ": " + what);
    };
    for (std::size_t n = 0; n < parsedLines.size(); ++n) {
        std::multimap<char, double> words;
        std::istringstream in(parsedLines[n]);
        for (std::string word; in >> word;)
            words.emplace(word[0], std::stod(word.substr(1)));
        if (words.empty())
            continue;
        if (ended)
            fault(n, "after the program's end");
        const auto value = [&words](char letter, double fallback) {
            const auto at = words.find(letter);
            return at == words.end() ? fallback : at->second;
        };
        if (words.count('X') > 1 || words.count('Y') > 1 || words.count('Z') > 1)
            fault(n, "more than one end point in one line");
        speed = value('S', speed);
        feed = value('F', feed);
        for (auto [at, end] = words.equal_range('M'); at != end; ++at) {
            const int m = int(at->second);
            if (m == 6)
                lifted = false; // the tool change leaves the spindle anywhere
            else if (m == 3 || m == 4)
                spindle = speed > 0;
            else if (m == 5)
                spindle = false;
            else if (m == 30 || m == 2) {
                ended = true;
                stoppedAtEnd = !spindle;
            }
        }
        for (auto [at, end] = words.equal_range('G'); at != end; ++at)
            if (const int g = int(at->second); g >= 0 && g <= 3)
                motion = g;
        const bool movesXY = words.count('X') || words.count('Y');
        if (!movesXY && !words.count('Z'))
            continue;
        const double tx = value('X', x), ty = value('Y', y), tz = value('Z', z);
        if (motion < 0) {
            fault(n, "a move without a motion mode");
        } else if (!lifted) {
            if (motion == 0 && !movesXY && tz >= table.safeZ - 1e-6)
                lifted = true;
            else
                fault(n, "a move before the retract to the safe height");
        } else if (motion == 0) {
            if (tz < 0)
                fault(n, "a rapid into the board");
            else if (movesXY && std::min(z, tz) < table.safeZ - 1e-6)
                fault(n, "a rapid travel below the safe height");
        } else {
            if (feed <= 0)
                fault(n, "a cut without a feed");
            if (!spindle)
                fault(n, "a cut with the spindle off");
            if (tx < -0.01 || tx > table.spanX + 0.01 || ty < -0.01 || ty > table.spanY + 0.01)
                fault(n, "a cut outside the board");
            if (!table.throughAllowed && tz < -table.thickness - 0.01)
                fault(n, "a cut deeper than the board");
        }
        x = tx, y = ty, z = tz;
    }
    if (!ended)
        faults.push_back("no M30 at the end");
    else if (!stoppedAtEnd)
        faults.push_back("the spindle turns at the end (no M5 before M30)");
    return faults;
}

} // namespace kastro
