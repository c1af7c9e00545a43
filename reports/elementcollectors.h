#pragma once
// The element tables: one ELEMENT row per printed cabinet with its part list, hardware,
// edge bands and materials, and the NPR_ tree of an element with its printable child
// elements.

#include "model/elementtypes.h"
#include "reports/elementdataset.h"
#include "reports/printsources.h"

#include <QImage>

namespace kastro {

class TElement;

// Element types never printed as project elements.
constexpr TElementTypeSet NonPrintingTypes = ElementTypeBit(Import) | ElementTypeBit(VRZ) | ElementTypeBit(PRO) |
                                            ElementTypeBit(LAM) | ElementTypeBit(TEZid) | ElementTypeBit(Esudoper) |
                                            ElementTypeBit(EDekor);

class TelementCollector : public TbasicCollector {
public:
    // The table "ELEMENT"; PARTS is defined too.
    explicit TelementCollector(TPrintSourceList* aPrintSourceList);
    TelementCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName);
    void DefineFields(TPrintSource& source) override;
    // Nothing for an element that is not visible.
    void Collect(int index, int parentIndex) override;

    TElement* Element() const { return fElement; }
    void SetElement(TElement* value) { fElement = value; }
    // The picture for IMG; not owned.
    void SetMainimg(const QImage* value) { fmainimg = value; }

protected:
    TfrxDataSetClass DataSetClass() const override { return MakeDataSet<TfrxElementDataSet>; }
    // One row of the element table with these IDs.
    void AddElementRow(int index, int parentIndex);

    TElement* fElement = nullptr;
    const QImage* fmainimg = nullptr;
};

class TNPRElementCollector : public TelementCollector {
public:
    // NPR_ELEMENT; NPR_PARTS is defined too.
    explicit TNPRElementCollector(TPrintSourceList* aPrintSourceList);
    // The element and its printable child elements; index moves on by one for every
    // printed child element.
    void CollectTree(int& index, int parentIndex);
    void Collect(int index, int parentIndex) override { CollectTree(index, parentIndex); }

    static constexpr const char* SourcePrefix = "NPR_";
    double fparentkolicina = 1;
};

} // namespace kastro
