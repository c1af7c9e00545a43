#include "model/projectrules.h"

#include "foundation/plangeometry.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/objectboxes.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"
#include "model/tockesystem.h"

#include <cmath>

namespace kastro {

std::unique_ptr<TProject_Creator> CurrentUser = std::make_unique<TProject_Creator>();

namespace {

constexpr std::uint8_t WorktopBoardType = 4;

template <class Visit>
void ForEachWorktop(TElement& element, Visit visit)
{
    if (element.TipElementa == RP)
        visit(element);
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i))
            ForEachWorktop(*child, visit);
}

void RemoveOldCutouts(TElementHolder& holder)
{
    for (TElement* top : holder.Elements())
        ForEachWorktop(*top, [](TElement& worktop) {
            for (int i = 0; i < worktop.ChildDaska().Count(); ++i) {
                Tdaska* board = worktop.ChildDaska().GetDaska(i);
                if (!board || board->TipDaske() != WorktopBoardType || board->TockeIRupe().CurveCount() < 2)
                    continue;
                TtockeSystem& curves = board->TockeIRupe();
                for (int c = curves.CurveCount() - 1; c >= 1; --c)
                    if (curves.Curve(c)->Creator() == SinkCutoutCreator)
                        curves.RemoveCurve(c);
                board->SetChanged(true);
            }
        });
}

bool MarkedForCutout(TElement& e)
{
    std::string value;
    bool found = false;
    e.Varijable().GetVarValueAsString("WTH", value, found);
    return found && value == "1";
}

void CollectSinksUnder(TElement& element, std::vector<TElement*>& sinks)
{
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        TElement* child = element.ElmList().GetElement(i);
        if (!child)
            continue;
        if (child->TipElementa == CAparat || child->TipElementa == Esudoper) {
            if (MarkedForCutout(*child))
                sinks.push_back(child);
        } else {
            CollectSinksUnder(*child, sinks);
        }
    }
}

std::vector<TElement*> CollectSinks(TElementHolder& holder)
{
    std::vector<TElement*> sinks;
    for (TElement* top : holder.Elements())
        if (top->TipElementa == MojElement || top->TipElementa == PC || top->TipElementa == PK ||
            top->TipElementa == Ekolona)
            CollectSinksUnder(*top, sinks);
    return sinks;
}

// The first worktop whose plan rectangle holds the point (x, z).
TElement* FindWorktopAt(TElementHolder& holder, float x, float z)
{
    for (TElement* top : holder.Elements()) {
        if (top->TipElementa != RP)
            continue;
        TPlanBox box;
        rotateBox(*top, box);
        if (x >= box.MinX && x < box.MaxX && z >= box.MinZ && z < box.MaxZ)
            return top;
    }
    return nullptr;
}

Tdaska* HorizontalWorktopBoard(TElement& worktop)
{
    for (int i = 0; i < worktop.ChildDaska().Count(); ++i)
        if (Tdaska* board = worktop.ChildDaska().GetDaska(i);
            board && board->TipDaske() == WorktopBoardType && board->Smjer() == Horiz)
            return board;
    return nullptr;
}

// Turns the curve about its third axis round the origin, then moves it by (x, y),
// metres in the curve's plane.
void TurnAndMove(TrubneTocke& curve, double angle, float x, float y)
{
    curve.SetCentarMode(TcFree);
    curve.SetCentar({0, 0, 0});
    curve.Rotate(2, float(angle));
    curve.DeltaDirectMove({x, y, 0});
}

// A plan offset (first, second) turned like a curve by the angle.
void TurnOffset(float& first, float& second, double angle)
{
    const Vec3f turned = TransformPoint({first, second, 0}, Mat4f::Rotation({0, 0, 1}, DegToRad(float(angle))));
    first = turned.x;
    second = turned.y;
}

