#pragma once
// The part list: PARTS from a board take-off of several projects or of one element,
// with a DRLIMG row for every part that will be machined, and NPR_PARTS from an
// element's own boards.

#include "reports/printsources.h"

#include <memory>
#include <vector>

namespace kastro {

class TElement;
class TElementHolder;
class TPotrosniUtrosak;
class TUtrosak;

class TProjects_Parts_Collector : public TbasicCollector {
public:
    TProjects_Parts_Collector(TPrintSourceList* aPrintSourceList, const QString& aSourceName);
    ~TProjects_Parts_Collector() override;
    void DefineFields(TPrintSource& source) override;
    // A copy of the take-off; with the settings' option to optimise only the selected
    // materials on, the material lists not selected are dropped.
    void SetUtroseno(const TUtrosak* value);
    const TUtrosak* Utroseno() const { return fUtroseno.get(); }
    // PROJECTS, PARTS with DRLIMG, PRJFIT and EDGE, and the costing-operation tables.
    void Collect(int index, int parentIndex) override;

    const std::vector<const TElementHolder*>* fProjects = nullptr;
    const TPotrosniUtrosak* fPotUt = nullptr;

protected:
    // The PARTS rows (and their DRLIMG rows) of the take-off, sorted.
    void CollectParts(int parentIndex);

    std::unique_ptr<TUtrosak> fUtroseno;
};

class TElement_Parts_Collector : public TProjects_Parts_Collector {
public:
    explicit TElement_Parts_Collector(TPrintSourceList* aPrintSourceList)
        : TProjects_Parts_Collector(aPrintSourceList, "PARTS")
    {
    }
    // Makes the take-off of the element alone, quantities multiplied.
    void SetPartHolder(TElement* element);
    // The PARTS rows of the element; ELEMENTID is parentIndex.
    void Collect(int index, int parentIndex) override;

private:
    TElement* fPartHolder = nullptr;
};

class TNPRElement_Parts_Collector : public TbasicCollector {
public:
    TNPRElement_Parts_Collector(TPrintSourceList* aPrintSourceList, const QString& aSourceName);
    void DefineFields(TPrintSource& source) override;
    // One row per visible board of the element's own list.
    void Collect(int index, int parentIndex) override;

    TElement* fPartHolder = nullptr;
};

// The non-empty notes, each after a ",".
QString ExtraNotesText(const std::vector<std::string>& notes);

} // namespace kastro
