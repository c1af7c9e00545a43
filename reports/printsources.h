#pragma once
// The named tables of one report window and the base of the collectors that make and
// fill them. The first collector of a table defines its columns; later ones only add
// rows, and a collector made and freed at once leaves the table empty with its
// columns, so every table a template may name exists.

#include "reports/mydataset.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

// The class a table is made of.
using TfrxDataSetClass = std::unique_ptr<TfrxMyDataSet> (*)();

template <class T>
std::unique_ptr<TfrxMyDataSet> MakeDataSet()
{
    return std::make_unique<T>();
}

class TPrintSource {
public:
    // The table of class aClass named sourceName, a child object of aParent (the
    // report window); without a parent the holder keeps it.
    TPrintSource(QObject* aParent, TfrxDataSetClass aClass, const QString& sourceName);
    ~TPrintSource();
    TPrintSource(const TPrintSource&) = delete;
    TPrintSource& operator=(const TPrintSource&) = delete;

    const QString& SourceName() const { return fSourceName; }
    QObject* Parent() const { return fParent; }
    TfrxMyDataSet* frDataSet() const { return fDataSet; }
    void AddField(const QString& aname, int atype) { fDataSet->AddField(aname, atype); }
    // The engine walks exactly the rows present now.
    void Restart();

private:
    QString fSourceName;
    QObject* fParent;
    TfrxMyDataSet* fDataSet;
    std::unique_ptr<TfrxMyDataSet> fOwnDataSet;
};

class TPrintSourceList {
public:
    explicit TPrintSourceList(QObject* aParent = nullptr) : fParent(aParent) {}
    QObject* Parent() const { return fParent; }
    // The table of that exact name, or none.
    TPrintSource* FindSource(const QString& aSourceName) const;
    TPrintSource& Add(std::unique_ptr<TPrintSource> source);
    int Count() const { return int(list.size()); }
    TPrintSource& Item(int index) const { return *list[index]; }
    void Restart();
    void sortAll();

private:
    std::vector<std::unique_ptr<TPrintSource>> list;
    QObject* fParent;
};

// One per report window and print run.
class TBasicPrinter {
public:
    explicit TBasicPrinter(QObject* aParent = nullptr)
        : fPrintSourceList(std::make_unique<TPrintSourceList>(aParent))
    {
    }
    TPrintSourceList& PrintSourceList() const { return *fPrintSourceList; }
    void Restart() { fPrintSourceList->Restart(); }
    void sortAll() { fPrintSourceList->sortAll(); }

private:
    std::unique_ptr<TPrintSourceList> fPrintSourceList;
};

class TbasicCollector {
public:
    explicit TbasicCollector(TPrintSourceList* aPrintSourceList) : fPrintSourceList(aPrintSourceList) {}
    virtual ~TbasicCollector() = default;

    const QString& SourceName() const { return fSourceName; }
    // Names the current table, making and defining it when the list has none.
    void SetSourceName(const QString& value);
    TPrintSource* PrintSource() const { return fPrintSource; }
    TfrxMyDataSet& DataSet() const { return *fPrintSource->frDataSet(); }

    // The table of that name; made with this collector's class and columns when absent.
    virtual TPrintSource* GetSource(const QString& name);
    virtual void DefineFields(TPrintSource& source) {}
    // Adds the collector's rows: index goes to the ID column, parentIndex to PARENTID.
    virtual void Collect(int index, int parentIndex) {}

protected:
    // The class new tables of this collector are made of.
    virtual TfrxDataSetClass DataSetClass() const { return MakeDataSet<TfrxMyDataSet>; }

    TPrintSourceList* fPrintSourceList;
    TPrintSource* fPrintSource = nullptr;
    QString fSourceName;
};

// A column of a table definition.
struct TReportColumn {
    const char* Name;
    int Type;
};

// Sets the row's cells from column `first` on, in column order.
void SetRowCells(TfrxMyDataSet& table, int row, std::initializer_list<QVariant> values, int first = 0);
// A model text as a cell value.
inline QVariant ReportText(const std::string& text)
{
    return QString::fromStdString(text);
}

// Adds the columns in order.
template <std::size_t N>
void AddColumns(TPrintSource& source, const TReportColumn (&columns)[N])
{
    for (const TReportColumn& column : columns)
        source.AddField(QString::fromLatin1(column.Name), column.Type);
}

} // namespace kastro
