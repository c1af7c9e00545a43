#include "plugins/plotnik/plotdefaults.h"

#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/textfile.h"
#include "foundation/utf8.h"
#include "plugins/plotnik/plotheader.h"
#include "plugins/plotnik/sastavnica.h"
#include "foundation/vectordrawing.h"

#include <map>
#include <stdexcept>

namespace kastro {

TPagedef DefaultPagedef;
TCoordinates DefaultCoordinates;
TNumeracija DefaultNumeracija;
TzglDefault ZglDefault;
TsastDefault SastDefault;
std::unique_ptr<TPlotPrintableHeader> HeaderTemplate;
std::unique_ptr<TPlotPrintableHeader> FooterTemplate;
std::unique_ptr<Tsastavnica> SastTemplate;
std::string PlotProgramFolder;

std::string PlotDefinitionsFolder()
{
    return FindPathNoCase(PlotProgramFolder, "pkp") + "/";
}

std::string PlotSystemFolder()
{
    return FindPathNoCase(PlotProgramFolder, "system") + "/";
}

std::string PlotSystemFile(const std::string& name)
{
    return FindPathNoCase(PlotProgramFolder, "system\\" + name);
}

void InitPagedef(TPagedef& Value)
{
    Value.Margine = {15, 15, 15, 15};
    Value.Papir.Orjentacija = 0;
    Value.Papir.visina = 297;
    Value.Papir.sirina = 210;
    Value.Papir.APaper = {"A4", 0, 2100, 2970};
    Value.ImaZaglavlje = true;
    Value.ImaPodnozje = true;
}

void InitCoordinates(TCoordinates& Value)
{
    Value = {0, 0, 100, 100, 0x00FFFFFF, 0, 2, FrAll};
}

void InitNumeracija(TNumeracija& Value)
{
    Value.Dane = true;
    Value.NaZag = false;
    Value.NaPod = true;
    Value.Align = 2;
    Value.Font = TFontRec{};
    Value.OdStrane = 1;
    Value.OdBroja = 1;
    Value.Formula = "Strana %bs% od %us%";
}

void ResetPlotDefaults()
{
    InitPagedef(DefaultPagedef);
    InitCoordinates(DefaultCoordinates);
    InitNumeracija(DefaultNumeracija);
    ZglDefault = {};
    SastDefault = {};
    HeaderTemplate.reset();
    FooterTemplate.reset();
    SastTemplate.reset();
}

namespace {

// The module starts with the built-in values.
const bool kDefaultsSet = (ResetPlotDefaults(), true);

std::string Line(const char* key, const std::string& value)
{
    return std::string(key) + "=" + value + "\r\n";
}

std::string Line(const char* key, long long value)
{
    return Line(key, std::to_string(value));
}

// Four "1"/"0" characters for the bits 1, 2, 4 and 8.
std::string Flags(unsigned bits)
{
    std::string text;
    for (unsigned bit = 1; bit <= 8; bit <<= 1)
        text += bits & bit ? '1' : '0';
    return text;
}

std::uint8_t FlagsOf(const std::string& text)
{
    std::uint8_t bits = 0;
    for (std::size_t k = 0; k < 4 && k < text.size(); ++k)
        if (text[k] == '1')
            bits |= static_cast<std::uint8_t>(1u << k);
    return bits;
}

long long Integer(const std::string& key, const std::string& value)
{
    long long n = 0;
    if (!TextToInt(value, n))
        throw std::invalid_argument("'" + value + "' is not a valid integer value (" + key + ")");
    return n;
}

// The first `characters` characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, int characters)
{
    std::size_t end = 0;
    for (int k = 0; end < text.size() && k < characters; ++k) {
        char32_t cp = 0;
        DecodeUtf8(text, end, cp);
    }
    return text.substr(0, end);
}

} // namespace

std::string PagedefToText(const TPagedef& Value)
{
    return Line("ML", RoundToIntHalfEven(Value.Margine.lijevo)) + Line("MDE", RoundToIntHalfEven(Value.Margine.desno)) +
           Line("MG", RoundToIntHalfEven(Value.Margine.Gore)) + Line("MDO", RoundToIntHalfEven(Value.Margine.dolje)) +
           Line("ORJ", Value.Papir.Orjentacija) + Line("PV", RoundToIntHalfEven(Value.Papir.visina)) +
           Line("PS", RoundToIntHalfEven(Value.Papir.sirina)) + Line("NAZ", Value.Papir.APaper.Name) +
           Line("VX", Value.Papir.APaper.SizeX) + Line("VY", Value.Papir.APaper.SizeY) +
           Line("IZ", Value.ImaZaglavlje ? 1 : 0) + Line("IP", Value.ImaPodnozje ? 1 : 0);
}

std::string CoordinatesToText(const TCoordinates& Value)
{
    return Line("XT", Value.XTop) + Line("YT", Value.YTop) + Line("SIR", Value.Width) + Line("VIS", Value.Height) +
           Line("ISP", Value.Shading) + Line("LC", Value.LineColor) + Line("LW", Value.LineWidth) +
           Line("FF", Flags(Value.FFrame));
}

std::string NumeracijaToText(const TNumeracija& Value)
{
    return Line("DN", Value.Dane ? 1 : 0) + Line("AL", Value.Align) + Line("OS", Value.OdStrane) +
           Line("OB", Value.OdBroja) + Line("FO", Value.Formula) + Line("FN", Value.Font.Name) +
           Line("FCS", Value.Font.Charset) + Line("FP", Value.Font.Pitch) + Line("FSI", Value.Font.Size) +
           Line("FCO", Value.Font.Color) + Line("FST", Flags(Value.Font.Style));
}

std::string ZglDefaultToText()
{
    return Line("ZGF", ZglDefault.HeaderFile) + Line("FOF", ZglDefault.FooterFile);
}

std::string SastDefaultToText()
{
    return Line("SSF", SastDefault.SastFile) + Line("SSN", SastDefault.SvakaNova ? 1 : 0) + Line("SSX", SastDefault.x) +
           Line("SSY", SastDefault.y);
}

std::string DefinitionText(const TPagedef& pagedef, const TCoordinates& coordinates, const TNumeracija& numbering)
{
    return PagedefToText(pagedef) + CoordinatesToText(coordinates) + NumeracijaToText(numbering) +
           ZglDefaultToText() + SastDefaultToText();
}

void SetDefinitionValue(const std::string& key, const std::string& value)
{
    TPagedef& page = DefaultPagedef;
    TCoordinates& coordinates = DefaultCoordinates;
    TNumeracija& numbering = DefaultNumeracija;
    const auto integer = [&] { return Integer(key, value); };
    const auto u32 = [&] { return static_cast<std::uint32_t>(integer()); };
    const auto i32 = [&] { return static_cast<std::int32_t>(integer()); };
    const auto u8 = [&] { return static_cast<std::uint8_t>(integer()); };

    if (key == "ML")
        page.Margine.lijevo = float(integer());
    else if (key == "MDE")
        page.Margine.desno = float(integer());
    else if (key == "MG")
        page.Margine.Gore = float(integer());
    else if (key == "MDO")
        page.Margine.dolje = float(integer());
    else if (key == "ORJ")
        page.Papir.Orjentacija = u8();
    else if (key == "PV")
        page.Papir.visina = float(integer());
    else if (key == "PS")
        page.Papir.sirina = float(integer());
    else if (key == "NAZ")
        page.Papir.APaper.Name = FirstCharacters(value, 65);
    else if (key == "VX")
        page.Papir.APaper.SizeX = i32();
    else if (key == "VY")
        page.Papir.APaper.SizeY = i32();
    else if (key == "IZ")
        page.ImaZaglavlje = integer() != 0;
    else if (key == "IP")
        page.ImaPodnozje = integer() != 0;
    else if (key == "VIS")
        coordinates.Height = i32();
    else if (key == "ISP")
        coordinates.Shading = u32();
    else if (key == "LC")
        coordinates.LineColor = u32();
    else if (key == "LW")
        coordinates.LineWidth = static_cast<std::uint16_t>(integer());
    else if (key == "FF")
        coordinates.FFrame = FlagsOf(value);
    else if (key == "DN")
        numbering.Dane = integer() != 0;
    else if (key == "AL")
        numbering.Align = u8();
    else if (key == "OS")
        numbering.OdStrane = i32();
    else if (key == "OB")
        numbering.OdBroja = i32();
    else if (key == "FO")
        numbering.Formula = FirstCharacters(value, 150);
    else if (key == "FN")
        numbering.Font.Name = FirstCharacters(value, 150);
    else if (key == "FCS")
        numbering.Font.Charset = i32();
    else if (key == "FP")
        numbering.Font.Pitch = u8();
    else if (key == "FSI")
        numbering.Font.Size = i32();
    else if (key == "FCO")
        numbering.Font.Color = u32();
    else if (key == "FST")
        numbering.Font.Style = FlagsOf(value);
    else if (key == "ZGF")
        ZglDefault.HeaderFile = value;
    else if (key == "FOF")
        ZglDefault.FooterFile = value;
    else if (key == "SSF")
        SastDefault.SastFile = value;
    else if (key == "SSN")
        SastDefault.SvakaNova = integer() != 0;
    else if (key == "SSX")
        SastDefault.x = i32();
    else if (key == "SSY")
        SastDefault.y = i32();
}

void LoadDefinitionFile(const std::string& file)
{
    std::string text;
    if (!ReadTextFile(file, text))
        return;
    std::vector<std::pair<std::string, std::string>> entries;
    std::map<std::string, bool> seen;
    for (const std::string& line : SplitLines(text)) {
        const std::size_t eq = line.find('=');
        const std::string key = line.substr(0, eq);
        if (!seen.emplace(key, true).second)
            continue; // the first line of a key holds
        entries.emplace_back(key, eq == std::string::npos ? std::string() : line.substr(eq + 1));
    }
    try {
        for (const auto& [key, value] : entries)
            SetDefinitionValue(key, value);
    } catch (const std::invalid_argument& e) {
        LogError(file + ": " + e.what());
    }
}

void LoadDefaultDefinitions()
{
    LoadDefinitionFile(PlotDefinitionsFolder() + "PkpDefault.pkd");
    SastTemplate = std::make_unique<Tsastavnica>(nullptr);
    SastTemplate->SetWidth(150);
    HeaderTemplate = std::make_unique<TPlotPrintableHeader>(nullptr);
    HeaderTemplate->SetAlign(1);
    FooterTemplate = std::make_unique<TPlotPrintableHeader>(nullptr);
    FooterTemplate->SetAlign(2);
    HeaderTemplate->LoadFromFile(ZglDefault.HeaderFile);
    FooterTemplate->LoadFromFile(ZglDefault.FooterFile);
    SastTemplate->LoadFromFile(SastDefault.SastFile);
}

} // namespace kastro
