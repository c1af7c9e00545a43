/*
 * Builds fields from the lines of a variable list, dresses them from value files and keeps
 * dependent choices in step. Fill makes the fields and links those of equal name; ReadVarValues
 * then applies the section named after each field, so it needs the fields to be there already.
 * After that a value change comes back from TEditVar::SetVarValue through fParent to
 * ControlVariableChanged, which gives the fields controlled by that variable new choices from a
 * .kvar file. A new value set there can trigger the next round, and running_ stops it from
 * circling.
 */
#include "foundation/editvarholder.h"

#include "foundation/editablevarlist.h"
#include "foundation/folderlisting.h"
#include "foundation/inifile.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/textcase.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace kastro {
namespace {

const char* const kNoControlValue =
    "Kontrolna varijabla nema vrijednosti !!!\nProgram ne može raditi ispravno do se greška ne ispravi";


bool ToInt(const std::string& text, int& value)
{
    long long v = 0;
    // Checked before the cast: 3000000000 fits long long but not int, so it is refused and value
    // stays untouched.
    if (!TextToInt(text, v) || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

// Applies one key of a value-file section; false when its value does not convert.
bool ApplyKey(TEditVar& field, const std::string& key, const std::string& value)
{
    // Each conversion sits in its condition, so a numeric key with unusable text falls through to
    // false and leaves the field alone. NOEDIT=2 does convert, and makes the field editable.
    int number = 0;
    double real = 0;
    if (key == "CAPTION")
        field.SetCaption(value);
    else if (key == "CONTROLVARNAME")
        field.SetControlVarName(value);
    else if (key == "CONTROLKVAR")
        field.SetControlKVarFileName(value);
    else if (key == "CATEGORY")
        field.SetCategory(value);
    else if (key == "NOEDIT" && ToInt(value, number))
        field.SetReadOnly(number == 1);
    else if (key == "TIP" && ToInt(value, number))
        field.SetTip(number);
    else if (key == "COLOR" && ToInt(value, number))
        field.SetColor(number);
    else if (key == "MIN" && TextToFloat(value, real))
        field.SetMinValue(real);
    else if (key == "MAX" && TextToFloat(value, real))
        field.SetMaxValue(real);
    else
        return false;
    return true;
}

} // namespace

void TVarValueFiles::ReadVarFileNames(const std::string& fileName, StringList& list)
{
    if (FileExists(fileName))
        list.LoadFromFile(fileName);
    // Put in front even when there is no name file, so later files come after it and their
    // sections override its settings.
    list.Insert(0, "VarValues.dat");
}

TeditVarHolder::TeditVarHolder(const std::string& folder) : Ffolder(folder)
{
    if (!Ffolder.empty() && Ffolder.back() != '/' && Ffolder.back() != '\\')
        Ffolder += '/';
}

int TeditVarHolder::Add(std::unique_ptr<TEditVar> field)
{
    field->fParent = this;
    fields_.push_back(std::move(field));
    return Count() - 1;
}

TEditVar* TeditVarHolder::GetVar(int index) const
{
    return index >= 0 && index < Count() ? fields_[index].get() : nullptr;
}

TEditVar* TeditVarHolder::FindByName(const std::string& name) const
{
    for (const auto& field : fields_)
        if (field->VarName() == name)
            return field.get();
    return nullptr;
}

std::vector<std::string> TeditVarHolder::ValueFiles() const
{
    StringList names;
    TVarValueFiles::ReadVarFileNames(FindPathNoCase(Ffolder, "VVF.dat"), names);
    std::vector<std::string> files;
    for (int i = 0; i < names.Count(); ++i) {
        const std::string name = TrimBlanks(names[i]);
        if (name.empty() || name.starts_with('/'))
            continue;
        const std::string path = FindPathNoCase(Ffolder, name);
        if (FileExists(path))
            files.push_back(path);
    }
    return files;
}

void TeditVarHolder::ReadPreDefinedVarNames()
{
    for (const std::string& path : ValueFiles()) {
        StringList sections;
        IniFile(path).ReadSections(sections);
        for (int i = 0; i < sections.Count(); ++i)
            predefinedvariables.push_back(sections[i]);
    }
}

void TeditVarHolder::ApplySection(TEditVar& field, StringList& lines) const
{
    static const char* const keys[] = {"CAPTION", "CONTROLVARNAME", "CONTROLKVAR", "NOEDIT", "TIP",
                                       "COLOR",   "CATEGORY",       "MIN",         "MAX"};
    for (const char* key : keys) {
        const int index = lines.IndexOfName(key);
        if (index < 0)
            continue;
        // Keys are taken out so that only choices remain: CAPTION=Wood and Oak=3 leave Oak=3. The
        // line and its value are copied before the deletion for the warning.
        const std::string line = lines[index];
        const std::string value = lines.ValueFromIndex(index);
        lines.Delete(index);
        if (!ApplyKey(field, key, value))
            ShowWarningAlert(field.VarName() + " " + line, "Variable error");
    }
    field.SetValuesList(std::make_unique<StringList>(lines));
}

void TeditVarHolder::ReadVarValues(int removeTip)
{
    for (const std::string& path : ValueFiles()) {
        const IniFile file(path);
        for (const auto& field : fields_) {
            if (!file.SectionExists(field->VarName()))
                continue;
            StringList lines;
            file.ReadSectionValues(field->VarName(), lines);
            ApplySection(*field, lines);
        }
        // Backwards, so that erasing leaves the indexes still to visit unchanged.
        for (int i = Count() - 1; i >= 0; --i) {
            TEditVar& field = *fields_[i];
            // A field goes when all its Tip bits lie within removeTip: with 3, Tip 2 goes, while 4
            // and 6 stay because of bit 4. Tip 0 or below stays.
            if (field.Tip() > 0 && (field.Tip() & ~removeTip) == 0)
                fields_.erase(fields_.begin() + i);
            else
                ControlVariableChanged(field);
        }
    }
}

void TeditVarHolder::ControlVariableChanged(const TEditVar& control)
{
    // A control already at work is not entered again, so two fields that control each other cannot
    // recurse without end.
    if (std::find(running_.begin(), running_.end(), &control) != running_.end())
        return;
    running_.push_back(&control);
    // Pops the entry on any way out, an exception included, so the control can be run again later.
    struct Done {
        std::vector<const TEditVar*>& running;
        ~Done() { running.pop_back(); }
    } done{running_};
    const std::string name = UpperUtf8(control.VarName());
    for (size_t i = 0; i < fields_.size(); ++i) {
        TEditVar& field = *fields_[i];
        if (&field != &control && !field.ControlKVarFileName().empty() && UpperUtf8(field.ControlVarName()) == name)
            ApplyControl(field, control.VarValue());
    }
}

void TeditVarHolder::ApplyControl(TEditVar& field, const std::string& controlValue)
{
    const std::string path = FindPathNoCase(Ffolder, field.ControlKVarFileName() + ".kvar");
    if (!FileExists(path))
        return;
    TEditableVarList definitions;
    definitions.LoadFromFile(path);
    // For a field WOOD controlled by value 2, the file's WOOD has a choice 2=LIST2, and the
    // choices of the file's LIST2 become the field's. If a step finds nothing, the field keeps
    // what it had.
    const TEditVar* own = definitions.getEditVarByName(field.VarName());
    if (!own || !own->ValuesList())
        return;
    const StringList& choices = *own->ValuesList();
    int choice = 0;
    while (choice < choices.Count() && choices.Name(choice) != controlValue)
        ++choice;
    if (choice == choices.Count())
        return;
    const TEditVar* source = definitions.getEditVarByName(choices.ValueFromIndex(choice));
    if (!source)
        return;
    fEditNeedUpdate = true;
    auto list = source->ValuesList() ? std::make_unique<StringList>(*source->ValuesList()) : std::make_unique<StringList>();
    bool present = false;
    for (int i = 0; i < list->Count() && !present; ++i)
        present = list->ValueFromIndex(i) == field.VarValue();
    const std::string first = list->Count() > 0 ? list->ValueFromIndex(0) : std::string();
    const bool empty = list->Count() == 0;
    // The first value and the empty flag are read before the move takes the list away. The choices
    // go in before SetVarValue, whose callbacks then see the new ones.
    field.SetValuesList(std::move(list));
    if (present)
        return;
    if (empty)
        ShowMessage(kNoControlValue);
    else
        field.SetVarValue(first);
}

void TeditVarHolder::Fill(Tvarijable& list, FillKind kind, const TNotifyEvent& refresh,
                          const TEditVar::TVarChangeEvent& change)
{
    std::string category;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string name = NameOfLine(list[i]);
        if (name.starts_with('@')) {
            // The category holds for the lines that follow; a lone @ leaves the previous one in
            // force.
            if (name.size() >= 2)
                category = name.substr(1);
            continue;
        }
        bool wanted = false;
        double number = 0;
        switch (kind) {
        case FillKind::Underscore: wanted = name.size() >= 2 && name.starts_with('_'); break;
        case FillKind::Numbers: {
            const std::string value = ValueOfLine(list[i]);
            wanted = !name.empty() && (value.empty() || TextToFloat(value, number));
            break;
        }
        case FillKind::Global: wanted = name.size() > 3 && name.starts_with("#L#"); break;
        }
        if (!wanted)
            continue;
        auto field = std::make_unique<TEditVar>();
        field->FRefreshOnEdit = refresh;
        field->FOnVarChangeEvent = change;
        // SetIndex reads the line through VarObj, so this has to be set first.
        field->VarObj = &list;
        field->SetIndex(i);
        field->SetCategory(category);
        // Equal names share one entry: the first field passes its value on to the later ones. Only
        // Add sets fParent, so a linked field does not report to the holder itself.
        if (TEditVar* same = FindByName(field->VarName()))
            same->Add(std::move(field));
        else
            Add(std::move(field));
    }
}

void TeditVarHolder::FillListFrom(Tvarijable& list, const TNotifyEvent& refresh, const TEditVar::TVarChangeEvent& change)
{
    Fill(list, FillKind::Underscore, refresh, change);
}

void TeditVarHolder::FillListWithNumbers(Tvarijable& list, const TNotifyEvent& refresh,
                                         const TEditVar::TVarChangeEvent& change)
{
    Fill(list, FillKind::Numbers, refresh, change);
}

void TeditVarHolder::FillGlobalListFrom(Tvarijable& list, const TNotifyEvent& refresh,
                                        const TEditVar::TVarChangeEvent& change)
{
    // A line #L#W=5 gives a field W with colour 0, because SetVarName cuts the prefix off.
    Fill(list, FillKind::Global, refresh, change);
}

} // namespace kastro
