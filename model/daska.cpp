/*
 * Creates boards and handles, copies and compares them, and derives their box and corners from the
 * stored sizes and orientation. The factories fill a new object's fields directly and only then
 * hang it under its parent; duplicates and copied handles go through them before Kopiraj fills in
 * the rest. SetChanged passes a mark up to the boards a handle sits on, while TransformChanged
 * goes down to the handles and then lets the parent element be checked for collisions. Hole groups
 * and collision checks are reached through ModelServices callbacks, and the calls made here are
 * skipped when none is set.
 */
#include "model/daska.h"

#include "foundation/defaultdata.h"
#include "model/boardedgeprocessingslot.h"
#include "model/childelement.h"
#include "model/cncsetupdaske.h"
#include "model/efekt.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/tockesystem.h"
#include "render/originmarkers.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kastro {

Tdaska::Tdaska(TFileWorker* aowner)
    : TKastroObject(aowner)
{
    Fsifra = "%NE%";
    // A new board owes both its geometry and its texture coordinates.
    fNeedOperations = noNewGeometry | noNewTexCoord;
    // Hardware and curve system exist from construction on; Kopiraj and Equals dereference them
    // without a test.
    Fpotmat = std::make_unique<Tpotrosni>(this);
    fTockeIRupe = std::make_unique<TtockeSystem>(this);
    fPloha.Parent = this;
    SetBoja(0x999999);
}

// This body runs before the members are destroyed, so the links are cut while the effects still
// exist.
Tdaska::~Tdaska()
{
    // The effects go with the board: none of them marks it changed any more.
    for (const auto& effect : fEfekti)
        effect->FParent = nullptr;
}

std::array<TDRubPoint, Tdaska::CornerCount>& Tdaska::Corners()
{
    // A corner holds just its number and its board. LocalCoord works out the position on each
    // call, so a resized board needs no corner update.
    if (!fRubArray) {
        fRubArray = std::make_unique<std::array<TDRubPoint, CornerCount>>();
        for (int i = 0; i < CornerCount; ++i) {
            (*fRubArray)[size_t(i)].fid = i;
            (*fRubArray)[size_t(i)].fparent = this;
        }
    }
    return *fRubArray;
}

// Turns millimetres into metres: a corner at y = 720 gives 0.72. A corner without a board gives
// the zero vector.
Vec3f TDRubPoint::LocalCoord() const
{
    if (!fparent)
        return {};
    const Vec3f p = fparent->GetPointPosition(fid);
    return {p.x * 0.001f, p.y * 0.001f, p.z * 0.001f};
}

namespace {

// Hangs a board under its parent: an element's board list, or a board's handles.
void PlaceBoard(Tdaska* board, TKastroObject* parent)
{
    // A parent of neither kind leaves the board unlisted, so whoever created it has to keep it.
    if (auto* element = KindCast<TElement>(parent)) {
        element->AddDaska(board);
    } else if (auto* holder = KindCast<Tdaska>(parent)) {
        board->Parentdaska = holder;
        holder->RuckeList().AddNew(board);
    }
}

} // namespace

Tdaska* Tdaska::CreateDaska(TKastroObject* parent, double x, double y, double z, double v, double s, double de)
{
    auto* board = new Tdaska(parent);
    board->Fsmjer = VertBok;
    // Fields are written directly, not through the setters, so no recalculation starts on a
    // half-filled board.
    board->FXpos = x;
    board->FyPos = y;
    board->FzPos = z;
    board->FFvisina = v;
    board->FFsirina = s;
    board->Fdebljina = de;
    // Taken after the sizes, so that the new board does not look resized.
    board->fOldSize = board->GetDimVector();
    board->UpdateScenePosition();
    PlaceBoard(board, parent);
    // While the parent is being copied this is left out, so the collision check does not run for
    // every board of an unfinished copy.
    if (!board->ParentCopying())
        board->TransformChanged();
    return board;
}

