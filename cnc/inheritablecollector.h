#pragma once
// The base of every machine collector: turns the NC model of one board into the text
// of one machine program and saves it. A machine collector writes its format in the
// two program steps; writers create it through its collector class, feed it, make
// the program and save it.

#include "cnc/nccollector.h"

#include <stdexcept>
#include <string>

namespace kastro {

class Tdaska;

// A program file that could not be written (a folder that cannot be made, a locked file).
class TProgramSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// When a collector's own errors go to the NC log as its program is saved: not at all,
// before saving (the "empty" line of an empty program then stays out) or after it.
enum class TErrorLogStep { None, BeforeSave, AfterSave };

class TBasicInheritableCollector : public TNcCollector {
public:
    TBasicInheritableCollector(void* aOwner, const std::string& afileName);

    // --- virtual slots after those of the NC model, in order ---
    // Write the program of one part, or of a nesting run, behind the text in Data.
    virtual void MakeSinglePartProgram() = 0;
    virtual void MakeNestingProgram() = 0;
    // Empties the operations and keeps the program text.
    virtual void ClearOperations();
    // Empties the operations and the program text; no program is started any more.
    virtual void ClearAll();

    StringList& Data() { return fData; }
    const StringList& Data() const { return fData; }
    bool IsNesting() const { return fIsNesting; }
    void SetIsNesting(bool value) { fIsNesting = value; }
    // The last tool check failed.
    bool ToolingError() const { return fToolingError; }

    // Checks the tools, then runs the program step, appending to the text made before.
    // A failed check is only recorded: each program step decides what it writes.
    void MakeProgram();
    // Writes the text to FileName in Windows-1250 with CR LF after every line, over
    // any existing file. False without a file name, and false with the error line
    // "<file name>empty" without a text. Throws TProgramSaveError when the file
    // cannot be written.
    bool SaveToFile();
    // Saves the program of one board under fileName: false with the reason in error
    // for an empty program, and also in the NC log for a file that cannot be written.
    // The collector's errors go to the NC log at logStep, under the board's name path;
    // the collector is then emptied for the next program.
    bool SaveBoardProgram(const std::string& fileName, const Tdaska& board, TErrorLogStep logStep,
                          std::string& error);

private:
    bool fToolingError = false;
    StringList fData;
    bool fIsNesting = false;
};

} // namespace kastro
