/*
 * Holds the holes of one group as children and turns the group's place, depth, angles and layout
 * into the position and shape of those holes. Setters store a value and call Update, which pushes
 * the whole state to the holes in metres, while the stored values are in millimetres. A group made
 * by hand works out its place at each read, from its link partner or from its formulas; a group
 * made by a joint uses the stored numbers. The layout lives in FLayout, and FRaspored is only a
 * pointer to it, so the two must change together.
 */
#include "joints/holegroup.h"

#include "foundation/settings.h"
#include "joints/blockrecycler.h"
#include "joints/grupalist.h"
#include "joints/holes.h"
#include "joints/link.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"
#include "render/cutprimitives.h"
#include "render/renderer.h"

#include <GL/gl.h>

#include <cctype>
#include <cmath>
#include <string_view>

namespace kastro {
namespace {

// The name without its trailing digits, unless it is digits only.
std::string_view WithoutTrailingDigits(std::string_view value)
{
    // "Grupa12" gives "Grupa", while "123" stays whole, since cutting it would leave no name. The
    // cast is needed because isdigit is undefined for negative char values.
    std::size_t end = value.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(value[end - 1])))
        --end;
    return end == 0 ? value : value.substr(0, end);
}

// A layout of the kind, held apart from the group.
template <class Kind, class Holder>
Traspored* MakeApart(Holder& layout, TgrupaRupa* group)
{
    // FLayout owns the object; the returned pointer is good until the variant is given another
    // value.
    return layout.template emplace<std::unique_ptr<Traspored>>(std::make_unique<Kind>(group)).get();
}

} // namespace

void* TgrupaRupa::operator new(std::size_t size)
{
    return TBlockRecycler<TgrupaRupa>::Take(size);
}

void TgrupaRupa::operator delete(void* block, std::size_t size)
{
    TBlockRecycler<TgrupaRupa>::Give(block, size);
}

TgrupaRupa::TgrupaRupa(TFileWorker* aowner) : TPlaneOriginRenderingObject(aowner)
{
    SetSidePlane(0);
}

TgrupaRupa::~TgrupaRupa()
{
    // The holes are freed here, while the group's own members still exist, not later in the base
    // destructor.
    ClearRupe();
    LeaveSelection(*this);
}

TGrupaList* TgrupaRupa::GrupaList() const
{
    return KindCast<TGrupaList>(Owner());
}

Tdaska* TgrupaRupa::Board() const
{
    const TGrupaList* list = GrupaList();
    return list ? list->Board() : nullptr;
}

void TgrupaRupa::DeleteSelf()
{
    // The destructor does not call the link's Delete, so it is done here while the group still
    // exists. After this method the object is gone and the caller must not touch it.
    if (Flink)
        Flink->Delete();
    LeaveSelection(*this);
    delete this;
}

// Holes --------------------------------------------------------------------------

void TgrupaRupa::ClearRupe()
{
    // Each hole leaves the selection as it is freed.
    while (GetCount() > 0)
        delete GetRupa(GetCount() - 1);
}

TBrupa* TgrupaRupa::NewRupa()
{
    auto* hole = new TBrupa(this);
    AddRupa(hole);
    return hole;
}

void TgrupaRupa::AddRupa(TBrupa* hole)
{
    AddChild(hole);
    // Adding a hole sets only its drill direction; its position, diameter and depth reach the 3D
    // object with the next Update.
    hole->SetDrillDir(getZDrilDir());
}

void TgrupaRupa::RemoveRupa(TBrupa* hole)
{
    RemoveChild(hole);
}

TBrupa* TgrupaRupa::GetRupa(int index) const
{
    const TChildrenList& holes = const_cast<TgrupaRupa*>(this)->Children();
    if (index < 0 || index >= int(holes.Count()))
        return nullptr;
    return KindCast<TBrupa>(holes.getChild(size_t(index)));
}

int TgrupaRupa::GetCount() const
{
    return int(const_cast<TgrupaRupa*>(this)->Children().Count());
}

void TgrupaRupa::BuildPointerList(std::vector<TFileWorker*>& list) const
{
    for (int i = 0; i < GetCount(); ++i)
        list.push_back(GetRupa(i));
}

double TgrupaRupa::CountBrojRupa()
{
    // The value asked of the layout is not used, but the request comes before the holes are
    // counted.
    if (auto* row = LayoutOf<TRasporedSvakih>(rtSvakih))
        row->GetByIndex(2);
    return GetCount();
}

// Position and values -------------------------------------------------------------

float TgrupaRupa::GetByIndex(int axis) const
{
    // For groups made by hand Fx and Fy are not consulted, so they may differ from what this
    // returns.
    if (FCreator != crHand)
        return axis == 0 ? Fx : Fy;
    return FollowedOrFormula(axis);
}

