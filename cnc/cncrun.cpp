#include "cnc/cncrun.h"

#include "cnc/cncclass.h"
#include "cnc/cncimagecreator.h"
#include "cnc/cncmake.h"
#include "cnc/nclog.h"
#include "cnc/programtext.h"
#include "foundation/codepage.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/recalcqueue.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

namespace kastro {
namespace {

// Why the folder cannot take the programs; empty when it can. A file made and
// removed again is the only test that holds for every kind of folder and user.
std::string FolderProblem(const std::string& folder)
{
    std::error_code failure;
    if (folder.empty())
        return "No folder is chosen for the CNC programs.";
    if (!std::filesystem::is_directory(folder, failure))
        return "The folder " + folder + " does not exist: no CNC program is written.";
    const std::filesystem::path probe = std::filesystem::path(folder) / ".kastro-cnc-probe";
    const bool writable = bool(std::ofstream(probe));
    std::filesystem::remove(probe, failure);
    return writable ? std::string() : "The folder " + folder + " cannot be written: no CNC program is written.";
}

// Letters, digits, "-" and "_" stay (letters beyond ASCII too, as far as the machines'
// code page holds them, so that a program or data file naming the file names it
// rightly); anything else that a file system or a machine's converter could read as a
// separator becomes "_".
std::string SafeFilePart(const std::string& text)
{
    std::string safe;
    for (unsigned char c : Cp1250ToUtf8(Utf8ToCp1250(text)))
        safe += std::isalnum(c) || c == '-' || c == '_' || c >= 0x80 ? char(c) : '_';
    return safe;
}

// The files a run saves, each once in the order first saved.
class TRunFiles {
public:
    TRunFiles()
    {
        SetProgramFileListener([this](const std::string& path) {
            if (seen_.insert(path).second)
                files_.push_back(path);
        });
    }
    ~TRunFiles() { SetProgramFileListener({}); }
    std::size_t Count() const { return files_.size(); }
    std::vector<std::string> Take() { return std::move(files_); }

private:
    std::set<std::string> seen_;
    std::vector<std::string> files_;
};

} // namespace

TCncRunSettings DefaultCncRunSettings()
{
    TCncRunSettings settings;
    settings.MachineIndex = ReadCncMachineType();
    return settings;
}

std::vector<Tdaska*> CncRunBoards(const std::vector<TElement*>& elements)
{
    std::vector<Tdaska*> boards;
    for (TElement* element : elements)
        element->CollectDaske(boards);
    return boards;
}

std::string CncRunFileName(const std::string& folder, Tdaska& board, int number, const std::string& ext)
{
    const std::string name = std::to_string(number) + "_" + SafeFilePart(board.getNamePath("_", 0));
    return (std::filesystem::path(folder) / (name + "." + ext)).string();
}

TCncRunResult RunCnc(const std::vector<TElement*>& elements, const TCncRunSettings& settings,
                     const TCncRunProgress& progress)
{
    RecalcList.WaitFor();
    TCncRunResult result;
    const TCnCClass* kind = CncMachineClass(settings.MachineIndex);
    std::string problem = kind ? FolderProblem(settings.Folder)
                               : "No CNC machine is set up (CncSetup.ini, [Main] Tip=" +
                                     std::to_string(settings.MachineIndex) + ").";
    if (!problem.empty()) {
        result.Failed = true;
        result.Errors.push_back(problem);
        return result;
    }
    TMemoryLogSession* log = NcLogSession();
    const int logStart = log ? log->Count() : 0;
    const std::vector<Tdaska*> boards = CncRunBoards(elements);
    result.Boards = int(boards.size());
    TRunFiles files;
    TCncMake run;
    run.Findex = settings.MachineIndex;
    run.Build = settings.Build;
    run.Proboj = settings.Proboj;
    run.MirorX = settings.MirorX;
    run.MirorY = settings.MirorY;
    run.SWapXY = settings.SWapXY;
    run.Formule = settings.Formule;
    const std::string ext = kind->getExt();
    for (std::size_t k = 0; k < boards.size(); ++k) {
        if (progress && !progress(int(k), int(boards.size()))) {
            result.Cancelled = true;
            break;
        }
        Tdaska& board = *boards[k];
        const std::size_t before = files.Count();
        if (TCncImageCreator::CarriesMachining(board)) {
            try {
                run.NapraviFile(CncRunFileName(settings.Folder, board, int(k) + 1, ext), board, int(k) + 1,
                                settings.KeepName);
            } catch (const std::exception& e) {
                // One board's failure costs that board's program, never the run.
                NcLog(board.getNamePath("/", 0) + ": " + e.what());
            }
        }
        if (files.Count() == before)
            result.Unmachined.push_back(board.getNamePath("/", 0));
    }
    // A writer kind that converts all its programs at once does it after the last board.
    if (!result.Cancelled)
        ConvertCncJob();
    result.Files = files.Take();
    if (log)
        for (int i = logStart; i < log->Count(); ++i)
            result.Errors.push_back((*log)[i]);
    if (progress && !result.Cancelled)
        progress(int(boards.size()), int(boards.size()));
    return result;
}

} // namespace kastro
