#pragma once
// Small cabinet trees for the tree-helper tests, and a project whose walls stand at
// given angles.

#include "foundation/projectinfo.h"
#include "model/daska.h"
#include "model/element.h"

#include <map>

namespace kastro::test {

// Registered as the open project while it lives.
class FakeProject : public IProjectInfo {
public:
    FakeProject() { SetCurrentProjectInfo(this); }
    ~FakeProject() override { SetCurrentProjectInfo(nullptr); }
    double WallAngle(int wall) const override
    {
        const auto it = Angles.find(wall);
        return it == Angles.end() ? 0 : it->second;
    }
    std::string WallPrefix(int) const override { return {}; }
    std::string WorkOrderNumber() const override { return {}; }
    std::vector<TElement*> TopElements() const override { return Tops; }

    std::map<int, double> Angles;
    std::vector<TElement*> Tops;
};

// A child element of the parent (owned by it) at (x, y, z) with width, height, depth.
inline TElement* ChildElement(TElement& parent, double x, double y, double z, double s, double v, double d)
{
    auto* child = new TElement(&parent);
    child->Initialize(x, y, z, v, s, d, 18);
    return child;
}

inline Tdaska* Board(TElement& parent, TSmjerDaske smjer, double x, double y, double z, double v, double s,
                     double de = 18)
{
    Tdaska* board = Tdaska::CreateDaska(&parent, x, y, z, v, s, de);
    board->SetSmjer(smjer);
    return board;
}

} // namespace kastro::test
