#pragma once
// A board as the Xilog program of an SCM machining centre (CncSetup.ini section
// "XILOG", extension "xxl"), written while the board copy is walked: the header,
// extra lines, the milled curves first, then each face's holes and saw cuts, extra
// end lines and the last command. A board machined on both faces gives two programs
// named by side count and side code; after each is saved the Xilog converter named
// by EXEC is started on it. TCyflex is the same writer for the Cyflex machine
// (section "XILOG_Cyflex").

#include "cnc/generalcnc.h"
#include "cnc/twofacerun.h"
#include "cnc/writers/xilogtext.h"

namespace kastro {

class TBrupa;

class TXilog : public TGeneralCNC {
public:
    TXilog(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // The table of a board: 0 without machined faces, 1 when its first program is
    // written, else 2.
    static int GetMasterStol(Tdaska& board, TCncMake* driver);

    // The remark placeholders of the extra lines, then the one or two programs.
    TTwoFaceResult WriteProgramFiles();

    // The curves first (build 0 or 2), then the holes of faces 0 to 5 (build 1 or 2).
    void WriteBoard(bool withCurves) override;
    void WriteFaceHoles(int face) override;
    // "GIN", the path, "GOUT".
    void WriteCurve(TBaseCurve& curve, const TAffineVectorList* vectors) override;
    void WriteCurveStart(const Vec3f& point, TBaseCurve& curve) override;
    void WriteCurvePoint(const Vec3f& point, TBaseCurve& curve) override;
    // Edge holes: the position across the thickness from the other face unless
    // ObrniDebljinu.
    void TransformHolePoint(int face, Vec3f& point, float x, float y, float z) override;

    void WriteHole(const TBrupa& hole);
    void WriteSawCut(TgrupaRupa& group);
    // Starts the converter named by EXEC on a saved program ("<file>" -s).
    void RunConverter(const std::string& fileName) const;

    TXilogSetup Setup;
    std::string SawPar = "E=1 G=2#";

protected:
    TTwoFacePolicy Policy() const;

private:
    void EmitProgram(bool withCurves, int sideCode);
};

class TCyflex : public TXilog {
public:
    TCyflex(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;
};

} // namespace kastro