Tdaska* Tdaska::CreateRucka(TKastroObject* parent)
{
    // A handle put on a handle sits on that handle's board.
    if (auto* holder = dynamic_cast<Tdaska*>(parent); holder && holder->FtipDaske == 7 && holder->Parentdaska)
        parent = holder->Parentdaska;
    // Built after the parent is settled, so owner and handle list name the same board.
    auto* handle = new Tdaska(parent);
    handle->FtipDaske = 7;
    handle->Fsmjer = VertFront;
    handle->FFvisina = 50;
    handle->FFsirina = 100;
    handle->fKolicina = 0;
    handle->Fartikl = true;
    handle->SetBoja(ProgramDefaults.DefRuckice.boja);
    PlaceBoard(handle, parent);
    if (!handle->ParentCopying())
        handle->TransformChanged();
    return handle;
}

void Tdaska::Kopiraj(const TFileWorker& asource)
{
    const auto* source = dynamic_cast<const Tdaska*>(&asource);
    if (!source)
        throw std::runtime_error("Cannot copy, TDsaka");
    Fkopiranje = true;
    TKastroObject::Kopiraj(asource);
    // Orientation and sizes are stored raw: the transformation is marked changed once
    // at the end.
    Fsmjer = source->Fsmjer;
    fNeedOperations |= noNewGeometry;
    CopyPlacement(*source);
    FFvisina = source->FFvisina;
    FFsirina = source->FFsirina;
    Fdebljina = source->Fdebljina;
    fOldSize = source->fOldSize;
    // The name goes through the setter because a copy often lands beside its source, where the
    // name is already taken and needs a number.
    SetNaziv(source->Fnaziv);
    FtipDaske = source->FtipDaske;
    Fvrsta = source->Fvrsta;
    Ftexindex = source->Ftexindex;
    FinheritFront = source->FinheritFront;
    Fixtex = source->Fixtex;
    Devider = source->Devider;
    FProzirno = source->FProzirno;
    // Stores the type that the source's opening resolves to, not its raw field, since the copy may
    // hang under a parent with another opening.
    FtipFronte = source->GetTipFronte();
    BProgram = source->BProgram;
    FFormulas = source->FFormulas;
    RotiranGod = source->RotiranGod;
    FZanemariGod = source->FZanemariGod;
    fKolicina = source->fKolicina;
    FprojektiranaDebljina = source->FprojektiranaDebljina;
    MoguceOtvaranje = source->MoguceOtvaranje;
    Fartikl = source->Fartikl;
    Fsifra = source->Fsifra;
    fExplodeDaska = source->fExplodeDaska;
    ExplodeStrength = source->ExplodeStrength;
    ExplodeKamera = source->ExplodeKamera;
    fTockeIRupe->Kopiraj(*source->fTockeIRupe);
    Fpotmat->Assign(*source->Fpotmat);
    CopyProductionData(*source);
    SetBoja(source->FBoja);
    if (ModelServices().CopyHoleGroups)
        ModelServices().CopyHoleGroups(*source, *this);
    // CopyFor binds the copy to this board. A source without edge processing removes what this
    // board had.
    fObradaRuba = source->fObradaRuba ? source->fObradaRuba->CopyFor(*this) : nullptr;
    CopyMark(*source);
    CopyKota(*source);
    CopyHandles(*source);
    UpdateScenePosition();
    SetChanged(true);
    Fkopiranje = false;
    // Comes last, when sizes, curves and handles are all in place, and is left out while the
    // parent itself is being copied.
    if (!ParentCopying())
        TransformChanged();
}

std::unique_ptr<TUndoable> Tdaska::NapraviDuplikat()
{
    // The ones are placeholders that Kopiraj overwrites; CreateDaska is used because it also lists
    // the board under the parent.
    std::unique_ptr<Tdaska> copy(CreateDaska(ParentObject(), 1, 1, 1, 1, 1, 1));
    copy->Kopiraj(*this);
    return copy;
}

// Only takes the child off the handle list; it does not free it.
void Tdaska::ForgetChild(TKastroObject* child)
{
    fRuckeList.Remove(child);
}

