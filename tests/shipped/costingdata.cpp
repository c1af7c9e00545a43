/*
 * Builds the price margins, the services and the costing templates as objects of the program's own
 * classes and has each object save itself into the folder it is given. The three writers share
 * just that folder and read nothing from each other, so their order does not matter. Each object
 * is filled completely before its save, since the file is made from what the object holds at that
 * moment. Nothing here creates the folder.
 */
#include "costingdata.h"

#include "catalogues/pricemargins.h"
#include "catalogues/usluge.h"
#include "costing/calcgroups.h"
#include "costing/calctemplates.h"

#include <string>

namespace kastro::shipped {
namespace {

// The parent's child list is both the constructor argument and the list the new item is added to;
// nothing here deletes the item. The concrete type is returned so that callers reach members such
// as CijenaProlaza.
template <class Item>
Item& AddCostingItem(TCalcItem& parent, const std::string& name)
{
    auto* item = new Item(&parent.Children());
    parent.Children().Add(item);
    item->SetName(name);
    return *item;
}

void WriteMargins(const std::filesystem::path& system)
{
    // Names and margins pair by position: in the material row Maloprodaja gets 35 and Nabavna, the
    // fifth, gets 0. Moving a name needs the same move in all three rows.
    const TPriceNameArray names = {"Maloprodaja", "Veleprodaja", "Partneri", "Akcija", "Nabavna", "Posebna"};
    const struct {
        TpriceDefType kind;
        const char* file;
        TpriceArray margins;
    } kinds[] = {
        {pdtMaterial, "MtDefMar.cfg", {35, 20, 15, 10, 0, 25}},
        {pdtOkov, "FitDefMar.cfg", {30, 18, 12, 8, 0, 20}},
        {pdtRubneTrake, "EdgeDefMar.cfg", {40, 25, 15, 10, 0, 30}},
    };
    for (const auto& kind : kinds) {
        TPriceMarginDefault margins(kind.kind, "");
        margins.SetDefaultNames(names);
        margins.SetDefaultPrice(kind.margins);
        margins.SetActivePrice(0);
        margins.SaveToFile((system / kind.file).string());
    }
}

void WriteServices(const std::filesystem::path& system)
{
    TUslugeItemsList services;
    const auto add = [&](TUslugeAbstract* service, const std::string& name, const std::string& description) {
        service->SetName(name);
        service->SetDescription(description);
        services.Add(service);
    };
    add(new TUslugaMilling(&services), "Glodanje utora", "Utor za leđa i dno ladice");
    add(new TUslugaMilling(&services), "Izrez sudopera", "Izrez radne ploče za sudoper ili ploču za kuhanje");
    add(new TUslugaConnecting(&services), "Spajanje korpusa", "Tipl i ekscentar");
    add(new TUslugaMounting(&services), "Ugradnja uređaja", "Ugradnja pećnice, ploče, sudopera");
    add(new TUslugaMounting(&services), "Montaža na zid", "Vješanje gornjih elemenata");
    services.SaveToFile((system / "KUsluge.dat").string());
}

// Prices in the program's currency; times in minutes.
void WriteCostingTemplates(const std::filesystem::path& system)
{
    TcalcGroupList groups;
    TcalcGroup& workshop = *groups.AddNewGroup();
    workshop.SetName("Radionica");

    auto& cutting = AddCostingItem<TCalcCuting>(workshop, "Rezanje");
    // The same class serves assembly below, so the quantity type sets the two apart: 4.5 is per
    // square metre here, 2.5 per part there.
    cutting.QuantityType = qtsqureMeter;
    cutting.SetTemplatePrice(4.5);
    cutting.TimeTemplate().SetTimePerUnit(1.2);

    auto& assembly = AddCostingItem<TCalcCuting>(workshop, "Montaža");
    assembly.QuantityType = qtPartCount;
    assembly.SetTemplatePrice(2.5);
    assembly.TimeTemplate().SetTimePerUnit(3);

    auto& banding = AddCostingItem<TCalcEdgeing>(workshop, "Kantiranje");
    banding.SetTemplatePrice(1.8);
    banding.CijenaProlaza = 0.3;
    banding.CijenaIzmjene = 2;
    // SetTimePoRubu and SetTimePoIzmjeni need the edge banding type of the time template. The cast
    // is unchecked, so it holds only while TCalcEdgeing keeps a TEdgeingTimeTemplate.
    auto& bandNorm = static_cast<TEdgeingTimeTemplate&>(banding.TimeTemplate());
    bandNorm.SetTimePerUnit(0.4);
    bandNorm.SetTimePoRubu(0.2);
    bandNorm.SetTimePoIzmjeni(3);

    auto& drilling = AddCostingItem<TCalcDrilling>(workshop, "Bušenje");
    drilling.SetTemplatePrice(0.12);
    drilling.TimeTemplate().SetTimePerUnit(0.05);

    auto& grooving = AddCostingItem<TCalcMilling>(workshop, "Glodanje");
    grooving.SetTemplatePrice(1.5);
    grooving.TimeTemplate().SetTimePerUnit(0.5);

    groups.SaveToFile((system / "CalcTemplateList.dat").string());
}

} // namespace

void WriteCostingData(const std::filesystem::path& systemFolder)
{
    WriteMargins(systemFolder);
    WriteServices(systemFolder);
    WriteCostingTemplates(systemFolder);
}

} // namespace kastro::shipped