// The sink board's outline as a cut-out in world plan coordinates: the curve's x
// runs along world -Z and its y along world X, metres.
std::unique_ptr<TrubneTocke> SinkOutline(TElementHolder& holder, TElement& sink, Tdaska& board)
{
    auto cutout = std::make_unique<TrubneTocke>();
    cutout->Kopiraj(*board.TockeIRupe().GetRubne());
    cutout->SetCreator(SinkCutoutCreator);
    TurnAndMove(*cutout, -board.Kut(), -float(board.ZPos()) / 1000, float(board.XPos()) / 1000);
    for (TElement* e = &sink; e; e = dynamic_cast<TElement*>(e->ParentObject())) {
        const double angle = e->Kut() + (e->ParentObject() ? 0 : holder.WallAngle(e->ZidIndex));
        TurnAndMove(*cutout, -angle, -float(e->ZPos()) / 1000, float(e->XPos()) / 1000);
    }
    return cutout;
}

// Brings the cut-out into the worktop board's plane and adds it as a hole curve: the
// inverse of the way SinkOutline brought it out, with the worktop turned by its own
// angle plus its wall's. The offset is kept as (-X, Z), a mirror of the curve's
// (-Z, X), so it turns the other way round.
void PlaceCutout(std::unique_ptr<TrubneTocke> cutout, TElementHolder& holder, TElement& worktop, Tdaska& target)
{
    const double worktopAngle = worktop.Kut() + holder.WallAngle(worktop.ZidIndex);
    float first = -float(worktop.XPos()) / 1000, second = float(worktop.ZPos()) / 1000;
    TurnOffset(first, second, -worktopAngle);
    first -= float(target.XPos()) / 1000;
    second += float(target.ZPos()) / 1000;
    TurnOffset(first, second, -target.Kut());
    TurnAndMove(*cutout, worktopAngle + target.Kut(), second, first);
    cutout->SetName(worktop.Naziv());
    cutout->RecalcTocke();
    target.TockeIRupe().AddCurve(std::move(cutout));
    target.SetChanged(true);
}

} // namespace

void TscanElmList::NapraviRupuZaSudoper(TElementHolder& holder)
{
    RemoveOldCutouts(holder);
    for (TElement* sink : CollectSinks(holder)) {
        Tdaska* board = sink->ChildDaska().Count() > 0 ? sink->ChildDaska().GetDaska(0) : nullptr;
        if (!board)
            continue;  // a sink without boards has no outline to cut
        std::unique_ptr<TrubneTocke> cutout = SinkOutline(holder, *sink, *board);
        // The reference point is the outline's first main point.
        const TTocka* first = cutout->GetMainTocka(0);
        if (!first)
            continue;
        const Vec3f org = first->GetOrg();
        TElement* worktop = FindWorktopAt(holder, org.y * 1000, -org.x * 1000);
        Tdaska* target = worktop ? HorizontalWorktopBoard(*worktop) : nullptr;
        if (!target)
            continue;
        PlaceCutout(std::move(cutout), holder, *worktop, *target);
        const double parentY = sink->ParentObject() ? sink->ParentObject()->YPos() : 0;
        sink->SetYPos(worktop->YPos() + worktop->Visina() - parentY - sink->Visina());
    }
}

void TSetVisinaZidneLetve::UpdateLajsne(TElementHolder& holder)
{
    std::vector<TElement*> worktops, strips;
    for (TElement* e : holder.Elements()) {
        if (e->TipElementa == RP)
            worktops.push_back(e);
        else if (e->TipElementa == EZl)
            strips.push_back(e);
    }
    if (worktops.empty())
        return;
    for (TElement* strip : strips) {
        TPlanBox stripBox;
        rotateBox(*strip, stripBox);
        double nearest = 99999;
        TElement* found = nullptr;
        for (TElement* worktop : worktops) {
            TPlanBox box;
            rotateBox(*worktop, box);
            float out = 0;
            if (!XIntersect(out, box, stripBox) || !ZIntersect(out, box, stripBox))
                continue;
            const double distance = std::fabs(box.MaxY - strip->YPos());
            if (distance < nearest) {
                nearest = distance;
                found = worktop;
            }
        }
        if (found) {
            TPlanBox box;
            rotateBox(*found, box);
            strip->SetYPos(box.MaxY);
        }
    }
}

} // namespace kastro
