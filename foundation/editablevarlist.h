#pragma once
// A list of editable fields stored as one record: lines NAME=VALUE, each carrying the
// field it shows. The list frees the fields that write into it (whose VarObj it is);
// lists made to show a selection of another list's fields only hold them.

#include "foundation/editvar.h"
#include "foundation/persistent.h"
#include "foundation/stringlist.h"
#include "foundation/variables.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TEditableVarList : public Tvarijable, public TFileWorker {
public:
    explicit TEditableVarList(void* parent = nullptr);
    ~TEditableVarList() override;
    const char* ClassName() const override { return "TEditableVarList"; }

    // Appends the field's line; the list becomes the field's VarObj and so its owner.
    void Add(TEditVar* field);
    // Take the line out; the field is not freed.
    void Remove(TEditVar* field);
    void Remove(int index);
    void RemoveAndFree(int index);
    // Frees the fields the list owns and removes every line.
    void Clear() override;
    // The field of a line; null out of range.
    TEditVar* GetVar(int index) const;
    int IndexOfObject(const TEditVar* field) const override;
    // Removes the line and frees its field when the list owns it.
    void DeleteLine(int index) override { RemoveAndFree(index); }

    // Clears, then adds a copy of each of the source's fields.
    void Kopiraj(const TEditableVarList& source);
    // The first required field without a value, or -1.
    int RequiredFieldFilled() const;
    // By category, descending.
    void SortByCategory();

    // Fields of a category, letter case ignored; empty when there are none.
    std::vector<TEditVar*> GetCategoryVar(const std::string& category) const;
    // The same as a list that holds the fields without owning them; null when none.
    std::unique_ptr<TEditableVarList> GetCategoryList(const std::string& category) const;
    bool getHaveCategory(const std::string& category) const;
    // Lines NAME=VALUE of the fields of exactly that category, or of all for an empty one.
    StringList getNameValueList(const std::string& category) const;
    // The first field whose name is the given one in upper case.
    TEditVar* getEditVarByName(const std::string& name) const;

    // The "EVarList" record.
    void WriteMyObject(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
    // Clears the list first.
    void LoadFromStream(Stream& stream) override;

private:
    void Hold(TEditVar* field);
    void ReadItems(TcReader& reader);

    // The field of each line, parallel to Lines.
    std::vector<TEditVar*> FObjects;
};

// Fields for the lines of a variable list, added to target: a field of the definition
// file (a saved list) with the line's name is copied, with the line's value (and, when
// useCategory is set, the category); other lines become text fields of the category.
// False, and nothing added, for an empty variable list.
bool CreateEditableVarList(const Tvarijable& vars, const std::string& category, TEditableVarList& target,
                           const std::string& definitionFile, bool useCategory);
// The same into a new list; null for an empty variable list.
std::unique_ptr<TEditableVarList> CreateEditableVarList(const Tvarijable& vars, const std::string& category,
                                                        const std::string& definitionFile, bool useCategory);

} // namespace kastro
