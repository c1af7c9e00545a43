#pragma once
// The Biesse CID3 writer (CncSetup.ini section "CID3", extension "CID"): an indented
// text of nested BEGIN/END blocks with the board's size, one block per milled curve,
// saw cut and hole. One program per machined main face, each named with the face's
// sign (BLEFT or BRIGHT of section "MAIN"), which also goes into the board's names.

#include "cnc/predlozak.h"
#include "cnc/twofacerun.h"

#include <array>
#include <stdexcept>
#include <string>

namespace kastro {

class TBrupa;

// An edge hole measured from a reference corner the machine does not have.
class TCidRefPointError : public std::runtime_error {
public:
    TCidRefPointError() : std::runtime_error("Unsupported REFPOINT") {}
};

class Tcid3 : public TCcnPredlozak {
public:
    Tcid3(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    // Writes the programs; an unsupported reference corner raises TCidRefPointError
    // and saves nothing of the program being written.
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // The turn onto the table alone (the preview's view).
    void OrjentirajDaskuNaStol() override;

    static void Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName);

    // The face's sign by the board's orientation and the table swap.
    std::string GetBarSign(int face) const;
    std::string MakeProgramFileName(const std::string& fileName, int face) const;
    void SetBoardProgramName(int face, const std::string& programName);

    // Reference corners and angle lines of faces 4, 3, 5, 2, then of faces 0 and 1.
    std::array<int, 5> RefPoints{2, 2, 2, 2, 2};
    std::array<std::string, 5> RefAngles{"ANG=0.0000,0.0000", "ANG=0.0000,270.0000", "ANG=0.0000,180.0000",
                                         "ANG=0.0000,90.0000", "ANG=90.0000,0.0000"};
    bool UseUserRefPoints = false;
    std::string P_TOOLNAME, P_WORKSPEED = "4.5", P_ROTSPEED = "4000", P_DESSPEED = "1.5";
    bool H_FIX_X = false, TR_MIRRORX = false, TR_MIRRORY = true;

private:
    TTwoFacePolicy Policy(bool driverMirrors);
    void WriteCid();
    void EmitProgram(bool withCurves);
    void WriteHeader();
    void WriteCurves();
    void WriteCurve(TBaseCurve& curve);
    void WriteToolLines(const TBaseCurve& curve);
    void WriteHoles();
    void WriteSawBlock(const TgrupaRupa& group);
    void WriteHoleBlock(const TgrupaRupa& group, const TBrupa& hole);
    std::string PointLine(int face, float x, float y) const;
    void Begin(const std::string& kind);
    void End(const std::string& kind);
    void Line(const std::string& text);

    std::string uvuceno;
    std::string fStoredName; // the board's face-0 program name before this run
};

} // namespace kastro
