/*
 * Keeps a list of editable fields in step with NAME=VALUE lines, saves and loads it as a record,
 * and builds one from a plain variable list. Lines and FObjects run parallel, so a change of
 * position has to touch both. Ownership rests on one test, field->VarObj == this: Add sets it,
 * while Hold leaves it alone, which lets a category list show fields that another list frees. A
 * line is the field's name and value at the moment Hold runs, so the loaders fill a field first
 * and add it last.
 */
#include "foundation/editablevarlist.h"

#include "foundation/textcase.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace kastro {

TEditableVarList::TEditableVarList(void* parent) : Tvarijable(parent)
{
    SetMyObjectName("EVarList");
}

TEditableVarList::~TEditableVarList()
{
    // A virtual call in a destructor stays in this class, so this Clear frees the owned fields
    // while FObjects still exists.
    Clear();
}

void TEditableVarList::Hold(TEditVar* field)
{
    Lines.push_back(field->VarName() + "=" + field->VarValue());
    FObjects.push_back(field);
}

void TEditableVarList::Add(TEditVar* field)
{
    Hold(field);
    field->VarObj = this;
}

void TEditableVarList::Remove(TEditVar* field)
{
    const int index = IndexOfObject(field);
    if (index >= 0)
        Remove(index);
}

void TEditableVarList::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    Lines.erase(Lines.begin() + index);
    if (index < static_cast<int>(FObjects.size()))
        FObjects.erase(FObjects.begin() + index);
}

void TEditableVarList::RemoveAndFree(int index)
{
    // Fetched before Remove drops the pointer from FObjects; for an index out of range it is null
    // and nothing is removed or freed.
    TEditVar* field = GetVar(index);
    Remove(index);
    if (field && field->VarObj == this)
        delete field;
}

void TEditableVarList::Clear()
{
    // The test reads every non-null field, held ones too, so a list from GetCategoryList must be
    // cleared or destroyed before the list that owns its fields.
    for (TEditVar* field : FObjects)
        if (field && field->VarObj == this)
            delete field;
    FObjects.clear();
    Lines.clear();
}

TEditVar* TEditableVarList::GetVar(int index) const
{
    return index >= 0 && index < Count() && index < static_cast<int>(FObjects.size()) ? FObjects[index] : nullptr;
}

int TEditableVarList::IndexOfObject(const TEditVar* field) const
{
    const auto it = std::find(FObjects.begin(), FObjects.end(), field);
    return it == FObjects.end() ? -1 : static_cast<int>(it - FObjects.begin());
}

void TEditableVarList::Kopiraj(const TEditableVarList& source)
{
    Clear();
    // The source must be another list, as Clear has already freed this one's fields.
    for (const TEditVar* field : source.FObjects) {
        auto copy = std::make_unique<TEditVar>();
        copy->Kopiraj(*field);
        Add(copy.release());
    }
}

int TEditableVarList::RequiredFieldFilled() const
{
    for (size_t i = 0; i < FObjects.size(); ++i)
        if (!FObjects[i]->IsRequiredFilled())
            return static_cast<int>(i);
    return -1;
}

void TEditableVarList::SortByCategory()
{
    // Sorting positions rather than fields lets one order rearrange both vectors. Equal categories
    // keep their sequence: A, B, A gives positions 1, 0, 2. The comparison is by bytes, so letter
    // case counts here.
    std::vector<size_t> order(FObjects.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return FObjects[a]->Category() > FObjects[b]->Category();
    });
    std::vector<std::string> lines;
    std::vector<TEditVar*> objects;
    for (const size_t i : order) {
        lines.push_back(Lines[i]);
        objects.push_back(FObjects[i]);
    }
    Lines = std::move(lines);
    FObjects = std::move(objects);
}

std::vector<TEditVar*> TEditableVarList::GetCategoryVar(const std::string& category) const
{
    std::vector<TEditVar*> fields;
    for (TEditVar* field : FObjects)
        if (SameTextUtf8(field->Category(), category))
            fields.push_back(field);
    return fields;
}

