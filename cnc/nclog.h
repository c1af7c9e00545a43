#pragma once
// The NC log: one program-wide list of the messages of NC output (missing tools,
// unsafe moves), made at start-up and freed at exit. Machine writers hand the tool
// problems of a board to it.

#include "foundation/numformat.h"
#include "foundation/stringlist.h"

#include <string>
#include <vector>

namespace kastro {

class Tdaska;

// A log kept in memory as lines.
class TMemoryLogSession : public StringList {
public:
    void Log(const std::string& text) { Add(text); }
    // A line of FormatText's patterns; a bad pattern logs the pattern itself.
    void LogFmt(const std::string& format, const std::vector<FormatArg>& args);
    void Reset() { Clear(); }
};

// None before start-up made it and after exit freed it.
TMemoryLogSession* NcLogSession();
void CreateNcLogSession();
void FreeNcLogSession();
// Adds a line when the log exists.
void NcLog(const std::string& text);
// Puts each error into the NC log under the board's name path joined by "/".
void LogBoardErrors(const Tdaska& board, const std::vector<std::string>& errors);

} // namespace kastro
