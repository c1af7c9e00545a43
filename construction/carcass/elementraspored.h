#pragma once
// Element layouts in an opening: a row of objects (doors and other fronts) side by
// side across the opening of a parent element. The layout computes no positions: it
// writes formulas that tie each object to the opening's bounding objects
// (MinMaxObj), so that the row follows the carcass when it is recalculated.

#include <string>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;

// Overlap kind of each bounding object: 1 the row starts behind its whole size, 2
// behind half of it, anything else at its outer face (covering it).
struct TodmakTip {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// Gaps at each side of the row and between neighbours, millimetres.
struct TFugaRec {
    double Left = 0, Right = 0, Top = 0, Bottom = 0, Izmedju = 0;
};

class TElementRaspored {
public:
    // Gaps from the program defaults' door gaps.
    explicit TElementRaspored(TElement* aParentElement);
    virtual ~TElementRaspored() = default;
    TElementRaspored(const TElementRaspored&) = delete;
    TElementRaspored& operator=(const TElementRaspored&) = delete;

    // The objects are not owned.
    void AddObject(TKastroObject* aObject) { fNewElementList.push_back(aObject); }
    // Places every object of the row in order.
    void Raspored();

    // The dynamic-joint role, kept for callers.
    int DinaTip = -1;
    TodmakTip Odmak;
    TFugaRec Fuga;

protected:
    virtual void PlaceObject(TKastroObject& object, int index) { ApplyAll(object, index); }
    virtual void ApplyXAxis(TKastroObject& object, int index) = 0;
    virtual void ApplyYAxis(TKastroObject& object, int index) = 0;
    virtual void ApplyDepth(TKastroObject& object, int index) = 0;
    virtual void ApplyAll(TKastroObject& object, int index);

    int Count() const { return int(fNewElementList.size()); }

    TElement* FParentElement;

private:
    std::vector<TKastroObject*> fNewElementList;
};

// Objects of equal width side by side from the left bound to the right one, each
// from the lower bound to the upper one. In a diagonal corner carcass (PK or VK of
// corner kind 0) the row runs along the diagonal between Left and Right.
class TElementRasporedHorizontal : public TElementRaspored {
public:
    using TElementRaspored::TElementRaspored;

protected:
    void ApplyXAxis(TKastroObject& object, int index) override;
    void ApplyYAxis(TKastroObject& object, int index) override;
    void ApplyDepth(TKastroObject& object, int index) override {}

private:
    void ApplyCornerDiagonal(TKastroObject& object);
};

// "name.AABB.face" (XMIN, XMAX, YMIN, YMAX, ZMIN, ZMAX).
std::string BoundTerm(const TKastroObject& object, const char* face);
// A number in a field of at least `width` characters with one decimal ("%4.1f").
std::string FixedGap(double value, int width);

} // namespace kastro
