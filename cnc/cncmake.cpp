/*
 * Turns a machine index into one board's program and keeps what a closing conversion needs.
 * NapraviFile guards Dispatch, which uses a built-in kind for indexes 0 to 33, the board's own
 * save format for KBUindex, and passes other indexes above 33 to the second registry's path. The
 * job record is shared by the whole program: making a TCncMake clears it, dispatch stores the kind
 * and section in it, and ConvertCncJob reads them. The driver must therefore be made before the
 * boards are written, and the conversion run before another driver is made.
 */
#include "cnc/cncmake.h"

#include "cnc/cncclass.h"
#include "cnc/cncclasslist.h"
#include "cnc/nclog.h"
#include "cnc/predlozak.h"
#include "foundation/folders.h"
#include "foundation/inifile.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/useralerts.h"
#include "joints/grupalist.h"
#include "joints/holemodel.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <memory>

namespace kastro {
namespace {

std::unique_ptr<TCncJobRecord> JobRecord;

// The writer kind of each built-in machine index.
constexpr const char* IndexClasses[34] = {
    "TWoodWoop",    "TDxfBoard",         "TCNIXNC",           "TXilog",          "TBiesseCIX",
    "Tcid3",        "TTwinCam",          "TWWBezKordinatnog", "TBHX500",         "TDinIso",
    "TBuselato",    "TGemPanel",         "TrouterCadPanel",   "TBuselato",       "TWWBezKordinatnog",
    "TMasterWoodTLF", "TFelder",         "TGannoMat",         "TInfotecIso",     "TInfotecExporter",
    "TInfotecISACExporter", "TWWABD264", "THolzherHOPS",      "TImaWoop",        "TCyflex",
    "TBuselatoCNC", "TFelderCNC",        "TBSolid_CIX",       "TXilogCNC",       "TCyflexCNC",
    "THomag_WW",    "TMaestroCNC",       "TMaestroCyflexCNC", "TVitapCNC",
};

void RecordJob(const TCnCClass& kind, const std::string& section)
{
    // Without a job record the program is still written, just not noted for conversion. The record
    // keeps the kind's address, so the kind must outlive it.
    if (TCncJobRecord* job = CncJobRecord()) {
        job->CncClass = &kind;
        job->IniSection = section;
    }
}

} // namespace

std::function<void(const std::string& fileName, Tdaska& board, int build)> MakeXncProgram;

void TCncJobRecord::Clear()
{
    Files.clear();
    CncClass = nullptr;
    IniSection.clear();
}

TCncJobRecord* CncJobRecord()
{
    return JobRecord.get();
}

void CreateCncJobRecord()
{
    JobRecord = std::make_unique<TCncJobRecord>();
}

void FreeCncJobRecord()
{
    JobRecord.reset();
}

bool ConvertCncJob()
{
    TCncJobRecord* job = CncJobRecord();
    if (!job || !job->CncClass || job->Files.empty())
        return false;
    const TCnCClass* kind = job->CncClass;
    // Climbs from the recorded kind through its parents, so a derived kind uses the nearest
    // inherited converter; kind ends null when the chain has none.
    while (kind && !kind->DoConvertFiles)
        kind = kind->Parent;
    if (!kind)
        return false;
    StringList files;
    for (const std::string& file : job->Files)
        files.Add(file);
    // Emptied before the converter runs on the copied list, so a second call finds no files and
    // returns false even if the converter throws.
    job->Files.clear();
    kind->DoConvertFiles(job->IniSection, files);
    return true;
}

std::string CncSetupIniPath()
{
    return FindPathNoCase(ProgramFolder, "System\\CncSetup.ini");
}

int ReadCncMachineType()
{
    // A missing key gives 0, which is a real machine, the first of IndexClasses; -1 has no kind in
    // CncMachineClass.
    const int tip = IniFile(CncSetupIniPath()).ReadInteger("Main", "Tip", 0);
    return tip < 0 ? -1 : tip;
}

const TCnCClass* CncMachineClass(int index)
{
    if (index >= 0 && index < 34)
        return &CncClass(IndexClasses[index]);
    // The second registry continues the numbering: index 34 is its record 0 and 36 its record 2.
    const TCncClassList& second = GetCncClassList2();
    if (index >= 34 && index - 34 < second.Count())
        return second[index - 34].CncClass;
    return nullptr;
}

TCncMake::TCncMake()
{
    if (TCncJobRecord* job = CncJobRecord())
        job->Clear();
}

void TCncMake::NapraviFile(const std::string& FN, Tdaska& D, int brojDaske, bool keepName)
{
    try {
        Dispatch(FN, D, brojDaske, keepName);
    } catch (const TToolDataError& e) {
        // Tool data errors have their own handler because they carry the tool file and the DIAM
        // value for both logs.
        LogError("CNC: no program for " + FN + ": tool file " + e.ToolFile + " holds DIAM=" + e.Value);
        NcLog(D.getNamePath("/", 0) + ": tool file " + e.ToolFile + " holds DIAM=" + e.Value);
    } catch (const std::runtime_error& e) {
        // A writer that cannot write this board (a reference corner the machine does
        // not have, a file that cannot be saved) stops only this board's program.
        LogError("CNC: no program for " + FN + ": " + e.what());
        NcLog(D.getNamePath("/", 0) + ": " + e.what());
    }
}

void TCncMake::Dispatch(const std::string& FN, Tdaska& D, int brojDaske, bool keepName)
{
    if (Findex >= 0 && Findex < 34) {
        const TCnCClass& kind = CncClass(IndexClasses[Findex]);
        if (Findex == 2) {
            if (MakeXncProgram)
                MakeXncProgram(FN, D, Build);
        } else if (Findex == 11 || Findex == 12) {
            // Only this path uses the board number. A kind without the 2D function shows a message
            // and writes nothing.
            if (kind.Napravifile2D)
                kind.Napravifile2D(D, this, brojDaske, FN);
            else
                ShowMessage(TCcnPredlozak::NotImplementedText);
        } else {
            kind.Napravifile(D, this, FN, keepName);
        }
        // Recorded after the writer returns, so a writer that throws leaves the job record as it
        // was.
        if (Findex == 31 || Findex == 32)
            RecordJob(kind, kind.getIniSection());
    } else if (Findex == KBUindex) {
        // Tested before the second registry because the default 9999 is also above 33.
        SaveBoardFile(FN, D);
    } else if (Findex > 33) {
        RunSecondRegistry(FN, D, keepName);
    }
}

void TCncMake::SaveBoardFile(const std::string& FN, Tdaska& D) const
{
    // Starts true, so a Build other than 0 or 1 writes nothing and logs nothing.
    bool saved = true;
    if (Build == 0)
        saved = D.TockeIRupe().SaveKastroFile(FN);
    else if (Build == 1)
        saved = ListaRupa(D).SaveKastroFile(FN);
    if (!saved)
        LogError("CNC: cannot write " + FN);
}

void TCncMake::RunSecondRegistry(const std::string& FN, Tdaska& D, bool keepName)
{
    const TCncClassList& second = GetCncClassList2();
    if (Findex >= Count() || Findex - 34 >= second.Count())
        return;
    const TCncClassRecord record = second[Findex - 34];
    // Recorded before the writer is made, so the kind and section stand even when Make returns
    // none.
    RecordJob(*record.CncClass, record.IniSection);
    std::unique_ptr<TCcnPredlozak> writer = record.CncClass->Make(D, this);
    if (!writer) {
        ShowMessage(TCcnPredlozak::NotImplementedText);
        return;
    }
    // The section comes from the registry record, not from the kind, and must be set before the
    // program is written.
    writer->IniSection = record.IniSection;
    writer->ClassNapravifile(D, this, FN, keepName);
}

} // namespace kastro
