/*
 * Keeps two lists of raw object pointers, the selection and the copied objects, and applies the
 * group operations to them. It registers for the objects' free notifications, so that FreeNotify
 * can take a destroyed object out of both lists. Selection changes mark the object, alter the list
 * and then tell the observers; the project tree may be null. Copying stores references only, and
 * duplicates are made on pasting. The align and push methods share ForOthers, so the order of
 * selection decides their result.
 */
#include "model/selection.h"

#include "foundation/activewall.h"
#include "foundation/plangeometry.h"
#include "foundation/pointhelpers.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/objectboxes.h"
#include "model/projectservices.h"

#include <algorithm>
#include <cmath>

namespace kastro {

int MoveStep = 1;
Vec3f RememberedSize{};

namespace {

bool Contains(const std::vector<TKastroObject*>& list, const TKastroObject* p)
{
    return std::find(list.begin(), list.end(), p) != list.end();
}

// The object's extents: over an element's boards, else its placed box.
TPlanBox Extents(TKastroObject& object)
{
    TPlanBox box;
    if (!RotEBox(object, box))
        rotateBox(object, box);
    return box;
}

double Bottom(TKastroObject& o)
{
    return dynamic_cast<TElement*>(&o) ? o.YPos() : Extents(o).MinY;
}

double Height(TKastroObject& o)
{
    if (dynamic_cast<TElement*>(&o))
        return o.Visina();
    const TPlanBox box = Extents(o);
    return box.MaxY - box.MinY;
}

// Shifts the object by the distance from its present bottom to y, keeping its offset between YPos
// and bottom. With YPos 100 and bottom 82, y = 0 gives YPos 18.
void SetBottom(TKastroObject& o, double y)
{
    o.SetYPos(o.YPos() + y - Bottom(o));
}

// In the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double v)
{
    return std::nearbyint(v);
}

// The edge effect chosen in the tree goes from its board's effects with its node.
void DeleteChosenEffect(IProjectTree* stablo)
{
    Tefekt* effect = stablo ? stablo->ChosenEffect() : nullptr;
    Tdaska* board = effect ? effect->Parent() : nullptr;
    if (!board)
        return;
    // The tree node goes first, while the effect surely exists; the erase below drops the board's
    // pointer to it.
    stablo->RemoveEffectNode(effect);
    auto& effects = board->Efekti();
    effects.erase(std::remove_if(effects.begin(), effects.end(), [effect](const auto& e) { return e.get() == effect; }),
                  effects.end());
}

} // namespace

Tselection::Tselection(TFileWorker* aOwner) : TOwnedOnChangePersistent(aOwner) {}

Tselection::~Tselection()
{
    for (TKastroObject* p : SelectList)
        p->RemoveNotification(this);
    for (TKastroObject* p : CopyList)
        p->RemoveNotification(this);
}

void Tselection::Tell()
{
    TobserverData data;
    NotifyObserver(this, data, OperationSet(obSelect));
}

void Tselection::UpdateTreeHighlight(IProjectTree* stablo)
{
    if (stablo)
        stablo->Highlight(SelectList.size() == 1 ? SelectList.front() : nullptr);
}

void Tselection::SetSelect(TKastroObject* P, bool select)
{
    if (!P)
        return;
    try {
        P->SetSelected(select);
        // On deselecting, the notification stays while CopyList still holds the object, since
        // FreeNotify must be able to clear it from there.
        if (select)
            P->AddNotification(this);
        else if (!Contains(CopyList, P))
            P->RemoveNotification(this);
    } catch (...) {
        // a failing selection mark leaves the list as it is
    }
}

// RemoveFromList does the first half of the toggle: if P was selected, it is now off and the work
// is done. Otherwise P goes to the end of the list, and observers hear twice, as RemoveFromList
// tells them in either case.
void Tselection::AddToList(TKastroObject* P, IProjectTree* stablo)
{
    if (!P)
        return;
    if (!RemoveFromList(P, stablo)) {
        SetSelect(P, true);
        SelectList.push_back(P);
        Tell();
    }
    UpdateTreeHighlight(stablo);
}

bool Tselection::RemoveFromList(TKastroObject* P, IProjectTree* stablo)
{
    if (!P) {
        UpdateTreeHighlight(stablo);
        return true;
    }
    const bool was = Contains(SelectList, P);
    SelectList.erase(std::remove(SelectList.begin(), SelectList.end(), P), SelectList.end());
    SetSelect(P, false);
    Tell();
    UpdateTreeHighlight(stablo);
    return was;
}

// An object already selected keeps the whole selection as it is; any other object replaces it.
void Tselection::SelectOne(TKastroObject* P, IProjectTree* stablo)
{
    if (!P)
        return;
    if (!Contains(SelectList, P)) {
        ClearList(stablo);
        SetSelect(P, true);
        SelectList.push_back(P);
        if (stablo)
            stablo->Highlight(P);
    } else {
        SetSelect(P, true);
    }
    Tell();
}

void Tselection::ClearList(IProjectTree* stablo)
{
    // The list is emptied before the marks are cleared, so code reached through SetSelected finds
    // Items() already empty.
    const std::vector<TKastroObject*> old = std::move(SelectList);
    SelectList.clear();
    for (TKastroObject* p : old)
        SetSelect(p, false);
    if (stablo)
        stablo->Highlight(nullptr);
    Tell();
}

// An empty L leaves the selection alone. As AddToList toggles, an object listed twice ends up
// unselected: A, B, A leaves only B. L must not be Items(), which ClearList empties.
void Tselection::SelectAll(const std::vector<TKastroObject*>& L, IProjectTree* stablo)
{
    if (L.empty())
        return;
    ClearList(stablo);
    for (TKastroObject* p : L)
        AddToList(p, stablo);
}

void Tselection::SelectObrnuto(const std::vector<TKastroObject*>& l, IProjectTree* stablo)
{
    for (TKastroObject* p : l)
        AddToList(p, stablo);
}

// Toggles as well, so elements of the masked types that were selected become unselected.
void Tselection::SelectTipElm(std::uint32_t typeMask, const std::vector<TKastroObject*>& l, IProjectTree* stablo)
{
    for (TKastroObject* p : l)
        if (auto* e = dynamic_cast<TElement*>(p); e && (typeMask & TipBit(e->TipElementa)))
            AddToList(p, stablo);
}

void Tselection::RegisterObserver(IObserver* aObsever)
{
    if (aObsever && std::find(FObserverlist.begin(), FObserverlist.end(), aObsever) == FObserverlist.end())
        FObserverlist.push_back(aObsever);
}

void Tselection::UnRegisterObserver(IObserver* aObsever)
{
    FObserverlist.erase(std::remove(FObserverlist.begin(), FObserverlist.end(), aObsever), FObserverlist.end());
}

void Tselection::NotifyObserver(const void* sender, TobserverData& aData, Toperatoins aOperation)
{
    // A copy is walked, so an observer may register or unregister during its call; the change
    // counts from the next notification.
    const std::vector<IObserver*> observers = FObserverlist;
    for (IObserver* o : observers)
        o->ObservbleNotify(sender, aData, aOperation);
}

void Tselection::Forget(TKastroObject* P)
{
    SelectList.erase(std::remove(SelectList.begin(), SelectList.end(), P), SelectList.end());
    CopyList.erase(std::remove(CopyList.begin(), CopyList.end(), P), CopyList.end());
}

// Listed pointers are cast up and compared by base address, because an object being destroyed can
// no longer be cast down to TKastroObject.
void Tselection::FreeNotify(TCFreeNotification* object)
{
    // A destroyed object is neither selected nor pasted any more; Forget takes it out
    // of both lists at once.
    const auto same = [object](TKastroObject* p) { return static_cast<TCFreeNotification*>(p) == object; };
    TKastroObject* gone = nullptr;
    for (const auto* list : {&SelectList, &CopyList})
        if (const auto it = std::find_if(list->begin(), list->end(), same); !gone && it != list->end())
            gone = *it;
    if (gone)
        Forget(gone);
    TOwnedOnChangePersistent::FreeNotify(object);
}

bool Tselection::ZapamtiDimenzije()
{
    if (SelectList.empty())
        return false;
    RememberedSize = SelectList.front()->getSizeVector();
    return true;
}

bool Tselection::PostaviDimenzije()
{
    if (SelectList.empty())
        return false;
    for (TKastroObject* p : SelectList)
        p->setSizeVector(RememberedSize);
    return true;
}

// Drops the notifications of the old copies, except those the selection still needs, then takes
// the selected pointers. What is pasted therefore shows an original as it is at pasting time, not
// at copying time.
void Tselection::CopyProc()
{
    for (TKastroObject* p : CopyList)
        if (!Contains(SelectList, p))
            p->RemoveNotification(this);
    CopyList = SelectList;
    for (TKastroObject* p : CopyList)
        p->AddNotification(this);
}

void Tselection::PasteProc(TElementHolder& into)
{
    const std::vector<TKastroObject*> copied = CopyList;
    for (TKastroObject* p : copied) {
        auto* element = dynamic_cast<TElement*>(p);
        if (!element)
            return;  // a board cannot be pasted into the project; nothing after it either
        TElement* duplicate = element->DuplicateElement().release();
        duplicate->ZidIndex = ActiveWall;
        into.DodajElement(duplicate, false);
    }
}

// Boards and elements both become children of into; other objects are skipped and do not end the
// paste. The tree node comes last, as it takes the copy's name.
void Tselection::PasteProc(TElement& into, IProjectTree* stablo)
{
    const std::vector<TKastroObject*> copied = CopyList;
    for (TKastroObject* p : copied) {
        TKastroObject* pasted = nullptr;
        if (auto* board = dynamic_cast<Tdaska*>(p)) {
            Tdaska* copy = Tdaska::CreateDaska(&into, 1, 1, 1, 1, 1, 1);
            copy->Kopiraj(*board);
            pasted = copy;
        } else if (auto* element = dynamic_cast<TElement*>(p)) {
            TElement* copy = element->CreateParented(&into, element->Visina(), element->GetDebljina());
            copy->Kopiraj(*element);
            pasted = copy;
        }
        if (pasted && stablo)
            stablo->AddNode(&into, pasted, pasted->Naziv(), true);
    }
}

// Needs exactly one selected object. A null result does not mean that nothing was made: a cloned
// board returns null too, and only a cloned element is handed back.
TKastroObject* Tselection::CloneProc(TElementHolder* holder, IProjectTree* stablo)
{
    if (SelectList.size() != 1)
        return nullptr;
    TKastroObject* source = SelectList.front();
    const auto& services = ProjectServices();
    if (auto* board = dynamic_cast<Tdaska*>(source)) {
        auto* parent = board->ParentObject();
        Tdaska* copy = Tdaska::CreateDaska(parent, 1, 1, 1, 1, 1, 1);
        copy->Kopiraj(*board);
        copy->SetArtikl(true);
        copy->SetYPos(copy->YPos() + 20);
        if (stablo)
            stablo->AddNode(parent, copy, copy->Naziv(), true);
        if (dynamic_cast<TElement*>(parent) && services.CopySingleSideJoints)
            services.CopySingleSideJoints(*board, *copy);
        return nullptr;
    }
    auto* element = dynamic_cast<TElement*>(source);
    if (!element)
        return nullptr;
    ClearList(stablo);
    if (TKastroObject* parent = element->ParentObject()) {
        if (!services.GetKopija)
            return nullptr;
        TElement* copy = services.GetKopija(*element, *parent);
        if (!copy)
            return nullptr;
        copy->SetArtikl(true);
        if (stablo)
            stablo->AddNode(parent, copy, copy->Naziv(), true);
        if (dynamic_cast<TElement*>(parent) && services.CopySingleSideJoints)
            services.CopySingleSideJoints(*element, *copy);
        return copy;
    }
    if (!holder)
        return nullptr;
    TElement* copy = element->DuplicateElement().release();
    copy->SetArtikl(true);
    holder->DodajElement(copy, false);
    return copy;
}

void Tselection::DeleteProc(TElementHolder* into, IProjectTree* stablo, bool obrisi)
{
    if (SelectList.empty()) {
        DeleteChosenEffect(stablo);
        return;
    }
    // Counts the objects passed over at the front. A deletion shortens the list, so the next
    // object moves into the same index: with X, board, element, X raises skipped to 1, the others
    // both go from index 1, and the loop ends at size 1.
    std::size_t skipped = 0;
    while (SelectList.size() > skipped) {
        TKastroObject* p = SelectList[skipped];
        if (auto* board = dynamic_cast<Tdaska*>(p)) {
            // The board leaves the selection and the tree before Obrisi, while its pointer is
            // still valid. The null tree holds back the highlight until the single update at the
            // end.
            RemoveFromList(board, nullptr);
            if (stablo)
                stablo->RemoveNode(board);
            board->Obrisi(true);
        } else if (auto* element = dynamic_cast<TElement*>(p)) {
            if (!element->ParentObject() && into)
                into->RemoveZadani(element);
            else if (TKastroObject* parent = element->ParentObject()) {
                // Out of the parent's scene too: whoever keeps it now owns it.
                parent->ForgetChild(element);
                parent->RemoveChild(element);
            }
            if (stablo)
                stablo->RemoveNode(element);
            RemoveFromList(element, nullptr);
            // Without obrisi the element is only taken out and deselected, so a caller that wants
            // it must have kept its pointer.
            if (obrisi)
                element->Obrisi(true);
        } else {
            ++skipped;  // any other object stays where it is
        }
    }
    UpdateTreeHighlight(stablo);
}

void Tselection::Move(TKastroObject* obj, double x, double y, double z)
{
    const float step = float(std::max(MoveStep, 1));
    // Small moves add up until they reach a step, and the rest is carried over. With step 10, two
    // moves of 7 give 0 and then 10, leaving 4; a sum of 15 moves 20 and leaves -5. ClearAcc drops
    // the rest.
    const auto snap = [step](float& acc, float delta) {
        acc += delta;
        if (std::fabs(acc) < step)
            return 0.0f;
        const float moved = float(RoundHalfEven(acc / step)) * step;
        acc -= moved;
        return moved;
    };
    const float dx = snap(xacc, float(x)), dy = snap(yacc, float(y)), dz = snap(zacc, float(z));
    const auto snapOne = [&](TKastroObject* o) {
        auto* element = dynamic_cast<TElement*>(o);
        if (!element) {
            o->MoveDelta(Vec3f{dx, dy, dz});
            return;
        }
        const double oldX = element->XPos(), oldZ = element->ZPos();
        const double depth = element->Dubina();
        element->SetXPos(RoundHalfEven((oldX + dx) / step) * step);
        // In depth it is ZPos less Dubina that lands on the grid: with step 10, ZPos 567 and depth
        // 560, a zero move rounds 7 to 10 and gives ZPos 570.
        element->SetZPos(RoundHalfEven((oldZ + dz - depth) / step) * step + depth);
        const double newY = RoundHalfEven((element->YPos() + dy) / step) * step;
        element->SetYPos(newY);
        // Child elements leave here, so the limits at zero apply to top elements only. A box
        // crossing zero on X or Z sends just that coordinate back to its old value.
        if (element->ParentObject())
            return;
        TPlanBox box;
        rotateBox(*element, box);
        if (box.MinX < 0)
            element->SetXPos(oldX);
        if (box.MinZ < 0)
            element->SetZPos(oldZ);
        if (newY + dy <= 0)
            element->SetYPos(0);
    };
    if (obj)
        snapOne(obj);
    else
        for (TKastroObject* o : std::vector<TKastroObject*>(SelectList))
            snapOne(o);
}

void Tselection::Movaj(TKastroObject* obj, double x, double y, double z)
{
    const Vec3f delta{float(x), float(y), float(z)};
    if (obj)
        obj->MoveDelta(delta);
    else
        for (TKastroObject* o : SelectList)
            o->MoveDelta(delta);
}

// Calls op with the first, the previous and the current object, from the second on. The previous
// one has already been moved when its successor is handled, which lets the push methods build a
// row.
template <class Op>
void Tselection::ForOthers(Op op)
{
    if (SelectList.size() < 2)
        return;
    for (std::size_t i = 1; i < SelectList.size(); ++i)
        op(*SelectList.front(), *SelectList[i - 1], *SelectList[i]);
}

// A first object with bottom 100 and height 700 puts one of height 300 at bottom 500.
void Tselection::TopAlign()
{
    ForOthers([](TKastroObject& f, TKastroObject&, TKastroObject& o) { SetBottom(o, Bottom(f) + Height(f) - Height(o)); });
}

void Tselection::BottomAlign()
{
    ForOthers([](TKastroObject& f, TKastroObject&, TKastroObject& o) { SetBottom(o, Bottom(f)); });
}

void Tselection::Centery()
{
    ForOthers([](TKastroObject& f, TKastroObject&, TKastroObject& o) {
        SetBottom(o, RoundHalfEven(Bottom(f) + (Height(f) - Height(o)) / 2));
    });
}

// XPos less MinX is the object's own offset, which is kept while its left edge goes to the first
// one's. The other methods using extents work alike.
void Tselection::LeftAlign()
{
    ForOthers([](TKastroObject& f, TKastroObject&, TKastroObject& o) {
        o.SetXPos(RoundHalfEven(o.XPos() - Extents(o).MinX + Extents(f).MinX));
    });
}

void Tselection::RightAlign()
{
    ForOthers([](TKastroObject& f, TKastroObject&, TKastroObject& o) {
        o.SetXPos(RoundHalfEven(Extents(f).MaxX - (Extents(o).MaxX - o.XPos())));
    });
}

void Tselection::CenterX()
{
    const auto centre = [](const TPlanBox& b) { return b.MinX + (b.MaxX - b.MinX) / 2; };
    ForOthers([&](TKastroObject& f, TKastroObject&, TKastroObject& o) {
        o.SetXPos(RoundHalfEven(o.XPos() - centre(Extents(o)) + centre(Extents(f))));
    });
}

void Tselection::FrontAlign()
{
    ForOthers([](TKastroObject& f, TKastroObject&, TKastroObject& o) {
        o.SetZPos(RoundHalfEven(Extents(f).MinZ - (Extents(o).MinZ - o.ZPos())));
    });
}

void Tselection::BackAlign()
{
    ForOthers([](TKastroObject& f, TKastroObject&, TKastroObject& o) {
        o.SetZPos(RoundHalfEven(o.ZPos() + (Extents(f).MaxZ - Extents(o).MaxZ)));
    });
}

void Tselection::CenterZ()
{
    const auto centre = [](const TPlanBox& b) { return b.MinZ + (b.MaxZ - b.MinZ) / 2; };
    ForOthers([&](TKastroObject& f, TKastroObject&, TKastroObject& o) {
        o.SetZPos(RoundHalfEven(o.ZPos() - centre(Extents(o)) + centre(Extents(f))));
    });
}

// Each object starts at the right edge of the previous one: after a first object from 0 to 600,
// one 450 wide spans 600 to 1050, and the next starts at 1050.
void Tselection::PrisloniLjevo()
{
    ForOthers([](TKastroObject&, TKastroObject& p, TKastroObject& o) {
        o.SetXPos(RoundHalfEven(o.XPos() - Extents(o).MinX + Extents(p).MaxX));
    });
}

void Tselection::Prislonidesno()
{
    ForOthers([](TKastroObject&, TKastroObject& p, TKastroObject& o) {
        o.SetXPos(RoundHalfEven(o.XPos() - Extents(o).MaxX + Extents(p).MinX));
    });
}

void Tselection::PrisloniNaprjed()
{
    ForOthers([](TKastroObject&, TKastroObject& p, TKastroObject& o) {
        o.SetZPos(RoundHalfEven(o.ZPos() - Extents(o).MaxZ + Extents(p).MinZ));
    });
}

void Tselection::PrisloniNazad()
{
    ForOthers([](TKastroObject&, TKastroObject& p, TKastroObject& o) {
        o.SetZPos(RoundHalfEven(o.ZPos() - Extents(o).MinZ + Extents(p).MaxZ));
    });
}

// Stacks by YPos and Visina, not by the extents the horizontal pushes use, and does not round.
void Tselection::PrisloniGore()
{
    ForOthers([](TKastroObject&, TKastroObject& p, TKastroObject& o) { o.SetYPos(p.YPos() + p.Visina()); });
}

void Tselection::PrisloniDolje()
{
    ForOthers([](TKastroObject&, TKastroObject& p, TKastroObject& o) { o.SetYPos(p.YPos() - o.Visina()); });
}

void Tselection::JednakiRazmak()
{
    const std::size_t n = SelectList.size();
    if (n < 3)
        return;
    // The end object with the smaller left edge must come first. The swap alters the selection
    // order itself, so later aligns can get another reference.
    if (Extents(*SelectList.front()).MinX > Extents(*SelectList.back()).MinX)
        std::swap(SelectList.front(), SelectList.back());
    // The free space is the distance between the two ends less the widths between them. With ends
    // at 600 and 1800 and one object 400 wide, 800 is left for two gaps of 400, and the object
    // starts at 1000. Overlaps can make the gap negative.
    double space = Extents(*SelectList.back()).MinX - Extents(*SelectList.front()).MaxX;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const TPlanBox b = Extents(*SelectList[i]);
        space -= b.MaxX - b.MinX;
    }
    const double gap = RoundHalfEven(space / double(n - 1));
    for (std::size_t i = 1; i + 1 < n; ++i) {
        TKastroObject& o = *SelectList[i];
        // Each object is placed against the already moved one before it, so the inner objects line
        // up in selection order while both ends stay put.
        o.SetXPos(RoundHalfEven(o.XPos() - Extents(o).MinX + (Extents(*SelectList[i - 1]).MaxX + gap)));
    }
}

void Tselection::RotateAngle(int angle)
{
    Vec3f centre;
    GetObjectsCentre(SelectList, centre);
    const double rad = angle * M_PI / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    for (TKastroObject* p : SelectList) {
        auto* element = dynamic_cast<TElement*>(p);
        if (!element)
            continue;
        // Turns the position about the common centre in the XZ plane: at 90 degrees an offset of
        // 100 on X becomes -100 on Z.
        const double x = element->XPos() - centre.x, z = element->ZPos() - centre.z;
        const Vec3f target{float(c * x + s * z + centre.x), float(element->YPos()), float(c * z - s * x + centre.z)};
        element->Move(target);
        // The remainder keeps its sign: 350 + 20 gives 10, while 0 - 90 stays -90.
        element->SetKut(1, std::fmod(element->Kut() + angle, 360.0));
    }
}

} // namespace kastro
