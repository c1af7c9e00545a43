/*
 * Collects drillings, milled curves, saw cuts and pockets in four lists and ties each operation to
 * a tool. The many Add methods lead into a few that append the record; an operation whose tool is
 * not found is kept with a null tool. ToolCheck later goes through the lists, looks again for
 * missing drills and writes complaints into ferrorList, which AssignErroList hands on and empties.
 * The lookups share one tool list, the collector's own until SetToolList replaces it, and
 * operations hold plain pointers to their tools.
 */
#include "cnc/nccollector.h"

#include "foundation/numformat.h"
#include "model/basecurve.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace kastro {

namespace {

// 1 for a cut along Y, 0 along X, -1 for a cut along neither axis.
int CutDirection(const TNcPila& cut)
{
    // In effect a test for equal coordinates: X values of 100 and 100.001 already differ. A cut of
    // no length counts as along Y, because X is tested first.
    if (std::fabs(cut.CutStart.x - cut.CutEnd.x) < 1e-40)
        return 1;
    if (std::fabs(cut.CutStart.y - cut.CutEnd.y) < 1e-40)
        return 0;
    return -1;
}

bool IsSaw(TAbstractCncTool* tool) { return tool && tool->AsSaw(); }
bool IsMill(TAbstractCncTool* tool) { return tool && tool->AsMill(); }

std::string ToolDiameterError(const TAbstractCncTool& tool)
{
    return FormatText("T%d DIAMETER = 0", {FormatArg::Of(tool.ToolNumber())});
}

} // namespace

TToolOrientation FaceDrillDirection(int face)
{
    switch (face) {
    case 0:
    case 1: return toZminus;
    case 2: return toYminus;
    case 3: return toYplus;
    case 4: return toXplus;
    case 5: return toXminus;
    default: return toDontCare;
    }
}

// Sets only the geometry; the tool and the Done, Skip and IsTested flags are the business of
// DrillAdd.
TncDrill TncDrill::Create(Vec3f aV, double aZ, double aDia, int aprolaz, int aStrana, const TAngleData& aAngleData)
{
    TncDrill drill;
    drill.V = aV;
    drill.Z = aZ;
    drill.Diametar = aDia;
    drill.TipProlaza = aprolaz;
    drill.Strana = aStrana;
    drill.AngleData = aAngleData;
    return drill;
}

TNcPila TNcPila::Create(Vec3f aCutStart, Vec3f aCutEnd, double aDepth, int aStrana, int aKompenzacija,
                        const TAnglePila& aAnglePila)
{
    TNcPila cut;
    cut.CutStart = aCutStart;
    cut.CutEnd = aCutEnd;
    cut.Depth = aDepth;
    cut.strana = aStrana;
    cut.Kompenzacija = aKompenzacija;
    cut.AnglePila = aAnglePila;
    return cut;
}

TNcCollector::TNcCollector(void* aOwner, const std::string& afileName)
    : fOwner(aOwner), ffileName(afileName), fOwnedToolList(std::make_unique<TCncAlatList>()),
      fToolList(fOwnedToolList.get())
{
}

TNcCollector::~TNcCollector()
{
    ClearLists();
}

void TNcCollector::SetToolList(TCncAlatList* value)
{
    // Setting the current list again must change nothing: it may be the owned one, which the reset
    // below would destroy while it is still in use.
    if (value == fToolList)
        return;
    fOwnedToolList.reset();
    // The new list is not owned, so the caller keeps it alive as long as the collector uses it.
    // Set it before feeding operations, since tools already found are not looked up again here.
    fToolList = value;
}

void TNcCollector::SetToolFileName(const std::string& value)
{
    std::error_code error;
    // Without a tool list, a name or such a file the tools stay as they are. The error_code form
    // reports a failed file query through its argument instead of throwing.
    if (fToolList && !value.empty() && std::filesystem::is_regular_file(value, error))
        fToolList->LoadFromFile(value);
}

TAbstractCncTool* TNcCollector::ToolByNumber(int number) const
{
    return fToolList ? fToolList->getPoBrojuAlata(number) : nullptr;
}

TAbstractCncTool* TNcCollector::LookUpDrill(const TncDrill& drill) const
{
    return fToolList ? fToolList->GetDrillTool(drill.Diametar, drill.TipProlaza, FaceDrillDirection(drill.Strana),
                                               fUseAnyDirrection)
                     : nullptr;
}

