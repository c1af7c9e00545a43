#include "joints/spoj.h"

#include "joints/daskaplaneswork.h"
#include "joints/makro.h"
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
    FpaceCoordfirst = FpaceCoordSecond = Fdelta = Vec3f{};
    auto* first = dynamic_cast<TKastroObject*>(First());
    auto* second = dynamic_cast<TKastroObject*>(Second());
    if (!first || !second)
        return;
    Vec3f p{};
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

void Tspoj::KillPlaneWork()
{
    fDaskaPlanesWork.reset();
}

} // namespace kastro
