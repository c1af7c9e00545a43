#pragma once
// The project tables: one PROJECT row with the customer and commercial settings and,
// through the other collectors, every table of a project print; the PROJECTS list;
// the EXTRA sales lines.

#include "reports/printsources.h"

#include <QImage>

#include <vector>

namespace kastro {

class TElement;
class TElementHolder;
class TSumm_Worker;

class TProjectCollector : public TbasicCollector {
public:
    TProjectCollector(TPrintSourceList* aPrintSourceList, bool SelectedOnly);
    void DefineFields(TPrintSource& source) override;
    // The project's top elements become the list; the table is "PROJECT".
    void SetProject(TElementHolder* value);
    // A picture for IMG, used once; else the active view's last frame.
    void SetImg(QImage value) { fImg = std::move(value); }
    // Its element list replaces the project's.
    void SetSumm_Worker(TSumm_Worker* value);
    void Collect(int index, int parentIndex) override;

private:
    bool fSelectedOnly;
    TElementHolder* fProject = nullptr;
    std::vector<TElement*> FelementiList;
    TSumm_Worker* fSumm_Worker = nullptr;
    QImage fImg;
};

class TSimpleProjectCollector : public TbasicCollector {
public:
    TSimpleProjectCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName,
                            const TElementHolder* aProject);
    void DefineFields(TPrintSource& source) override;
    void Collect(int index, int parentIndex) override;

private:
    const TElementHolder* fProject;
};

class TDodatnaProdajaCollector : public TbasicCollector {
public:
    TDodatnaProdajaCollector(TPrintSourceList* aPrintSourceList, const QString& aSourceName);
    void DefineFields(TPrintSource& source) override;
    void Collect(int index, int parentIndex) override;

    const TElementHolder* fProject = nullptr;
};

// A stored date (days since 30 December 1899) as a cell value.
QVariant ReportDate(double days);

} // namespace kastro
