/*
 * Default plug-in data is built in memory and saved under a program folder, one writer per
 * plug-in. Failed saves are reported as non-fatal gtest expectations, so the remaining files are
 * still attempted and the code belongs inside a running test. Missing parent folders are created,
 * and existing ones are accepted.
 */
#include "plugindata.h"

#include "costing/kalkdata.h"
#include "foundation/textfile.h"
#include "plugins/ofertis/ofertiscall.h"
#include "plugins/ofertis/predlozak.h"
#include "plugins/plotnik/plotdefaults.h"

#include <gtest/gtest.h>

#include <memory>

namespace kastro::shipped {
namespace {

void WriteOfertisData(const std::filesystem::path& data)
{
    std::filesystem::create_directories(data);
    // Declared before the templates, which take its address, so it is destroyed after them.
    TListaValuta currencies;
    const struct {
        const char* name;
        const char* mark;
        // Values are relative to the euro at 1: 100 USD count as 92 EUR, 100 BAM as 51.
        float value;
    } listed[] = {{"Euro", "EUR", 1}, {"Američki dolar", "USD", 0.92f}, {"Konvertibilna marka", "BAM", 0.51f}};
    for (const auto& c : listed) {
        auto currency = std::make_unique<Tvaluta>(&currencies);
        currency->SetNaziv(c.name);
        currency->SetOznaka(c.mark);
        currency->vrijednost = c.value;
        currencies.Add(std::move(currency));
    }
    EXPECT_TRUE(currencies.SaveToFile((data / ofertis::kValuteFile).string()));

    ofertis::TPredlozak templates(&currencies);
    // A reference, not a copy: the fields below must reach the object the list handed out before
    // it is saved.
    ofertis::t_predlozak& offer = *templates.NoviPredlozak();
    offer.v_naziv = "Standardna ponuda";
    offer.v_kolona_naziv = {"Opis", "Količina", "Jed. mj.", "Cijena", "Popust %", "Iznos"};
    offer.v_grupa_naziv = {"Elementi", "Materijal", "Rubne trake", "Okovi", "Ostali troškovi"};
    offer.v_prikaz_poreza = true;
    offer.v_naslovna_ispis = false;
    std::string error;
    EXPECT_TRUE(templates.SavetoFile((data / ofertis::kPredlosciFile).string(), &error)) << error;
}

void WritePlotnikDefinition(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    TPagedef page;
    // Each struct goes through its Init function before DefinitionText reads it.
    InitPagedef(page);
    TCoordinates coordinates;
    InitCoordinates(coordinates);
    TNumeracija numbering;
    InitNumeracija(numbering);
    EXPECT_TRUE(WriteTextFile((folder / "PkpDefault.pkd").string(), DefinitionText(page, coordinates, numbering),
                              TextEncoding::Ansi));
}

} // namespace

void WritePluginData(const std::filesystem::path& programFolder)
{
    WriteOfertisData(programFolder / "Ofertis" / "data");
    WritePlotnikDefinition(programFolder / "pkp");
}

} // namespace kastro::shipped