float TgrupaRupa::FollowedOrFormula(int axis) const
{
    // The leading group of a link must not follow it: it would ask itself for its position without
    // end. An axis that the link does not couple falls through to the formula.
    if (Flink && (axis == 0 ? Flink->Xm() : Flink->Ym()) == 1 && Flink->First() != this)
        if (const auto* partner = dynamic_cast<const TgrupaRupa*>(Flink->First())) {
            // GetLinkedCoord leaves a coordinate untouched when it cannot work it out, so one that
            // is still NAN means the formula decides.
            float linked[2] = {NAN, NAN};
            GetLinkedCoord(*partner, *this, linked[0], linked[1]);
            if (!std::isnan(linked[axis]))
                return linked[axis];
        }
    // Without a layout there is nothing to evaluate the formula, and the position is 0.
    return FRaspored ? float(FRaspored->ParseFormula(axis == 0 ? FPXF : FPYF)) : 0;
}

void TgrupaRupa::SetByIndex(int axis, float value)
{
    float& field = axis == 0 ? Fx : Fy;
    // An unchanged value does not trigger Update. For a group made by hand Update reads the place
    // through GetByIndex again, so the holes go where the link or formula says, not to this value.
    if (value != field) {
        field = value;
        Update();
    }
}

void TgrupaRupa::SetPXF(const std::string& value)
{
    if (value == FPXF)
        return;
    FPXF = value;
    // For a group made by a joint only the text is kept; its position stays as the joint set it.
    if (FCreator == crHand && FRaspored)
        SetByIndex(0, float(FRaspored->ParseFormula(value)));
}

void TgrupaRupa::SetPYF(const std::string& value)
{
    if (value == FPYF)
        return;
    FPYF = value;
    if (FCreator == crHand && FRaspored)
        SetByIndex(1, float(FRaspored->ParseFormula(value)));
}

void TgrupaRupa::SetName(const std::string& Value)
{
    // Numbers at the end are dropped and given anew: with "Grupa" and "Grupa0" in the list,
    // "Grupa7" becomes "Grupa1". Without a list no name counts as taken.
    const std::string_view cut = WithoutTrailingDigits(Value);
    if (cut == Name())
        return;
    const TGrupaList* list = GrupaList();
    const auto taken = [list](std::string_view name) {
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (list->GetGrupa(i)->Name() == name)
                return true;
        return false;
    };
    std::string candidate(cut);
    for (int n = 0; taken(candidate); ++n)
        candidate = std::string(cut) + std::to_string(n);
    SetDirectName(candidate);
}

void TgrupaRupa::SetPlane(int value)
{
    // Values outside 0 to 5 are ignored. The number kept here and the side plane of the base have
    // to change together.
    if (value < 0 || value > 5)
        return;
    Fplane = value;
    SetSidePlane(value);
}

void TgrupaRupa::SetFi(float value)
{
    if (value != FFi) {
        FFi = value;
        Update();
    }
}

void TgrupaRupa::SetDubina(float value)
{
    if (value == Fdubina)
        return;
    Fdubina = value;
    // A pocket's holes depend on the depth, so it is laid out again with the new depth already
    // stored, and before Update passes the values on.
    if (auto* pocket = LayoutOf<TrasporedPocket>(rtPocket))
        pocket->Rasporedi();
    Update();
}

void TgrupaRupa::SetDrillAngle(float value)
{
    if (value != FdrillAngle) {
        FdrillAngle = value;
        Update();
    }
}

void TgrupaRupa::SetZA(float value)
{
    if (value != FZA) {
        FZA = value;
        Update();
    }
}

void TgrupaRupa::SetTiltRoll(float value)
{
    if (value == fTiltRoll)
        return;
    fTiltRoll = value;
    // This overwrites tilts set on single holes. Update reads the tilt from the hole, not from the
    // group.
    for (int i = 0; i < GetCount(); ++i)
        GetRupa(i)->fTiltRoll = value;
    Update();
}

void TgrupaRupa::SetRasporedTip(int tip)
{
    // The old layout goes before the new one is made.
    FRaspored = nullptr;
    // FRaspored points into FLayout, so it is cleared before the object it points to is destroyed.
    FLayout.emplace<std::monostate>();
    switch (tip) {
    // The free layout sits inside the variant itself, while the other kinds are allocated apart. A
    // number not listed, such as the -1 that Kopiraj passes, leaves the group without a layout.
    case rtFree: FRaspored = &FLayout.emplace<TrasporedFree>(this); break;
    case rtSvakih: FRaspored = MakeApart<TRasporedSvakih>(FLayout, this); break;
    case rtRadijus: FRaspored = MakeApart<TRasporedRadijus>(FLayout, this); break;
    case rtPila: FRaspored = MakeApart<TrasporedPila>(FLayout, this); break;
    case rtPocket: FRaspored = MakeApart<TrasporedPocket>(FLayout, this); break;
    default: break;
    }
}

