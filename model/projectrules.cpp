#include "model/projectrules.h"

#include "foundation/plangeometry.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/objectboxes.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"
#include "model/treegeometry.h"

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

// Copies the sink board's outline into the worktop board as a hole curve marked as
// the rule's own, moved from the sink's place into the worktop board's plane.
bool PlaceCutout(TElement& sink, Tdaska& sinkBoard, TElement& worktop, Tdaska& target)
{
    auto* outline = sinkBoard.TockeIRupe().GetRubne();
    if (!outline)
        return false;
    auto cutout = std::make_unique<TrubneTocke>();
    cutout->Kopiraj(*outline);
    cutout->SetCreator(SinkCutoutCreator);
    cutout->SetName(worktop.Naziv());
    Vec3f sinkCorner{float(sinkBoard.XPos()), float(sinkBoard.YPos()), float(sinkBoard.ZPos())};
    GetProjectCoord(sinkBoard.ParentObject(), sinkCorner, true);
    // Plan offset of the sink board's corner from the worktop board's corner, metres,
    // in the curve's axes (x along world -Z, y along world X).
    const float dx = (sinkCorner.x - float(worktop.XPos() + target.XPos())) / 1000;
    const float dz = (sinkCorner.z - float(worktop.ZPos() + target.ZPos())) / 1000;
    cutout->DeltaDirectMove(Vec3f{dx, -dz, 0});
    cutout->RecalcTocke();
    target.TockeIRupe().AddCurve(std::move(cutout));
    target.SetChanged(true);
    return true;
}

} // namespace

void TscanElmList::NapraviRupuZaSudoper(TElementHolder& holder)
{
    RemoveOldCutouts(holder);
    for (TElement* sink : CollectSinks(holder)) {
        Vec3f reference = sink->getPositionVector();
        GetProjectCoord(sink->ParentObject(), reference, true);
        Tdaska* sinkBoard = sink->ChildDaska().Count() > 0 ? sink->ChildDaska().GetDaska(0) : nullptr;
        TElement* worktop = FindWorktopAt(holder, reference.x, reference.z);
        if (!worktop || !sinkBoard)
            continue;
        Tdaska* target = HorizontalWorktopBoard(*worktop);
        if (!target || !PlaceCutout(*sink, *sinkBoard, *worktop, *target))
            continue;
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
