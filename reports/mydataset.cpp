/*
 * Holds a report table in memory and serves it to the report engine by column name. Each row
 * carries one cell per column, created by the column's type, and adding a column extends the
 * existing rows to keep that true. Reads go from the name to a column index and then to the cell
 * of the engine's current record. Sorting takes two steps: SetIndexFieldNames sets the key, MySort
 * reorders the rows.
 */
#include "reports/mydataset.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <variant>

namespace kastro {

namespace {

template <class T>
std::unique_ptr<Tmyfield> MakeCell()
{
    return std::make_unique<T>();
}

// Cells by column type: a new type is a new row here.
using TMyFieldMaker = std::unique_ptr<Tmyfield> (*)();
// The column type is the index into this array, so the order must follow TMyFieldType.
constexpr std::array<TMyFieldMaker, 5> MyFieldClasses = {
    MakeCell<TmyNumberfield>, MakeCell<Tmystringfield>, MakeCell<TmyBooleanfield>, MakeCell<Tmydatetimefield>,
    MakeCell<TmyBlobField>};

// A cell's sort value: whole number for number columns, upper-cased text otherwise.
using TMySortValue = std::variant<long long, QString>;

// Fractions are lost in the comparison: 1.6 and 2.4 both become 2 and count as equal.
TMySortValue SortValue(const Tmyfield& cell)
{
    if (cell.fieldtype() == mftNumber)
        return static_cast<long long>(std::nearbyint(cell.Value.toDouble()));  // halves to even
    return cell.Value.toString().toUpper();
}

} // namespace

std::unique_ptr<Tmyfield> MakeMyField(int type)
{
    if (type < 0 || type >= int(MyFieldClasses.size()))
        throw std::invalid_argument("Unknown report column type " + std::to_string(type));
    return MyFieldClasses[type]();
}

TfrxMyDataSet::TfrxMyDataSet(QObject* owner) : QObject(owner) {}

TfrxMyDataSet::~TfrxMyDataSet() = default;

void TfrxMyDataSet::AddField(const QString& aname, int atype)
{
    MakeMyField(atype);  // refuses an unknown type before anything changes
    // A repeated name keeps the index of its first column, so lookups by name go on finding that
    // one. A new name gets the current column count, which is its index once appended below.
    fIndex.insert(aname, fIndex.value(aname, int(fFields.size())));
    fFields.append(aname);
    fFieldTypes.push_back(atype);
    for (auto& row : fRows)
        row->List.push_back(MakeMyField(atype));
}

int TfrxMyDataSet::AddNewRow()
{
    auto row = std::make_unique<TmyRow>();
    row->List.reserve(fFieldTypes.size());
    for (int type : fFieldTypes)
        row->List.push_back(MakeMyField(type));
    fRows.push_back(std::move(row));
    return int(fRows.size()) - 1;
}

int TfrxMyDataSet::FindRowIndex(int CompareCol, const QVariant& value) const
{
    if (CompareCol < 0 || CompareCol >= ColCount())
        return -1;
    for (std::size_t i = 0; i < fRows.size(); ++i)
        if (fRows[i]->List[CompareCol]->Value == value)
            return int(i);
    return -1;
}

void TfrxMyDataSet::SetIndexFieldNames(const QString& list)
{
    findexFields.clear();
    for (const QString& name : list.split(',')) {
        // Names are not trimmed: in "BTYPE, NAME" the second one is looked up with its leading
        // blank. Names that match no column drop out of the key.
        const int col = FieldIndex(name);
        if (col >= 0)
            findexFields.push_back(col);
    }
}

void TfrxMyDataSet::MySort()
{
    if (findexFields.empty())
        return;
    // The key of each row is worked out once, not at every comparison.
    const std::size_t keys = findexFields.size();
    // All keys lie in one flat array, with key k of row r at r * keys + k; with three keys, row 2
    // starts at 6.
    std::vector<TMySortValue> values;
    values.reserve(fRows.size() * keys);
    for (const auto& row : fRows)
        for (int col : findexFields)
            values.push_back(SortValue(*row->List[col]));
    std::vector<std::size_t> order(fRows.size());
    std::iota(order.begin(), order.end(), 0);
    // Row indices are sorted rather than rows, so the keys computed above stay aligned. The stable
    // sort leaves rows with equal keys in their earlier order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < keys; ++k) {
            const TMySortValue& va = values[a * keys + k];
            const TMySortValue& vb = values[b * keys + k];
            if (const auto* na = std::get_if<long long>(&va)) {
                // Both values come from the same column and so hold the same alternative; this get
                // cannot throw.
                const long long nb = std::get<long long>(vb);
                if (*na != nb)
                    return *na < nb;
            } else {
                const int c = std::get<QString>(va).compare(std::get<QString>(vb));
                if (c != 0)
                    return c < 0;
            }
        }
        return false;
    });
    // Only the owning pointers move. References to a row or cell stay valid, but row indices
    // change.
    std::vector<std::unique_ptr<TmyRow>> sorted;
    sorted.reserve(fRows.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(fRows[i]));
    fRows = std::move(sorted);
}

Tmyfield* TfrxMyDataSet::CurrentCell(int col) const
{
    // The column may be -1 for an unknown name, and the record may lie outside the rows, as in an
    // empty table; both give no cell.
    const int rec = RecNo();
    if (col < 0 || rec < 0 || rec >= RecordCount())
        return nullptr;
    return fRows[rec]->List[col].get();
}

QVariant TfrxMyDataSet::GetValue(const QString& name) const
{
    const Tmyfield* cell = CurrentCell(FieldIndex(name));
    return cell ? cell->Value : QVariant();
}

QString TfrxMyDataSet::GetDisplayText(const QString& name) const
{
    const QVariant value = GetValue(name);
    // Only a null value turns into empty text; a stored 0 still shows as "0".
    return value.isNull() ? QString() : value.toString();
}

TfrxFieldType TfrxMyDataSet::GetFieldType(const QString& name) const
{
    const int col = FieldIndex(name);
    if (col < 0)
        return TfrxFieldType::Numeric;
    switch (fFieldTypes[col]) {
    case mftString:
        return TfrxFieldType::String;
    case mftBoolean:
        return TfrxFieldType::Boolean;
    case mftDateTime:
        return TfrxFieldType::DateTime;
    default:  // numbers and blobs
        return TfrxFieldType::Numeric;
    }
}

bool TfrxMyDataSet::IsBlobField(const QString& name) const
{
    const int col = FieldIndex(name);
    return col >= 0 && fFieldTypes[col] == mftBlob;
}

void TfrxMyDataSet::AssignBlobTo(const QString& name, QIODevice* obj)
{
    if (!obj || !IsBlobField(name))
        return;
    // The cast relies on the check above: cells of a blob column are created as TmyBlobField. A
    // cell without stm, such as one that only names a picture file, writes nothing.
    const auto* cell = static_cast<const TmyBlobField*>(CurrentCell(FieldIndex(name)));
    if (cell && cell->stm)
        obj->write(*cell->stm);
}

} // namespace kastro