// Board space and 3D -------------------------------------------------------------

Vec3f TgrupaRupa::GetCoordVec() const
{
    const Tdaska* board = Board();
    const float H = board ? float(board->Visina()) : 0, W = board ? float(board->Sirina()) : 0;
    const float X = GetByIndex(0), Y = GetByIndex(1), F = Fdubina;
    // The depth runs along a different board axis for each pair of planes, and planes 2 and 5
    // measure it back from the far edge. With height 600, X 100, Y 9 and depth 10, plane 2 gives
    // {100, 590, 9} and plane 3 gives {100, 10, 9}.
    switch (Fplane) {
    case 0:
    case 1: return {X, Y, F};
    case 2: return {X, H - F, Y};
    case 3: return {X, F, Y};
    case 4: return {F, Y, X};
    case 5: return {W - F, Y, X};
    default: return {};
    }
}

Vec3f TgrupaRupa::GetCoordRupaFromObject(const TBrupa* hole) const
{
    if (!hole)
        return {};
    const Tdaska* board = Board();
    const float H = board ? float(board->Visina()) : 0, W = board ? float(board->Sirina()) : 0;
    // Hole places are offsets from the group's position, and the depth is the hole's own. The
    // mapping must stay the same as in GetCoordVec.
    const float x = GetByIndex(0) + hole->Fx, y = GetByIndex(1) + hole->Fy, z = hole->GetZ();
    switch (Fplane) {
    case 0:
    case 1: return {x, y, z};
    case 2: return {x, H - z, y};
    case 3: return {x, z, y};
    case 4: return {z, y, x};
    case 5: return {W - z, y, x};
    default: return {};
    }
}

Vec3f TgrupaRupa::GetCoordRupaFromIndex(int index) const
{
    const TBrupa* hole = GetRupa(index);
    return hole ? GetCoordRupaFromObject(hole) : Vec3f{};
}

void TgrupaRupa::Update()
{
    // While fLoading is set the setters only store their values, and the holes keep their old
    // state until an Update runs after it is cleared.
    if (fLoading)
        return;
    UpdateOrientation();
    const float d = float(getZDrilDirAsInt());
    const float X = GetByIndex(0), Y = GetByIndex(1);
    const float angle = FRaspored ? FRaspored->GetAngle() : 0;
    for (int i = 0; i < GetCount(); ++i) {
        TBrupa* hole = GetRupa(i);
        hole->SetDrillDir(getZDrilDir());
        // Millimetres become metres: X 100 and a hole offset of 32 give 0.132. The height offset
        // turns with the drill direction, so FZA 5 gives -0.005 for direction 1 and 0.005 for -1.
        hole->Position().SetVektor({(X + hole->Fx) / 1000, (Y + hole->Fy) / 1000, -FZA * d / 1000});
        if (TGlPila* cut = hole->Pila())
            cut->SetUpdir(int(d));
        hole->SetPromjer(hole->GetFI());
        hole->SetDepth(hole->GetZ());
        // The layout's angle and the hole's own tilt add up. Both rotations change sign with the
        // drill direction.
        hole->Roll(d * (angle + hole->fTiltRoll));
        hole->Turn(d * -FdrillAngle);
    }
}

void TgrupaRupa::Render(TbaseRender* rci)
{
    const std::array<float, 3> rgb = !WConfig ? std::array<float, 3>{}
                                     : WConfig->DrilFill ? WConfig->RupaFillColorVec() : WConfig->RupaLineColorVec();
    const Vec4f red{1, 0, 0, 0.5f};
    // The group's red is handed to its holes below, so a selected group shows all of them red,
    // while a selected hole can also be red alone.
    const Vec4f colour = Selected() ? red : Vec4f{rgb[0], rgb[1], rgb[2], 0.5f};
    const bool free = FRaspored && FRaspored->Tip == rtFree;
    // In a free group the holes are picked singly, otherwise the group as a whole.
    // BuildPointerList of the list offers objects by the same rule, so the two must agree.
    SetPickable(!free);
    for (int i = 0; i < GetCount(); ++i) {
        TBrupa* hole = GetRupa(i);
        hole->SetPickable(free);
        hole->SetColor(hole->Selected() ? red : colour);
    }
    SetAxisVisible(WConfig && (WConfig->ShowDrilCenter || WConfig->ShowDrilDir));
    TPlaneOriginRenderingObject::Render(rci);
}