void Tdaska::CopyProductionData(const Tdaska& source)
{
    Primjedba = source.Primjedba;
    PrimjedbaList = source.PrimjedbaList;
    MatName = source.MatName;
    matfolder = source.matfolder;
    TexTo1 = source.TexTo1;
    Fpostform = source.Fpostform;
    ProizvodiSe = source.ProizvodiSe;
    RedosljedKantiranja = source.RedosljedKantiranja;
    // Points to the first board of a chain: if B was copied from A and C from B, C gets A. A value
    // already set is kept.
    if (!Foriginal)
        Foriginal = source.Foriginal ? source.Foriginal : &source;
    SetCncSetupDaske(source.fCncSetupDaske.get());
    rdata = source.rdata;
    fEfekti.clear();
    for (const auto& effect : source.fEfekti)
        Tefekt::Create(*this).Kopiraj(*effect);
}

bool Tdaska::Equals(const TFileWorker* Obj) const
{
    const auto* other = dynamic_cast<const Tdaska*>(Obj);
    if (!other || !TKastroObject::Equals(Obj))
        return false;
    const TDefProjekt& grouping = ProgramDefaults.DefProjekt;
    // Two set-ups are compared by content, none on either side counts as equal, and a set-up on
    // one side only makes the boards differ.
    const bool sameCnc = fCncSetupDaske && other->fCncSetupDaske
                             ? fCncSetupDaske->Equals(other->fCncSetupDaske.get())
                             : !fCncSetupDaske && !other->fCncSetupDaske;
    return (grouping.ZanemariIme || Fnaziv == other->Fnaziv) &&
           (grouping.ZanemariSifru || GetSifra() == other->GetSifra()) && Fsmjer == other->Fsmjer &&
           FtipDaske == other->FtipDaske && Ftexindex == other->Ftexindex && Fixtex == other->Fixtex &&
           FZanemariGod == other->FZanemariGod && RotiranGod == other->RotiranGod &&
           (grouping.ZanemariPrimjedbu || (Primjedba == other->Primjedba && PrimjedbaList == other->PrimjedbaList)) &&
           BProgram == other->BProgram && sameCnc && fTockeIRupe->Equals(other->fTockeIRupe.get()) &&
           (!ModelServices().SameHoleGroups || ModelServices().SameHoleGroups(*this, *other)) &&
           SameEdgeProcessing(*other);
}

void Tdaska::SetEdgeProcessing(std::unique_ptr<IBoardEdgeProcessing> value)
{
    fObradaRuba = std::move(value);
}

bool Tdaska::SameEdgeProcessing(const Tdaska& other) const
{
    // A board without the object has no processing on any side.
    const bool noneHere = !fObradaRuba || fObradaRuba->IsEmpty();
    const bool noneThere = !other.fObradaRuba || other.fObradaRuba->IsEmpty();
    // With processing missing or empty on one side, the boards match only if it is so on both;
    // below this both objects exist.
    if (noneHere || noneThere)
        return noneHere && noneThere;
    return fObradaRuba->SameAs(*other.fObradaRuba);
}

void Tdaska::CopyHandles(const Tdaska& source)
{
    // Deleting item 0 until none is left relies on each deleted child leaving the list, which is
    // what ForgetChild does. Without that the loop would not end.
    while (fRuckeList.Count() > 0)
        delete fRuckeList.Item(0);
    for (int i = 0; i < source.fRuckeList.Count(); ++i) {
        TKastroObject* from = source.fRuckeList.Item(i);
        // Board handles and elements are rebuilt by different factories, each then filled by its
        // own Kopiraj. A child of another kind is not copied.
        if (dynamic_cast<Tdaska*>(from))
            CreateRucka(this)->Kopiraj(*from);
        else if (auto* element = dynamic_cast<TElement*>(from))
            element->CreateParented(this, 0, 0)->Kopiraj(*from);
    }
}

