/*
 * Turns the operations gathered in a collector into a G-code program whose heights are machine
 * heights. Make stops if the tool check fails; otherwise it copies the settings into a part record
 * and runs a local generator over the collector itself. That generator orders the drillings, walks
 * the operations and calls back into the collector for its depth steps. Speed, last tool and
 * program lines are then copied back, and the lines are saved. Mirroring changes the operations in
 * place, so it affects only programs made afterwards.
 */
#include "cnc/ncgenerator.h"

#include "cnc/programtext.h"
#include "foundation/useralerts.h"

#include <algorithm>
#include <exception>

namespace kastro {
namespace {

// The generator's walk with machine heights as they are and vertical drillings.
class TMachineHeightGenerator : public TNcGcodeGenerator {
public:
    TMachineHeightGenerator(TNcGenerator& owner, const TPartRecord& part) : TNcGcodeGenerator(&owner, part), fOwner(owner)
    {
    }
    void Write()
    {
        OrderDrillings();
        SetFileStarted(false);
        WriteOperations();
    }
    // Forwarded to the owner, so that an override of the depth steps in a class derived from it
    // takes effect here too.
    TSingleList GetDepthSteps(const TAbstractCncTool* T, float Z) override { return fOwner.GetDepthSteps(T, Z); }

protected:
    double MachineZ(float z) const override { return z; }
    double SafeHeight() const override { return PartRecord().safeZUP; }
    void WriteDrill(const TncDrill& drill) override
    {
        RapidAbove(drill.V.x, drill.V.y);
        // The third component is used here as the machine height of the hole's bottom, not as a
        // depth below the face. The drill leaves the hole after each step.
        for (float h : GetDepthSteps(drill.T, drill.V.z)) {
            Plunge(h, drill.T->WorkSpeed());
            Retract();
        }
    }
    // Passes step down from the top face.
    float PocketPassHeight(double depth, int j, int k) const override
    {
        // With a top face at 18, a pocket bottom at 6 and three passes, the heights are 14, 10 and
        // 6.
        const double top = PartRecord().Thickness;
        return float(top + j * (depth - top) / k);
    }

private:
    TNcGenerator& fOwner;
};

float MirrorCoordinate(float c, double Dimenzija)
{
    return float(Dimenzija - c);
}

void MirrorPoint(Vec3f& p, int axis, double Dimenzija)
{
    // Any axis other than 0 is taken as Y.
    float& c = axis == 0 ? p.x : p.y;
    c = MirrorCoordinate(c, Dimenzija);
}

} // namespace

void MirrorNcModel(TNcCollector& nc, int axis, double Dimenzija)
{
    for (TncDrill& drill : nc.DrillList())
        MirrorPoint(drill.V, axis, Dimenzija);
    for (TNcPila& cut : nc.PilaList()) {
        MirrorPoint(cut.CutStart, axis, Dimenzija);
        MirrorPoint(cut.CutEnd, axis, Dimenzija);
    }
    for (TncCurve& curve : nc.CurveList()) {
        for (Vec3f& p : curve.vList)
            MirrorPoint(p, axis, Dimenzija);
        // A mirrored path would run the other way round the part.
        if (!curve.isSnake)
            std::reverse(curve.vList.begin(), curve.vList.end());
    }
    for (TNcPocket& pocket : nc.PocketList())
        if (pocket.Shape)
            for (Vec3f& p : *pocket.Shape)
                MirrorPoint(p, axis, Dimenzija);
}

TAbstractNcGenerator::TAbstractNcGenerator(void* aOwner, const std::string& afileName)
    : TNcCollector(aOwner, afileName)
{
}

TNcGenerator::TNcGenerator(void* aOwner, const std::string& afileName) : TAbstractNcGenerator(aOwner, afileName) {}

TSingleList TNcGenerator::GetDepthSteps(const TAbstractCncTool* T, float Z)
{
    const float m = T ? T->SinglePassMaxDepth() : 0;
    // A step near zero would make the loop below endless or enormous, so such a tool goes down in
    // one pass.
    if (m <= 0.01f || m >= Thickness - Z)
        return {Z};
    TSingleList steps;
    // The comparison is strict, so Z is not listed twice when the steps land on it. With Thickness
    // 18, Z 0 and m 5 the result is 13, 8, 3, 0; with m 6 it is 12, 6, 0.
    for (int k = 1; Thickness - float(k) * m > Z; ++k)
        steps.push_back(Thickness - float(k) * m);
    steps.push_back(Z);
    return steps;
}

bool TNcGenerator::Make()
{
    if (!ToolCheck())
        return false;
    try {
        TPartRecord part;
        part.TSU = TSU;
        part.TSD = TSD;
        part.LeadInAngle = LeadInAngle;
        part.safeZUP = SafeZUP;
        part.OptimizationType = OptimizationType;
        part.Thickness = Thickness;
        TMachineHeightGenerator generator(*this, part);
        generator.Write();
        // Not reached when the walk throws, so speed, tool and lines then keep their former
        // values.
        CurrentSpeed = generator.CurrentSpeed();
        CurrentTool = generator.CurrentTool();
        generator.DataAssign(&DataList);
        std::string error;
        if (!SaveProgramText(FileName(), DataList.Lines(), &error))
            ShowMessage(error);
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
    // True means only that the tool check passed; failures in writing or saving have been shown to
    // the user by now.
    return true;
}

void TNcGenerator::Mirror(int axis, double Dimenzija)
{
    MirrorNcModel(*this, axis, Dimenzija);
    for (Vec3f& p : FCentralPosition)
        MirrorPoint(p, axis, Dimenzija);
}

void TNcGenerator::SaveCenterPoint(const std::string& fn) const
{
    if (FCentralPosition.empty())
        return;
    std::vector<std::string> lines;
    for (const Vec3f& p : FCentralPosition)
        lines.push_back("G0 X" + FormatFloatMask("0.##", double(p.x)) + " Y" + FormatFloatMask("0.##", double(p.y)));
    std::string error;
    if (!SaveProgramText(fn, lines, &error))
        ShowMessage(error);
}

} // namespace kastro
