/*
 * Turns texts of numbers into lists and rounds a value to a number in such a list. Setting a text
 * only marks it as changed; the next search or activity check parses it and hands the numbers
 * over, and they are sorted when first searched. Three-way limits are built from such lists and
 * stored through the same reader and writer calls. A separate extractor parses at once and reads
 * whole numbers with units, percent signs or a leading plus.
 */
#include "foundation/parsednumberlist.h"

#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"

#include <algorithm>
#include <cmath>

namespace kastro {

void TClosestNumber::Add(double value)
{
    fData.push_back(value);
    fchanged = true;
}

void TClosestNumber::SetData(const std::vector<double>* data)
{
    fData = data ? *data : std::vector<double>();
    fchanged = true;
}

void TClosestNumber::SetSearchType(TCNSerchType value)
{
    if (value != fType) {
        fType = value;
        fchanged = true;
    }
}

// Sorts in place and only after a change, so repeated searches cost no new sort. The searches and
// the minimum and maximum rely on the ascending order.
void TClosestNumber::SortWhenChanged()
{
    if (fchanged)
        std::sort(fData.begin(), fData.end());
    fchanged = false;
}

double TClosestNumber::FindClosest(double x)
{
    // With nothing to round to, the value comes back unchanged.
    if (fData.empty())
        return x;
    SortWhenChanged();
    switch (fType) {
    // The smallest number not below x, or the largest one when x lies above them all: with 10, 20
    // and 30, 12 gives 20 and 35 gives 30.
    case cnCeil: {
        auto it = std::lower_bound(fData.begin(), fData.end(), x);
        return it == fData.end() ? fData.back() : *it;
    }
    // The largest number not above x, or the smallest one when x lies below them all: with 10, 20
    // and 30, 12 gives 10 and 5 gives 10.
    case cnFloor: {
        auto it = std::upper_bound(fData.begin(), fData.end(), x);
        return it == fData.begin() ? fData.front() : *(it - 1);
    }
    case cnDontCare:
        break;
    }
    // Of two equally near numbers the smaller.
    double best = fData.front();
    // The strict comparison over ascending numbers keeps the first of a tie: 15 between 10 and 20
    // gives 10.
    for (double v : fData)
        if (std::abs(v - x) < std::abs(best - x))
            best = v;
    return best;
}

// An empty list gives 0, which can't be told from a real 0 in the data.
double TClosestNumber::GetMinimim()
{
    SortWhenChanged();
    return fData.empty() ? 0 : fData.front();
}

double TClosestNumber::GetMaximum()
{
    SortWhenChanged();
    return fData.empty() ? 0 : fData.back();
}

void TClosestNumber::Kopiraj(const TClosestNumber& source)
{
    fData = source.fData;
    fType = source.fType;
    fchanged = true;
}

void TNuberExtractor::SetDataString(const std::string& value)
{
    if (value != fData) {
        fData = value;
        fChanged = true;
    }
}

// Unreadable items are left out and clear fParseOK, while the readable ones are kept: items 10, x
// and 30 give 10 and 30. A null list returns before the changed mark is cleared, so the text still
// waits to be parsed.
void TNuberExtractor::DoParse(std::vector<double>* aList)
{
    if (!aList)
        return;
    fChanged = false;
    fParseOK = true;
    aList->clear();
    for (const auto& item : SplitCommaText(fData)) {
        double value = 0;
        if (TextToFloat(item, value))
            aList->push_back(value);
        else
            fParseOK = false;
    }
}

void TNuberExtractor::Kopiraj(const TNuberExtractor& source)
{
    fData = source.fData;
    // Makes the copy parse its text again at its next use.
    fChanged = true;
    fParseOK = source.fParseOK;
}

TParsedNumberList::TParsedNumberList()
{
    SetMyObjectName("PANULI");
    SetRevision(1);
}

void TParsedNumberList::ParseWhenChanged()
{
    if (!fNuberExtractor.Changed())
        return;
    std::vector<double> numbers;
    fNuberExtractor.DoParse(&numbers);
    fClosestNumber.SetData(&numbers);
}

double TParsedNumberList::FindClosest(double areference)
{
    ParseWhenChanged();
    return fClosestNumber.FindClosest(areference);
}

bool TParsedNumberList::isActive()
{
    // Must come first, since parsing sets both the numbers and the parse result tested below. One
    // unreadable item is enough to make the list inactive.
    ParseWhenChanged();
    return !fClosestNumber.Data().empty() && fNuberExtractor.ParseOK();
}

void TParsedNumberList::Kopiraj(const TParsedNumberList& source)
{
    fClosestNumber.Kopiraj(source.fClosestNumber);
    fNuberExtractor.Kopiraj(source.fNuberExtractor);
    fShowMessageOnRound = source.fShowMessageOnRound;
}

// Stores the text rather than the parsed numbers. The order of search type, text and message flag
// must match ReadMyProperty.
void TParsedNumberList::WriteMyProperties(TcWriter& writer)
{
    TOnChangePersistent::WriteMyProperties(writer);
    writer.WritePropertyName("pnl");
    writer.WriteListBegin();
    writer.WriteInteger(static_cast<std::int32_t>(SearchType()));
    writer.WriteString(DataString());
    writer.WriteBoolean(fShowMessageOnRound);
    writer.WriteListEnd();
}

void TParsedNumberList::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name != "pnl") {
        TOnChangePersistent::ReadMyProperty(name, reader);
        return;
    }
    reader.ReadListBegin();
    const std::int32_t type = reader.ReadInteger();
    // The range is checked before the cast, so an unknown stored number becomes cnDontCare.
    SetSearchType(type >= cnDontCare && type <= cnCeil ? static_cast<TCNSerchType>(type) : cnDontCare);
    SetDataString(reader.ReadString());
    fShowMessageOnRound = reader.ReadBoolean();
    reader.ReadListEnd();
}

