/*
 * Keeps cost rows and their variables as comma text and manages a named list of such templates. A
 * TVarToKalk splits a row each time a cell or the total is asked for, and evaluates the numeric
 * items through ParseVar. TPredlozak creates its items through the factory it was given, tracks a
 * current and a standard index, and stores everything in one text file by way of each item's save
 * string.
 */
#include "foundation/costrowtemplates.h"

#include "foundation/messagetexts.h"

#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"

#include <stdexcept>

namespace kastro {
namespace {

std::vector<std::string> RowItems(const std::vector<std::string>& rows, int row)
{
    // A row out of range gives no items, so callers need to check the column only.
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return {};
    return SplitCommaText(rows[row]);
}

} // namespace

TVarToKalk::TVarToKalk(void* parent, Tvarijable::TGetOutVarValue ownerNames) : TVarHandAbstract(parent)
{
    Prepare(parent, std::move(ownerNames));
}

TVarHandAbstractClass TVarToKalk::Class()
{
    return [](void* parent) { return std::make_unique<TVarToKalk>(parent); };
}

void TVarToKalk::Prepare(void* parent, Tvarijable::TGetOutVarValue ownerNames)
{
    Fparent = parent;
    // Replaces the variables object, so variables set or loaded earlier are lost.
    Fvar = std::make_unique<Tvarijable>(parent);
    Fvar->GetOutVarValue = std::move(ownerNames);
}

void TVarToKalk::Kopiraj(const TVarHandAbstract& source)
{
    TVarHandAbstract::Kopiraj(source);
    Lines = source.Lines;
    // The rows are copied from whatever source is given, the variables only from another
    // TVarToKalk.
    if (const auto* kalk = dynamic_cast<const TVarToKalk*>(&source))
        Fvar->Kopiraj(*kalk->Fvar);
}

std::string TVarToKalk::GetKastroSaveString() const
{
    // The inner lists are joined first and then quoted as items. One row a,b and no variables give
    // "RVTOKLK=""a,b""",RVARS= as the result.
    return JoinCommaText({"RVTOKLK=" + JoinCommaText(Lines), "RVARS=" + JoinCommaText(Fvar->Lines)});
}

void TVarToKalk::SetKastroLoadString(const std::string& text)
{
    // The order of the entries is free and unknown names are skipped. A list whose name is absent
    // keeps its present content.
    for (const auto& item : SplitCommaText(text)) {
        const std::string name = NameOfLine(item);
        if (SameTextAscii(name, "RVTOKLK"))
            Lines = SplitCommaText(ValueOfLine(item));
        else if (SameTextAscii(name, "RVARS"))
            Fvar->Lines = SplitCommaText(ValueOfLine(item));
    }
}

void TVarToKalk::LoadFromFile(const std::string& fileName)
{
    std::string text;
    if (!ReadTextFile(fileName, text))
        return;
    // The last line's end is no part of the text: a final comma still gives an empty item.
    const std::vector<std::string> lines = SplitLines(text);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += "\r\n";
        joined += lines[i];
    }
    SetKastroLoadString(joined);
}

std::string TVarToKalk::getCelija(int row, int column)
{
    const auto items = RowItems(Lines, row);
    if (column < 0 || column >= static_cast<int>(items.size()))
        return {};
    // The first two columns are returned as written. The others are evaluated, with an empty item
    // shown as 0.
    if (column < 2)
        return items[column];
    return FloatToText(items[column].empty() ? 0 : ParseVar(items[column]));
}

double TVarToKalk::GetCelijaExtended(int row, int column)
{
    const auto items = RowItems(Lines, row);
    // The two text columns count as 0 here, as do empty and absent items.
    if (column < 2 || column >= static_cast<int>(items.size()) || items[column].empty())
        return 0;
    return ParseVar(items[column]);
}

float TVarToKalk::UkupnaCijena()
{
    float total = 0;
    for (int row = 0; row < static_cast<int>(Lines.size()); ++row) {
        // Missing items count as empty: such a row adds nothing.
        const auto items = RowItems(Lines, row);
        // Item 2 is multiplied by item 3, so values of 2 and 3.5 add 7. Without item 3 the row is
        // skipped before anything is evaluated.
        if (items.size() < 4 || items[3].empty())
            continue;
        const float quantity = items[2].empty() ? 0.0f : static_cast<float>(ParseVar(items[2]));
        total += quantity * static_cast<float>(ParseVar(items[3]));
    }
    return total;
}

