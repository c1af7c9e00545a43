#pragma once
// The selectable list of 3D points that board curves derive from.

#include "drafting/paths/affinevectorlist.h"
#include "foundation/persistent.h"

namespace kastro {

class TCurveVectorList : public Tselectable {
public:
    explicit TCurveVectorList(TFileWorker* aOwner = nullptr) : Tselectable(aOwner) {}
    const char* ClassName() const override { return "TCurveVectorList"; }

    TAffineVectorList& VectorList() { return FvectorList; }
    const TAffineVectorList& VectorList() const { return FvectorList; }

    // Takes a copy of the points of another TCurveVectorList and nothing else.
    void Kopiraj(const TFileWorker& asource) override;

protected:
    TAffineVectorList FvectorList;
};

} // namespace kastro
