/*
 * Keeps the report tables by name and lets collectors share them. SetSourceName looks a table up
 * through GetSource and, if it is absent, creates it, has the collector define its columns and
 * adds it to the list. A collector needs that call before DataSet(), which dereferences the stored
 * pointer.
 */
#include "reports/printsources.h"

namespace kastro {

TPrintSource::TPrintSource(QObject* aParent, TfrxDataSetClass aClass, const QString& sourceName)
    : fSourceName(sourceName), fParent(aParent)
{
    std::unique_ptr<TfrxMyDataSet> table = aClass();
    table->setObjectName(sourceName);
    fDataSet = table.get();
    if (aParent)
        table.release()->setParent(aParent);  // the window frees its tables
    else
        fOwnDataSet = std::move(table);
}

TPrintSource::~TPrintSource() = default;

void TPrintSource::Restart()
{
    // The range is fixed at the present row count, so Restart has to follow the filling.
    fDataSet->SetRange(0, fDataSet->RecordCount());
    fDataSet->First();
}

TPrintSource* TPrintSourceList::FindSource(const QString& aSourceName) const
{
    for (const auto& source : list)
        if (source->SourceName() == aSourceName)
            return source.get();
    return nullptr;
}

TPrintSource& TPrintSourceList::Add(std::unique_ptr<TPrintSource> source)
{
    list.push_back(std::move(source));
    return *list.back();
}

void TPrintSourceList::Restart()
{
    for (auto& source : list)
        source->Restart();
}

void TPrintSourceList::sortAll()
{
    for (auto& source : list)
        source->frDataSet()->MySort();
}

void SetRowCells(TfrxMyDataSet& table, int row, std::initializer_list<QVariant> values, int first)
{
    int col = first;
    for (const QVariant& value : values)
        table.setCell(row, col++, value);
}

void TbasicCollector::SetSourceName(const QString& value)
{
    fSourceName = value;
    fPrintSource = GetSource(value);
}

TPrintSource* TbasicCollector::GetSource(const QString& name)
{
    if (TPrintSource* found = fPrintSourceList->FindSource(name))
        return found;
    auto source = std::make_unique<TPrintSource>(fPrintSourceList->Parent(), DataSetClass(), name);
    // When SetSourceName is called from a constructor, this virtual call reaches that
    // constructor's class, not a class derived from it.
    DefineFields(*source);
    return &fPrintSourceList->Add(std::move(source));
}

} // namespace kastro
