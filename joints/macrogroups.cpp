// The hole groups a joint macro makes: free groups of holes, line-boring rows, saw
// cuts and pockets, each on the target board's hole-group list.
#include "joints/boardfaces.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holerecords.h"
#include "joints/holes.h"
#include "joints/jointmacroeval.h"
#include "joints/macrosections.h"
#include "joints/rasporedkinds.h"
#include "joints/sectionholder.h"

#include <algorithm>
#include <memory>

namespace kastro {
namespace {

// A group of the layout kind for the target's list, made by a joint macro and still
// loading (not placed in 3D) until it is finished.
std::unique_ptr<TgrupaRupa> NewMacroGroup(const TSectionRun& run, int kind, const char* defaultName)
{
    // The group is built against the target's list but joins it in FinishMacroGroup; until then
    // the unique_ptr owns it.
    auto group = std::make_unique<TgrupaRupa>(&ListaRupa(run.target));
    group->fLoading = true;
    group->FCreator = crMacro;
    if (const std::string name = run.Text("GN"); !name.empty())
        group->SetDirectName(name);
    else
        group->SetName(defaultName);
    // The callers cast Raspored() to the layout class of this kind without a check, so the kind
    // passed here and the cast there must agree.
    group->SetRasporedTip(kind);
    return group;
}

// The group joins the target's list and the maker's made objects, where the next run
// finds it.
void FinishMacroGroup(std::unique_ptr<TgrupaRupa> made, const TSectionRun& run)
{
    // Ownership leaves the unique_ptr here, before the list gets the raw pointer. The loading mark
    // is cleared before AddGrupa and Update, so both see a finished group.
    TgrupaRupa* group = made.release();
    group->FCreatorObj = &run.maker;
    group->fLoading = false;
    ListaRupa(run.target).AddGrupa(group);
    group->Update();
    run.maker.AddToAddedList(group);
}

// The face and, only on the two faces, the drill angles.
void SetFace(TgrupaRupa& group, const TSectionRun& run, int face)
{
    group.SetPlane(face);
    if (face == 0 || face == 1) {
        group.SetDrillAngle(run.Value("GAA"));
        group.SetZA(run.Value("GZA"));
    }
}

// "GSI" moves the group to the face across the board.
void ExchangeFace(TgrupaRupa& group, const TSectionRun& run, int face)
{
    // The callers use this after working out the coordinates on the face given by GS. Just the
    // plane changes here; the coordinates stay as they were.
    if (run.Int("GSI") != 0)
        group.SetPlane(OppositeFace(face));
}

void SetPosition(TgrupaRupa& group, float x, float y)
{
    // The position is stored twice, as numbers and as their text, and both must be set together to
    // agree.
    group.SetByIndex(0, x);
    group.SetByIndex(1, y);
    group.SetPXF(SingleText(x));
    group.SetPYF(SingleText(y));
}

// The holes as laid out, each moved by the untranslated group position (x0, y0),
// placed on the touch and kept relative to the group's placed position.
void PlaceHolesOnTouch(TgrupaRupa& group, const TSectionRun& run, float x0, float y0, int face)
{
    for (int i = 0; i < group.GetCount(); ++i) {
        TBrupa* hole = group.GetRupa(i);
        // The group's placed position must be set before this runs, since it is subtracted here. A
        // hole at 32 in a group given at 100 is asked for at 132; if the touch puts that at 232
        // and the group was placed at 200, the hole keeps 32.
        const Vec3f p = run.placement.TouchPoint(run.j, hole->Fx + x0, hole->Fy + y0, face);
        hole->SetDirectX(p.x - group.GetByIndex(0));
        hole->SetDirectY(p.y - group.GetByIndex(1));
    }
}

bool HolesOnTouch(const TSectionRun& run)
{
    // Just for run.j 1 are the holes carried over one by one; for other values the layout is
    // turned as a whole by the angle that Place returns.
    return run.j == 1 && run.placement.OnTouch();
}

} // namespace

float TSectionRun::Value(const char* key, float fallback) const
{
    return GetSectionVarValue(section, key, fallback);
}

int TSectionRun::Int(const char* key, int fallback) const
{
    return GetSectionVarInt(section, key, fallback);
}

std::string TSectionRun::Text(const char* key) const
{
    return GetSectionVarText(section, key);
}

void MakeGrupa(const TSectionRun& run)
{
    const int count = run.Int("GB");
    if (count == 0)
        return;
    auto group = NewMacroGroup(run, rtFree, "Grupa");
    auto& layout = static_cast<TrasporedFree&>(*group->Raspored());
    const int face = run.Int("GS");
    const float x = run.Value("GX"), y = run.Value("GY"), angle = run.Value("GK");
    SetFace(*group, run, face);
    layout.TipProlaza = std::uint8_t(run.Int("GP"));
    // Place gives the group's position and angle on the target; x, y and angle keep the macro's
    // own values, which the hole-by-hole way below needs.
    const TMacroPlacement::TPlaced placed = run.placement.Place(run.j, x, y, face, angle);
    SetPosition(*group, placed.x, placed.y);
    // Holes beyond the last "RF" key would all be skipped: the count stops there.
    const int last = std::min(count, HighestKeyNumber(run.section, "RF"));
    for (int i = 1; i <= last; ++i) {
        const std::string n = std::to_string(i);
        const float diameter = GetSectionVarValue(run.section, "RF" + n);
        // A number whose RF is not positive is skipped, so gaps are allowed: RF1=5, RF2=0, RF3=5
        // makes two holes.
        if (diameter <= 0)
            continue;
        TBrupa* hole = group->NewRupa();
        hole->FUseParent = UpSelf;
        hole->FNx = GetSectionVarValue(run.section, "RX" + n);
        hole->FNy = GetSectionVarValue(run.section, "RY" + n);
        hole->SetFI(diameter);
        hole->SetZ(GetSectionVarValue(run.section, "RD" + n));
    }
    if (HolesOnTouch(run)) {
        // The holes are laid out with the macro's angle negated, then each is moved to its point
        // on the touch. After that the turn is held in the hole positions, so the layout's angle
        // goes back to 0.
        layout.SetNumAngle(-angle);
        layout.Rasporedi();
        PlaceHolesOnTouch(*group, run, x, y, face);
        layout.SetNumAngle(0);
    } else {
        layout.SetNumAngle(placed.angle);
        layout.Rasporedi();
    }
    group->SetTiltRoll(run.Value("GBA"));
    ExchangeFace(*group, run, face);
    FinishMacroGroup(std::move(group), run);
}

void MakeRaster(const TSectionRun& run)
{
    const int count = run.Int("GB");
    const float diameter = run.Value("GF");
    // Checked before anything is built, so a row without holes or without a diameter leaves the
    // target's list unchanged.
    if (count < 1 || diameter <= 0)
        return;
    auto group = NewMacroGroup(run, rtSvakih, "Grupa");
    auto* row = static_cast<TRasporedSvakih*>(group->Raspored());
    group->SetFi(diameter);
    group->SetDubina(run.Value("GD"));
    const int face = run.Int("GS");
    const float x = run.Value("GX"), y = run.Value("GY"), angle = run.Value("GK");
    SetFace(*group, run, face);
    row->TipProlaza = std::uint8_t(run.Int("GP"));
    const TMacroPlacement::TPlaced placed = run.placement.Place(run.j, x, y, face, angle);
    SetPosition(*group, placed.x, placed.y);
    // In this layout index 0 is the angle, 1 the GR value and 2 the number of holes; the number is
    // set last in both branches below.
    row->SetByIndex(1, run.Value("GR"));
    if (HolesOnTouch(run)) {
        // A row cannot follow the touch's turn: it becomes single holes placed one by one.
        row->SetByIndex(0, -angle);
        row->SetByIndex(2, float(count));
        // The assignment destroys the former group, whose layout row points to, so row must not be
        // used after it. The loading mark and the creator were set on that former group and have
        // to be set again on the new one.
        group = row->KonvertToRasporedFree();
        group->fLoading = true;
        group->FCreator = crMacro;
        PlaceHolesOnTouch(*group, run, x, y, face);
    } else {
        row->SetByIndex(0, placed.angle);
        row->SetByIndex(2, float(count));
    }
    // Tilt and face are set after the branch so that they reach the converted group as well.
    group->SetTiltRoll(run.Value("GBA"));
    ExchangeFace(*group, run, face);
    FinishMacroGroup(std::move(group), run);
}

void MakePila(const TSectionRun& run)
{
    // GB falls back to 1, so a section without the key still makes its cut, while GB=0 turns it
    // off. A larger GB still makes one cut.
    if (run.Int("GB", 1) < 1)
        return;
    auto group = NewMacroGroup(run, rtPila, "Grupa");
    auto& saw = static_cast<TrasporedPila&>(*group->Raspored());
    group->SetFi(run.Value("GF"));
    const int face = run.Int("GS");
    SetFace(*group, run, face);
    // The group stays at the origin because the start and end points carry the whole position of
    // the cut.
    SetPosition(*group, 0, 0);
    Vec3f start{run.Value("GX"), run.Value("GY"), 0}, end{run.Value("PX"), run.Value("PY"), 0};
    // Here the touch applies for every run.j, unlike in MakeGrupa and MakeRaster. Off the touch
    // the two points are used as the macro gives them, without a call to Place.
    if (run.placement.OnTouch()) {
        start = run.placement.TouchPoint(run.j, start.x, start.y, face);
        end = run.placement.TouchPoint(run.j, end.x, end.y, face);
    }
    saw.fConvertToMiling = run.Int("PMU");
    saw.fMilingTool = run.Int("PMT");
    saw.fLamello = run.Int("LAM") != 0;
    saw.fSafeLameloDistance = run.Value("LSD");
    saw.Fautomatic = run.Int("PA") != 0;
    saw.SetStrana(run.Int("PS"));
    saw.SetMode(run.Int("PP"));
    // The place in this array is the index passed to SetByIndex: 0 and 1 the start, 2 and 3 the
    // end, then PSP, GD and PO. Reordering it would put values into the wrong fields.
    const float values[7] = {start.x, start.y, end.x, end.y, run.Value("PSP"), run.Value("GD"), run.Value("PO")};
    for (int i = 0; i < 7; ++i)
        saw.SetByIndex(i, SingleText(values[i]));
    ExchangeFace(*group, run, face);
    saw.Rasporedi();
    FinishMacroGroup(std::move(group), run);
}

void MakePocket(const TSectionRun& run)
{
    if (run.Int("GB", 1) < 1)
        return;
    auto group = NewMacroGroup(run, rtPocket, "Pocket");
    auto& pocket = static_cast<TrasporedPocket&>(*group->Raspored());
    group->SetFi(0);
    group->SetDubina(run.Value("GD"));
    const int face = run.Int("GS");
    // The plane is set directly, not through SetFace, so a pocket does not read GAA and GZA.
    group->SetPlane(face);
    const TMacroPlacement::TPlaced placed = run.placement.Place(run.j, run.Value("GX"), run.Value("GY"), face,
                                                                run.Value("GK"));
    // The angle comes from the placement, which was given GK; the other six values go in as the
    // macro states them. Each is passed on as text.
    const struct {
        TrasporedPocket::Field field;
        float value;
    } fields[] = {{TrasporedPocket::fAngle, placed.angle},          {TrasporedPocket::fLength, run.Value("GH")},
                  {TrasporedPocket::fWidth, run.Value("GW")},       {TrasporedPocket::fCornerrad, run.Value("GCR")},
                  {TrasporedPocket::fStepDepth, run.Value("GSD")},  {TrasporedPocket::fXyOverlap, run.Value("GXY")},
                  {TrasporedPocket::fFeed, run.Value("GFE")}};
    for (const auto& f : fields)
        pocket.SetFormula(f.field, SingleText(f.value));
    pocket.fMilingTool = run.Int("PMT");
    pocket.fCutThrough = run.Int("CUT") != 0;
    SetPosition(*group, placed.x, placed.y);
    ExchangeFace(*group, run, face);
    pocket.Rasporedi();
    FinishMacroGroup(std::move(group), run);
}

} // namespace kastro