TXyzLimiter::TXyzLimiter()
{
    SetMyObjectName("XYZLIM");
    SetRevision(1);
    // Every slot gets its list here, because the other methods use them without a null check.
    for (auto& list : fdata)
        list = std::make_unique<TParsedNumberList>();
}

bool TXyzLimiter::Empty() const
{
    return std::all_of(fdata.begin(), fdata.end(), [](const auto& list) { return list->Empty(); });
}

void TXyzLimiter::Kopiraj(const TXyzLimiter& source)
{
    for (size_t i = 0; i < fdata.size(); ++i)
        fdata[i]->Kopiraj(*source.fdata[i]);
}

void TXyzLimiter::WriteMyProperties(TcWriter& writer)
{
    TOnChangePersistent::WriteMyProperties(writer);
    writer.WritePropertyName("lim");
    writer.WriteListBegin();
    for (auto& list : fdata)
        list->WriteMyObject(writer);
    writer.WriteListEnd();
}

void TXyzLimiter::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name != "lim") {
        TOnChangePersistent::ReadMyProperty(name, reader);
        return;
    }
    reader.ReadListBegin();
    for (auto& list : fdata) {
        // A shorter stored list leaves the remaining limits as they were.
        if (reader.EndOfList())
            break;
        list->ReadMyObject(reader);
    }
    reader.ReadListEnd();
}

void TComplexNumberExtractor::SetDataString(const std::string& value)
{
    if (value != fDataString) {
        fDataString = value;
        Parse(value);
    }
}

// Splits the text at spaces into items of a kind and a value: "50 2cm 30% +5" gives 50 and 20 as
// fmm, 30 as fpercent and 5 as fadd.
void TComplexNumberExtractor::Parse(const std::string& aDataString)
{
    fdata.clear();
    const std::string text = TrimBlanks(aDataString);
    if (text.empty())
        return;
    fParseOK = true;
    size_t p = 0;
    while (p < text.size()) {
        size_t end = text.find(' ', p);
        if (end == std::string::npos)
            end = text.size();
        std::string item = UpperAscii(text.substr(p, end - p));
        p = end + 1;
        // Two spaces in a row produce an empty item, which is no error.
        if (item.empty())
            continue;
        TComplexParseType type = fmm;
        long double factor = 1;
        // The first match decides the kind. A plus item gets no unit removed, so "+5mm" fails the
        // digit check below.
        if (item.size() >= 2 && item.front() == '+') {
            item.erase(0, 1);
            type = fadd;
        } else if (size_t at = item.find("MM"); at != std::string::npos) {
            item.erase(at, 2);
        } else if (size_t cm = item.find("CM"); cm != std::string::npos) {
            item.erase(cm, 2);
            factor = 10; // centimetres become millimetres
        } else if (size_t pc = item.find('%'); pc != std::string::npos) {
            item.erase(pc, 1);
            type = fpercent;
        }
        // Checked after the unit is gone: signs, points and leftover letters refuse the item, so
        // "2.5cm" is not taken.
        const bool digitsOnly =
            !item.empty() && std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
        double value = 0;
        if (!digitsOnly || !TextToFloat(item, value)) {
            fParseOK = false;
            continue;
        }
        fdata.push_back({type, static_cast<long double>(value) * factor});
    }
}

TComplexParseType TComplexNumberExtractor::getItemType(int index) const
{
    if (index < 0 || fdata.empty())
        return fmm;
    // An index past the end gives the last item, so with two items index 5 reads the second.
    // Negative indexes must be turned away first, as they would wrap to huge unsigned values.
    return fdata[std::min<size_t>(index, fdata.size() - 1)].ParseType;
}

long double TComplexNumberExtractor::getItemValue(int index) const
{
    // The same index rule as getItemType, so kind and value come from the same item.
    if (index < 0 || fdata.empty())
        return 0;
    return fdata[std::min<size_t>(index, fdata.size() - 1)].Value;
}

} // namespace kastro