// Finds the saw for a cut and, when it fits, adjusts the end point of the cut passed in. The saw's
// Axis uses the numbers of CutDirection, so a cut along X needs a saw with Axis 0. A slanted cut
// is refused before the comparison, so its -1 can never match an axis.
TAbstractCncTool* TNcCollector::FittingSaw(int aToolNumber, TNcPila& cut) const
{
    TAbstractCncTool* tool = ToolByNumber(aToolNumber);
    const int direction = CutDirection(cut);
    if (!IsSaw(tool) || direction < 0 || tool->AsSaw()->Axis() != direction)
        return nullptr;
    // Both ends get exactly the same coordinate across the cut, which removes the tiny difference
    // CutDirection lets through.
    if (direction == 0)
        cut.CutEnd.y = cut.CutStart.y;
    else
        cut.CutEnd.x = cut.CutStart.x;
    return tool;
}

void TNcCollector::ClearLists()
{
    fDrillList.clear();
    fCurveList.clear();
    fPilaList.clear();
    fPocketList.clear();
}

// Takes over the operations of another collector, behind those already here, and leaves its four
// lists empty. Each keeps the tool it had there, and error lines are not carried over. The source
// must be a different collector, because its lists are cleared at the end.
void TNcCollector::AssignCollector(TNcCollector& aCollector)
{
    const auto moveInto = [](auto& target, auto& source) {
        std::move(source.begin(), source.end(), std::back_inserter(target));
        source.clear();
    };
    moveInto(fDrillList, aCollector.fDrillList);
    moveInto(fCurveList, aCollector.fCurveList);
    moveInto(fPilaList, aCollector.fPilaList);
    moveInto(fPocketList, aCollector.fPocketList);
}

PncDrill TNcCollector::DrillAdd(const TncDrill& ancDrill)
{
    // The record is copied in, and the tool and flags it brings are replaced, so a drilling taken
    // from elsewhere starts as new and untested.
    TncDrill& drill = fDrillList.emplace_back(ancDrill);
    drill.T = LookUpDrill(drill);
    drill.Done = drill.Skip = drill.IsTested = false;
    return &drill;
}

void TNcCollector::AddDrill(float X, float Y, float Depth, double Z, double Dia, int aprolaz, int aStrana)
{
    // Depth travels as the third component of V; Z is stored separately.
    AddDrill(Vec3f{X, Y, Depth}, Z, Dia, aprolaz, aStrana);
}

void TNcCollector::AddDrill(Vec3f V, double Z, double Dia, int aprolaz, int aStrana)
{
    DrillAdd(TncDrill::Create(V, Z, Dia, aprolaz, aStrana, {}));
}

void TNcCollector::AddAngleDrill(float X, float Y, float Depth, double Z, double Dia, int aprolaz, int aStrana,
                                 const TAngleData& aAngleData)
{
    DrillAdd(TncDrill::Create(Vec3f{X, Y, Depth}, Z, Dia, aprolaz, aStrana, aAngleData));
}

void TNcCollector::AddMill(TAffineVectorList aList, TAbstractCncTool* aTool, int strana, TLeadInType LeadInType,
                           TFileWorker* aMillInfo)
{
    // Without a tool the requested name is empty, and ToolCheck reports just "M ".
    AddMill(std::move(aList), false, aTool, aTool ? std::to_string(aTool->ToolNumber()) : std::string(), strana,
            LeadInType, aMillInfo);
}

void TNcCollector::AddMill(TAffineVectorList aList, int AtoolNumber, int strana, TLeadInType LeadInType,
                           TFileWorker* aMillInfo)
{
    // The number is kept as text even when no such tool exists, so ToolCheck can name it: a
    // missing tool 12 is reported as "M 12".
    AddMill(std::move(aList), false, ToolByNumber(AtoolNumber), std::to_string(AtoolNumber), strana, LeadInType,
            aMillInfo);
}

// The other AddMill overloads end here. The tool is stored without a test of its kind, unlike for
// saw cuts and pockets, and aMillInfo is kept as a bare pointer.
void TNcCollector::AddMill(TAffineVectorList aList, bool aisSnake, TAbstractCncTool* aTool,
                           const std::string& aToolName, int strana, TLeadInType LeadInType, TFileWorker* aMillInfo)
{
    TncCurve& curve = fCurveList.emplace_back();
    curve.vList = std::move(aList);
    curve.isSnake = aisSnake;
    curve.LeadInType = LeadInType;
    curve.T = aTool;
    curve.RequestedToolName = aToolName;
    curve.strana = strana;
    curve.MillInfo = aMillInfo;
}

void TNcCollector::AddMill(TAffineVectorList aList, const TBaseCurve* abrr, bool aisSnake, int strana,
                           TFileWorker* aMillInfo)
{
    TLeadInType leadIn = liDefault;
    TAbstractCncTool* tool = nullptr;
    std::string toolName;
    // A curve without a tool name in its settings gets liDefault and no tool; its own lead-in type
    // is then ignored.
    if (abrr && !abrr->MillSettings().Tool.empty()) {
        const TcncMillInfo& setUp = abrr->MillSettings();
        leadIn = setUp.tmpLeadInType;
        toolName = setUp.Tool;
        // toolName stays set even when the list has no such tool, so that the error line can name
        // it.
        tool = fToolList ? fToolList->getAlatPoImenu(toolName) : nullptr;
    }
    AddMill(std::move(aList), aisSnake, tool, toolName, strana, leadIn, aMillInfo);
}

