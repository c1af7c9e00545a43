#pragma once
// A project with a move-and-snap tool and a tree that record what they were asked,
// and a placement direction along a straight segment.

#include "foundation/baseinterfaces.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/projectservices.h"

#include <string>
#include <vector>

namespace kastro::test {

class RecordingMoveAndSnap : public IMoveAndSnap {
public:
    explicit RecordingMoveAndSnap(int& tests) : tests(tests) {}
    void StartMove() override {}
    void EndMove() override {}
    bool Move(const std::vector<TKastroObject*>& objects, Vec3f&, TShiftState, const Vec3f& delta) override
    {
        for (TKastroObject* o : objects)
            o->MoveDelta(delta);
        return true;
    }
    void SetAutoSnapPos(double) override {}
    void RedoCollisionTest(TElement*) override { ++tests; }
    bool InCollision() const override { return false; }
    int& tests;
};

class RecordingTree : public IProjectTree {
public:
    void Clear() override { nodes.clear(); }
    void AddRoot(const std::string& caption) override { nodes.push_back(caption); }
    void AddNode(TKastroObject*, TKastroObject* object, const std::string& caption, bool) override
    {
        nodes.push_back(caption);
    }
    void RemoveNode(TKastroObject* object) override { ++removed; }
    void Highlight(TKastroObject* object) override { highlighted = object; }
    std::vector<std::string> nodes;
    int removed = 0;
    TKastroObject* highlighted = nullptr;
};

// A segment from start to end (metres) with its face direction.
class Segment : public IPlacementDirrection {
public:
    Segment(Vec3f start, Vec3f end, Vec3f face) : start(start), end(end), face(face) {}
    Vec3f GetPlaceDirrection() override { return Normalized(end - start); }
    void SetPlaceDirrection(const Vec3f&) override {}
    Vec3f GetFaceDirrection() override { return face; }
    void SetFaceDirrection(const Vec3f&) override {}
    Vec3f getPlacePosition() override { return start; }
    Vec3f getEndPosition() override { return end; }
    void SetLocalPosition(const Vec3f&) override {}
    void SetSnapTo(int value) override { snap = value; }
    int GetSnapTo() override { return snap; }
    void SetY(float) override {}
    float GetY() override { return 0; }
    Vec3f start, end, face;
    int snap = -1;
};

// A named top element of a kind, at (x, y, z) with width, height and depth.
inline TElement* Cabinet(const std::string& name, TTipElementa tip, double x = 0, double y = 0, double z = 0,
                         double s = 600, double v = 720, double d = 560)
{
    auto* e = new TElement();
    e->Initialize(x, y, z, v, s, d, 18);
    e->SetNaziv(name);
    e->TipElementa = tip;
    return e;
}

} // namespace kastro::test
