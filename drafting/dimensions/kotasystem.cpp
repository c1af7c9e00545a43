// The dimension system's rows and points: creating, adding, ending, copying and
// removing them, and following the cursor while a row is drawn.
#include "drafting/dimensions/kotasystem.h"

#include "foundation/userinput.h"
#include "joints/holegroup.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/tocka.h"
#include "render/texturefont.h"

#include <algorithm>
#include <cmath>

namespace kastro {

// Read once by StartLine for each new row; switching it later leaves existing rows as they are.
bool FreeDimensionMode = false;

// ---------------------------------------------------------------- TTockaKote

TTockaKote::TTockaKote(TRedKotaElementa* aOwner) : fOwner(aOwner) {}

TTockaKote::TTockaKote(TRedKotaElementa* aOwner, TFileWorker* aParent, TTocka* t, int index)
    : Index(index), fOwner(aOwner), fTocka(t)
{
    // Goes through Bind so that the point also hears when its object is destroyed.
    Bind(aParent);
}

TTockaKote::~TTockaKote()
{
    // Takes the point off its object's list; otherwise the object would later notify a point that
    // is gone.
    Bind(nullptr);
}

// Moves the point to another object, or to none for null. The old object is left before the new
// one is entered, so the point is registered with one object at most. Objects that send no
// notifications are bound all the same.
void TTockaKote::Bind(TFileWorker* object)
{
    if (auto* old = KindCast<TCFreeNotification>(fParent))
        old->RemoveNotification(this);
    fParent = object;
    if (auto* now = KindCast<TCFreeNotification>(fParent))
        now->AddNotification(this);
}

void TTockaKote::FreeNotify(TCFreeNotification* object)
{
    TCFreeNotification::FreeNotify(object);
    if (object != fParent)
        return;
    // The object is going: so does the point (the dying object has let go of it).
    fParent = nullptr;
    fTocka = nullptr;
    // This destroys the point itself, so nothing may touch its members afterwards. fParent is
    // already null here, which keeps the destructor from reaching into the dying object.
    fOwner->RemoveKota(this);
}

void TTockaKote::Kopiraj(const TTockaKote& source)
{
    Index = source.Index;
    StrelicaOkrenuta = source.StrelicaOkrenuta;
    FntOffset = source.FntOffset;
    ExtraPoint = source.ExtraPoint;
    Opis = source.Opis;
    tCoord = source.tCoord;
    // The copy is not bound yet: the source's object is only remembered until ZavrsiKopiranje
    // finds its counterpart. The copied tCoord holds the place meanwhile.
    FBaseObject = source.fParent;
}

void TTockaKote::ZavrsiKopiranje(TKastroObject* oldOwner, TKastroObject* newOwner)
{
    TFileWorker* base = FBaseObject;
    FBaseObject = nullptr;
    if (!base || !oldOwner || !newOwner)
        return;
    // Only element to element or board to board.
    if (bool(KindCast<Tdaska>(oldOwner)) != bool(KindCast<Tdaska>(newOwner)))
        return;
    // The counterpart is the object with the same index under the new owner: index 2 there for
    // index 2 here. If none is found the point stays unbound, and SetCoord leaves the copied
    // coordinates alone.
    Bind(TkotaSystem::ObjectAt(newOwner, TkotaSystem::ObjectIndex(oldOwner, base)));
}

// ---------------------------------------------------------------- TRedKotaElementa

TRedKotaElementa::TRedKotaElementa(TkotaSystem* aOwner, int aPogled) : Pogled(aPogled), fOwner(aOwner) {}

TRedKotaElementa::~TRedKotaElementa()
{
    Clear();
}

// Gives null outside the list, which DrawRed relies on for an angle with one point.
TTockaKote* TRedKotaElementa::GettockaKote(int index) const
{
    return index >= 0 && index < Count() ? ListaNivoa[size_t(index)].get() : nullptr;
}

void TRedKotaElementa::Clear()
{
    // LastPoint refers into the list, so it is cleared before the points go.
    LastPoint = nullptr;
    ListaNivoa.clear();
}

void TRedKotaElementa::Kopiraj(const TRedKotaElementa& source)
{
    Clear();
    Polozaj = source.Polozaj;
    Nivo = source.Nivo;
    PN = source.PN;
    Pogled = source.Pogled;
    SlobobnaKota = source.SlobobnaKota;
    Offset = source.Offset;
    ATipKote = source.ATipKote;
    AvrstaKote = source.AvrstaKote;
    for (const auto& p : source.ListaNivoa) {
        auto copy = std::make_unique<TTockaKote>(this);
        copy->Kopiraj(*p);
        // LastPoint has to refer to this row's own copy, not to the source's point.
        if (p.get() == source.LastPoint)
            LastPoint = copy.get();
        ListaNivoa.push_back(std::move(copy));
    }
}

void TRedKotaElementa::ZavrsiKopiranje(TKastroObject* oldOwner, TKastroObject* newOwner)
{
    for (const auto& p : ListaNivoa)
        p->ZavrsiKopiranje(oldOwner, newOwner);
}

namespace {

bool SamePoint(const Vec3f& a, const Vec3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool IsArcPoint(const TTocka* t)
{
    return t && t->AStyle() == Rarc;
}

} // namespace

// Returns false when the point is refused; it is then destroyed and so unbound. An angle keeps its
// points in the order they were given, the vertex first, and takes no more than two. Other rows
// stay sorted along their axis.
bool TRedKotaElementa::AddPoint(TFileWorker* aobject, int aindex, TTocka* tocka)
{
    if (AvrstaKote == TVKut && Count() >= 2)
        return false;
    auto point = std::make_unique<TTockaKote>(this, aobject, tocka, aindex);
    point->SetCoord();
    // A second press on the same place is refused.
    if (!ListaNivoa.empty()) {
        const TTockaKote* last = LastPoint ? LastPoint : ListaNivoa.back().get();
        if (SamePoint(point->tCoord, last->tCoord))
            return false;
    }
    if (ListaNivoa.empty() || AvrstaKote == TVKut) {
        LastPoint = point.get();
        ListaNivoa.push_back(std::move(point));
        return true;
    }
    // With points at 0 and 500, a new one at 200 goes between them and 500 remains LastPoint; one
    // at 800 goes to the end and becomes LastPoint. An equal coordinate would give a segment of
    // length zero and is refused. The minimum keeps the axis within the vector.
    const int axis = std::min<int>(Polozaj, 2);
    const float along = point->tCoord[axis];
    for (const auto& p : ListaNivoa)
        if (p->tCoord[axis] == along)
            return false;
    auto at = std::find_if(ListaNivoa.begin(), ListaNivoa.end(),
                           [&](const auto& p) { return p->tCoord[axis] > along; });
    // Has to be noted before the insert, which invalidates the iterator.
    const bool appended = at == ListaNivoa.end();
    TTockaKote* raw = point.get();
    ListaNivoa.insert(at, std::move(point));
    if (appended)
        LastPoint = raw;
    return true;
}

TTockaKote* TRedKotaElementa::AppendStored(TFileWorker* aobject, int aindex)
{
    // A stored curve point is both the bound object and the point measured.
    ListaNivoa.push_back(std::make_unique<TTockaKote>(this, aobject, dynamic_cast<TTocka*>(aobject), aindex));
    LastPoint = ListaNivoa.back().get();
    return LastPoint;
}

void TRedKotaElementa::RemoveKota(TTockaKote* point)
{
    auto at = std::find_if(ListaNivoa.begin(), ListaNivoa.end(), [&](const auto& p) { return p.get() == point; });
    if (at == ListaNivoa.end())
        return;
    if (LastPoint == point)
        LastPoint = nullptr;
    // The point is taken out of the list first and destroyed only on return, when the list and
    // LastPoint are in order again.
    std::unique_ptr<TTockaKote> gone = std::move(*at);
    ListaNivoa.erase(at);
    if (!LastPoint && !ListaNivoa.empty())
        LastPoint = ListaNivoa.back().get();
}

// Removes the first point bound to the object and returns at once, because the removal invalidates
// the loop.
bool TRedKotaElementa::RemoveTockaKote(const TFileWorker* aobject)
{
    for (const auto& p : ListaNivoa)
        if (p->Parent() == aobject) {
            RemoveKota(p.get());
            return true;
        }
    return false;
}

void TRedKotaElementa::SetExtraPoint(const Vec3f& value)
{
    // Only a row with one point has a free end to place; in a longer row the call does nothing.
    if (Count() == 1)
        ListaNivoa[0]->ExtraPoint = value;
}

void TRedKotaElementa::InputMarkerText()
{
    if (ListaNivoa.empty())
        return;
    std::string text = ListaNivoa[0]->Opis;
    // A cancelled input keeps the old text; a longer one is cut to 255 bytes.
    if (DesktopInputString("Marker text", "Upiši text", text))
        ListaNivoa[0]->Opis = text.substr(0, 255);
}

// Tells whether too few points are left to measure anything. A chain needs two; an angle may have
// one if it sits on a hole group, which supplies the angle. The other kinds need only one.
bool TRedKotaElementa::MustBeDropped() const
{
    if (ListaNivoa.empty())
        return true;
    if (Count() >= 2)
        return false;
    if (AvrstaKote == TVNone)
        return true;
    return AvrstaKote == TVKut && !KindCast<TgrupaRupa>(ListaNivoa[0]->Parent());
}

// ---------------------------------------------------------------- TkotaSystem

TkotaSystem::TkotaSystem(TKastroObject* aParent) : fParent(aParent)
{
    // This row is never in ListaRedova. It is there to own the measuring points, which reach the
    // system through their row.
    fMeasureRow = std::make_unique<TRedKotaElementa>(this, -1);
    tmpg1 = std::make_unique<TTockaKote>(fMeasureRow.get());
}

TkotaSystem::~TkotaSystem()
{
    Clear();
    // The measuring points go while their row still exists.
    tmpg1.reset();
    tmpg2.reset();
}

void TkotaSystem::Clear()
{
    fActiveLine = nullptr;
    ListaRedova.clear();
}

void TkotaSystem::Kopiraj(const TkotaSystem& source)
{
    Clear();
    // Kept for ZavrsiKopiranje, which looks up the objects' indices in the source's owner; that
    // owner must live until then.
    oldSource = source.fParent;
    RazmakKote = source.RazmakKote;
    NullOffset = source.NullOffset;
    FNtXY = source.FNtXY;
    for (const auto& row : source.ListaRedova) {
        auto copy = std::make_unique<TRedKotaElementa>(this, row->Pogled);
        copy->Kopiraj(*row);
        ListaRedova.push_back(std::move(copy));
    }
}

void TkotaSystem::ZavrsiKopiranje()
{
    for (const auto& row : ListaRedova)
        row->ZavrsiKopiranje(oldSource, fParent);
    oldSource = nullptr;
}

// Runs both copying stages at once, so this owner must already have its own objects. Another
// implementation of the interface changes nothing.
void TkotaSystem::CopyFrom(IKotaSystem& source)
{
    if (auto* s = dynamic_cast<TkotaSystem*>(&source)) {
        Kopiraj(*s);
        ZavrsiKopiranje();
    }
}

void TkotaSystem::RemoveRow(TRedKotaElementa* row)
{
    // The active row must be forgotten before it is destroyed.
    if (fActiveLine == row)
        fActiveLine = nullptr;
    std::erase_if(ListaRedova, [&](const auto& r) { return r.get() == row; });
}

void TkotaSystem::RemoveTockaKote(const TFileWorker* aobject)
{
    // Runs backwards because RemoveRow shifts the rows behind the removed one.
    for (int i = RowCount() - 1; i >= 0; --i) {
        TRedKotaElementa* row = Row(i);
        if (row->RemoveTockaKote(aobject) && row->MustBeDropped())
            RemoveRow(row);
    }
}

// A negative view starts a measurement instead of a row. Otherwise the first press creates the
// active row and later ones add points to it until FinishLine. Views from 3 on are folded back by
// three, so 4 becomes 1.
void TkotaSystem::StartLine(TFileWorker* aobject, int Aindex, int aPogled, TTocka* tocka)
{
    // A radius can only be taken at an arc point.
    if (AddVrstaKote == TVRadius && !IsArcPoint(tocka))
        return;
    if (aPogled < 0) {
        tmpg1 = std::make_unique<TTockaKote>(fMeasureRow.get(), aobject, tocka, Aindex);
        tmpg1->SetCoord();
        afirst = true;
        return;
    }
    bool isNew = false;
    if (!fActiveLine) {
        auto row = std::make_unique<TRedKotaElementa>(this, aPogled >= 3 ? aPogled - 3 : aPogled);
        row->Nivo = std::int8_t(RowCount() + 1);
        row->ATipKote = AddTipKote;
        row->AvrstaKote = AddVrstaKote;
        row->SlobobnaKota = FreeDimensionMode;
        fActiveLine = row.get();
        ListaRedova.push_back(std::move(row));
        isNew = true;
    }
    fActiveLine->AddPoint(aobject, Aindex, tocka);
    // Asked once, after AddPoint, because the text is stored in the row's first point.
    if (isNew && fActiveLine->AvrstaKote == TVMarker)
        fActiveLine->InputMarkerText();
}

// The row is already in the list, so finishing only drops it if it measures nothing and ends its
// editing.
void TkotaSystem::FinishLine()
{
    if (fActiveLine && fActiveLine->Count() <= 1 && fActiveLine->MustBeDropped())
        RemoveRow(fActiveLine);
    fActiveLine = nullptr;
}

void TkotaSystem::DeleteKota()
{
    if (fActiveLine)
        RemoveRow(fActiveLine);
}

void TkotaSystem::OkreniStrelice(int koja)
{
    if (!fActiveLine || fActiveLine->ListaNivoa.empty())
        return;
    // 0 turns the arrow at the first point, 1 the one at the last; other values do nothing.
    TTockaKote* p = koja == 0 ? fActiveLine->ListaNivoa.front().get()
                  : koja == 1 ? fActiveLine->ListaNivoa.back().get()
                              : nullptr;
    if (p)
        p->StrelicaOkrenuta = !p->StrelicaOkrenuta;
}

// Ends the moving of an end text and puts that text back to its default place.
void TkotaSystem::SetEditToNull(TeditModes mode)
{
    EditMode = TEdefault;
    if (!fActiveLine || fActiveLine->ListaNivoa.empty())
        return;
    if (mode == TEFirst)
        fActiveLine->ListaNivoa.front()->FntOffset = 0;
    else if (mode == TElast && fActiveLine->LastPoint)
        fActiveLine->LastPoint->FntOffset = 0;
}

void TkotaSystem::SetActiveLine(TRedKotaElementa* row)
{
    fActiveLine = row;
    // Decide and DrawLastRed do nothing without a last point, so a row that lacks one gets it
    // here.
    if (row && !row->LastPoint && !row->ListaNivoa.empty())
        row->LastPoint = row->ListaNivoa.back().get();
}

void TkotaSystem::SetActiveIndex(int value)
{
    // An index outside the list, such as -1, leaves no row active.
    SetActiveLine(value >= 0 && value < RowCount() ? Row(value) : nullptr);
}

void TkotaSystem::SetMeasureEnd(TFileWorker* aobject, int Aindex)
{
    if (!aobject) {
        // Without an end object the measuring line follows the cursor again.
        tmpg2.reset();
        return;
    }
    tmpg2 = std::make_unique<TTockaKote>(fMeasureRow.get(), aobject, nullptr, Aindex);
    tmpg2->SetCoord();
}

// Removes the points whose object is not in the given list, unbound ones included, and then the
// rows left empty. Both loops run backwards because removal shifts what follows.
void TkotaSystem::DeleteUnLinked(const std::vector<TFileWorker*>& li)
{
    for (int i = RowCount() - 1; i >= 0; --i) {
        TRedKotaElementa* row = Row(i);
        for (int k = row->Count() - 1; k >= 0; --k) {
            TTockaKote* p = row->GettockaKote(k);
            if (std::find(li.begin(), li.end(), p->Parent()) == li.end())
                row->RemoveKota(p);
        }
        if (row->Count() == 0)
            RemoveRow(row);
    }
}

void TkotaSystem::DeletePoint(const void* apoint)
{
    for (int i = RowCount() - 1; i >= 0; --i) {
        TRedKotaElementa* row = Row(i);
        for (int k = row->Count() - 1; k >= 0; --k) {
            TTockaKote* p = row->GettockaKote(k);
            // A point goes if it is bound to the object or measures that curve point; only
            // addresses are compared.
            if (p->Parent() == apoint || p->Tocka() == apoint)
                row->RemoveKota(p);
        }
        if (row->Count() == 0)
            RemoveRow(row);
    }
}

// One counter for each view, axis and side, so rows on opposite sides stack independently. View 1,
// axis 2 and a positive side give (1 * 3 + 2) * 3 + 2 = 17; the clamps keep the index at 62 or
// below.
int& TkotaSystem::LevelCounter(int view, int axis, int side)
{
    view = std::clamp(view, 0, 6);
    axis = std::clamp(axis, 0, 2);
    return fLevels[size_t((view * 3 + axis) * 3 + (side < 0 ? 0 : side == 0 ? 1 : 2))];
}

// ---------------------------------------------------------------- cursor tracking

namespace {

// Across, along (knee) and view axes of a row by view and whether it is horizontal.
struct TDecideAxes {
    int across, knee, view, polozaj;
};

// The axes must agree with the table of RasporedOf, or the row would be drawn elsewhere than the
// cursor shows. The measured axis, polozaj, equals the knee axis in all six cases.
TDecideAxes DecideAxes(int view, bool horizontal)
{
    switch (view) {
    case 0: return horizontal ? TDecideAxes{2, 0, 1, 0} : TDecideAxes{0, 2, 1, 2};
    case 1: return horizontal ? TDecideAxes{1, 0, 2, 0} : TDecideAxes{0, 1, 2, 1};
    default: return horizontal ? TDecideAxes{1, 2, 0, 2} : TDecideAxes{2, 1, 0, 1};
    }
}

} // namespace

// Follows the cursor, given in metres in the owner's frame, and keeps it in Lpp as millimetres. As
// long as the active row has one point, the cursor also sets its extra point, and AddTipKote sets
// its direction.
void TkotaSystem::Decide(float x, float y, float z, bool ctrl)
{
    Lpp = Vec3f{x, y, z} * 1000.0f;
    TRedKotaElementa* row = fActiveLine;
    if (!row || !row->LastPoint)
        return;
    row->LastPoint->SetCoord();
    const bool angle = row->AvrstaKote == TVKut;
    // For an angle the two kinds change places.
    bool horizontal = (AddTipKote == TKHor && !angle) || (AddTipKote == TKVert && angle);
    const bool vertical = (AddTipKote == TKVert && !angle) || (AddTipKote == TKHor && angle);
    if (row->Pogled == 1)
        horizontal = !vertical;
    TTockaKote* first = row->ListaNivoa.front().get();
    if (row->Pogled < 0 || row->Pogled > 2) {
        if (!ctrl && row->Count() == 1)
            row->SetExtraPoint(Lpp);
        return;
    }
    const TDecideAxes a = DecideAxes(row->Pogled, horizontal);
    TTockaKote* edited = EditMode == TEFirst ? first : EditMode == TElast ? row->LastPoint : nullptr;
    // LineAcross subtracts this again, so a free row lies at the cursor: a point at 100 and a
    // cursor at 250 give -150 and a line at 250.
    if (row->SlobobnaKota)
        row->Offset = first->tCoord[a.across] - Lpp[a.across];
    if (edited)
        edited->FntOffset = Lpp[a.knee] - edited->tCoord[a.knee];
    // With Ctrl the extra point stays where it is and only the text moves away from it along the
    // knee.
    if (ctrl)
        first->FntOffset = Lpp[a.knee] - first->ExtraPoint[a.knee];
    else if (row->Count() == 1)
        row->SetExtraPoint(Lpp);
    // Comes after the extra point, which takes the cursor with its depth; the open segment is
    // drawn in the view's plane.
    Lpp[a.view] = 0;
    // From the second point on, direction and side are fixed: AddPoint sorts by Polozaj, and a
    // change would leave the points out of order.
    if (row->Count() != 1)
        return;
    const Vec3f size = OwnerSize();
    const Vec3f& p = first->tCoord;
    row->Polozaj = std::uint8_t(a.polozaj);
    // The row goes to the side nearer to its first point. In view 1 with a height of 720, a point
    // at y = 100 gives PN -1 and one at 700 gives 1. Depth is compared without its sign because it
    // runs towards negative z.
    bool negative = false;
    if (a.polozaj == 0)
        negative = row->Pogled == 0 ? std::fabs(p.z) > size.z / 2 : size.y / 2 >= p.y;
    else if (a.polozaj == 2)
        negative = row->Pogled == 0 ? size.x / 2 >= p.x : size.y / 2 >= p.y;
    else
        negative = row->Pogled == 1 ? size.x / 2 >= p.x : std::fabs(p.z) > size.z / 2;
    row->PN = negative ? -1 : 1;
}

} // namespace kastro