std::unique_ptr<TEditableVarList> TEditableVarList::GetCategoryList(const std::string& category) const
{
    const std::vector<TEditVar*> fields = GetCategoryVar(category);
    if (fields.empty())
        return nullptr;
    auto list = std::make_unique<TEditableVarList>();
    // Hold instead of Add leaves VarObj as it was, so the fields stay with their owner.
    for (TEditVar* field : fields)
        list->Hold(field);
    return list;
}

bool TEditableVarList::getHaveCategory(const std::string& category) const
{
    return !GetCategoryVar(category).empty();
}

StringList TEditableVarList::getNameValueList(const std::string& category) const
{
    StringList lines;
    for (const TEditVar* field : FObjects)
        if (category.empty() || field->Category() == category)
            lines.Add(field->VarName() + "=" + field->VarValue());
    return lines;
}

TEditVar* TEditableVarList::getEditVarByName(const std::string& name) const
{
    // SetVarName stores names in upper case, so only the wanted name needs converting.
    const std::string wanted = UpperUtf8(name);
    for (TEditVar* field : FObjects)
        if (field->VarName() == wanted)
            return field;
    return nullptr;
}

void TEditableVarList::WriteMyObject(TcWriter& writer)
{
    writer.WriteObjectStart("EVarList");
    writer.WriteInteger(std::int32_t{0});
    if (!FObjects.empty()) {
        writer.WritePropertyName("Items");
        writer.WriteListBegin();
        for (TEditVar* field : FObjects)
            field->WriteMyObject(writer);
        writer.WriteListEnd();
    }
    writer.WriteObjectEnd();
}

void TEditableVarList::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (fRevision != 0)
        reader.SkipValue();
    else if (name == "Items")
        ReadItems(reader);
    else
        TFileWorker::ReadMyProperty(name, reader);
}

void TEditableVarList::ReadItems(TcReader& reader)
{
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        const std::string identifier = reader.ReadObjectName();
        if (identifier.empty())
            continue;
        std::unique_ptr<TFileWorker> item = CreatePersistent(identifier, nullptr);
        auto* field = dynamic_cast<TEditVar*>(item.get());
        if (!field) {
            // A record of another kind is passed over whole.
            while (!reader.EndOfList())
                reader.SkipValue();
            reader.ReadListEnd();
            continue;
        }
        field->ReadMyObjectProperties(reader);
        // Until here item owns the field, so an exception while reading its properties frees it.
        // Add comes after the reading because it copies name and value into the line.
        item.release();
        Add(field);
    }
    reader.ReadListEnd();
}

void TEditableVarList::LoadFromStream(Stream& stream)
{
    Clear();
    TFileWorker::LoadFromStream(stream);
}

bool CreateEditableVarList(const Tvarijable& vars, const std::string& category, TEditableVarList& target,
                           const std::string& definitionFile, bool useCategory)
{
    if (vars.Count() == 0)
        return false;
    TEditableVarList definitions;
    std::error_code error;
    // The error_code overload makes an unreadable path count as no file instead of throwing; with
    // no definitions every named line becomes a text field.
    if (!definitionFile.empty() && std::filesystem::is_regular_file(definitionFile, error))
        definitions.LoadFromFile(definitionFile);
    for (const std::string& line : vars.Lines) {
        const std::string name = NameOfLine(line);
        if (name.empty())
            continue;
        auto field = std::make_unique<TEditVar>();
        if (const TEditVar* definition = definitions.getEditVarByName(name)) {
            field->Kopiraj(*definition);
            // Set after Kopiraj, which brings the definition's own value: for a line W=600 and a
            // definition W=500 the field keeps the definition's caption and limits but holds 600,
            // if those limits allow it.
            field->SetVarValue(ValueOfLine(line));
            if (useCategory)
                field->SetCategory(category);
        } else {
            field->SetVarName(name); // the caption too
            field->SetVarValue(ValueOfLine(line));
            field->SetCategory(category);
        }
        target.Add(field.release());
    }
    return true;
}

std::unique_ptr<TEditableVarList> CreateEditableVarList(const Tvarijable& vars, const std::string& category,
                                                        const std::string& definitionFile, bool useCategory)
{
    auto list = std::make_unique<TEditableVarList>();
    if (!CreateEditableVarList(vars, category, *list, definitionFile, useCategory))
        return nullptr;
    return list;
}

} // namespace kastro
