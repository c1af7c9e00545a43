#pragma once
// One row of the property grid: a caption, a value text, a data type that picks the
// in-place editor, a category to group under, and what the owner keeps with it. The
// grid owns its rows once they are added; owners keep pointers to update them.

#include "foundation/stringlist.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kastro {

// The order is kept: owners copy a variable's data type into a row by ordinal.
enum TDataType { dtNone, dtInteger, dtString, dtCombo, dtColor, dtExtended, dtButton, dtDate, dtCheck };

enum TPropertyFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TPropertyDataBase;

// Supplies and takes the column texts of rows that carry it.
class IVtsEditSupport {
public:
    virtual ~IVtsEditSupport() = default;
    virtual std::string GetText(const TPropertyDataBase& row, int column) = 0;
    virtual void NewText(TPropertyDataBase& row, int column, const std::string& text) = 0;
};

class TPropertyDataBase {
public:
    using TClickEvent = std::function<void(void* sender)>;

    explicit TPropertyDataBase(IVtsEditSupport* handler = nullptr, void* data = nullptr)
        : fDataHandler(handler), Fdata(data) {}
    ~TPropertyDataBase();
    TPropertyDataBase(const TPropertyDataBase&) = delete;
    TPropertyDataBase& operator=(const TPropertyDataBase&) = delete;

    // A row that owns its pick list copies the given strings; otherwise it refers to them.
    void SetPickList(StringList* list);
    StringList* PickList() const { return FpickList; }
    // Turning it on gives the row a new empty list of its own; turning it off does nothing.
    void SetOwnPicklist(bool own);
    bool OwnPicklist() const { return fOwnPicklist; }

    std::string GetColumnData(int column) const;
    void SetColumnData(int column, const std::string& text);

    IVtsEditSupport* fDataHandler;
    void* Fdata;
    TClickEvent FOnclick;
    bool FReadOnly = false;
    // Windows colour order: red in the lowest byte.
    std::uint32_t Fcolor = 0;
    int Ftag = 0;
    bool Fvisible = true;
    std::string FpropertyName;
    std::string Fvalue;
    TDataType FDataType = dtNone;
    std::string FCategory;
    unsigned fFontStyles = 0;
    std::string fHint;
    // The grid's node that shows the row.
    void* Fnode = nullptr;
    bool fCheckValue = false;
    int FComboIndex = 0;
    bool Frequired = false;

private:
    StringList* FpickList = nullptr;
    bool fOwnPicklist = false;
};

using TFields = std::vector<std::unique_ptr<TPropertyDataBase>>;

struct Tcategory {
    std::string name;
    TFields rows;
};
using Tcategories = std::vector<Tcategory>;

// Groups rows by category, letter case ignored, in order of first appearance; a
// category is named as its first row writes it.
Tcategories GroupByCategory(TFields fields);

// The value of a colour row: "r, g, b" of an integer colour text, red in the lowest byte.
std::string ColorCellText(const std::string& value);

// What a key typed into a number cell becomes: the character to insert, or none when
// the key is refused. Backspace (8) always passes.
std::optional<char> FilterIntegerKey(const std::string& text, int cursor, char key);
std::optional<char> FilterDecimalKey(const std::string& text, int cursor, char key);

} // namespace kastro
