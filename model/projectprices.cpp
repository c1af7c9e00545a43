// The project-level prices of elements (a price list by code, or the spreadsheet
// price files) and the customer data of a project.

#include "foundation/folders.h"
#include "foundation/numtext.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/textfile.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/projectrules.h"
#include "model/projectservices.h"

#include <filesystem>

namespace kastro {

namespace {

// Both element kinds count as fronts, the only children whose price ChildPrice may scale by area.
bool IsFront(const TElement& e)
{
    return e.TipElementa == VRE || e.TipElementa == Emaska;
}

// A front child's price counts per board area unless fronts are priced elsewhere.
double ChildPrice(TElement& child, double price)
{
    const auto& area = ProjectServices().ElementAreaFunc;
    // Without a configuration the area rule applies. With price 40 and area 0.5 a front child adds
    // 20; with no area function it adds the plain 40.
    const bool byArea = !(WConfig && WConfig->TipCjeneFronteIzVanjskeDat != 0);
    return IsFront(child) && byArea && area ? price * area(child) : price;
}

} // namespace

// A missing file leaves what was loaded before. The empty-folder test keeps a bare file name from
// being looked up in the current directory.
void TElementHolder::LoadCijene()
{
    const std::string prices = ConfigFolder + "Cjeneposifri.dat";
    std::error_code ec;
    if (!ConfigFolder.empty() && std::filesystem::exists(prices, ec))
        if (std::string text; ReadTextFile(prices, text))
            FlistaCijena = SplitLines(text);
    const std::string grid = ConfigFolder + "GridPr.dat";
    if (!ConfigFolder.empty() && std::filesystem::exists(grid, ec))
        if (const auto& init = ProjectServices().InitPriceFiles)
            init(grid);
}

// The mode is read from the element asked for only: its descendants are priced in that same mode,
// whatever their own setting. Its own price is not scaled by area, since ChildPrice runs on
// children alone.
double TElementHolder::GetCijena(TElement& Aelement) const
{
    switch (Aelement.TipIzracunaCijene) {
    case 3: return GetCijenaPoSifri(Aelement);
    case 4: return GetCijenaIzTablice(Aelement);
    default: return 0;
    }
}

// The first matching line wins and ends the search. Only an element without a line is priced as
// the sum of its visible children, recursively.
double TElementHolder::GetCijenaPoSifri(TElement& Aelement) const
{
    const std::string code = Aelement.GetSifra();
    std::string value;
    bool found = false;
    // As INI text the code is looked up in the section of the element's model.
    const bool asIni = WConfig && WConfig->CjeneposifriUIniFile;
    // A plain list counts from its first line; INI text counts only once the header of the model's
    // section has been passed.
    bool inSection = !asIni;
    for (const std::string& raw : FlistaCijena) {
        const std::string line = TrimBlanks(raw);
        if (asIni && line.size() > 1 && line.front() == '[' && line.back() == ']') {
            inSection = SameTextUtf8(line.substr(1, line.size() - 2), Aelement.ModelName());
            continue;
        }
        if (inSection && line.find('=') != std::string::npos && SameTextUtf8(TrimBlanks(NameOfLine(line)), code)) {
            value = ValueOfLine(line);
            found = true;
            break;
        }
    }
    // The flag, not the value, decides: a line with price 0 or unreadable text gives 0 and the
    // children are not summed.
    if (found)
        return TextToFloatDef(TrimBlanks(value), 0);
    double sum = 0;
    for (int i = 0; i < Aelement.ElmList().Count(); ++i)
        if (TElement* child = Aelement.ElmList().GetElement(i); child && child->Visible())
            sum += ChildPrice(*child, GetCijenaPoSifri(*child));
    return sum;
}

double TElementHolder::GetCijenaIzTablice(TElement& Aelement) const
{
    const std::string code = Aelement.GetSifra();
    const auto& lookup = ProjectServices().GetPriceValue;
    // An empty code or a missing lookup gives 0. Unlike in the code list, 0 here means no price,
    // so the children are summed.
    const double price = !code.empty() && lookup ? lookup(code) : 0;
    if (price != 0)
        return price;
    double sum = 0;
    for (int i = 0; i < Aelement.ElmList().Count(); ++i)
        if (TElement* child = Aelement.ElmList().GetElement(i); child && child->CanBeUsed())
            sum += ChildPrice(*child, GetCijenaIzTablice(*child));
    return sum;
}

void TElementHolder::FillCreatorData(const std::vector<std::string>* data)
{
    if (!data || !FCreator)
        return;
    // Copied before the description is checked, so a project without a description still gets the
    // customer data.
    FCreator->kopiraj(*CurrentUser);
    if (!FProjectOpisData)
        return;
    const TProject_Creator& c = *FCreator;
    IProjectDescription& d = *FProjectOpisData;
    // Only the texts of the matching customer kind are written; for other kinds the description
    // stays as it was.
    if (c.vrsta_kupca == 1) {
        d.SetText("KupacNaziv", c.Naziv + " " + c.Prezime);
        d.SetText("KupacMB", c.oib);
        d.SetText("KupacAdr", c.adresa);
        d.SetText("KupacKontakt", c.kontakt);
        d.SetText("KupacGrad", c.grad);
        d.SetText("KupacTelefon", c.tel);
        d.SetText("KupacEMail", c.email);
    } else if (c.vrsta_kupca == 2 || c.vrsta_kupca == 3) {
        d.SetText("TrgovacProjektIzradio", c.kontakt);
        d.SetText("TrgovacKontakt", c.tel);
        d.SetText("TrgovacProdajnoMjesto", c.poslovnajedinica);
    }
}

// Replaces the project's own copy only; the description texts are not refreshed here.
void TElementHolder::SetCreator(const TProject_Creator& value)
{
    if (FCreator)
        FCreator->kopiraj(value);
}

} // namespace kastro
