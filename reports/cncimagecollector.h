#pragma once
// DRLIMG: one row per part that will be machined, with a picture of its board as the
// installation's CNC writer lays it on the machine table, made when a report that
// uses the table starts.

#include "reports/printsources.h"

#include <string>
#include <vector>

namespace kastro {

struct TCnCClass;
class Tdaska;

// A writer as the pictures choose it by the installation's machine index.
struct TReportCncWriter {
    std::string Name;
    const TCnCClass* CncClass = nullptr;
    std::string IniSection;
};

// The writers of the first registry sorted by name, then those of the second in its
// order.
std::vector<TReportCncWriter> ReportCncWriters();

class TCNCImage_Part_Collector : public TbasicCollector {
public:
    TCNCImage_Part_Collector(TPrintSourceList* aPrintSourceList, const QString& aSourceName);
    void DefineFields(TPrintSource& source) override;
    // A row for fDaska when it is visible, of a machined board type, of a material that
    // is no wall, metal or plastic, and has a hole group or a CNC curve.
    void Collect(int index, int parentIndex) override;
    // The pictures of every row, saved in the report temporary folder.
    void MakeAllImages();
    static bool Qualifies(Tdaska& board);

    Tdaska* fDaska = nullptr;
    int cncindex = -1;
};

} // namespace kastro
