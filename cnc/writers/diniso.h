#pragma once
// A board as a plain ISO program (CncSetup.ini section "DINISO") for a router whose
// program comes mostly from the user's own tool files: the writer gives coordinates,
// while tool changes, speeds and cycles come from text blocks kept per tool and per
// hole diameter ("RTF" + diameter). It is also the base of the EnRoute and RouterCad
// panel writers, which keep its settings but write drawings.

#include "cnc/predlozak.h"

#include <array>
#include <string>
#include <vector>

namespace kastro {

class TBrupa;

class TDinIso : public TCcnPredlozak {
public:
    TDinIso(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    // The section's keys, then the shared ones; with USEORIGIN the origin moves Offset.
    void LoadIni() override;
    // A board without any hole group on a face the machine drills gets an empty
    // BProgram and no file; otherwise the program goes to exactly the file name given.
    // Holes on faces it does not drill, and saw cuts with IGNORESAW, are named in the
    // NC log as left for another machine, with the reason. The G-code form (without
    // FULLHEADER) drills the main faces only and leaves every saw cut.
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;

    // Turns the copy onto the table (as the board's own set-up turns it too) and fills
    // Data with the program.
    void MakeProgram();
    // Z of a depth or height by the machine's convention, as text.
    std::string ZRule(double z) const;

    bool Solo = false;
    std::vector<std::string> TRU;
    float XORIGIN = 0, YORIGIN = 0, ZORIGIN = 0, SafeZ = 0;
    int ZSTROJA = 3;
    int RTFA = 0;
    bool USEORIGIN = false, FULLHEADER = false;
    std::array<bool, 6> S{true, true, true, true, true, true};
    bool FMultiPath = false;
    float Glodalo = 0;
    int BrojDasaka = 1;
    bool SwapXYExport = false;
    int FPass = 0;

protected:
    // For the panel writers: their own section is read from the start.
    TDinIso(Tdaska& Ad, TCncMake* Acnc, const std::string& section);
    // The faces allowed by S0 to S5.
    void AllowFacesFromIni();

private:
    void WriteHeader();
    // The G-code form's end: a retract, the spindle stopped, the program ended.
    void WriteEnd();
    void WriteContours();
    void WriteHoles();
    // The groups of the face taken into TRU, saw cuts written at once.
    void TakeGroup(TgrupaRupa& group, int face);
    void AddHoleEntry(TBrupa& hole, int face);
    void WriteSawBlock(TgrupaRupa& group, int face);
    void WriteTRU(int face);
};

} // namespace kastro