PNcPila TNcCollector::PilaAdd(const TNcPila& aNcPila, int aToolNumber)
{
    TNcPila& cut = fPilaList.emplace_back(aNcPila);
    // Works on the stored record and not on the argument, since FittingSaw may move its end point.
    cut.T = FittingSaw(aToolNumber, cut);
    cut.IsTested = false;
    return &cut;
}

void TNcCollector::AddAnglePila(Vec3f astart, Vec3f aend, double adepth, int aToolNumber, int aStrana,
                                int aKompenzacija, const TAnglePila& aAnglePila)
{
    PilaAdd(TNcPila::Create(astart, aend, adepth, aStrana, aKompenzacija, aAnglePila), aToolNumber);
}

void TNcCollector::AddPila(Vec3f astart, Vec3f aend, double adepth, int aToolNumber, int aStrana, int aKompenzacija)
{
    PilaAdd(TNcPila::Create(astart, aend, adepth, aStrana, aKompenzacija, {}), aToolNumber);
}

void TNcCollector::AddPila(Vec3f astart, Vec3f aend, double adepth, TAbstractCncTool* aTool, int aStrana,
                           int aKompenzacija)
{
    TNcPila& cut = fPilaList.emplace_back(TNcPila::Create(astart, aend, adepth, aStrana, aKompenzacija, {}));
    // A tool given directly only has to be a saw: its axis is not compared with the cut and the
    // end point stays as given.
    cut.T = IsSaw(aTool) ? aTool : nullptr;
}

void TNcCollector::AddPocket(TNcPocket pocket, TAbstractCncTool* tool)
{
    // A tool that is no mill is dropped here, and ToolCheck then reports "POCKET".
    pocket.T = IsMill(tool) ? tool : nullptr;
    fPocketList.push_back(std::move(pocket));
}

void TNcCollector::AddSqurePocket(double X, double Y, double Z, double depth, int strana, double ALength, double Width,
                                  double CornerRadius, double Angle, double Overlap, TAbstractCncTool* Tool,
                                  bool aCutThrough)
{
    // Described by its measures alone: Shape is not assigned, as it is in AddShapePocket, and
    // GetPocketList needs it.
    TNcPocket pocket;
    pocket.X = X;
    pocket.Y = Y;
    pocket.Z = Z;
    pocket.Depth = depth;
    pocket.strana = strana;
    pocket.Length = ALength;
    pocket.Width = Width;
    pocket.CornerRadius = CornerRadius;
    pocket.Angle = Angle;
    pocket.Overlap = Overlap;
    pocket.CutThrough = aCutThrough;
    AddPocket(std::move(pocket), Tool);
}

void TNcCollector::AddSqurePocket(double X, double Y, double Z, double depth, int strana, double ALength, double Width,
                                  double CornerRadius, double Angle, double Overlap, int Tool, bool aCutThrough)
{
    AddSqurePocket(X, Y, Z, depth, strana, ALength, Width, CornerRadius, Angle, Overlap, ToolByNumber(Tool),
                   aCutThrough);
}

void TNcCollector::AddShapePocket(TAffineVectorList List, double depth, int strana, double Overlap, int Korak,
                                  int Tool, bool aCutThrough)
{
    TNcPocket pocket;
    pocket.Shape = std::move(List);
    pocket.Depth = depth;
    pocket.strana = strana;
    pocket.Overlap = Overlap;
    pocket.Korak = Korak;
    pocket.CutThrough = aCutThrough;
    AddPocket(std::move(pocket), ToolByNumber(Tool));
}

void TNcCollector::AddShapePocket(TAffineVectorList List, double depth, int strana, double Overlap, int Korak,
                                  const std::string& Tool, bool aCutThrough)
{
    TNcPocket pocket;
    pocket.Shape = std::move(List);
    pocket.Depth = depth;
    pocket.strana = strana;
    pocket.Overlap = Overlap;
    pocket.Korak = Korak;
    pocket.CutThrough = aCutThrough;
    AddPocket(std::move(pocket), fToolList ? fToolList->getAlatPoImenu(Tool) : nullptr);
}

