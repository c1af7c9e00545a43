/*
 * Holds the default percentage margins and names of the price groups and computes prices from
 * them. LoadPriceMarginDefaults builds one program-wide object per table entry and reads its file;
 * PriceMarginDefaults then lends out pointers the table still owns. Loading again or calling
 * FreePriceMarginDefaults destroys those objects, so borrowed pointers must not outlive either
 * call.
 */
#include "catalogues/pricemargins.h"

#include "foundation/extended80.h"
#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/messagetexts.h"
#include "foundation/paths.h"
#include "foundation/texthelpers.h"

#include <filesystem>
#include <stdexcept>

namespace kastro {

namespace {

// The stored block carries no count, so its length follows from the number of groups.
constexpr std::size_t kStoredMarginsBytes = kPriceGroupCount * sizeof(Extended80);

struct MarginsOfKind {
    TpriceDefType kind;
    const char* file;
    std::unique_ptr<TPriceMarginDefault> margins;
};

MarginsOfKind programWideMargins[] = {
    {pdtMaterial, "MtDefMar.cfg", nullptr},
    {pdtOkov, "FitDefMar.cfg", nullptr},
    {pdtRubneTrake, "EdgeDefMar.cfg", nullptr},
};

// CalculatePrice indexes with the active group unchecked, so both places that set it from outside
// values test it here.
bool IsPriceGroup(int32_t group)
{
    return group >= 0 && group < kPriceGroupCount;
}

} // namespace

TPriceMarginDefault::TPriceMarginDefault(TpriceDefType apriceDefType, const std::string& aFileName)
    : fFileName(aFileName), fpriceDefType(apriceDefType)
{
    // The built-in names are set before the file is loaded, so that stored names replace them and
    // not the other way round.
    SetMyObjectName("PriceMarginDefault");
    fDefaultNames[0] = S_00038;
    // Replaced as text, not formatted: a translated text must not be able to ask for
    // arguments that are not there.
    for (int group = 1; group < kPriceGroupCount; ++group)
        fDefaultNames[std::size_t(group)] = ReplaceTextAll(S_00039, "%d", std::to_string(group));
    LoadFileIfPresent();
}

// A group out of range is ignored and the previous one stays active.
void TPriceMarginDefault::SetActivePrice(int32_t value)
{
    if (IsPriceGroup(value))
        fActivePrice = value;
}

double TPriceMarginDefault::CalculatePrice(double avalue, const TpriceArray& PriceArray) const
{
    if (fDisabled)
        return avalue;
    double margin = PriceArray[std::size_t(fActivePrice)];
    // The mark means that the item has no margin of its own. With a value of 200, the mark and a
    // default of 15, the result is 200 + 200 * 15 / 100 = 230.
    if (margin == kDefaultMarginMark)
        margin = FdefaultPrice[std::size_t(fActivePrice)];
    return avalue + avalue * margin / 100;
}

// A missing file is normal and stays silent; one that fails to load is only logged, so start-up
// goes on.
void TPriceMarginDefault::LoadFileIfPresent()
{
    std::error_code ec;
    if (fFileName.empty() || !std::filesystem::is_regular_file(fFileName, ec))
        return;
    try {
        LoadFromFile(fFileName);
    } catch (const std::exception& e) {
        LogWarning("Price margins not read from " + fFileName + ": " + e.what());
    }
}

void TPriceMarginDefault::WriteMyProperties(TcWriter& writer)
{
    TFileWorker::WriteMyProperties(writer);
    writer.WritePropertyName("ACT");
    writer.WriteInteger(fActivePrice);
    writer.WritePropertyName("VAL");
    for (double margin : FdefaultPrice) {
        const Extended80 bytes = EncodeExtended(margin);
        writer.Write(bytes.data(), bytes.size());
    }
    writer.WritePropertyName("CIJ");
    writer.WriteListBegin();
    for (const std::string& name : fDefaultNames)
        writer.WriteString(name);
    writer.WriteListEnd();
}

void TPriceMarginDefault::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Only revision 0 is read by the code below; other revisions go to the base class. Exceptions
    // other than ReadError pass through to LoadFileIfPresent.
    if (fRevision != 0) {
        TFileWorker::ReadMyProperty(name, reader);
        return;
    }
    // A property that cannot be read is passed over; the ones after it still count.
    try {
        ReadProperty(name, reader);
    } catch (const ReadError&) {
    }
}

void TPriceMarginDefault::ReadProperty(const std::string& name, TcReader& reader)
{
    if (name == "ACT") {
        // A group the file cannot mean falls back to the first one.
        const int32_t group = reader.ReadInteger();
        fActivePrice = IsPriceGroup(group) ? group : 0;
    } else if (name == "VAL") {
        // The whole block is read before any value is decoded, so a failed read leaves all margins
        // as they were.
        std::array<std::uint8_t, kStoredMarginsBytes> bytes;
        reader.Read(bytes.data(), bytes.size());
        for (std::size_t i = 0; i < FdefaultPrice.size(); ++i)
            FdefaultPrice[i] = DecodeExtended(bytes.data() + i * sizeof(Extended80));
    } else if (name == "CIJ") {
        // Fewer names than groups is fine: the remaining groups keep their built-in names.
        reader.ReadListBegin();
        // Names past the sixth have no group: read and dropped.
        for (std::size_t i = 0; !reader.EndOfList(); ++i) {
            std::string groupName = reader.ReadString();
            if (i < fDefaultNames.size())
                fDefaultNames[i] = std::move(groupName);
        }
        reader.ReadListEnd();
    } else {
        TFileWorker::ReadMyProperty(name, reader);
    }
}

// Null for a kind not in the table, and for every kind before loading or after freeing.
TPriceMarginDefault* PriceMarginDefaults(TpriceDefType kind)
{
    for (MarginsOfKind& entry : programWideMargins)
        if (entry.kind == kind)
            return entry.margins.get();
    return nullptr;
}

void LoadPriceMarginDefaults()
{
    for (MarginsOfKind& entry : programWideMargins) {
        // Created with an empty name so that the constructor loads nothing; the file is read once,
        // after its path has been found in whatever letter case it has.
        entry.margins = std::make_unique<TPriceMarginDefault>(entry.kind, std::string());
        entry.margins->SetFileName(FindPathNoCase(SystemFolder, entry.file));
        entry.margins->LoadFileIfPresent();
    }
}

void FreePriceMarginDefaults()
{
    for (MarginsOfKind& entry : programWideMargins)
        entry.margins.reset();
}

} // namespace kastro
