// Editing a curve system from the curve editor: selecting curves, adding shaped
// curves and changing points. In surface mode a point change made on the selected
// curve is repeated at the same index in the other curves, so that the surface
// keeps joining point to point.
#include "model/tockesystem.h"

namespace kastro {

namespace {

// Hit numbers from here up name a whole curve: 10000 is the outline and 10002 is Curve(2). Lower
// ones are left to the selected curve, except -1, which is a click on nothing.
constexpr int kCurveHitBase = 10000;

} // namespace

// Null without a selection and also when the selected curve is of another class, so one test
// covers both for the callers.
TrubneTocke* TtockeSystem::SelectedRubne() const
{
    return dynamic_cast<TrubneTocke*>(FselectedCurve);
}

// Leaves out the selected curve, which the callers change themselves, and curves whose own mode is
// not RTSurface. Outside a surface, or for a path, the list is empty and the callers' loops do
// nothing.
std::vector<TrubneTocke*> TtockeSystem::SurfacePeers() const
{
    std::vector<TrubneTocke*> peers;
    if (FMode != RTSurface || FSideType == TSPath)
        return peers;
    for (const auto& curve : Curves()) {
        auto* c = dynamic_cast<TrubneTocke*>(curve.get());
        if (c && c != FselectedCurve && c->Mode() == RTSurface)
            peers.push_back(c);
    }
    return peers;
}

void TtockeSystem::EmptyClick()
{
    TBaseCurve* selected = FselectedCurve;
    if (!selected)
        return;
    // Letting go takes two steps: the first empty click raises the count to 1 and deselects the
    // points, the second reaches 2, releases the curve and starts the count again.
    if (++FSelTry >= 2) {
        FSelTry = 0;
        selected->SetSel(false);
        FselectedCurve = nullptr;
    } else if (auto* c = SelectedRubne()) {
        c->Deselectall();
    }
}

void TtockeSystem::Select(TFileWorker* object)
{
    if (!object) {
        EmptyClick();
        return;
    }
    // The index test keeps out a curve that belongs to another system.
    if (auto* curve = dynamic_cast<TBaseCurve*>(object); curve && IndexOf(curve) >= 0) {
        if (FselectedCurve && FselectedCurve != curve)
            FselectedCurve->SetSel(false);
        curve->SetSel(true);
        FselectedCurve = curve;
        return;
    }
    // Picking something other than a curve starts the empty clicks anew, so the next one again
    // only deselects points.
    FSelTry = 0;
    if (auto* c = SelectedRubne())
        if (auto* point = dynamic_cast<TTocka*>(object))
            c->Select(point);
}

void TtockeSystem::Select(int hit)
{
    if (hit >= kCurveHitBase) {
        // A number past the last curve is ignored and leaves the selection as it was.
        if (TBaseCurve* curve = Curve(hit - kCurveHitBase)) {
            FSelTry = 0;
            Select(curve);
        }
        return;
    }
    if (hit == -1) {
        EmptyClick();
        return;
    }
    if (auto* c = SelectedRubne())
        c->Select(hit);
}

TrubneTocke* TtockeSystem::AddShape(const std::function<void(TrubneTocke&)>& shape)
{
    if (FselectedCurve)
        FselectedCurve->SetSel(false);
    FselectedCurve = nullptr;
    auto curve = std::make_unique<TrubneTocke>(fParentd, this);
    TrubneTocke* added = curve.get();
    shape(*added);
    AddCurve(std::move(curve));
    // Must follow AddCurve, because Select takes only curves found in the list. The pointer stays
    // good after the move, as only ownership changed hands.
    Select(added);
    return added;
}

TrubneTocke* TtockeSystem::DodajKocku(Vec3f first, float W, float H)
{
    return AddShape([&](TrubneTocke& c) { c.MakeKocka(first, W, H); });
}

TrubneTocke* TtockeSystem::DodajTriangle(Vec3f first)
{
    return AddShape([&](TrubneTocke& c) { c.MakeTriangle(first); });
}

TrubneTocke* TtockeSystem::DodajCircle(Vec3f first, float radius)
{
    return AddShape([&](TrubneTocke& c) { c.MakeCircle(first, radius); });
}

TBaseCurve* TtockeSystem::Duplicate(float xs, float ys, float zs)
{
    TBaseCurve* selected = FselectedCurve;
    if (!selected)
        return nullptr;
    selected->SetSel(false);
    auto copy = std::make_unique<TrubneTocke>(fParentd, this);
    TrubneTocke* added = copy.get();
    copy->SetParent(this);
    // Inserted by hand because AddCurve would put the copy at the end; that is also why the parent
    // is set above. A selected curve at index 1 gets its copy at index 2, and later curves move up
    // by one.
    Curves().insert(Curves().begin() + IndexOf(selected) + 1, std::move(copy));
    added->Kopiraj(*selected);
    added->Strech(TSCentar, {xs, ys, zs}, true);
    // Neither curve is selected afterwards; the caller has to select the copy if it wants it.
    FselectedCurve = nullptr;
    return added;
}

void TtockeSystem::AddTocku(const TSegment* segment, Vec3f position)
{
    TrubneTocke* c = SelectedRubne();
    const int index = c ? c->IndexOfSegment(segment) : -1;
    if (index < 0)
        return;
    // The selected curve and its peers each start from their own point at that index; a peer
    // without such a point is passed over.
    c->AddTocku(c->GetMainTocka(index), position);
    for (TrubneTocke* peer : SurfacePeers())
        if (TTocka* after = peer->GetMainTocka(index))
            peer->AddTocku(after, position);
}

void TtockeSystem::AddTocku(int hit, Vec3f position, const int planes[3])
{
    TrubneTocke* c = SelectedRubne();
    if (!c)
        return;
    // Worked out before the point is added, because Count() grows with it. With 4 points, hit 6
    // gives index 2; after the addition the same sum would give 1 and the peers would change in
    // the wrong place.
    const int index = hit - c->Count();
    // When the selected curve refuses the point the peers must not get one, or the counts would
    // differ.
    if (!c->AddTocku(hit, position.x, position.y, position.z, planes))
        return;
    for (TrubneTocke* peer : SurfacePeers())
        if (TTocka* after = peer->GetMainTocka(index))
            peer->AddTocku(after, position);
}

void TtockeSystem::DeleteTocku()
{
    TrubneTocke* c = SelectedRubne();
    if (!c)
        return;
    if (FMode != RTSurface) {
        c->DeleteTocku();
        return;
    }
    // Found once, before anything is deleted. The loop below includes the selected curve, so it is
    // not handled apart.
    const int index = c->IndexOfMain(c->GetSelectedTocka());
    if (index < 0)
        return;
    for (const auto& curve : Curves())
        if (auto* each = dynamic_cast<TrubneTocke*>(curve.get()))
            each->ObrisiTocku(index);
}

void TtockeSystem::SetSegmentQty(int count)
{
    TrubneTocke* c = SelectedRubne();
    TTocka* point = c ? c->GetSelectedTocka() : nullptr;
    if (!point)
        return;
    const int index = c->IndexOfMain(point);
    point->SetSegments(count);
    if (FMode != RTSurface || FSideType == TSPath)
        return;
    // Curves of a surface are joined point to point, so the segment count must be the same in
    // each. The selected curve is met again here and gets the same value twice.
    for (const auto& curve : Curves())
        if (auto* each = dynamic_cast<TrubneTocke*>(curve.get()))
            if (TTocka* same = each->GetMainTocka(index))
                same->SetSegments(count);
}

void TtockeSystem::ChgLineStyle(TALineStyle style, int hit)
{
    TrubneTocke* c = SelectedRubne();
    if (!c)
        return;
    c->ChgLineStyle(style, hit);
    for (TrubneTocke* peer : SurfacePeers()) {
        // Copied after the selected curve's own change, so that each peer works on the segment the
        // selected curve holds then.
        peer->SelSegment = c->SelSegment;
        peer->ChgLineStyle(style, hit);
    }
}

void TtockeSystem::Move(int hit, Vec3f delta, Vec3f newPos, int plane)
{
    // Only the selected curve moves, even in a surface: moving a point leaves the point counts as
    // they are.
    if (TrubneTocke* c = SelectedRubne())
        c->Move(hit, delta, newPos, plane);
}

} // namespace kastro
