#pragma once
// A board as the semicolon-separated text program of a GannoMat drilling and routing
// machine (CncSetup.ini section "GANNOMAT", extension "ascii"): a short header, then
// one record per hole, saw cut, rectangular pocket and milling segment. A board
// machined on both faces gives two programs, named by the side count and side code
// before the file name.

#include "cnc/generalcnc.h"
#include "cnc/twofacerun.h"

namespace kastro {

class TBrupa;

class TGannoMat : public TGeneralCNC {
public:
    TGannoMat(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // The set-up's turns and the table side's mirrors of the first program; not the
    // run driver's mirrors.
    void OrjentirajDaskuNaStol() override;
    void WriteFaceHoles(int face) override;
    // Closed inner paths stop StopBefore short of their start; one milling record per
    // segment.
    void WriteCurve(TBaseCurve& curve, const TAffineVectorList* vectors) override;
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override {}
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override {}
    // Edge holes: the depth across the edge, the height along the thickness (from the
    // other face with ObrniDebljinu).
    void TransformHolePoint(int face, Vec3f& point, float x, float y, float z) override;

    // Turns the copy onto the table and writes the programs; the files and errors.
    TTwoFaceResult Run();

    float StopBefore = 0;

private:
    TTwoFacePolicy Policy(bool driverMirrors) const;
    void EmitProgram(bool withCurves);
    void WriteHoleRecord(int face, const TBrupa& hole);
    void WriteSawRecord(int face, const TgrupaRupa& group);
    void WritePocketRecord(const TgrupaRupa& group);
};

} // namespace kastro
