/*
 * Handles copying, selection, modes and default shape of a board curve, keeping what is derived
 * from the main points in step with them. Mainlist owns the main points, while ListaTocaka and
 * SegmentList refer to output points made from them. In an enabled mode, Kopiraj, SetMode and
 * RecalcTocke finish with BildOutList or leave the list owed, and readers settle that debt through
 * RefreshOutList. Code that swaps the points but must keep the old output refreshes first. The
 * selected point is a bare pointer into Mainlist, so Kopiraj and DefaultList drop it before they
 * clear the list.
 */
#include "model/rubnetocke.h"

#include "foundation/log.h"
#include "model/curveoutputpool.h"
#include "model/curvepick.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <algorithm>

namespace kastro {

TrubneTocke::TrubneTocke(TFileWorker* aOwner) : TBaseCurve(aOwner)
{
    SetName("c");
}

TrubneTocke::TrubneTocke(Tdaska* aparentDaska, TtockeSystem* aOwner) : TBaseCurve(aOwner)
{
    SetName("c");
    ParentDaska = aparentDaska;
}

TrubneTocke::~TrubneTocke()
{
    // Emptied by hand because fOutput, which holds the output points, is declared after these
    // lists and so is destroyed before them.
    SegmentList.clear();
    ListaTocaka.clear();
    Mainlist.clear();
}

void TrubneTocke::Kopiraj(const TFileWorker& source)
{
    // An owed list is made of the old points: a copy in RTDisable keeps it.
    RefreshOutList();
    TBaseCurve::Kopiraj(source);
    const auto* s = dynamic_cast<const TrubneTocke*>(&source);
    if (!s)
        return;
    SelSegment = -1;
    FMode = s->FMode;
    // Set directly: SetOtvorena would rebuild from the old points here and could change the
    // system's mode.
    Fotvorena = s->Fotvorena;
    FselTocka = nullptr;
    Mainlist.clear();
    for (const auto& p : s->Mainlist) {
        auto copy = std::make_unique<TTocka>(this);
        copy->Kopiraj(*p, true);
        Mainlist.push_back(std::move(copy));
    }
    if (FMode != RTDisable)
        BildOutList();
}

// Points are compared place by place, so the same outline started at another corner is unequal;
// mode and openness do not count.
bool TrubneTocke::Equals(const TFileWorker* Obj) const
{
    const auto* o = dynamic_cast<const TrubneTocke*>(Obj);
    if (!o || o->Count() != Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!Mainlist[size_t(i)]->Equals(o->Mainlist[size_t(i)].get()))
            return false;
    return true;
}

void TrubneTocke::SetSel(bool value)
{
    Fselected = value;
    if (Fparent) {
        TBaseCurve* current = Fparent->SelectedCurve();
        if (current && current != this) {
            // The system's slot is emptied first, so the nested SetSel(false) finds no current
            // curve and goes no deeper. This happens for a false value too.
            Fparent->SetSelectedCurve(nullptr);
            current->SetSel(false);
        }
        if (value)
            Fparent->SetSelectedCurve(this);
        else if (Fparent->SelectedCurve() == this)
            Fparent->SetSelectedCurve(nullptr);
    }
    Tselectable::SetSel(value);
}

TTocka* TrubneTocke::GetMainTocka(int index) const
{
    return index >= 0 && index < Count() ? Mainlist[size_t(index)].get() : nullptr;
}

// TockaCount makes an owed list before the bounds check, so the index is read from the current
// points.
TTocka* TrubneTocke::GetTocka(int index) const
{
    return index >= 0 && index < TockaCount() ? ListaTocaka[size_t(index)] : nullptr;
}

// The pointer aims into the vector itself and holds only until the segments are next rebuilt or
// cleared.
TSegment* TrubneTocke::GetSegment(int index) const
{
    // Segments are read-only lists of output points: handing them out unconst is safe.
    return index >= 0 && index < SegCount() ? const_cast<TSegment*>(&SegmentList[size_t(index)]) : nullptr;
}

int TrubneTocke::IndexOfMain(const TTocka* point) const
{
    const auto it = std::find_if(Mainlist.begin(), Mainlist.end(), [point](const auto& p) { return p.get() == point; });
    return it == Mainlist.end() ? -1 : int(it - Mainlist.begin());
}

int TrubneTocke::IndexOfSegment(const TSegment* segment) const
{
    RefreshOutList();
    const auto it =
        std::find_if(SegmentList.begin(), SegmentList.end(), [segment](const TSegment& s) { return &s == segment; });
    return it == SegmentList.end() ? -1 : int(it - SegmentList.begin());
}

// Wraps round, also on an open curve: of 4 points, the one after 3 is (3 + 1) % 4 = 0.
TTocka* TrubneTocke::MainAfter(int index) const
{
    return Count() == 0 ? nullptr : Mainlist[size_t((index + 1) % Count())].get();
}

TTocka* TrubneTocke::MainBefore(int index) const
{
    // Count() - 1 is added instead of subtracting 1, so index 0 of 4 gives 3 and not a negative
    // remainder.
    return Count() == 0 ? nullptr : Mainlist[size_t((index + Count() - 1) % Count())].get();
}

void TrubneTocke::KopirajListu(std::vector<std::unique_ptr<TTocka>>& tl) const
{
    VisitWalkedList([&tl](const auto& list) {
        for (const auto& p : list) {
            auto copy = std::make_unique<TTocka>();
            copy->Kopiraj(*p, true);
            tl.push_back(std::move(copy));
        }
    });
}

void TrubneTocke::KillSegmentList()
{
    // An owed list is made before the clearing; otherwise the next reader would make it and bring
    // the segments back.
    RefreshOutList();
    SegmentList.clear();
}

void TrubneTocke::SetMode(TmodeRubneTocke Value)
{
    if (FMode == Value)
        return;
    if (Value == RTDisable) {
        // The vector list keeps what the enabled mode made of the points.
        RefreshOutList();
        FMode = Value;
        // Puts the board's rectangle in place of the edited points; without a board they stay.
        // Nothing is rebuilt in this branch, so the change is announced by hand below.
        DefaultList();
        KillSegmentList();
        ListaTocaka.clear();
        NotifyChange();
        return;
    }
    // Must precede the calls below, since InvalidateOutList does nothing while the mode is
    // RTDisable.
    FMode = Value;
    if (Mainlist.empty())
        DefaultList();
    // While the system's text is read, later fields may still change the points.
    if (Fparent && Fparent->Loading)
        InvalidateOutList();
    else
        BildOutList();
}

void TrubneTocke::SetOtvorena(bool Value)
{
    if (Fotvorena == Value)
        return;
    Fotvorena = Value;
    BildOutList();
    // An open curve takes its system from RTSurface back to RTCurve, except for these two side
    // types. Closing the curve does not restore RTSurface.
    if (Fotvorena && Fparent && Fparent->Mode() == RTSurface && Fparent->SideType() != TsSpeen &&
        Fparent->SideType() != TSPath)
        Fparent->SetMode(RTCurve);
}

void TrubneTocke::DefaultList()
{
    // Without a board there is no rectangle to make: the curve keeps its points.
    if (!ParentDaska) {
        LogWarning("Board curve \"" + Name() + "\" has no board; its default outline is not made");
        return;
    }
    // Millimetres to metres, with x along the height and z along the width: a board 720 high and
    // 560 wide gets its third corner at x 0.72, z 0.56.
    const double H = ParentDaska->Visina() / 1000, W = ParentDaska->Sirina() / 1000;
    struct Corner {
        double x, z;
        int s;
    };
    const Corner corners[] = {{0, 0, 0}, {H, 0, 2}, {H, W, 4}, {0, W, 6}};
    // The output list stays as the old points made it.
    RefreshOutList();
    FselTocka = nullptr;
    Mainlist.clear();
    for (const Corner& c : corners) {
        auto p = std::make_unique<TTocka>(this);
        p->x = c.x;
        p->z = c.z;
        p->s = c.s;
        Mainlist.push_back(std::move(p));
    }
    // The new points are not expanded here; a caller that wants output from them rebuilds
    // afterwards, as SetMode does.
    StraightenControlPoints(MainPointers());
    SetName("Outline");
}

std::vector<TTocka*> TrubneTocke::MainPointers() const
{
    std::vector<TTocka*> points;
    points.reserve(Mainlist.size());
    for (const auto& p : Mainlist)
        points.push_back(p.get());
    return points;
}

void TrubneTocke::StraightenControlPoints(const std::vector<TTocka*>& list)
{
    if (list.size() < 2)
        return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        TTocka& A = *list[i];
        TTocka& B = *list[(i + 1) % list.size()];
        const Vec3f mid = (A.GetOrg() + B.GetOrg()) * 0.5f;
        A.NextControlpoint().FCoord = mid;
        B.PrevControlpoint().FCoord = mid;
    }
}

