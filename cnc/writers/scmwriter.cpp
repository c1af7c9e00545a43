/*
 * Feeds saw cuts and pockets into the NC collector and writes a board's programs through it.
 * RunTwoFaces drives three callbacks: one prepares the side, one feeds the board and makes the
 * program, and one saves it and clears the collector for the next. ObrniDebljinu, set before the
 * feeding, decides from which face SideFace measures. The preview takes the same table policy but
 * leaves out the driver's mirrors.
 */
#include "cnc/writers/scmwriter.h"

#include "cnc/groupwalk.h"
#include "cnc/inheritablecollector.h"
#include "cnc/nclog.h"
#include "cnc/pocketpaths.h"
#include "cnc/writers/sidecodesteps.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"
#include "model/rubnetocke.h"

#include <algorithm>
#include <cmath>

namespace kastro {

TScmCollectorWriter::TScmCollectorWriter(Tdaska& Ad, TCncMake* Acnc) : TCollectorSupport(Ad, Acnc) {}

// The collector goes first: its paths refer to the temporary curves' set-ups.
TScmCollectorWriter::~TScmCollectorWriter()
{
    ResetCollector();
}

void TScmCollectorWriter::DoSawGroup(TgrupaRupa& group)
{
    const auto cut = TableSawCut(group, Offset);
    if (!cut)
        return;
    TrasporedPila* pila = cut->Pila;
    if (!pila->Fautomatic) {
        TCollectorSupport::DoSawGroup(group);
        return;
    }
    const TBrupa& first = *group.GetRupa(0);
    const Vec3f start = cut->Start, end = cut->End;
    // Both kinds need the milling tool from the table; without it the cut is left out.
    if (pila->fConvertToMiling != 0 || pila->fLamello) {
        TAbstractCncTool* tool = GetToolTable().getPoBrojuAlata(pila->fMilingTool);
        if (!tool)
            return;
        if (pila->fLamello)
            DoLamello(start, end, *pila, *tool);
        else
            DoSawCut(start, end, *pila, tool);
        return;
    }
    constexpr float same = 1e-40f;
    // Axis 0 is a cut along X, 1 along Y and 2 an oblique one. A cut from (0, 100) to (500, 100)
    // has equal y and gives 0. The tolerance is so small that in practice the coordinates must be
    // equal.
    const int axis = std::fabs(start.y - end.y) <= same ? 0 : std::fabs(start.x - end.x) > same ? 2 : 1;
    const TAbstractCncTool* saw = GetToolTable().GetPilaTool(axis);
    double tilt = 0;
    if (group.FdrillAngle != 0) {
        const Vec4f d = const_cast<TBrupa&>(first).Direction().DirectVector();
        // The tilt is the angle between the drilling direction and the layout's normal, taken from
        // their dot product: 0.5 gives 60 degrees. The clamp is needed because rounding can push
        // the product just past 1, where acos returns NaN.
        const double dot = d.x * pila->Fnormala[0] + d.y * pila->Fnormala[1] + d.z * pila->Fnormala[2];
        tilt = std::acos(std::clamp(dot, -1.0, 1.0)) * 180 / M_PI;
    }
    // Without a saw for the axis the cut is still fed, with tool number 0.
    GetNcCollector().AddAnglePila(
        start, end, pila->GetByIndex(5), saw ? saw->ToolNumber() : 0, group.Plane(), pila->Strana(),
        TAnglePila::Create(float(tilt), 0, pila->GetByIndex(4), pila->Mode(), pila->GetByIndex(6)));
}

void TScmCollectorWriter::DoSquarePocket(TgrupaRupa& group)
{
    // pockets are cut on the main faces only
    if (group.Plane() <= 1)
        FeedShapePocket(GetNcCollector(), group, Offset, group.Dubina());
}

// The reference stays valid while TempCurve grows, because the vector holds pointers and the curve
// itself does not move.
TrubneTocke& TScmCollectorWriter::NewTempCurve(TcncToolCompenzation compensation)
{
    auto curve = std::make_unique<TrubneTocke>();
    curve->MillInfo().LeadIn.Tip = liNone;
    curve->MillInfo().tmpLeadInType = liNone;
    curve->MillInfo().CncToolCompensation = compensation;
    TempCurve.push_back(std::move(curve));
    return *TempCurve.back();
}

float TScmCollectorWriter::SideFace(float v) const
{
    // With a thickness of 18, a position of 5 becomes 13 unless ObrniDebljinu is set.
    return ObrniDebljinu ? v : float(Debljina()) - v;
}

// The run and the preview share this policy so that both turn the board alike; only driverMirrors
// differs between them.
TTwoFacePolicy TScmCollectorWriter::ScmPolicy(bool driverMirrors) const
{
    TTwoFacePolicy policy;
    policy.Swap = H_FIX_X ? TTwoFacePolicy::swSawCutsAlongY : TTwoFacePolicy::swLengthAboveWidth;
    policy.OriginOtherEndY = ORIGIN == 1;
    policy.Turn180 = true;
    policy.MirrorXAfterTurn = CyflexMirror();
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.DriverMirrors = driverMirrors;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    return policy;
}

TTwoFaceResult TScmCollectorWriter::WritePrograms()
{
    Tdaska& org = *OrgDaska();
    // SaveProgram appends the suffix again, so without this step a second run would add it twice.
    if (!Suffix.empty())
        for (const int index : {0, 1})
            SetProgram(org, index, RemoveFromValue(BProgram(org, index), Suffix));
    // A derived writer must supply a collector of this type, because the cast is not checked.
    auto& nc = static_cast<TBasicInheritableCollector&>(GetNcCollector());
    TSideCodeSteps steps(
        *this,
        [this](int face, int code) {
            // edge holes of the second program are measured from the other face
            ObrniDebljinu = (ZTOP == 0) != (face == 1);
            BeginScmProgram(code);
        },
        [this, &nc](bool withCurves) {
            WriteBoard(withCurves);
            nc.MakeProgram();
        },
        [this](const std::string& fileName, std::string&) { return SaveProgram(fileName); });
    return RunTwoFaces(*this, steps, ScmPolicy(true));
}

bool TScmCollectorWriter::SaveProgram(const std::string& fileName)
{
    auto& nc = static_cast<TBasicInheritableCollector&>(GetNcCollector());
    Tdaska& org = *OrgDaska();
    const int sides = std::max(1, int(Strane.test(0)) + int(Strane.test(1)));
    if (!Suffix.empty()) {
        // With a single machined face the suffix goes to program 0, even when that face is 1.
        // Program 1 gets it only when both faces are machined and the second is being saved.
        const int index = MainPlane == 0 || sides == 1 ? 0 : 1;
        SetProgram(org, index, BProgram(org, index) + Suffix);
    }
    const std::string path = org.getNamePath("/", 0);
    const auto logErrors = [&] {
        if (SHOWERROR && NcLogSession())
            nc.AssignErroList(path, *NcLogSession());
    };
    logErrors();
    nc.SetFileName(fileName);
    bool saved = false;
    // A failed save is logged and returned as false, so the steps below still run and the
    // collector is cleared.
    try {
        saved = nc.SaveToFile();
    } catch (const TProgramSaveError& e) {
        NcLog(path + ": " + e.what());
    }
    if (saved)
        RunConverter(fileName);
    // an empty program is reported here
    logErrors();
    nc.ClearAll();
    return saved;
}

void TScmCollectorWriter::OrientForPreview()
{
    LoadIni();
    TWriterTableSteps steps(*this);
    const TTwoFacePolicy policy = ScmPolicy(false);
    // The turn comes first, because its result goes into the side code that picks the mirrors
    // below.
    const bool turned = OrientOnTable(*this, steps, policy);
    ObrniDebljinu = ZTOP == 0;
    // Face 1 is shown only when it alone is machined; a board with no machined face shows face 0.
    MainPlane = Strane.test(0) || !Strane.test(1) ? 0 : 1;
    ApplyTableMirrors(steps, policy, TableSideCode(*this, policy, turned, MainPlane));
}

} // namespace kastro
