#pragma once
// The selectable list of 3D points that board curves derive from.

#include "drafting/paths/affinevectorlist.h"
#include "foundation/persistent.h"

namespace kastro {

class TCurveVectorList : public Tselectable {
public:
    explicit TCurveVectorList(TFileWorker* aOwner = nullptr) : Tselectable(aOwner) {}
    const char* ClassName() const override { return "TCurveVectorList"; }

    TAffineVectorList& VectorList()
    {
        PrepareVectorList();
        return FvectorList;
    }
    const TAffineVectorList& VectorList() const
    {
        PrepareVectorList();
        return FvectorList;
    }

    // Takes a copy of the points of another TCurveVectorList and nothing else.
    void Kopiraj(const TFileWorker& asource) override;

protected:
    // A derived list that makes its points on first use makes them here; every
    // reader goes through VectorList().
    virtual void PrepareVectorList() const {}

    TAffineVectorList FvectorList;
};

} // namespace kastro
