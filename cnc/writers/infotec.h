#pragma once
// A board as one ISO G-code program for InfoTec machines (CncSetup.ini section
// "INFOTEC", extension "nc"). The writer prints nothing itself: it feeds the holes,
// saw cuts, pockets and curves of the board copy with machine heights into a plain
// G-code generator, which checks the tools, orders and writes the program. One
// program per board, for face 0 when that face (or only an edge) is machined, else
// for face 1.

#include "cnc/gcodegenerator.h"
#include "cnc/toolsupport.h"

#include <memory>
#include <string>

namespace kastro {

class TBrupa;
class TNcGenerator;

class TInfotecIso : public TToolSupport {
public:
    TInfotecIso(Tdaska& Ad, TCncMake* Acnc);
    ~TInfotecIso() override;
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    // Face 0: face 0 with DOVERT, the edges with DOHOR; face 1: face 1 with DOVERT,
    // the edges with DOHOR when face 0 has no machining.
    void SetWorkPlanes(int face) override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // The board's program; false when none was made (nothing to machine, or tools
    // missing).
    bool NapraviInfotecIso();
    // The board outline, flat, closes the picture.
    void FinishPicture() override;

    // --- feeders ---
    void WriteFaceHoles(int face) override;
    // A curve as one milling path with machine heights.
    void WriteCurve(TBaseCurve& curve, const TAffineVectorList* vectors) override;
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override { }
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override { }
    void TransformHolePoint(int, Vec3f&, float, float, float) override { }
    // The generator's tools while a program is made, else the writer's own.
    TCncAlatList& GetToolTable() override;

    // The machine height of a depth below the top face: the thickness minus the
    // depth, never below SAFEZDOWN.
    float RealZ(double depth) const;

    TSspeedTime fTSU{}, fTSD{};
    bool XCORNER = false, YCORNER = false;
    float SafeZUP = 5;
    float SAFEZDOWN = -1;
    bool DoVert = true, DoHor = false;
    int OPTIMIZATIONTYPE = 1;
    float fLeadInAngle = 45;
    std::string NestingLabelTemplate;
    bool MultiPath = false;

private:
    void FeedHole(const TBrupa& hole);
    void FeedSawGroup(TgrupaRupa& group);
    void FeedPocket(TgrupaRupa& group);

    std::unique_ptr<TNcGenerator> fNcGenerator;
};

} // namespace kastro
