#pragma once
// What the report engine reads of a data set: named fields with a type, a record
// count, values and pictures of the current record, and the range of records a band
// walks. Every report table of the program is one; the engine and its window read
// tables through this interface only.

#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;

namespace kastro {

enum class TfrxFieldType { Numeric, String, Boolean, DateTime };

class TfrxDataSet {
public:
    virtual ~TfrxDataSet() = default;

    // The field names, in column order.
    virtual const QStringList& Fields() const = 0;
    // The current record's value of that field; Null for an unknown name or a
    // current record outside the table.
    virtual QVariant GetValue(const QString& name) const = 0;
    // The value as text; the empty text for Null.
    virtual QString GetDisplayText(const QString& name) const = 0;
    // Numeric for unknown names.
    virtual TfrxFieldType GetFieldType(const QString& name) const = 0;
    virtual int RecordCount() const = 0;
    virtual bool IsBlobField(const QString& name) const = 0;
    // Copies the current record's picture of that field into obj; nothing when
    // there is none.
    virtual void AssignBlobTo(const QString& name, QIODevice* obj) = 0;

    // The current record (0 the first) and the walk over the range.
    int RecNo() const { return fRecNo; }
    void SetRecNo(int value) { fRecNo = value; }
    void First() { fRecNo = fRangeBegin; }
    void Next() { ++fRecNo; }
    // Past the range's last record.
    bool Eof() const { return fRecNo >= fRangeBegin + fRangeEndCount || fRecNo >= RecordCount(); }
    // The walk starts at record `begin` and covers `count` records.
    void SetRange(int begin, int count)
    {
        fRangeBegin = begin;
        fRangeEndCount = count;
    }
    int RangeBegin() const { return fRangeBegin; }
    int RangeEndCount() const { return fRangeEndCount; }

private:
    int fRecNo = 0;
    int fRangeBegin = 0;
    int fRangeEndCount = 0;
};

} // namespace kastro