void TgrupaRupa::DrawAxis(TbaseRender* rci)
{
    // The marks are left out of the picking pass, so they cannot be hit by a click.
    if ((rci && rci->GLStates.isPicking) || !AxisVisible() || !WConfig)
        return;
    float x = GetByIndex(0), y = GetByIndex(1);
    if (FRaspored && FRaspored->Tip == rtPila && GetCount() > 0) {
        x = GetRupa(0)->Fx;
        y = GetRupa(0)->Fy;
    }
    const float d = float(getZDrilDirAsInt());
    // Lighting and texturing would alter the plain line colours. Their state is remembered so that
    // it can be put back for whatever is drawn next.
    const GLboolean light = glIsEnabled(GL_LIGHTING), texture = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(x / 1000, y / 1000, 0);
    if (WConfig->ShowDrilDir) {
        glLineWidth(1);
        glColor4f(0, 0, 1, 0.95f);
        glBegin(GL_LINES);
        glVertex3f(0, 0, 0);
        // The line is 5 cm long and points along the drill direction.
        glVertex3f(0, 0, 0.05f * d);
        glEnd();
    }
    if (WConfig->ShowDrilCenter) {
        glLineWidth(2);
        glBegin(GL_LINES);
        glColor4f(0, 1, 0, 0.95f);
        // The cross spans 2 cm each way, green along Y and red along X.
        glVertex3f(0, -0.01f, 0);
        glVertex3f(0, 0.01f, 0);
        glColor4f(1, 0, 0, 0.95f);
        glVertex3f(-0.01f, 0, 0);
        glVertex3f(0.01f, 0, 0);
        glEnd();
    }
    glPopMatrix();
    glLineWidth(1);
    if (light)
        glEnable(GL_LIGHTING);
    if (texture)
        glEnable(GL_TEXTURE_2D);
}

// Equality and copying -----------------------------------------------------------

bool TgrupaRupa::Equals(const TFileWorker* Obj) const
{
    const auto* other = dynamic_cast<const TgrupaRupa*>(Obj);
    if (!other)
        return false;
    // From 0.125 on, neighbouring float values lie further apart than this tolerance, so such
    // numbers must match exactly. The stored Fx and Fy are compared, not the formulas or the
    // followed position.
    constexpr float e = 1e-8f;
    if (std::fabs(Fx - other->Fx) > e || std::fabs(Fy - other->Fy) > e || Fplane != other->Fplane ||
        std::fabs(FdrillAngle - other->FdrillAngle) > e || FZA != other->FZA || GetCount() != other->GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i)
        if (!GetRupa(i)->Equals(other->GetRupa(i)))
            return false;
    return true;
}

void TgrupaRupa::Kopiraj(const TFileWorker& Source)
{
    TPlaneOriginRenderingObject::Kopiraj(Source);
    const auto* source = dynamic_cast<const TgrupaRupa*>(&Source);
    // A source of another class gives only what the base copies; the holes and layout here stay.
    if (!source)
        return;
    // The old holes must go first, as the count below is used to tell whether the layout made
    // holes of its own.
    ClearRupe();
    Falat = source->Falat;
    FFi = source->FFi;
    FPXF = source->FPXF;
    FPYF = source->FPYF;
    Fx = source->Fx;
    Fy = source->Fy;
    Fdubina = source->Fdubina;
    Fplane = source->Fplane;
    FCreator = source->FCreator;
    SetDirectName(source->Name());
    FdrillAngle = source->FdrillAngle;
    FZA = source->FZA;
    fTiltRoll = source->fTiltRoll;
    // The layout is made anew for this group and then filled from the source's. With no source
    // layout none is made, so the source pointer is not read below.
    SetRasporedTip(source->FRaspored ? source->FRaspored->Tip : -1);
    if (FRaspored)
        FRaspored->Kopiraj(*source->FRaspored);
    // A pocket layout makes its own hole when it is copied; the others take the source's.
    if (GetCount() == 0)
        for (int i = 0; i < source->GetCount(); ++i) {
            auto* hole = new TBrupa(this);
            // The hole is filled before it is added, so that the drill direction set by AddRupa is
            // this group's and not the source's.
            hole->Kopiraj(*source->GetRupa(i));
            AddRupa(hole);
        }
}

void TgrupaRupa::KopirajWithLinks(const TgrupaRupa& source)
{
    Kopiraj(source);
    // Both groups now hold the same link. A hand-made copy of the leading group is not First()
    // itself, so on coupled axes it follows the original.
    Flink = source.Flink;
}

} // namespace kastro