void Tdaska::SetTipDaske(std::uint8_t value)
{
    FtipDaske = value;
    SetChanged(true);
}

void Tdaska::SetBoja(int value)
{
    FBoja = value;
    // The lowest byte is red: 0x336699 gives red 0x99 / 255 = 0.6, green 0.4 and blue 0.2.
    fBojaRGB = {float(value & 0xFF) / 255.0f, float((value >> 8) & 0xFF) / 255.0f,
                float((value >> 16) & 0xFF) / 255.0f};
    SetChanged(true);
}

std::uint8_t Tdaska::GetTipFronte() const
{
    // Indexed by the opening, 0 to 4. Type 5 is missing because no opening leads to it, and a
    // board stored as 5 keeps it. A stored 1 with opening 4 becomes 6.
    static constexpr std::array<std::uint8_t, 5> byOpening = {1, 2, 3, 4, 6};
    const auto* front = dynamic_cast<const TElementEx*>(ParentObject());
    const bool openable = FtipFronte >= 1 && FtipFronte <= 6 && FtipFronte != 5;
    if (!front || !openable)
        return FtipFronte;
    const int opening = front->GetOtvaranjeFronte();
    return opening >= 0 && opening < int(byOpening.size()) ? byOpening[size_t(opening)] : FtipFronte;
}

void Tdaska::SetNaziv(const std::string& value)
{
    bool free = false;
    const std::optional<std::string> base = BaseNameFor(value, 2, true, free);
    // No usable base name: the board keeps the name it has.
    if (!base)
        return;
    TKastroObject* parent = ParentObject();
    std::string candidate = *base;
    // Only a parent can hand out a free name; without one the base name is taken as it is.
    if (parent && (candidate.empty() || !free))
        candidate = parent->FreeChildName(*base, 1, this, true);
    // While a file is read or a board copied (Fkopiranje) the formulas keep the names they have.
    if (auto* element = Fkopiranje ? nullptr : KindCast<TElement>(parent); element && candidate != Fnaziv)
        element->RenameFormula(Fnaziv, candidate);
    // Comes after RenameFormula, which still needs the old name in Fnaziv.
    SetName(candidate);
    StoreNaziv(candidate);
}

// Searches the handles on this board only. Passing the object being renamed as ignoring keeps it
// from clashing with itself.
bool Tdaska::CheckNameExist(const std::string& name, const TKastroObject* ignoring) const
{
    for (int i = 0; i < fRuckeList.Count(); ++i)
        if (fRuckeList.Item(i) != ignoring && SameObjectName(fRuckeList.Item(i)->Naziv(), name))
            return true;
    return false;
}

void Tdaska::SetKut(int index, double value)
{
    TKastroObject::SetKut(FtipDaske == 7 && index == 1 ? 2 : index, value);
    RelayoutHoleGroups();
    SetChanged(true);
}

// Signs depend on the orientation: a Horiz board of 600 x 400 x 18 at the origin ends at (600, 18,
// -400), and a VertFront one starts at z = 18 and ends at z = 0. Callers must not take start for
// the smaller corner.
TDaskaBox Tdaska::GetBox() const
{
    const auto x = float(FXpos), y = float(FyPos), z = float(FzPos);
    const auto v = float(FFvisina), s = float(FFsirina), d = float(Fdebljina);
    switch (Fsmjer) {
    case VertBok: return {{x, y, z}, {x + d, y + v, z + s}};
    case VertFront: return {{x, y, z + d}, {x + s, y + v, z}};
    case Horiz: return {{x, y, z}, {x + v, y + d, z - s}};
    default: return {};
    }
}

void Tdaska::SetSmjer(TSmjerDaske value)
{
    // Setting the same orientation again costs no rebuild and no collision check.
    if (Fsmjer == value)
        return;
    Fsmjer = value;
    fNeedOperations |= noNewGeometry;
    SetChanged(true);
    TransformChanged();
}

void Tdaska::SetChanged(bool)
{
    for (Tdaska* b = this; b; b = b->Parentdaska)
        b->Fchanged = true;
}

