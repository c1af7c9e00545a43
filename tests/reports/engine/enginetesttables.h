/*
 * Gives the engine's tests in-memory tables in place of real report data. An EngineTestTable
 * serves its rows by field name at the current record, and EngineTestTables turns a map of such
 * tables into the lookup function that PrepareReport takes. The map holds bare pointers, so the
 * test must keep both the tables and the map alive while the lookup is in use.
 */
#pragma once
// Report tables of plain values for the engine's tests, over the data-set interface.

#include "reports/engine/frxpreparer.h"
#include "reports/engine/reportengine.h"

#include <QIODevice>
#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

namespace kastro {

// A table of plain values over the engine's data-set interface.
class EngineTestTable : public TfrxDataSet {
public:
    // Each row needs as many values as there are fields, because GetValue checks the column
    // against the names and not against the row's length.
    EngineTestTable(QStringList fields, std::vector<QVariantList> rows) : fFields(fields), fRows(std::move(rows))
    {
        SetRange(0, RecordCount());
    }
    const QStringList& Fields() const override { return fFields; }
    QVariant GetValue(const QString& name) const override
    {
        const int col = fFields.indexOf(name);
        // An unknown field or a record outside the rows gives an invalid QVariant, which
        // GetDisplayText turns into empty text.
        return col < 0 || RecNo() < 0 || RecNo() >= RecordCount() ? QVariant() : fRows[RecNo()][col];
    }
    QString GetDisplayText(const QString& name) const override { return GetValue(name).toString(); }
    // As the first row's value is: numbers numeric, dates date-time, the rest text.
    TfrxFieldType GetFieldType(const QString& name) const override
    {
        const int col = fFields.indexOf(name);
        if (col < 0 || fRows.empty())
            return TfrxFieldType::String;
        switch (fRows.front()[col].typeId()) {
        case QMetaType::Int: case QMetaType::Double: case QMetaType::LongLong:
            return TfrxFieldType::Numeric;
        case QMetaType::Bool:
            return TfrxFieldType::Boolean;
        case QMetaType::QDateTime:
            return TfrxFieldType::DateTime;
        default:
            return TfrxFieldType::String;
        }
    }
    int RecordCount() const override { return int(fRows.size()); }
    bool IsBlobField(const QString& name) const override { return BlobFields.contains(name); }
    void AssignBlobTo(const QString& name, QIODevice* obj) override { obj->write(GetValue(name).toByteArray()); }

    // Set by the test after construction; a field not named here is treated as plain data even if
    // it holds bytes.
    QStringList BlobFields;

private:
    QStringList fFields;
    std::vector<QVariantList> fRows;
};

struct EngineTestTables {
    std::map<QString, EngineTestTable*> tables;
    TfrxDataSetLookup Lookup() const
    {
        // Captures this and searches at call time, so tables added later are found. Unknown names
        // give null.
        return [this](const QString& name) -> TfrxDataSet* {
            const auto found = tables.find(name);
            return found == tables.end() ? nullptr : found->second;
        };
    }
};

} // namespace kastro
