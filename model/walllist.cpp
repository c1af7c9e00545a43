/*
 * Lays a room's elements out along its walls. The list object sorts them into nine rows, eight on
 * walls and one free, and a wall row walks its elements in list order, placing each where the run
 * before it ended. Setting the room size or inserting an element ends in a new line-up, whereas
 * removing an element or moving it to another wall leaves that to the caller. The rows hold plain
 * pointers and delete no element. In free placement the line-up of the whole room does nothing.
 */
#include "model/walllist.h"

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/plangeometry.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/projectservices.h"
#include "model/treegeometry.h"

#include <algorithm>

namespace kastro {

namespace {

constexpr int kRowCount = 9;

// lineUpBy is the side the run starts on: 0 front, 1 right, 2 back, 3 left, -1 for no line-up.
// With smjer 1 the run follows the sides in that order (front to +X, right to +Z, back to -X, left
// to -Z), with -1 the reverse. Only elements of kind tipKojiSkrece can turn it.
struct TRowSetup {
    const char* prefix;
    float kut;
    int lineUpBy, smjer, tipKojiSkrece;
};

// By row index: front, left, back and right walls, lower then upper row, and the free list.
constexpr std::array<TRowSetup, kRowCount> RowSetups{{
    {"PD", 0, 0, 1, PK},
    {"PG", 0, 0, 1, VK},
    {"LD", 90, 3, -1, PK},
    {"LG", 90, 3, -1, VK},
    {"ND", 180, 2, -1, PK},
    {"NG", 180, 2, -1, VK},
    {"DD", -90, 1, 1, PK},
    {"DG", -90, 1, 1, VK},
    {"PO", 0, -1, 1, -1},
}};

// The row at the corner where a row's line starts: with the default direction, else.
constexpr std::array<std::array<int, 2>, 8> StartCornerRows{{
    {2, 6}, {3, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}, {0, 4}, {1, 5},
}};

// An index 0..8 from an index or a code (10000 and up).
int RowIndexOf(int wall)
{
    // 10003 gives 3 and 3 stays 3; nothing is checked here, so callers test the range themselves.
    return wall > 9999 ? wall - kFirstWallCode : wall;
}

bool ValidIndex(int index)
{
    return index >= 0 && index < kRowCount;
}

int WrapMode(int m)
{
    // Enough for single steps only: 4 becomes 0 and -1 becomes 3.
    return m > 3 ? 0 : m < 0 ? 3 : m;
}

TPlanPlacement PlacementOf(const TElement& e)
{
    // The line-up stores the turn relative to the wall, so the wall's own angle is added to get
    // the turn in the room.
    return {float(e.XPos()), float(e.YPos()), float(e.ZPos()), float(e.Kut() + GetKutZida(e)),
            float(e.Sirina()), float(e.Visina()), float(e.Dubina())};
}

// Their heights overlap and their turned plan footprints overlap (touching does not).
bool FitElementsSideBySide(const TElement& a, const TElement& b)
{
    return ElementsOverlapInPlan(PlacementOf(a), PlacementOf(b));
}

} // namespace

TEnaZidu::TEnaZidu(int Aindex, TListaZidova* Aparent) : Findex(Aindex), Fparent(Aparent)
{
    // Aindex has to be a code from 10000 to 10008, since it indexes the table unchecked.
    const TRowSetup& setup = RowSetups[std::size_t(Aindex - kFirstWallCode)];
    Fprefix = setup.prefix;
    Fkut = setup.kut;
    LineUpBy = setup.lineUpBy;
    Fsmjer = setup.smjer;
    TipKojiSkrece = setup.tipKojiSkrece;
    if (const auto& make = ProjectServices().NewWallDimensions)
        LK = make();
}

TEnaZidu::~TEnaZidu() = default;

bool TEnaZidu::Contains(const TElement* e) const
{
    return std::find(Items.begin(), Items.end(), e) != Items.end();
}

void TEnaZidu::Remove(const TElement* e)
{
    Items.erase(std::remove(Items.begin(), Items.end(), e), Items.end());
}

void TEnaZidu::InsertElement(TElement* Item)
{
    // With stored indexes 0, 2, 5 a new 3 lands before the 5, and a new 2 before the existing 2.
    auto at = Items.end();
    if (Item->IndexOnWall >= 0)
        at = std::find_if(Items.begin(), Items.end(),
                          [Item](const TElement* e) { return e->IndexOnWall >= Item->IndexOnWall; });
    Items.insert(at, Item);
}

void TEnaZidu::PreseliElement(int SaMjesta, int NaMjesto)
{
    const int count = int(Items.size());
    if (SaMjesta < 0 || SaMjesta >= count || NaMjesto < 0 || NaMjesto >= count)
        return;
    TElement* moved = Items[std::size_t(SaMjesta)];
    Items.erase(Items.begin() + SaMjesta);
    // NaMjesto is the final position, counted after the removal: moving 0 to 2 in A B C D gives B
    // C A D.
    Items.insert(Items.begin() + NaMjesto, moved);
    LineUp();
    NeadRefresh();
}

void TEnaZidu::NeadRefresh()
{
    if (Fparent)
        Fparent->NeadRefresh();
}

void TEnaZidu::FillList(std::vector<TElement*>& L) const
{
    L.insert(L.end(), Items.begin(), Items.end());
}

// Turns the run so that the corner element itself already stands on the next side. On the front
// wall, a run that ended at x 2000 and meets a corner 900 wide and 560 deep continues with s 0 and
// x 2560; the element then gets x 2000 and z 0, and the next one starts at z 900.
void TEnaZidu::TurnBefore(int& m, int& a, float& s, float& x, float& z, float W, float D) const
{
    m = WrapMode(m + Fsmjer);
    a -= 90 * Fsmjer;
    switch (m) {
    case 0: s = x; x += W; z -= D; break;
    case 1: s = z; x += D; z -= W; break;
    case 2: s = x; x -= W; z += D; break;
    default: s = z; x -= D; z += W; break;
    }
}

// Turns the run behind a corner element that still stands on the old side. It relies on LineUp
// having stored the run's end in x or z: a front corner ending at x 900 with depth 560 leaves x
// 900 as the new wall line and s 560 as the start along Z.
void TEnaZidu::TurnAfter(int& m, int& a, float& s, float& x, float& z, float D) const
{
    switch (m) {
    case 0: z += D; s = z; break;
    case 1: z -= D; s = z; break;
    case 2: x -= D; s = x; break;
    default: x += D; s = x; break;
    }
    m = WrapMode(m + Fsmjer);
    a -= 90 * Fsmjer;
}

// Carries the side m, the added turn a, the position s along the side and the wall line in x or z
// from element to element. The start depends on the direction: a reversed front row begins at
// Fduzina and runs down to 0.
void TEnaZidu::LineUp()
{
    if (LineUpBy < 0)
        return;
    Fostalo = Fduzina;
    const bool lower = Findex % 2 == 0;
    MoguSkrenut = lower ? ProgramDefaults.DefProjekt.KutniSkrece : ProgramDefaults.DefProjekt.KutniViseciSkrece;
    const bool plus = Fsmjer == 1;
    int m = LineUpBy, a = 0;
    float x = 0, z = 0, s = 0;
    switch (m) {
    case 0: s = plus ? 0 : Fduzina; z = 0; break;
    case 1: s = plus ? 0 : Fduzina; x = Fx; break;
    case 2: s = plus ? Fduzina : 0; z = Fz; break;
    default: s = plus ? Fduzina : 0; x = 0; break;
    }
    for (std::size_t i = 0; i < Items.size(); ++i) {
        TElement& E = *Items[i];
        const float S = float(E.Sirina()), D = float(E.Dubina()), so = E.SirinaOfset, dOff = E.DubinaOfset;
        // The first element never turns the run, as there is nothing before it to turn away from.
        const bool corner = i > 0 && E.TipElementa == TipKojiSkrece;
        const bool turnsBefore = corner && ((E.SmjerKutnog == 0 && plus) || (E.SmjerKutnog == 1 && !plus));
        if (turnsBefore && MoguSkrenut)
            TurnBefore(m, a, s, x, z, S, D);
        E.RecordChanges = false;
        // The length left over, which goes negative when the row is longer than its wall. Elements
        // past a turned corner are subtracted too.
        Fostalo -= so + S;
        // Across the wall the element backs onto the line; along it the run goes on
        // in the row's direction (mirrored on the back and left walls). Positions are
        // read back, so a position-locked element continues the run from where it stands.
        const bool alongX = m % 2 == 0;
        // g is the sign of the axis in which direction 1 runs on this side; h points from the wall
        // into the room.
        const float g = m < 2 ? 1.0f : -1.0f;
        const float h = (m == 0 || m == 3) ? 1.0f : -1.0f;
        const float across = (alongX ? z : x) + h * (D + dOff);
        const auto along = [&E, alongX] { return float(alongX ? E.XPos() : E.ZPos()); };
        const auto setAlong = [&E, alongX](float v) { alongX ? E.SetXPos(v) : E.SetZPos(v); };
        alongX ? E.SetZPos(across) : E.SetXPos(across);
        if (plus) {
            setAlong(s + g * so);
            s = along() + g * S;
        } else {
            // Against direction 1 the origin is the element's far end, so its width comes off
            // first: from s 4000, a 600 wide element on the front wall gets x 3400, where the next
            // one starts.
            setAlong(s - g * so - g * S);
            s = along();
        }
        (alongX ? x : z) = s;
        E.SetKut(1, a);
        E.RecordChanges = true;
        if (corner && !turnsBefore && MoguSkrenut)
            TurnAfter(m, a, s, x, z, D);
    }
}

TListaZidova::TListaZidova(TElementHolder* Aparent) : Fparent(Aparent)
{
    // All rows must exist before the size is set, because the setters write into them and line
    // them up.
    for (int i = 0; i < kRowCount; ++i)
        BaseWallList[std::size_t(i)] = std::make_unique<TEnaZidu>(kFirstWallCode + i, this);
    SetSirinaSobe(ProgramDefaults.defSobaDim.sir);
    SetDubinaSobe(ProgramDefaults.defSobaDim.duz);
}

TListaZidova::~TListaZidova() = default;

bool TListaZidova::FreeMode() const
{
    return Fparent && Fparent->Slaganje == 1;
}

void TListaZidova::SetSirinaSobe(float Value)
{
    // The width is both the X of the right wall and the length of the front and back rows;
    // RoomWidth reads it back from the lower right row.
    DeD().Fx = DeG().Fx = Value;
    for (TEnaZidu* row : {&PrD(), &PrG(), &NaD(), &NaG()})
        row->Fduzina = Value;
    LineUpElements();
}

void TListaZidova::SetDubinaSobe(float Value)
{
    NaD().Fz = NaG().Fz = Value;
    for (TEnaZidu* row : {&LID(), &LiG(), &DeD(), &DeG()})
        row->Fduzina = Value;
    LineUpElements();
}

float TListaZidova::RoomWidth() const
{
    return DeD().Fx;
}

float TListaZidova::RoomDepth() const
{
    return NaD().Fz;
}

void TListaZidova::AddElement(TElement* e)
{
    if (!e)
        return;
    if (FreeMode()) {
        Slobodni().Items.push_back(e);
        return;
    }
    const int index = RowIndexOf(e->ZidIndex);
    // The code test keeps a small number such as 3 from passing as a row index; it goes to the
    // free list, as does 10008.
    const bool onWall = e->ZidIndex >= kFirstWallCode && index >= 0 && index < 8;
    (onWall ? *BaseWallList[std::size_t(index)] : Slobodni()).Items.push_back(e);
    LineUpElements();
    if (!onWall)
        return;
    const TEnaZidu& row = *BaseWallList[std::size_t(index)];
    // The direction decides which neighbour shares the start corner: the lower front row starts at
    // the left wall by default and at the right wall when reversed.
    const bool defaultDirection = row.Fsmjer == RowSetups[std::size_t(index)].smjer;
    const TEnaZidu& cornerRow = *BaseWallList[std::size_t(StartCornerRows[std::size_t(index)][defaultDirection ? 0 : 1])];
    float offset = e->SirinaOfset;
    // Needs the positions from the line-up above. A 560 deep cabinet in the way gives an offset of
    // 560; with several, the last in the row counts, and with none the element keeps its own
    // offset.
    for (const TElement* c : cornerRow.Items)
        if (c != e && FitElementsSideBySide(*e, *c))
            offset = float(c->Dubina());
    // A changed offset marks the project changed, which lines the rows up again.
    e->SetOfset(0, offset);
}

void TListaZidova::InsertElement(TElement* e)
{
    if (!e)
        return;
    const int index = RowIndexOf(e->ZidIndex);
    if (e->ZidIndex >= kFirstWallCode && index >= 0 && index < 8)
        BaseWallList[std::size_t(index)]->InsertElement(e);
    else
        Slobodni().Items.push_back(e);
    LineUpElements();
}

void TListaZidova::RemoveElement(const TElement* Item)
{
    for (const auto& row : BaseWallList)
        row->Remove(Item);
}

void TListaZidova::LineUpElements()
{
    if (FreeMode())
        return;
    for (TEnaZidu* row : {&PrD(), &PrG(), &LID(), &LiG(), &DeD(), &DeG(), &NaD(), &NaG()})
        row->LineUp();
}

void TListaZidova::OkreniSmjer(int zid)
{
    if (TEnaZidu* row = GetSelWall(zid)) {
        row->Fsmjer = -row->Fsmjer;
        row->LineUp();
    }
}

void TListaZidova::MoveToWall(TElement* e, int NaZid)
{
    TEnaZidu* target = GetSelWall(NaZid);
    if (!e || !target)
        return;
    if (TEnaZidu* current = GetSelWall(e->ZidIndex)) {
        current->Remove(e);
    } else {
        // Without a valid wall code the element is looked for by pointer, free list first.
        for (int i = kRowCount - 1; i >= 0; --i)
            if (BaseWallList[std::size_t(i)]->Contains(e)) {
                BaseWallList[std::size_t(i)]->Remove(e);
                break;
            }
    }
    e->SetZidIndex(NaZid);
    // The element goes to the end, even when the target is the row it came from.
    target->Items.push_back(e);
}

TEnaZidu* TListaZidova::GetSelWall(int zid) const
{
    return zid >= kFirstWallCode ? getZid(zid - kFirstWallCode) : nullptr;
}

TEnaZidu* TListaZidova::getZid(int index) const
{
    return ValidIndex(index) ? BaseWallList[std::size_t(index)].get() : nullptr;
}

void TListaZidova::NeadRefresh()
{
    if (OnNeadRefresh)
        OnNeadRefresh(nullptr);
}

int TListaZidova::GetIndexOnWall(const TElement* Aobject) const
{
    for (const auto& row : BaseWallList)
        if (const auto it = std::find(row->Items.begin(), row->Items.end(), Aobject); it != row->Items.end())
            return int(it - row->Items.begin());
    return -1;
}

int TListaZidova::GetSmjerNaZidu(int Index) const
{
    const TEnaZidu* row = getZid(Index);
    return row ? row->Fsmjer : 0;
}

void TListaZidova::SetSmjerNaZidu(int Index, int Value)
{
    if (TEnaZidu* row = getZid(Index))
        row->Fsmjer = Value;
}

std::string TListaZidova::getprefix(int index) const
{
    const TEnaZidu* row = getZid(RowIndexOf(index));
    return row ? row->Fprefix : "err";
}

float TListaZidova::getangle(int index) const
{
    const TEnaZidu* row = getZid(RowIndexOf(index));
    return row ? row->Fkut : 0;
}

std::vector<TElement*> TListaZidova::Row(int wallCode) const
{
    const TEnaZidu* row = GetSelWall(wallCode);
    return row ? row->Items : std::vector<TElement*>();
}

} // namespace kastro
