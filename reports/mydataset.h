#pragma once
// The in-memory report table: typed columns (number, string, boolean, date-time,
// blob), rows of cells and a sort key. Its object name is the table name templates
// address it by; the report window owns it as its child object.

#include "reports/engine/reportengine.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kastro {

// Column types, as stored per column.
enum TMyFieldType { mftNumber = 0, mftString = 1, mftBoolean = 2, mftDateTime = 3, mftBlob = 4 };
using TMyfieldTypes = std::vector<int>;

// One cell: empty until set.
class Tmyfield {
public:
    virtual ~Tmyfield() = default;
    QVariant Value;
    int fieldtype() const { return ftype; }

protected:
    explicit Tmyfield(int type) : ftype(type) {}

private:
    int ftype;
};

class TmyNumberfield : public Tmyfield {
public:
    TmyNumberfield() : Tmyfield(mftNumber) {}
};
class Tmystringfield : public Tmyfield {
public:
    Tmystringfield() : Tmyfield(mftString) {}
};
class TmyBooleanfield : public Tmyfield {
public:
    TmyBooleanfield() : Tmyfield(mftBoolean) {}
};
class Tmydatetimefield : public Tmyfield {
public:
    Tmydatetimefield() : Tmyfield(mftDateTime) {}
};
// Carries its picture in stm, or names a picture file in Value.
class TmyBlobField : public Tmyfield {
public:
    TmyBlobField() : Tmyfield(mftBlob) {}
    std::optional<QByteArray> stm;
};

// A new cell of a column type; throws std::invalid_argument for a type outside 0..4.
std::unique_ptr<Tmyfield> MakeMyField(int type);

class TKastroObject;

struct TmyRow {
    std::vector<std::unique_ptr<Tmyfield>> List;
    // The element or board the row was made from; not owned.
    TKastroObject* Source = nullptr;
    // Any other source (project, hardware item, texture, sales line, take-off entry).
    const void* OtherSource = nullptr;
};

class TfrxMyDataSet : public QObject, public TfrxDataSet {
public:
    explicit TfrxMyDataSet(QObject* owner = nullptr);
    ~TfrxMyDataSet() override;

    QString Name() const { return objectName(); }

    // Appends the column and a new cell of its type to every row.
    void AddField(const QString& aname, int atype);
    // A row with one new cell per column and no source; its index.
    int AddNewRow();
    Tmyfield* getCell(int aRow, int aCol) const { return fRows[aRow]->List[aCol].get(); }
    void setCell(int aRow, int aCol, const QVariant& value) { fRows[aRow]->List[aCol]->Value = value; }
    TmyRow& Row(int aRow) { return *fRows[aRow]; }
    const TmyRow& Row(int aRow) const { return *fRows[aRow]; }
    int ColCount() const { return int(fFieldTypes.size()); }
    int FieldIndex(const QString& name) const { return fIndex.value(name, -1); }
    const TMyfieldTypes& FieldTypes() const { return fFieldTypes; }
    // The first row whose cell in that column equals value; -1 for a column outside
    // the table or no match.
    int FindRowIndex(int CompareCol, const QVariant& value) const;
    // The sort key: the listed column names (comma-separated, blanks kept) that are
    // columns, most significant first. Does not sort.
    void SetIndexFieldNames(const QString& list);
    const std::vector<int>& IndexFields() const { return findexFields; }
    // Sorts the rows by the key: numbers as whole numbers (halves to even), other
    // types as upper-cased text; nothing without a key.
    void MySort();

    const QStringList& Fields() const override { return fFields; }
    QVariant GetValue(const QString& name) const override;
    QString GetDisplayText(const QString& name) const override;
    TfrxFieldType GetFieldType(const QString& name) const override;
    int RecordCount() const override { return int(fRows.size()); }
    bool IsBlobField(const QString& name) const override;
    void AssignBlobTo(const QString& name, QIODevice* obj) override;

protected:
    // The current record's cell of a column, or none.
    Tmyfield* CurrentCell(int col) const;

private:
    QStringList fFields;
    QHash<QString, int> fIndex;
    TMyfieldTypes fFieldTypes;
    std::vector<std::unique_ptr<TmyRow>> fRows;
    std::vector<int> findexFields;
};

} // namespace kastro
