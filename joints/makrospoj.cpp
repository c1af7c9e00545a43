/*
 * Joins a newly added board to its cabinet by the board's role number and the side its partner
 * stands on. TpocetniSpojevi owns the makers: NewDina lets MakerOfRole pick the maker class from
 * the role, and DINASpoji runs the makers whose role and side both match. The maker then uses a
 * given partner, searches for one or joins the board alone, and passes its macro names to the
 * cabinet through JoinAlone or JoinBoth. Pointers handed out by a list are borrowed and end with
 * the removal of the maker or the clearing of the list.
 */
#include "joints/makrospoj.h"

#include "model/daska.h"
#include "model/element.h"

#include <algorithm>
#include <functional>

namespace kastro {

const std::array<const char*, kDinaRoleCount> DinaRoleNames = {
    "Pod",  "Strop",  "Polica", "Fixna polica", "Prednje ojačanje", "Zadnje ojačanje",
    "Fronta", "Ledja", "Ladica", "Blenda", "Vertikalna pregrada", "Radna ploča",
    "Leđna maska", "Cokla", "Zidna letva", "Lijeva", "Desna"};

const std::array<const char*, kDinaSideCount> DinaSideNames = {"Lijevo", "Desno", "Gore", "Dolje", "Solo spoj"};

namespace {

TDinaSideTable InitDinaSideTable()
{
    TDinaSideTable table{};
    for (int role = 0; role < kDinaRoleCount; ++role) {
        auto& sides = table[std::size_t(role)];
        sides[kDinaSolo] = true;
        // Role 0 ends up with left, right and solo, role 7 with all five sides, role 10 with top,
        // bottom and solo, and role 6 or 11 and above with solo only.
        const bool leftRight = role <= 5 || role == 7 || role == 8 || role == 9;
        const bool topBottom = role == 7 || role == 9 || role == 10;
        sides[0] = sides[1] = leftRight;
        sides[2] = sides[3] = topBottom;
    }
    return table;
}

// Position along X, thickness and height of a board or cabinet, single precision as
// the placement tests compare them.
float X(const TKastroObject& o) { return float(o.XPos()); }
float T(const TKastroObject& o) { return float(o.GetDebljina()); }
float H(const TKastroObject& o) { return float(o.Visina()); }

// The last standing side board of the cabinet that passes the side's test; none
// for side 4 or another side than left and right.
TKastroObject* SearchPartner(TElement& owner, const TKastroObject& n, int side,
                             const std::function<bool(const TKastroObject& c, int side)>& passes)
{
    if (side != 0 && side != 1)
        return nullptr;
    TKastroObject* found = nullptr;
    const Tchildelement& boards = owner.ChildDaska();
    // There is no early exit, so when two side boards pass the test the later one in the child
    // list wins.
    for (int i = 0; i < boards.Count(); ++i) {
        Tdaska* c = boards.GetDaska(i);
        // The new board may already be among the cabinet's children, so it is excluded from being
        // its own partner.
        if (c && c != &n && c->Smjer() == VertBok && passes(*c, side))
            found = c;
    }
    return found;
}

// Joins a board to a side board only when the gap between them lies between 0 and Offset. TipSpoja
// selects the faces between which that gap is measured, and a partner passed in by the caller has
// to meet the same gap test as one found by the search.
class TDinaPod : public tMakroSpojCustom {
public:
    using tMakroSpojCustom::tMakroSpojCustom;
    const char* ClassName() const override { return "TDinaPod"; }
    void MakeSpoj(TKastroObject* t1, TKastroObject* t2, TElement* towner) override
    {
        if (!t1 || !towner)
            return;
        const float offset = float(Offset);
        // On the left the candidate may lie at most its own thickness plus Offset before the new
        // board. A side board at X 0, 18 thick, with Offset 2 accepts a board at X 18, since 18 is
        // not above 20.
        if (!t2)
            t2 = SearchPartner(*towner, *t1, drugadaska, [&](const TKastroObject& c, int side) {
                const float d = side == 0 ? X(*t1) - X(c) : X(c) + T(c) - X(*t1);
                return 0 <= d && d <= T(c) + offset;
            });
        if (!t2) {
            // A maker for a named side leaves the board unjoined when no partner turns up; joining
            // alone is reserved for side 4.
            if (drugadaska == kDinaSolo)
                JoinAlone(t1, towner);
            return;
        }
        float d = 0;
        // With the left partner at X 0 and 18 thick and the board at X 18, type 0 measures from
        // the partner's far face and gives 0, while type 1 measures from its X position and gives
        // 18, which needs an Offset of at least 18. On the right, type 0 takes X plus H as the
        // board's far end: 18 plus 564 meets a partner at X 582 with gap 0.
        if (drugadaska == 0)
            d = TipSpoja == 0 ? X(*t1) - (X(*t2) + T(*t2)) : X(*t1) - X(*t2);
        else if (drugadaska == 1)
            d = TipSpoja == 0 ? X(*t2) - (X(*t1) + H(*t1)) : X(*t2) + T(*t1) - (X(*t1) + H(*t1));
        else
            return;
        // Any other TipSpoja makes no joint, and neither does a negative gap, where the boards
        // overlap.
        if ((TipSpoja == 0 || TipSpoja == 1) && 0 <= d && d <= offset)
            JoinBoth(t1, t2, towner);
    }
};

// The rails' test of a standing side board against the new board.
bool RailNeighbour(const TKastroObject& n, const TKastroObject& c, int side, int offset)
{
    // On the left the gap runs from the far face of c to n: c at X 0, 18 thick, and n at X 20 give
    // 2, which passes with Offset 2.
    return side == 0 ? X(n) - (X(c) + T(c)) <= float(offset) : X(c) - X(n) <= float(offset);
}

class TDinaOjacanje : public tMakroSpojCustom {
public:
    using tMakroSpojCustom::tMakroSpojCustom;
    const char* ClassName() const override { return "TDinaOjacanje"; }
    void MakeSpoj(TKastroObject* t1, TKastroObject* t2, TElement* towner) override
    {
        if (!t1 || !towner)
            return;
        // Offset matters only for this search; a partner given by the caller is joined without
        // measuring any gap.
        if (!t2)
            t2 = SearchPartner(*towner, *t1, drugadaska,
                               [&](const TKastroObject& c, int side) { return RailNeighbour(*t1, c, side, Offset); });
        if (t2)
            JoinBoth(t1, t2, towner);
        else if (drugadaska == kDinaSolo)
            JoinAlone(t1, towner);
    }
};

// Shelves are joined alone unless a partner is given: a side board that passes the
// rails' test is not taken as partner (the shelf's macro finds its neighbours).
class TDinaPolica : public tMakroSpojCustom {
public:
    using tMakroSpojCustom::tMakroSpojCustom;
    const char* ClassName() const override { return "TDinaPolica"; }
    void MakeSpoj(TKastroObject* t1, TKastroObject* t2, TElement* towner) override
    {
        if (!t1 || !towner)
            return;
        // The maker's own side is not looked at here, so even a maker for side 0 joins the shelf
        // alone when no partner is given.
        if (t2)
            JoinBoth(t1, t2, towner);
        else
            JoinAlone(t1, towner);
    }
};

// Back, drawer and partition makers: both macros with a partner, alone only on side 4.
class TDinaPaired : public tMakroSpojCustom {
public:
    TDinaPaired(TpocetniSpojevi* parent, const char* name) : tMakroSpojCustom(parent), name_(name) {}
    const char* ClassName() const override { return name_; }
    void MakeSpoj(TKastroObject* t1, TKastroObject* t2, TElement* towner) override
    {
        if (!t1 || !towner)
            return;
        // No search is made: a maker for sides 0 to 3 does nothing unless the caller supplies the
        // partner.
        if (t2)
            JoinBoth(t1, t2, towner);
        else if (drugadaska == kDinaSolo)
            JoinAlone(t1, towner);
    }

private:
    // Only the pointer is kept, so the text must outlive the maker; MakerOfRole passes string
    // literals, which do.
    const char* name_;
};

// Front and solo-adder makers: only ever alone, and only on side 4.
class TDinaSolo : public tMakroSpojCustom {
public:
    TDinaSolo(TpocetniSpojevi* parent, const char* name) : tMakroSpojCustom(parent), name_(name)
    {
        // The base class starts with side 0, with which MakeSpoj below would do nothing.
        drugadaska = kDinaSolo;
    }
    const char* ClassName() const override { return name_; }
    void MakeSpoj(TKastroObject* t1, TKastroObject*, TElement* towner) override
    {
        // The side is tested again because drugadaska is public and loading a file can overwrite
        // the constructor's value.
        if (t1 && towner && drugadaska == kDinaSolo)
            JoinAlone(t1, towner);
    }

private:
    const char* name_;
};

// The role fixes the class once and for all: changing Prvadaska later changes which boards the
// maker serves, but not how it joins them.
std::unique_ptr<tMakroSpojCustom> MakerOfRole(int index, TpocetniSpojevi* parent)
{
    switch (index) {
    case 0:
    case 1: return std::make_unique<TDinaPod>(parent);
    case 2:
    case 3: return std::make_unique<TDinaPolica>(parent);
    case 4:
    case 5: return std::make_unique<TDinaOjacanje>(parent);
    case 6:
    case 9: return std::make_unique<TDinaSolo>(parent, "TDinaFronta");
    case 7: return std::make_unique<TDinaPaired>(parent, "TDinaLedja");
    case 8: return std::make_unique<TDinaPaired>(parent, "TDinaLadica");
    case 10: return std::make_unique<TDinaPaired>(parent, "TDinaVertP");
    default:
        if (index >= 11 && index <= 16)
            return std::make_unique<TDinaSolo>(parent, "TDinaAutoAddSolo");
        // An index outside 0 to 16 still yields a maker, the base one, which joins the board alone
        // whatever its side.
        return std::make_unique<tMakroSpojCustom>(parent);
    }
}

} // namespace

const TDinaSideTable& DinaSideTable()
{
    static const TDinaSideTable table = InitDinaSideTable();
    return table;
}

void tMakroSpojCustom::Delete()
{
    // The list holds the maker in a unique_ptr, so it has to be erased there; deleting it directly
    // would free it twice. Without a Parent the maker must come from new and have no other owner.
    // Either way the caller's pointer is dead afterwards.
    if (Parent)
        Parent->Remove(this);
    else
        delete this;
}

void tMakroSpojCustom::MakeSpoj(TKastroObject* t1, TKastroObject*, TElement* towner)
{
    if (t1 && towner)
        JoinAlone(t1, towner);
}

void tMakroSpojCustom::JoinAlone(TKastroObject* t1, TElement* towner) const
{
    // DrugiMakro is left out because there is no second board to receive it.
    towner->MakeSpoj(t1, nullptr, PrviMakro, std::string());
}

void tMakroSpojCustom::JoinBoth(TKastroObject* t1, TKastroObject* t2, TElement* towner) const
{
    towner->MakeSpoj(t1, t2, PrviMakro, DrugiMakro);
}

TpocetniSpojevi::~TpocetniSpojevi()
{
    Ocisti();
}

void TpocetniSpojevi::Ocisti()
{
    fList.clear();
}

tMakroSpojCustom* TpocetniSpojevi::GetMSpoj(int index) const
{
    return index >= 0 && index < Count() ? fList[std::size_t(index)].get() : nullptr;
}

std::unique_ptr<std::vector<tMakroSpojCustom*>> TpocetniSpojevi::GetSpojeviDaske(int index) const
{
    auto makers = std::make_unique<std::vector<tMakroSpojCustom*>>();
    for (const auto& maker : fList)
        if (maker->Prvadaska == index)
            makers->push_back(maker.get());
    // Callers must test the result for null, as an empty vector is never returned.
    if (makers->empty())
        return nullptr;
    return makers;
}

tMakroSpojCustom* TpocetniSpojevi::NewDina(int index)
{
    std::unique_ptr<tMakroSpojCustom> maker = MakerOfRole(index, this);
    maker->Prvadaska = index;
    // The list stores pointers, so a maker keeps its address when the vector grows and the
    // returned pointer survives later additions.
    fList.push_back(std::move(maker));
    return fList.back().get();
}

void TpocetniSpojevi::Remove(tMakroSpojCustom* maker)
{
    // A pointer that is not in the list matches no entry and changes nothing.
    std::erase_if(fList, [maker](const auto& entry) { return entry.get() == maker; });
}

void TpocetniSpojevi::DINASpoji(int index, TKastroObject* t1, TKastroObject* t2, TElement* towner, int side) const
{
    const auto makers = GetSpojeviDaske(index);
    if (!makers || !t1)
        return;
    // Several makers may share a role and side; each of them runs, in list order, on the same
    // boards.
    for (tMakroSpojCustom* maker : *makers)
        if (maker->drugadaska == side)
            maker->MakeSpoj(t1, t2, towner);
}

TpocetniSpojevi& PocetniSpojevi()
{
    static TpocetniSpojevi list;
    return list;
}

} // namespace kastro
