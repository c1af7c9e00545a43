/*
 * Turns an edited text into a typed value, then copies the text to the field and to the field's
 * line in its variable list. SetValue asks the subclass's Hold first, so a refusal stops before
 * either is touched. Loading a record runs the other way: ReadValue fills the held value, and
 * InitValue must follow to give the field its text.
 */
#include "foundation/varvaluesetters.h"

#include "foundation/datetext.h"
#include "foundation/editvar.h"
#include "foundation/numtext.h"
#include "foundation/textcase.h"
#include "foundation/variables.h"

#include <limits>

namespace kastro {

bool TSetVarValue::SetValue(const std::string& text)
{
    if (!Hold(text))
        return false;
    SetFieldText(text);
    WriteLine(text);
    return true;
}

void TSetVarValue::SetFieldText(const std::string& text)
{
    fvar->FVarValue = text;
}

bool TSetVarValue::WithinLimits(double value) const
{
    // Both ends are allowed: with limits 0 and 10, 10 passes and 10.5 does not.
    return !fvar->HasLimits() || (fvar->MinValue() <= value && value <= fvar->MaxValue());
}

void TSetVarValue::WriteLine(const std::string& text)
{
    Tvarijable* list = fvar->VarObj;
    if (!list)
        return;
    int index = list->IndexOfObject(fvar);
    // The field's own index is only a fallback for a list that does not find the object, so it is
    // range-checked before use.
    if (index < 0)
        index = fvar->Index();
    if (index < 0 || index >= list->Count())
        return;
    // The line keeps its own spelling of the name, so a "#L#" marker survives an edit.
    std::string name = NameOfLine(list->Lines[index]);
    // Only this copy is upper-cased and stripped: "#L#Width" compares as "WIDTH", while the line
    // keeps its spelling on a match.
    std::string bare = UpperUtf8(name);
    if (bare.starts_with("#L#"))
        bare.erase(0, 3);
    if (bare != fvar->VarName())
        name = fvar->VarName();
    list->Lines[index] = name + "=" + text;
}

void TSetVarValueString::ReadValue(TcReader& reader)
{
    fValue.clear();
    reader.ReadPropValue(fValue);
}

bool TSetVarValueString::Hold(const std::string& text)
{
    fValue = text;
    return true;
}

void TSetVarValueInteger::ReadValue(TcReader& reader)
{
    fValue = 0;
    reader.ReadPropValue(fValue);
}

bool TSetVarValueInteger::Hold(const std::string& text)
{
    long long value = 0;
    // The range is tested on the 64-bit value, so 3000000000 is refused before the cast could
    // change it.
    if (!TextToInt(text, value) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max() || !WithinLimits(static_cast<double>(value)))
        return false;
    fValue = static_cast<std::int32_t>(value);
    return true;
}

void TSetVarValueExtended::ReadValue(TcReader& reader)
{
    fValue = 0;
    reader.ReadPropValue(fValue);
}

void TSetVarValueExtended::InitValue()
{
    SetFieldText(FloatToText(fValue, 15));
}

bool TSetVarValueExtended::Hold(const std::string& text)
{
    double value = 0;
    if (!TextToFloat(text, value) || !WithinLimits(value))
        return false;
    fValue = value;
    return true;
}

void TSetVarValueDate::ReadValue(TcReader& reader)
{
    DateValue value{NowAsDate()};
    reader.ReadPropValue(value);
    // A stored number that is no calendar date counts as unreadable too.
    fValue = IsValidDate(value.days) ? value.days : NowAsDate();
}

void TSetVarValueDate::InitValue()
{
    SetFieldText(DateToText(fValue));
}

bool TSetVarValueDate::Hold(const std::string& text)
{
    // A throw here leaves fValue as it was and also ends SetValue before the field and line are
    // written.
    fValue = TextToDate(text);
    return true;
}

} // namespace kastro
