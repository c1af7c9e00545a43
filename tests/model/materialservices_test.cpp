// The model's material entries answer from the catalogue's material list.

#include "catalogues/mattexlist.h"
#include "model/modelservices.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(CatalogueMaterialServices, FactsAndCodesComeFromTheMaterialList)
{
    // The material list is shared by the whole program, so it is emptied first: the entry added
    // below then gets index 0, which the queries use.
    Materijali().Clear();
    auto* entry = new TMatTex("");
    TMaterijalObj& m = entry->Materijal();
    m.Naziv = "Hrast";
    m.Tip = Postforming;
    m.KategorijaCijene = 1, m.KategorijaStrojneObrade = 2, m.KategorijaPovrsinskeObrade = 3;
    m.TipIzracuna = tiKvadratniMetri;
    m.God = true;
    TCjDimData* row = m.CijeneIDimenzije().AddNewCjDimData();
    // The one sheet on offer is 18 thick, 2070 wide and 2800 long.
    row->debljina = 18, row->sirina = 2070, row->duzina = 2800, row->sifra = "H-18";
    Materijali().Add(entry);

    const TModelServices& services = ModelServices();
    const std::optional<TMaterialFacts> facts = services.MaterialFacts(0);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->Naziv, "Hrast");
    EXPECT_EQ(std::tie(facts->Tip, facts->KategorijaCijene, facts->KategorijaStrojneObrade,
                       facts->KategorijaPovrsinskeObrade),
              std::make_tuple(int(Postforming), 1, 2, 3));
    EXPECT_FALSE(services.MaterialFacts(1));
    // Length along the sheet's length, width across it; a grained sheet is not turned.
    EXPECT_EQ(services.MaterialCode(0, 18.4, 2500, 600), "H-18");
    // The sheet has a grain, so 2500 would have to fit across its width of 2070, and no code is
    // given.
    EXPECT_EQ(services.MaterialCode(0, 18, 600, 2500), "");
    // 18.4 was still taken as 18 above, but a full millimetre off is no match.
    EXPECT_EQ(services.MaterialCode(0, 19, 2500, 600), "");
    EXPECT_EQ(services.MaterialCode(-1, 18, 2500, 600), "");
    Materijali().Clear();
}

} // namespace
} // namespace kastro
