#pragma once
// The element table: its picture columns IMG1 to IMG4 (11 to 14) are rendered the
// first time the engine asks for one, for every element row at once.

#include "reports/mydataset.h"

namespace kastro {

class TfrxElementDataSet : public TfrxMyDataSet {
public:
    static constexpr int FirstImageColumn = 11;
    static constexpr int LastImageColumn = 14;

    explicit TfrxElementDataSet(QObject* owner = nullptr) : TfrxMyDataSet(owner) {}

    // Pictures of columns 11 to 14 of element rows are made on first use and read
    // from their files; everything else as the base.
    void AssignBlobTo(const QString& name, QIODevice* obj) override;
    // Renders view aCol - 11 of every element row into a JPEG of the report
    // temporary folder named by the column and row, and stores the file names.
    void MakeElementImages(int aCol);
};

} // namespace kastro