// Gives the depths to mill at, counted from the surface and ending exactly at Z. With 4 per pass
// and Z = 10 they are 4, 8 and 10.
TSingleList TNcCollector::GetDepthSteps(const TAbstractCncTool* T, float Z)
{
    const float m = T ? T->SinglePassMaxDepth() : 0;
    // One pass does when there is no tool, no usable limit or a limit that reaches Z. Excluding
    // limits up to 0.01 also keeps the loop from making a flood of steps or never ending.
    if (m <= 0.01f || m >= Z)
        return {Z};
    TSingleList steps;
    // The strict comparison leaves Z to the line after the loop: with 4 per pass and Z = 8 the
    // steps are 4 and 8, not 4, 8 and 8.
    for (int k = 1; k * m < Z; ++k)
        steps.push_back(k * m);
    steps.push_back(Z);
    return steps;
}

// Runs over the four lists and adds an error line for each problem found on an operation's first
// check. Only drillings are looked up again; curves, saw cuts and pockets keep the tool they were
// fed with.
bool TNcCollector::ToolCheck()
{
    bool result = true;
    // An operation is examined once; checked again it only counts while toolless.
    const auto check = [&](auto& operation, auto&& report) {
        // A repeated check adds no second error line, but an operation that still has no tool
        // makes the result false.
        if (operation.IsTested) {
            if (!operation.T)
                result = false;
            return;
        }
        operation.IsTested = true;
        report(operation);
    };
    for (TncCurve& curve : fCurveList)
        check(curve, [&](TncCurve& c) {
            if (!c.T)
                ferrorList.Add("M " + c.RequestedToolName);
            else if (!(c.T->DIAMeter() > 0))
                ferrorList.Add(ToolDiameterError(*c.T));
        });
    for (TncDrill& drill : fDrillList) {
        // The tool list may have changed since the drilling was fed.
        if (!drill.T)
            drill.T = LookUpDrill(drill);
        // A drilling without a drill is never written, however often it is checked.
        drill.Skip = !drill.T;
        // Set on every run and outside check, so a drill found later makes the drilling count
        // again.
        check(drill, [&](TncDrill& d) {
            if (!d.T)
                ferrorList.Add(FormatText("D %s DIA %5.2f, Tip %d",
                                          {FormatArg::Of(std::string(ToolOrientationNames[FaceDrillDirection(d.Strana)])),
                                           FormatArg::Of(d.Diametar), FormatArg::Of(d.TipProlaza)}));
        });
    }
    for (TNcPila& cut : fPilaList)
        check(cut, [&](TNcPila& c) {
            if (!c.T || !c.T->AsSaw())
                ferrorList.Add("SAW");
            else if (!(c.T->AsSaw()->Thickness() > 0))
                ferrorList.Add(FormatText("T%d THICKNESS = 0", {FormatArg::Of(c.T->ToolNumber())}));
        });
    for (TNcPocket& pocket : fPocketList)
        check(pocket, [&](TNcPocket& p) {
            if (!p.T)
                ferrorList.Add("POCKET");
            else if (!(p.T->DIAMeter() > 0))
                ferrorList.Add(ToolDiameterError(*p.T));
        });
    // Both parts are needed: a first failure shows only as an error line, while a repeated one
    // shows only in result once AssignErroList has emptied the list. A line left from an earlier
    // check also fails this one.
    return result && ferrorList.Empty();
}

bool TNcCollector::IsAllDrillDone(bool CountSkippedAsDone) const
{
    // An empty list counts as done, since all_of is true for no elements.
    return std::all_of(fDrillList.begin(), fDrillList.end(),
                       [&](const TncDrill& d) { return d.Done || (CountSkippedAsDone && d.Skip); });
}

void TNcCollector::AssignErroList(const std::string& aText, StringList& aList)
{
    // No errors means no heading either, so the target list stays untouched.
    if (ferrorList.Empty())
        return;
    aList.Add("-" + aText);
    for (int k = 0; k < ferrorList.Count(); ++k)
        aList.Add(ferrorList[k]);
    aList.Add("");
    // Emptied so that the same lines are not handed on twice.
    ferrorList.Clear();
}

void TNcCollector::SortDrillByTool()
{
    // Diameters are compared exactly (below 1e-8 equal): rounding their difference
    // to whole millimetres would make 8, 8.4 and 8.8 an order no sort can keep.
    std::stable_sort(fDrillList.begin(), fDrillList.end(), [](const TncDrill& l, const TncDrill& r) {
        // The face decides first, then the diameter, then TipProlaza: 8 mm on face 0 comes before
        // 5 mm on face 1. Drillings equal in all three keep the order they were fed in, because
        // the sort is stable.
        if (l.Strana != r.Strana)
            return l.Strana < r.Strana;
        if (std::fabs(l.Diametar - r.Diametar) >= 1e-8)
            return l.Diametar < r.Diametar;
        return l.TipProlaza < r.TipProlaza;
    });
}

} // namespace kastro
