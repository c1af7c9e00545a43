#pragma once
// A board as a two-dimensional DXF drawing for machine software that reads AutoCAD
// Release 12 drawings (CncSetup.ini section "ACAD"): the outline, holes, saw cuts
// and milling paths each on a layer named from a template, so that the machine
// software can map layers to tools. A board machined on both faces gives two files,
// named by the side count and side code before the file name.

#include "cnc/generalcnc.h"
#include "cnc/twofacerun.h"
#include "cnc/writers/dxflayers.h"

#include <memory>

namespace kastro {

class TBrupa;
class TDxfPolyline;
class TdxfSave;

class TDxfBoard : public TGeneralCNC {
public:
    TDxfBoard(Tdaska& Ad, TCncMake* Acnc);
    ~TDxfBoard() override;
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    void WriteFaceHoles(int face) override;
    // Opens the path's polyline and adds its first point.
    void WriteCurveStart(const Vec3f& point, TBaseCurve& curve) override;
    void WriteCurvePoint(const Vec3f& point, TBaseCurve& curve) override;
    void TransformHolePoint(int, Vec3f&, float, float, float) override {}

    // Turns the copy onto the table and writes the drawings; the files and errors.
    TTwoFaceResult Run();

    bool Mode2d = true;
    Tlayers Tacad;

private:
    void EmitDrawing(bool withCurves);
    bool SaveDrawing(const std::string& fileName, std::string& error);
    void WriteSawLine(const TgrupaRupa& group);
    void WriteHole(int face, const TBrupa& hole);

    std::unique_ptr<TdxfSave> Fdxf;
    TDxfPolyline* Fpl = nullptr;
};

} // namespace kastro
