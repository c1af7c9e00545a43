#pragma once
// A CNC run: every board of the chosen elements that the machine writer would
// machine gets its program in one output folder, through one run driver for the
// whole run. The run reports the files it wrote, the boards that got none and the
// NC log's lines of the run; a run ending with a whole-job conversion converts.

#include <functional>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class Tdaska;

struct TCncRunSettings {
    // The run dispatch's machine index.
    int MachineIndex = 0;
    // 0 curves only, 1 holes, saw cuts and pockets only, 2 both.
    int Build = 2;
    bool Proboj = false, MirorX = false, MirorY = false, SWapXY = false, Formule = false;
    bool KeepName = false;
    std::string Folder;
};

struct TCncRunResult {
    // Every file written, once each, in the order first written.
    std::vector<std::string> Files;
    // The name paths of the boards that got no program.
    std::vector<std::string> Unmachined;
    // The NC log's lines of this run, or the one reason nothing could start.
    std::vector<std::string> Errors;
    int Boards = 0;
    bool Cancelled = false;
    // Nothing was run (no folder to write into, no machine set up).
    bool Failed = false;
};

// Told before each board (done of total); false stops the run there.
using TCncRunProgress = std::function<bool(int done, int total)>;

// The run's settings for the installation: the machine of CncSetup.ini, both
// curves and holes, no extra switches.
TCncRunSettings DefaultCncRunSettings();

// The boards of the elements, in element order.
std::vector<Tdaska*> CncRunBoards(const std::vector<TElement*>& elements);

// The program file the run asks for board number (from 1): the folder, the number,
// the top element's and the board's names made safe for a file name, the extension.
std::string CncRunFileName(const std::string& folder, Tdaska& board, int number, const std::string& ext);

// Waits for the recalculation queue, then runs. The NC log and the job record are
// the program's own (made at start-up).
TCncRunResult RunCnc(const std::vector<TElement*>& elements, const TCncRunSettings& settings,
                     const TCncRunProgress& progress = {});

} // namespace kastro
