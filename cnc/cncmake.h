#pragma once
// The run driver of a CNC run: the switches every writer copies when it is made,
// and the dispatch that writes one board's program for the machine chosen by an
// index. Its lines bound the indexes of the second writer registry.

#include "foundation/stringlist.h"

#include <functional>
#include <string>
#include <vector>

namespace kastro {

class Tdaska;
struct TCnCClass;

// The job record: the files a run has written, with the writer kind and section of
// the run. Program-wide, made at start-up; a new run driver empties it.
struct TCncJobRecord {
    std::vector<std::string> Files;
    const TCnCClass* CncClass = nullptr;
    std::string IniSection;
    void Clear();
};
// None before start-up made it and after shutdown freed it.
TCncJobRecord* CncJobRecord();
void CreateCncJobRecord();
void FreeCncJobRecord();
// Ends a run whose writer kind converts all its programs at once: that kind's
// conversion over the job record's files (its section's settings), once; the list
// is emptied. False when there is nothing to convert.
bool ConvertCncJob();

// The XNC template writer of machine index 2 (file, board, build value); set by
// that writer's code, nothing is written without it.
extern std::function<void(const std::string& fileName, Tdaska& board, int build)> MakeXncProgram;

// CncSetup.ini in the program's System folder.
std::string CncSetupIniPath();
// The machine index of the installation (section "Main", key "Tip"); 0 without
// one, -1 for a negative value.
int ReadCncMachineType();

// The writer kind a machine index dispatches to (built-in or of the second
// registry); none for an index that writes no program file of a kind.
const TCnCClass* CncMachineClass(int index);

class TCncMake : public StringList {
public:
    // Empties the job record.
    TCncMake();

    // Writes the program file FN of board D for the machine index. A writer that
    // fails on a tool's data is logged and the board gets no file.
    void NapraviFile(const std::string& FN, Tdaska& D, int brojDaske, bool keepName);
    void NapraviFile1(const std::string&, Tdaska&, int, bool) {}

    int Findex = 0;
    int Build = 0;
    bool Proboj = false;
    bool MirorX = false, MirorY = false;
    bool SWapXY = false;
    bool Formule = false;
    int KBUindex = 9999;

private:
    void Dispatch(const std::string& FN, Tdaska& D, int brojDaske, bool keepName);
    // The board's own curve (build 0) or hole file (build 1).
    void SaveBoardFile(const std::string& FN, Tdaska& D) const;
    void RunSecondRegistry(const std::string& FN, Tdaska& D, bool keepName);
};

} // namespace kastro
