#pragma once
// The drill solids: a cylinder of the hole's diameter with a short chamfer at its
// tip, spun about the drilling axis. TSimpleDrill draws a hole of a hole group and
// rebuilds lazily; TSingleDrill is one drilling of a drill list, rebuilt at once and
// carrying the flags the automatic drilling reads.

#include "render/origintables.h"
#include "render/primitives.h"

#include <array>
#include <string>

namespace kastro {

enum TAxis { axeX, axeY, axeZ };

// Sets the object's direction and up vectors from the direction table.
void SetDrillAxes(TPositonObject& object, TdrillDir dir);
// -1 for the three minus directions, +1 for the others.
int DrillDirSign(TdrillDir dir);
// The direction turned round when it lies along the axis, else unchanged.
TdrillDir MirroredDrillDir(TdrillDir dir, TAxis axis);
// The chamfer length t: a fifth of the smaller of diameter and depth, at most 10 mm.
float DrillChamfer(float diameter, float depth);
// The three profile points (radius, 0, distance along the axis) in metres.
std::array<Vec3f, 3> DrillProfile(float diameter, float depth);

// What both drill kinds share: diameter, depth, direction and the banded surface.
class TDrillSpin : public TGlSpin {
public:
    explicit TDrillSpin(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TDrillSpin"; }

    float Promjer() const { return fPromjer; }
    float Depth() const { return fdepth; }
    TdrillDir DrillDir() const { return fdrillDir; }

protected:
    // Stores the direction and turns the solid to it.
    void ApplyDrillDir(TdrillDir value);
    // The profile of the current diameter and depth as the spin points.
    void LoadProfile();
    // One band between two profile points, with rings of its own so that normals
    // break at the profile's corners; the last quad closes the ring.
    void AddBand(TVBOFace& face, const TAffineVectorList& circle, int from, int to) const;

    float fPromjer = 8;
    float fdepth = 10;
    TdrillDir fdrillDir = ddZplus;
};

class TSimpleDrillBasic : public TDrillSpin {
public:
    explicit TSimpleDrillBasic(TFileWorker* aowner = nullptr);
    ~TSimpleDrillBasic() override;
    const char* ClassName() const override { return "TSimpleDrillBasic"; }

    void SetPromjer(float value);
    void SetDepth(float value);
    void SetDrillDir(TdrillDir value);
    bool NeedsNewGeometry() const { return FneadNewGeometry; }
    // Rebuilds the solid when it is marked.
    void UpdateGeometry();
    void Render(TbaseRender* rci) override;
    void RenderLine(TbaseRender* rci) override;
    void Kopiraj(const TFileWorker& source) override;

protected:
    std::string GetBufferName() const override;
    void MakeSpinFaces(const TAffineVectorList& circle) override;
    // Untextured, with a white highlight.
    void LocalMaterialMade(TGL_Material& material) override;

private:
    // The solid and the own material are made on first use; drawing reads both.
    void PrepareDrawing();

    bool FneadNewGeometry = true;
};

class TSimpleDrill : public TSimpleDrillBasic {
public:
    using TSimpleDrillBasic::TSimpleDrillBasic;
    const char* ClassName() const override { return "TSimpleDrill"; }
};

class TSingleDrillBasic : public TDrillSpin {
public:
    explicit TSingleDrillBasic(TFileWorker* aowner = nullptr);
    ~TSingleDrillBasic() override;
    const char* ClassName() const override { return "TSingleDrillBasic"; }

    void SetPromjer(float value);
    void SetDepth(float value);
    void SetDrillDir(TdrillDir value);
    // Negates the position on the axis and turns a direction along it round.
    void DoMirror(TAxis axis);

    bool BusiKontraStranu = false;
    bool ProbojnaRupa = false;
    int DrilType = 0;
    // The object the drill calculator made from this drill; owned.
    TFileWorker* MakeObj() const { return fMakeObj; }
    void SetMakeObj(TCFreeNotification* value);
    void KillMakeObj();
    void FreeNotify(TCFreeNotification* object) override;

    void Kopiraj(const TFileWorker& source) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

protected:
    std::string GetBufferName() const override;
    void MakeSpinFaces(const TAffineVectorList& circle) override;

private:
    void Rebuild();
    TCFreeNotification* fMakeObj = nullptr;
};

class TSingleDrill : public TSingleDrillBasic {
public:
    explicit TSingleDrill(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TSingleDrill"; }
};

} // namespace kastro