void TrubneTocke::RecalcTocke()
{
    // Every formula is evaluated before the single rebuild, so no output is made from half-updated
    // points.
    for (const auto& p : Mainlist)
        p->recalcParser();
    BildOutList();
}

// The middle of the bounding box, not the average of the points; handles are left out. The start
// values assume coordinates within 9999 of zero, and with no points they cancel to a zero centre.
Vec3f TrubneTocke::BoundsCentre() const
{
    Vec3f lo{9999, 9999, 9999}, hi{-9999, -9999, -9999};
    for (const auto& p : Mainlist) {
        const Vec3f v = p->GetOrg();
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    }
    return (lo + hi) * 0.5f;
}

void TrubneTocke::UpdateCentar()
{
    if (FCentarMode == TcFree)
        return;
    // Dividing by 2000 halves and converts to metres at once: 720 mm gives 0.36. A fixed centre
    // without a board falls through to the bounds of the points.
    if (FCentarMode == TCFix && ParentDaska) {
        FCentar = {float(ParentDaska->Sirina() / 2000), float(ParentDaska->Visina() / 2000), 0};
        return;
    }
    if (!Mainlist.empty())
        FCentar = BoundsCentre();
}

void TrubneTocke::ClampToBoard(TTocka& point) const
{
    if (!ParentDaska)
        return;
    const double H = ParentDaska->Visina() / 1000, W = ParentDaska->Sirina() / 1000;
    // The inner max keeps the upper limit from going below 0, which std::clamp does not allow. On
    // a board 720 high, x 0.8 becomes 0.72. No rebuild follows.
    point.x = std::clamp<double>(point.x, 0.0, std::max(H, 0.0));
    point.z = std::clamp<double>(point.z, 0.0, std::max(W, 0.0));
}

void TrubneTocke::Changed()
{
    if (ParentDaska)
        ParentDaska->SetChanged(true);
}

} // namespace kastro
