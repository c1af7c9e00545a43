// libFuzzer target for the small catalogue and costing records read from files: the
// price margins ("PriceMarginDefault"), a services list ("TUslugeItemsList") and a
// painting time norm, which reads every norm tag; and the "<OPTSET>" lines of a
// material file. Any input loads as far as it is readable or is refused with an
// error; what loaded stays in range and saves and loads again. The first byte picks
// the reader.
#include "catalogues/optimizationsetup.h"
#include "catalogues/pricemargins.h"
#include "catalogues/usluge.h"
#include "costing/timetemplate.h"
#include "foundation/streams.h"
#include "foundation/stringlist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

// Loads the record; false when it was refused with an error.
bool LoadedRecord(kastro::TFileWorker& record, const std::string& bytes)
{
    kastro::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    try {
        record.LoadFromStream(stream);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SaveAndLoadAgain(kastro::TFileWorker& record, kastro::TFileWorker& again)
{
    kastro::MemoryStream saved;
    record.SaveTostream(saved);
    saved.Seek(0);
    again.LoadFromStream(saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    if (size < 1)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0: {
        TPriceMarginDefault margins(pdtMaterial, "");
        if (!LoadedRecord(margins, bytes))
            return 0;
        if (margins.ActivePrice() < 0 || margins.ActivePrice() >= kPriceGroupCount)
            std::abort();
        margins.CalculatePrice(100, TpriceArray{-1, -1, -1, -1, -1, -1});
        TPriceMarginDefault again(pdtMaterial, "");
        SaveAndLoadAgain(margins, again);
        if (again.ActivePrice() != margins.ActivePrice() || again.DefaultNames() != margins.DefaultNames())
            std::abort();
        break;
    }
    case 1: {
        TUslugeItemsList list;
        if (!LoadedRecord(list, bytes))
            return 0;
        for (std::size_t i = 0; i < list.Count(); ++i)
            if (list.getUslugeItem(i)->InternalTipUsluge() >= kUslugeTipoviCount)
                std::abort();
        TUslugeItemsList again;
        SaveAndLoadAgain(list, again);
        if (!again.Equals(&list))
            std::abort();
        break;
    }
    case 2: {
        TPaintTimeTemplate norm;
        if (!LoadedRecord(norm, bytes))
            return 0;
        if (norm.TimeMeasureUnit() >= kTimeMeasureUnitCount)
            std::abort();
        norm.AsSecond(1);
        TPaintTimeTemplate again;
        SaveAndLoadAgain(norm, again);
        if (again.TimeMeasureUnit() != norm.TimeMeasureUnit())
            std::abort();
        break;
    }
    default: {
        StringList lines;
        lines.SetText(bytes);
        TOptimizationSetup setup = TOptimizationSetup::Create();
        setup.ReadFromStringList(lines);
        StringList written;
        setup.WriteToStringList(written);
        TOptimizationSetup again = TOptimizationSetup::Create();
        again.ReadFromStringList(written);
        if (!again.Equals(&setup) || again.Active != setup.Active)
            std::abort();
        break;
    }
    }
    return 0;
}
