/*
 * Checks, stores, announces and saves the value of one editable field. The value text passes
 * through FValueSetter, an object chosen by data type, so SetVarDataType must swap it before a
 * value of the new type arrives. SetVarValue is the common way in: it goes to the setter, then to
 * the linked fields, then to the callbacks and the holder. SetIndex stores a line's text without
 * that round of calls. WriteMyObject and ReadGroup share one fixed order of items, with no names
 * to match them by.
 */
#include "foundation/editvar.h"

#include "foundation/datetext.h"
#include "foundation/editvarholder.h"
#include "foundation/messagetexts.h"
#include "foundation/numtext.h"
#include "foundation/textcase.h"
#include "foundation/variables.h"

#include <algorithm>

namespace kastro {
namespace {

// The initialiser's side effect is the point: it lets CreatePersistent turn a "Var" record into a
// TEditVar, as ReadItems of the variable list relies on.
[[maybe_unused]] const bool kRegistered = [] {
    RegisterPersistentClass("Var", [](TFileWorker*) { return std::make_unique<TEditVar>(); });
    return true;
}();

std::unique_ptr<TSetVarValue> MakeValueSetter(TVarDataType type, TEditVar* field)
{
    // Colours and checks are kept as whole numbers, so they share the integer setter; the types
    // that break out fall to the string setter below.
    switch (type) {
    case dtvInteger:
    case dtvColor:
    case dtvCheck: return std::make_unique<TSetVarValueInteger>(field);
    case dtvExtended: return std::make_unique<TSetVarValueExtended>(field);
    case dtvDate: return std::make_unique<TSetVarValueDate>(field);
    case dtvNone:
    case dtvString:
    case dtvCombo:
    case dtvButton: break;
    }
    return std::make_unique<TSetVarValueString>(field);
}

std::unique_ptr<StringList> MakeValuesList(TVarDataType type)
{
    if (type == dtvCombo)
        return std::make_unique<StringList>();
    if (type != dtvCheck)
        return nullptr;
    auto list = std::make_unique<StringList>();
    // The order matters: Text uses a check's value as an index here, so "0" shows the first line
    // and "1" the second.
    list->Add(A_0002); // no
    list->Add(A_0001); // yes
    return list;
}

std::string InitialValue(TVarDataType type)
{
    switch (type) {
    case dtvInteger:
    case dtvCombo:
    case dtvColor:
    case dtvExtended: return "0";
    case dtvCheck: return "1";
    case dtvDate: return DateToText(TodayAsDate());
    case dtvNone:
    case dtvString:
    case dtvButton: break;
    }
    return {};
}

std::unique_ptr<StringList> CopyOf(const StringList* list)
{
    return list ? std::make_unique<StringList>(*list) : nullptr;
}

} // namespace

const std::array<std::string, 9>& VarDataTypeNames()
{
    // Indexed by TVarDataType, so a new type needs its name at the same position; dtvExtended is 5
    // and finds "Decimal".
    static const std::array<std::string, 9> names = {"ReadOnly", "Integer", "Text",    "List",  "Color",
                                                     "Decimal",  "Event",   "Date", "Check"};
    return names;
}

TEditVar::TEditVar() : FValueSetter(MakeValueSetter(dtvString, this))
{
    SetMyObjectName("Var");
}

TEditVar::~TEditVar() = default;

void TEditVar::Add(std::unique_ptr<TEditVar> field)
{
    Flist.push_back(std::move(field));
}

bool TEditVar::IsValuesEQ() const
{
    return std::all_of(Flist.begin(), Flist.end(), [this](const auto& f) { return f->FVarValue == FVarValue; });
}

void TEditVar::SetIndex(int index)
{
    FIndex = index;
    if (!VarObj || index < 0 || index >= VarObj->Count())
        return;
    const std::string& line = (*VarObj)[index];
    SetVarName(NameOfLine(line));
    FVarValue = ValueOfLine(line);
    try {
        FValueSetter->Hold(FVarValue);
    } catch (const DateConvertError&) {
        // The line shows as it stands; only a value set later is checked.
    }
}

void TEditVar::SetVarName(const std::string& name)
{
    FvarName = UpperUtf8(name);
    // Taken before the prefix goes: "#L#width" leaves the caption "#L#width", the name WIDTH and
    // colour 0.
    if (Fcaption.empty())
        Fcaption = name;
    if (FvarName.starts_with("#L#")) {
        FvarName.erase(0, 3);
        Fcolor = 0;
    }
}

void TEditVar::SetVarValue(const std::string& value)
{
    const std::string old = FVarValue;
    FValueSetter->SetValue(value);
    // Listeners hear of every attempt, accepted or not.
    for (auto& linked : Flist)
        linked->SetVarValue(value);
    // Clearing a field skips these two callbacks, but the block below still runs: going from "5"
    // to "" reaches the holder and FOnChange.
    if (!value.empty()) {
        if (FOnVarChangeEvent)
            FOnVarChangeEvent(FvarName, value);
        if (FRefreshOnEdit)
            FRefreshOnEdit(this);
    }
    if (value != old) {
        if (fParent)
            fParent->ControlVariableChanged(*this);
        if (FOnChange)
            FOnChange(this);
    }
}

std::string TEditVar::Text() const
{
    // Choices read "display=value", so with a line "Oak=3" the value "3" shows as Oak; a value
    // that matches no choice is shown as it stands.
    if (fVarDataType == dtvCombo && FValuesList) {
        for (int i = 0; i < FValuesList->Count(); ++i)
            if (FValuesList->ValueFromIndex(i) == FVarValue)
                return FValuesList->Name(i);
    } else if (fVarDataType == dtvCheck && FValuesList) {
        long long index = -1;
        if (TextToInt(FVarValue, index) && index >= 0 && index < FValuesList->Count())
            return (*FValuesList)[static_cast<int>(index)];
    }
    return FVarValue;
}

void TEditVar::SetVarDataType(TVarDataType type)
{
    if (type == fVarDataType)
        return;
    fVarDataType = type;
    // Setter and choices change before the initial value is set, so that the value is checked by
    // the new type's rules.
    FValueSetter = MakeValueSetter(type, this);
    FValuesList = MakeValuesList(type);
    SetVarValue(InitialValue(type));
}

void TEditVar::PostaviIndex(int index)
{
    if (FValuesList && index >= 0 && index < FValuesList->Count())
        SetVarValue(FValuesList->ValueFromIndex(index));
}

void TEditVar::PostaviVrijednost(int number)
{
    SetVarValue(FValuesList ? FValuesList->Value(std::to_string(number)) : std::string());
}

void TEditVar::Kopiraj(const TEditVar& source)
{
    // The type goes first because a change of type replaces the choices and the value. Limits are
    // copied before the final SetVarValue so that the value is checked against the source's
    // limits, not the old ones.
    SetVarDataType(source.fVarDataType);
    FValuesList = CopyOf(source.FValuesList.get());
    FvarName = source.FvarName;
    Fcolor = source.Fcolor;
    Fcaption = source.Fcaption;
    Ftip = source.Ftip;
    FReadOnly = source.FReadOnly;
    FCategory = source.FCategory;
    FminValue = source.FminValue;
    FmaxValue = source.FmaxValue;
    fVisible = source.fVisible;
    fHint = source.fHint;
    ftag = source.ftag;
    Frequired = source.Frequired;
    SetVarValue(source.FVarValue);
}

bool TEditVar::IsRequiredFilled() const
{
    // Blanks alone do not fill a required field; an optional one passes with any value.
    return !Frequired || !TrimBlanks(FVarValue).empty();
}

void TEditVar::WriteMyObject(TcWriter& writer)
{
    writer.WriteObjectStart("Var");
    writer.WriteInteger(std::int32_t{0});
    writer.WritePropertyName("Group");
    writer.WriteListBegin();
    writer.WriteInteger(std::int32_t{fVarDataType});
    writer.WriteString(FvarName);
    FValueSetter->WriteValue(writer);
    writer.WriteInteger(std::int32_t{Fcolor});
    writer.WriteString(Fcaption);
    writer.WriteInteger(std::int32_t{Ftip});
    writer.WriteBoolean(FReadOnly);
    writer.WriteString(FCategory);
    writer.WriteBoolean(fVisible);
    writer.WriteString(fHint);
    writer.WriteInteger(std::int32_t{ftag});
    writer.WriteBoolean(Frequired);
    writer.WriteListEnd();
    if (FminValue != 0) {
        writer.WritePropertyName("min");
        writer.WriteFloat(FminValue);
    }
    if (FmaxValue != 0) {
        writer.WritePropertyName("max");
        writer.WriteFloat(FmaxValue);
    }
    if (FValuesList && FValuesList->Count() > 0) {
        writer.WritePropertyName("list");
        writer.WriteListBegin();
        for (int i = 0; i < FValuesList->Count(); ++i)
            writer.WriteString((*FValuesList)[i]);
        writer.WriteListEnd();
    }
    writer.WriteObjectEnd();
}

void TEditVar::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // A record of another revision is passed over unread.
    if (fRevision != 0)
        reader.SkipValue();
    else if (name == "Group")
        ReadGroup(reader);
    else if (name == "min")
        FminValue = reader.ReadFloat();
    else if (name == "max")
        FmaxValue = reader.ReadFloat();
    else if (name == "list") {
        auto list = std::make_unique<StringList>();
        reader.ReadListBegin();
        while (!reader.EndOfList())
            list->Add(reader.ReadString());
        reader.ReadListEnd();
        // Relies on "Group" coming earlier in the record, as WriteMyObject puts it: a type change
        // in ReadGroup would replace this list.
        FValuesList = std::move(list);
    } else
        TFileWorker::ReadMyProperty(name, reader);
}

void TEditVar::ReadGroup(TcReader& reader)
{
    reader.ReadListBegin();
    const std::int32_t type = reader.ReadInteger();
    // Must precede ReadValue, which belongs to the setter of this type. A number outside 0 to 8,
    // such as 9, makes it a text field.
    SetVarDataType(type >= dtvNone && type <= dtvCheck ? static_cast<TVarDataType>(type) : dtvString);
    FvarName = reader.ReadString();
    FValueSetter->ReadValue(reader);
    Fcolor = reader.ReadInteger();
    Fcaption = reader.ReadString();
    Ftip = reader.ReadInteger();
    FReadOnly = reader.ReadBoolean();
    FCategory = reader.ReadString();
    fVisible = reader.ReadBoolean();
    fHint = reader.ReadString();
    ftag = reader.ReadInteger();
    Frequired = reader.ReadBoolean();
    reader.ReadListEnd();
    FValueSetter->InitValue();
}

} // namespace kastro
