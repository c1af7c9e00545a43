#include "joints/jointrun.h"

#include "joints/daskaplaneswork.h"
#include "joints/grupalist.h"
#include "joints/holemodel.h"
#include "joints/jointmacroeval.h"
#include "joints/link.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "joints/spoj.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementhelpers.h"
#include "model/potrosni.h"
#include "model/treegeometry.h"

namespace kastro {
namespace {

// Puts the joint's own objects back when a pass is done with it: the touch walk and
// a board found at the joint point fill its slots only for that pass.
class TRunSlots {
public:
    explicit TRunSlots(Tspoj& joint) : joint_(joint) {}
    ~TRunSlots() { joint_.RestoreObjects(); }
    TRunSlots(const TRunSlots&) = delete;
    TRunSlots& operator=(const TRunSlots&) = delete;

private:
    Tspoj& joint_;
};

TKastroObject* AsObject(TFileWorker* object)
{
    return dynamic_cast<TKastroObject*>(object);
}

// The joints among the cabinet's own links, in list order. The list is read by index
// each time, since what a macro runs (hardware scripts) may change it.
template <class Visit>
void ForEachJoint(TElement& cabinet, Visit visit)
{
    TlinkList* links = FindElementLinkHolder(cabinet);
    for (int i = 0; links && i < links->Count(); ++i)
        if (auto* joint = dynamic_cast<Tspoj*>(links->GetLink(i)))
            visit(*joint);
}

bool HasObject(const Tspoj& joint)
{
    return joint.First() || joint.Second();
}

void SetSecond(Tspoj& joint, TKastroObject* second)
{
    joint.SetRunObjects(joint.First(), second);
}

// The hardware of both sides of a joint without a touch list: each side's macro runs
// while the other side is usable.
void PassBothSides(Tspoj& joint, int pass)
{
    TKastroObject* first = AsObject(joint.First());
    TKastroObject* second = AsObject(joint.Second());
    if (first && joint.Getvisible(2))
        if (TsectionHolder* sections = joint.Makro1().Sections())
            EvaluateMacroPass(*sections, *first, second, pass);
    if (second && joint.Getvisible(1))
        if (TsectionHolder* sections = joint.Makro2().Sections())
            EvaluateMacroPass(*sections, *second, first, pass);
}

// Calls visit for each touch of the joint's touch list with that touch current and
// the touched board as the joint's second object. The walk ends past the last touch,
// so what runs after it has no current touch.
template <class Visit>
void WalkTouches(Tspoj& joint, TDaskaPlanesWork& work, Visit visit)
{
    for (work.ResetIterator(); work.HaxNext(); work.Next()) {
        TKastroObject* touched = work.CurrentTouch()->Touch.obj;
        SetSecond(joint, touched);
        visit(touched);
    }
}

void HardwarePass(Tspoj& joint, TElement& cabinet)
{
    const TRunSlots slots(joint);
    ResolveOneSidedJoint(joint, cabinet);
    joint.GetDelta();
    if (dynamic_cast<Tdaska*>(joint.First()))
        joint.RunPlaneWork(&cabinet);
    TDaskaPlanesWork* work = joint.DaskaPlanesWork();
    if (!work) {
        PassBothSides(joint, 0);
        return;
    }
    TKastroObject* first = AsObject(joint.First());
    TsectionHolder* sections = joint.Makro1().Sections();
    WalkTouches(joint, *work, [&](TKastroObject* touched) {
        if (first && sections && joint.Getvisible(2))
            EvaluateMacroPass(*sections, *first, touched, 0);
        SetSecond(joint, nullptr);
    });
}

void GeometryPass(Tspoj& joint, TElement& cabinet)
{
    const TRunSlots slots(joint);
    for (const TMakro* macro : {&joint.Makro1(), &joint.Makro2()})
        if (TsectionHolder* sections = macro->Sections())
            RemoveAddedGroups(*sections);
    ResolveOneSidedJoint(joint, cabinet);
    joint.GetDelta();
    joint.RunPlaneWork(&cabinet);
    if (auto* board = dynamic_cast<Tdaska*>(joint.First())) {
        TsectionHolder* sections = joint.Makro1().Sections();
        const auto evaluate = [&](TKastroObject* partner) {
            if (sections && board->GetCanBeUsed() && joint.Getvisible(2))
                EvaluateJointMacro(joint.Makro1(), *sections, *board, partner);
        };
        if (TDaskaPlanesWork* work = joint.DaskaPlanesWork())
            WalkTouches(joint, *work, evaluate);  // the last touched board stays the second object
        else
            evaluate(AsObject(joint.Second()));
    }
    if (auto* second = dynamic_cast<Tdaska*>(joint.Second()); second && second->GetCanBeUsed() && joint.Getvisible(1))
        if (TsectionHolder* sections = joint.Makro2().Sections())
            EvaluateJointMacro(joint.Makro2(), *sections, *second, AsObject(joint.First()));
    joint.KillPlaneWork();
}

// The joint whose macro holds the list, through the [MAKRO] sections it is nested in.
Tspoj* JointOf(const TsectionHolder* holder)
{
    while (holder && !holder->Makro())
        holder = holder->SectionMakro() ? holder->SectionMakro()->Parent() : nullptr;
    return holder ? holder->Makro()->Spoj() : nullptr;
}

} // namespace

void ClearMacroResults(TElement& cabinet, int creator)
{
    const Tchildelement& boards = cabinet.ChildDaska();
    for (int i = 0; i < boards.Count(); ++i) {
        Tdaska* board = boards.GetDaska(i);
        if (!board)
            continue;
        if (TGrupaList* groups = FindListaRupa(*board))
            groups->ClearMakroGrupe();
        if (Tpotrosni* hardware = board->Potrosni())
            hardware->ClearAddedFromCreator(creator);
    }
    const Tchildelement& children = cabinet.ElmList();
    for (int i = 0; i < children.Count(); ++i)
        if (TElement* child = children.GetElement(i); child && child->Potrosni())
            child->Potrosni()->ClearAddedFromCreator(creator);
}

void RemoveAddedGroups(TsectionHolder& holder)
{
    holder.ClearAddedList();
    for (int i = 0; i < holder.Count(); ++i)
        if (auto* nested = dynamic_cast<TSectionMakro*>(holder.Section(i)))
            RemoveAddedGroups(nested->Makroi());
}

int ResolveOneSidedJoint(Tspoj& joint, TElement& cabinet)
{
    if (joint.AutoOn() && !joint.Sides().empty())
        return 1;
    TFileWorker* first = joint.First();
    TFileWorker* second = joint.Second();
    if (!first == !second)
        return -1;
    TKastroObject* reference = AsObject(first ? first : second);
    TMakro& macro = first ? joint.Makro1() : joint.Makro2();
    Vec3f point{};
    if (!reference || !macro.GetJointCoord(point))
        return -1;
    LocalToAbsoluteMm(reference, point);
    Tdaska* found = FindBoardAtPoint(point, GetRootElement(&cabinet), nullptr);
    if (first) {
        joint.SetRunObjects(first, found);
        return 1;
    }
    joint.SetRunObjects(found, second);
    return 0;
}

void RunJointPreMacros(TKastroObject* object)
{
    auto* cabinet = dynamic_cast<TElement*>(object);
    if (!cabinet)
        return;
    ClearMacroResults(*cabinet, 2);
    ForEachJoint(*cabinet, [&](Tspoj& joint) {
        const TRunSlots slots(joint);
        ResolveOneSidedJoint(joint, *cabinet);
        PassBothSides(joint, 1);
    });
}

void RunJointMacros(TKastroObject* object)
{
    auto* cabinet = dynamic_cast<TElement*>(object);
    if (!cabinet)
        return;
    TlinkList* links = FindElementLinkHolder(*cabinet);
    if (links)
        links->CalcGlobalVar();
    ClearMacroResults(*cabinet, 1);
    if (!links || links->Count() == 0)
        return;
    ForEachJoint(*cabinet, [&](Tspoj& joint) {
        if (HasObject(joint))
            HardwarePass(joint, *cabinet);
    });
    ForEachJoint(*cabinet, [&](Tspoj& joint) {
        if (HasObject(joint))
            GeometryPass(joint, *cabinet);
    });
}

void ApplyMacroMenuChoice(TSectionMenu& menu, int value)
{
    menu.SetMenuResult(value);
    if (Tspoj* joint = JointOf(menu.Parent()))
        RunJointMacros(AsObject(joint->Parent()));
}

} // namespace kastro
