#pragma once
// Price margins. Catalogue prices are purchase prices; the price the program works with
// adds a margin in percent. Each price kind (board materials, fittings, edge bands) has
// six named price groups with a default margin each, the active group and a switch
// that turns margins off; an item may carry its own six margins, -1 meaning the
// group's default.

#include "foundation/persistent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kastro {

enum TpriceDefType : std::uint8_t { pdtMaterial = 0, pdtOkov = 1, pdtRubneTrake = 2 };

constexpr int kPriceGroupCount = 6;
// Margins in percent, price group 0 first; stored as 80-bit extended floats.
using TpriceArray = std::array<double, kPriceGroupCount>;
using TPriceNameArray = std::array<std::string, kPriceGroupCount>;

// An item margin that stands for the group's default margin.
constexpr double kDefaultMarginMark = -1;

class TPriceMarginDefault : public TFileWorker {
public:
    // Groups named "Osnovni", "Grupa 1" .. "Grupa 5" (program texts), margins 0, group 0
    // active; the file is loaded when it exists.
    TPriceMarginDefault(TpriceDefType apriceDefType, const std::string& aFileName);
    const char* ClassName() const override { return "TPriceMarginDefault"; }

    const std::string& FileName() const { return fFileName; }
    void SetFileName(const std::string& value) { fFileName = value; }
    const TpriceArray& DefaultPrice() const { return FdefaultPrice; }
    void SetDefaultPrice(const TpriceArray& value) { FdefaultPrice = value; }
    const TPriceNameArray& DefaultNames() const { return fDefaultNames; }
    void SetDefaultNames(const TPriceNameArray& value) { fDefaultNames = value; }
    TpriceDefType PriceDefType() const { return fpriceDefType; }
    int32_t ActivePrice() const { return fActivePrice; }
    // A group outside 0..5 is refused.
    void SetActivePrice(int32_t value);
    bool Disabled() const { return fDisabled; }
    void SetDisabled(bool value) { fDisabled = value; }

    // The default margin of the active group.
    double GetActiveMargin() const { return FdefaultPrice[std::size_t(fActivePrice)]; }
    // avalue plus its margin: the item's own margin of the active group, or the group's
    // default where the item has -1; avalue itself while margins are disabled.
    double CalculatePrice(double avalue, const TpriceArray& PriceArray) const;

    // Loads FileName when that file exists. A damaged file loads as far as it is
    // readable; one that cannot be read at all leaves the margins as they were.
    void LoadFileIfPresent();

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    void ReadProperty(const std::string& name, TcReader& reader);

    std::string fFileName;
    TpriceArray FdefaultPrice{};
    TPriceNameArray fDefaultNames;
    TpriceDefType fpriceDefType;
    int32_t fActivePrice = 0;
    bool fDisabled = false;
};

// The program-wide margins of a price kind; null until LoadPriceMarginDefaults.
TPriceMarginDefault* PriceMarginDefaults(TpriceDefType kind);
// Makes the three program-wide objects and loads MtDefMar.cfg, FitDefMar.cfg and
// EdgeDefMar.cfg of the System folder where they exist.
void LoadPriceMarginDefaults();
void FreePriceMarginDefaults();

} // namespace kastro
