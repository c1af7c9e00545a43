#pragma once
// The hardware tables (ELMFIT, PRJFIT, EQUIPMENT, NPR_FIT) from hardware take-off
// entries or from hardware items, and the edge-band tables (ELMEDGE, PRJEDGE, EDGE)
// from length take-off entries. Each table is sorted by "NAME,CAT,CODE" once filled.

#include "reports/printsources.h"

#include <memory>
#include <vector>

namespace kastro {

class TKomadni;
class TpotList;

class TFittingCollector : public TbasicCollector {
public:
    TFittingCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName);
    void DefineFields(TPrintSource& source) override;
    // One row per hardware item of Flist.
    void Collect(int index, int parentIndex) override;
    // One row per take-off entry of PotList.
    void CollectPotList(int index, int parentIndex);

    std::vector<const TKomadni*> Flist;
    const std::vector<std::unique_ptr<TpotList>>* PotList = nullptr;
};

class TEdgeBandCollector : public TbasicCollector {
public:
    TEdgeBandCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName);
    void DefineFields(TPrintSource& source) override;
    void Collect(int index, int parentIndex) override;

    const std::vector<std::unique_ptr<TpotList>>* Flist = nullptr;
};

} // namespace kastro