void Tdaska::SetGodFlag(int index, bool value)
{
    if (index == 0) {
        // Only a real change of the grain turn owes the mesh a texture rotation; index 1 leaves
        // the mesh work alone.
        if (RotiranGod != value)
            fNeedOperations |= noRotateTex;
        RotiranGod = value;
    } else if (index == 1) {
        FZanemariGod = value;
    }
    SetChanged(true);
}

TElement* Tdaska::ParentElement() const
{
    return KindCast<TElement>(Parent());
}

Vec3f Tdaska::GetDimVector() const
{
    return {float(FFsirina), float(FFvisina), float(Fdebljina)};
}

// Corners 0 to 3 run (0, 0), (height, 0), (height, width), (0, width) on the face at thickness 0,
// and 4 to 7 repeat them at full thickness. Corner 6 of a VertFront board of 700 x 400 x 18 is
// (400, 700, 18), in millimetres from the board's own origin and without its angles.
Vec3f Tdaska::GetPointPosition(int index) const
{
    const int k = index % 4;
    const float d = index >= 4 ? float(Fdebljina) : 0.0f;
    const float h = k == 1 || k == 2 ? float(FFvisina) : 0.0f;
    const float w = k == 2 || k == 3 ? float(FFsirina) : 0.0f;
    switch (Fsmjer) {
    case VertBok: return {d, h, -w};
    case VertFront: return {w, h, d};
    case Horiz: return {h, d, -w};
    default: return {};
    }
}

Vec3f Tdaska::GetXYZSizeVector()
{
    // Corners 0 and 6 are diagonally opposite, so their difference spans the board on all three
    // axes; the absolute value drops the direction.
    const Vec3f a = GetPointPosition(0), b = GetPointPosition(6);
    return {std::abs(b.x - a.x), std::abs(b.y - a.y), std::abs(b.z - a.z)};
}

void Tdaska::TransformChanged()
{
    TKastroObject::TransformChanged();
    // The handles follow before the collision check, so it meets them already notified.
    for (int i = 0; i < fRuckeList.Count(); ++i)
        fRuckeList.Item(i)->TransformChanged();
    if (TElement* parent = ParentElement())
        if (const auto& check = ModelServices().CollisionCheck)
            check(*parent);
}

void Tdaska::RunUpdateKrivula()
{
    if (const auto& relayout = ModelServices().RelayoutHoleGroups)
        relayout(*this);
    // Re-evaluates the point formulas and rebuilds the outlines.
    fTockeIRupe->Resize(1, 1);
}

// Appends plain pointers to what the list already holds; the objects stay with their owners.
void Tdaska::PutAllToList(std::vector<TFileWorker*>& list)
{
    if (const auto& groups = ModelServices().AppendOwnHoleGroups)
        groups(*this, list);
    for (int i = 0; i < fRuckeList.Count(); ++i)
        list.push_back(fRuckeList.Item(i));
}

// A value of 1 makes the board usable even when it is hidden or its parent is not; 0 needs both,
// and 2 or more is refused.
bool Tdaska::GetCanBeUsed() const
{
    const TKastroObject* parent = ParentObject();
    if (Visible() && ProizvodiSe < 2 && (!parent || parent->GetCanBeUsed()))
        return true;
    return ProizvodiSe == 1;
}

void Tdaska::SetInheritFront(bool value)
{
    if (FinheritFront == value)
        return;
    // Stored before the recalculation, so that the formulas are worked out with the new setting.
    FinheritFront = value;
    RecalcFormula(this);
    SetChanged(true);
}

void Tdaska::VisibilityChanged()
{
    TKastroObject::VisibilityChanged();
    // A board hanging under another board has no element here, so nothing is rerun for it.
    if (TElement* element = ParentElement())
        element->RerunJointsAndDrilling();
}

void Tdaska::AdjustSideMarker(TSideRenderingObject& marker)
{
    marker.SetOrientation(int(Fsmjer));
}

} // namespace kastro
