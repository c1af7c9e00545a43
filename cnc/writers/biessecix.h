#pragma once
// The Biesse CIX writer (CncSetup.ini section "CIX", extension "CIX"): one program
// per board of macro blocks (drillings, saw cuts, milled paths); a board machined on
// both faces gets its face-1 drillings behind a turn stop in the same program. The
// file and the board's name carry the side count and side code in front.

#include "cnc/generalcnc.h"
#include "cnc/twofacerun.h"

#include <array>
#include <string>
#include <vector>

namespace kastro {

class TBrupa;

class TBiesseCIX : public TGeneralCNC {
public:
    TBiesseCIX(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    static void Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName);

    void WriteBoard(bool withCurves) override;
    void WriteFaceHoles(int face) override;
    void WriteCurvePoint(const Vec3f& point, TBaseCurve& curve) override;
    void WriteCurveStart(const Vec3f& point, TBaseCurve& curve) override;
    void WriteCurveEnd(TBaseCurve& curve) override;
    void TransformHolePoint(int face, Vec3f& point, float x, float y, float z) override;

    // Extra drill-macro parameters (NAME=VALUE) per pass type.
    std::array<std::vector<std::string>, 10> FtipprolazaExtraParametar;
    int RefPoint = 2;
    std::string P_TOOLNAME, P_WORKSPEED = "4.5", P_ROTSPEED, P_DESSPEED = "1.5";
    std::string ORLST = "1";
    std::string MACRO_NOPRK = "PARAM,NAME=ABL,VALUE=0";
    std::string CUT_X_MACRO = "CUT_X", CUT_Y_MACRO = "CUT_Y";
    int fCurrentPlane = 0;

private:
    TTwoFacePolicy Policy() const;
    void EmitProgram(bool withCurves);
    void WriteCixGroup(TgrupaRupa& group);
    void WriteDrillMacro(const TgrupaRupa& group, const TBrupa& hole);
    void WriteSawMacro(const TgrupaRupa& group);
    void WriteSawAsPath(const TgrupaRupa& group);
    void WriteTurnMacros();
    std::string CurveName(const TBaseCurve& curve) const;
};

} // namespace kastro
