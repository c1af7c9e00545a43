#pragma once
// The used-material tables (ELMVRMAT, VRMAT): for each usage kind of the program's
// material kinds, the materials the listed elements apply for it.

#include "reports/printsources.h"

#include <vector>

namespace kastro {

class TElement;

class TVRIMaterialCollector : public TbasicCollector {
public:
    TVRIMaterialCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName);
    void DefineFields(TPrintSource& source) override;
    // Rows with this parent index, then the table is sorted by "BTYPE,CTYPE,NAME".
    void Collect(int index, int parentIndex) override;

    std::vector<TElement*> Flist;
};

// The name of a board type: the built-in names up to 18, the user's board types from
// 100; none between.
QString BoardTypeName(int boardType);

} // namespace kastro