TPredlozak::TPredlozak(TVarHandAbstractClass templateClass) : FClass(std::move(templateClass)) {}

TVarHandAbstract* TPredlozak::GetPredlozak(int index) const
{
    // The list stays the owner; the pointer holds until ClearP or the end of the list.
    return index >= 0 && index < Count() ? FItems[index].second.get() : nullptr;
}

void TPredlozak::SetItemIndex(int index)
{
    // An index out of range leaves the current choice as it was.
    if (index >= 0 && index < Count())
        Ftmp = index;
}

void TPredlozak::ClearP()
{
    FItems.clear();
    Ftmp = -1;
    FStandard = -1;
}

int TPredlozak::Append(const std::string& name, std::unique_ptr<TVarHandAbstract> item)
{
    // The name is held twice, in the item and in the list entry, so Rename has to change both.
    item->FName = name;
    FItems.emplace_back(name, std::move(item));
    return Count() - 1;
}

TVarHandAbstract* TPredlozak::NewPredlozak(const TAskName& askName)
{
    // The input box texts come from the message table, so the language files translate them.
    std::string name = PredlozakDefault;
    // askName gets the suggested name and may change it in place. Without a callback, or when it
    // returns false, nothing is added.
    if (!askName || !askName(PredlozakCaption, PredlozakPrompt, name))
        return nullptr;
    Ftmp = Append(name, FClass(nullptr));
    // The first template added this way also becomes the standard one.
    if (FStandard < 0)
        FStandard = Ftmp;
    return DefaultP();
}

void TPredlozak::KopirajAktivni()
{
    TVarHandAbstract* active = DefaultP();
    if (!active)
        return;
    auto copy = FClass(nullptr);
    copy->Kopiraj(*active);
    // The copy becomes the current template while the standard one stays. Growing the list does
    // not move the items, as each is held by pointer.
    Ftmp = Append(active->FName + "Copy", std::move(copy));
}

void TPredlozak::Rename(const TAskName& askName)
{
    TVarHandAbstract* active = DefaultP();
    if (!active || !askName)
        return;
    std::string name = active->FName;
    if (!askName(PredlozakCaption, PredlozakPrompt, name))
        return;
    active->FName = name;
    FItems[Ftmp].first = name;
}

std::string TPredlozak::GetSaveString() const
{
    std::string text = "VER=1\r\nSTAND=" + std::to_string(FStandard);
    // Each template takes two lines: NAME= announces the name, and the next line uses that name as
    // its key, which is how LoadFile recognises it.
    for (const auto& [name, item] : FItems)
        text += "\r\nNAME=" + name + "\r\n" + name + "=" + item->GetKastroSaveString();
    return text;
}

bool TPredlozak::SaveFile(const std::string& fileName) const
{
    return WriteTextFile(fileName, JoinLines({GetSaveString()}), TextEncoding::Ansi);
}

void TPredlozak::LoadFile(const std::string& fileName)
{
    std::string text;
    // An unreadable file leaves the present templates in place; they are cleared only after a
    // successful read.
    if (!ReadTextFile(fileName, text))
        return;
    ClearP();
    long long standard = -1;
    std::string expected;
    bool haveExpected = false;
    for (const std::string& line : SplitLines(text)) {
        const std::string name = NameOfLine(line);
        const std::string value = ValueOfLine(line);
        if (SameTextAscii(name, "STAND")) {
            // The exception leaves after ClearP, so the earlier templates are already gone by
            // then.
            if (!TextToInt(value, standard))
                throw std::invalid_argument("'" + value + "' is not a valid integer value");
        } else if (SameTextAscii(name, "NAME")) {
            expected = value;
            // Tells "no NAME line yet" apart from a template whose name is empty.
            haveExpected = true;
        } else if (haveExpected && name == expected) {
            auto item = FClass(nullptr);
            item->SetKastroLoadString(value);
            Append(name, std::move(item));
        }
    }
    // STAND is written before the templates, so its index can be checked only once they are all
    // read. An index out of range leaves both at -1.
    if (standard >= 0 && standard < Count())
        Ftmp = FStandard = static_cast<int>(standard);
}

} // namespace kastro
