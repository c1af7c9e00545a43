/*
 * Creates joints, computes the offset between their two boards and searches for the faces where
 * they touch. Every setting is read through JointSection, which looks at the first macro only, so
 * a section in the second macro changes nothing here. The touch list is the state shared during a
 * run: RunPlaneWork fills it, the connection methods read it or move its iterator, and
 * KillPlaneWork has to drop it before RunPlaneWork will search again.
 */
#include "joints/spoj.h"

#include "joints/daskaplaneswork.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "model/element.h"
#include "model/kastroobject.h"
#include "model/treegeometry.h"

namespace kastro {

Tspoj::Tspoj(TFileWorker* aparent)
    : Tlink(aparent), Fmakro1(std::make_unique<TMakro>(this)), Fmakro2(std::make_unique<TMakro>(this))
{
}

Tspoj::~Tspoj() = default;

Tspoj* Tspoj::CreateFromObj(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2)
{
    auto* joint = new Tspoj(aparent);
    joint->AttachObjects(aparent, ob1, ob2);
    return joint;
}

void Tspoj::GetDelta()
{
    // Cleared before the objects are checked, so a joint that lacks one of them ends with zeros
    // and not with its previous offsets.
    FpaceCoordfirst = FpaceCoordSecond = Fdelta = Vec3f{};
    auto* first = dynamic_cast<TKastroObject*>(First());
    auto* second = dynamic_cast<TKastroObject*>(Second());
    if (!first || !second)
        return;
    Vec3f p{};
    // The point passes through project coordinates into the second object's frame. If p ends as
    // (10, 0, 5), the second side gets (10, 0, 5), the first side and Delta (-10, 0, -5).
    GetProjectCoord(first, p, false);
    AbsoluteToParentPosition(second, p, false);
    FpaceCoordSecond = p;
    FpaceCoordfirst = Vec3f{-p.x, -p.y, -p.z};
    Fdelta = FpaceCoordfirst;
}

void Tspoj::SetDaskaPlanesWork(std::unique_ptr<TDaskaPlanesWork> work)
{
    fDaskaPlanesWork = std::move(work);
}

TSectionJoint* Tspoj::JointSection() const
{
    TsectionHolder* sections = Fmakro1->Sections();
    return sections ? sections->JointSection() : nullptr;
}

float Tspoj::MaxDistance() const
{
    const TSectionJoint* joint = JointSection();
    return joint ? joint->MaxDistance : -1;
}

float Tspoj::MinDistance() const
{
    const TSectionJoint* joint = JointSection();
    return joint ? joint->MinDistance : -1;
}

std::vector<std::uint8_t> Tspoj::Sides() const
{
    const TSectionJoint* joint = JointSection();
    return joint ? joint->Sides : std::vector<std::uint8_t>{};
}

bool Tspoj::AutoOn() const
{
    const TSectionJoint* joint = JointSection();
    return joint && joint->AutoOn;
}

bool Tspoj::VerticalSplit() const
{
    const TSectionJoint* joint = JointSection();
    return joint && joint->Devider;
}

float Tspoj::MinSplitH() const
{
    const TSectionJoint* joint = JointSection();
    return joint ? joint->MinDevideH : 100;
}

void Tspoj::RunPlaneWork(TElement* element)
{
    if (fDaskaPlanesWork)
        return;
    const TSectionJoint* joint = JointSection();
    if (!joint || !joint->AutoOn)
        return;
    // From here on a list exists even if neither branch below searches, so a later call returns at
    // once.
    fDaskaPlanesWork = std::make_unique<TDaskaPlanesWork>();
    TDaskaPlanesWork& work = *fDaskaPlanesWork;
    const auto distances = [&] {
        // A limit of 0 in the section means not set and leaves the work object's own limit in
        // force.
        if (joint->MaxDistance != 0)
            work.SetMaxAllowedDistance(joint->MaxDistance);
        if (joint->MinDistance != 0)
            work.SetMinAllowedDistance(joint->MinDistance);
    };
    auto* first = dynamic_cast<TKastroObject*>(First());
    auto* second = dynamic_cast<TKastroObject*>(Second());
    // Two objects are searched only when the section lists no sides, a single one only when it
    // lists some. A second object that is no TKastroObject fits neither branch, because the other
    // one tests Second() itself.
    if (first && second && joint->Sides.empty()) {
        distances();
        for (const int side : {2, 3, 4, 5, 0, 1})
            work.BuildTouchList(first, side, second);
    } else if (first && !Second() && !joint->Sides.empty()) {
        work.SetElement(element);
        work.SetDevider(joint->Devider);
        work.SetMinDevideH(joint->MinDevideH);
        distances();
        for (const std::uint8_t side : joint->Sides)
            work.BuildTouchList(first, side);
    }
    work.ResetIterator();
}

int Tspoj::ConnectionCount() const
{
    return fDaskaPlanesWork ? int(fDaskaPlanesWork->TouchArray().size()) : 0;
}

int Tspoj::ConnectionIndex() const
{
    return fDaskaPlanesWork ? fDaskaPlanesWork->CurrentIterator() : 0;
}

void Tspoj::SetConnectionIndex(int value)
{
    if (fDaskaPlanesWork)
        fDaskaPlanesWork->SetCurrentIterator(value);
}

void Tspoj::KillPlaneWork()
{
    fDaskaPlanesWork.reset();
}

} // namespace kastro
