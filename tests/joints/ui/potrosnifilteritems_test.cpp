// The hardware catalogue's entries in the filter: which pass a criterion (text over
// name and codes, kind, groups, size), what they show, and the list following the
// catalogue.
#include "joints/potrosnifilteritems.h"

#include "model/catalogues.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The codes and groups follow from the arguments, so the expected values can be worked out by
// hand: code "S100" gives producer's code "P-S100" and supplier's code "D-S100", and category 20
// gives sub-category 200. The producer is 10 in every entry, which is why the criterion for
// producer 11 leaves an empty list.
TPotDataObj Entry(std::string name, std::string code, int supplier, int category)
{
    TPotDataObj entry;
    entry.Naziv = std::move(name);
    entry.Sifra = std::move(code);
    entry.SifraProizvodjaca = "P-" + entry.Sifra;
    entry.SifraDobavljaca = "D-" + entry.Sifra;
    entry.Dobavljac = supplier;
    entry.Proizvodjac = 10;
    entry.Category = category;
    entry.Subcategory = category * 10;
    return entry;
}

class PotrosniFilterItems : public ::testing::Test {
protected:
    // The catalogue is reached through a global accessor and outlives a test, so it is emptied
    // before filling and again in the destructor. Three entries are pieces and one is a band; the
    // band has to stay out of every result of the piece list.
    PotrosniFilterItems()
    {
        PotrosniData().Clear();
        PotrosniData().Add(Komadni, Entry("Šarka ravna", "S100", 1, 20));
        TPotDataObj set = Entry("Šarka set", "S900", 2, 20);
        set.IsSetP = true;
        PotrosniData().Add(Komadni, set);
        TPotDataObj plate = Entry("Pločica", "P400", 2, 21);
        plate.Acessories = true;
        // Only the second dimension is demanding here. A limit of 400 on it drops the plate, while
        // 500 lets it through, so an equal size still fits.
        plate.MaxSpace = {0, 500, 0};
        PotrosniData().Add(Komadni, plate);
        PotrosniData().Add(Duzni, Entry("Traka", "T1", 1, 30));
        filter.AddIterableList(PotrosniKomadniFilterItems());
    }
    ~PotrosniFilterItems() override { PotrosniData().Clear(); }

    // Minus one switches a group or a dimension off, and the three Use flags let sets, accessories
    // and the rest through. Each case starts from this and narrows it, so a missing entry can be
    // put down to the field that was changed.
    TFilterInfo AnyItem() const
    {
        TFilterInfo info;
        info.Dobavljac = info.Proizvodjac = info.Kategorija = info.PodKategorija = -1;
        info.MaxDim = {-1, -1, -1};
        info.UseSet = info.UseAccessories = info.UseRest = true;
        return info;
    }
    // The cast relies on the filter holding nothing but hardware items, which is all the fixture
    // adds to it. The order is part of what is compared and is not that of adding: P400 went in
    // last and comes out first.
    std::vector<std::string> Codes(const TFilterInfo& info)
    {
        filter.DoFilter(info);
        std::vector<std::string> codes;
        for (TFileWorker* item : filter.FilteredList())
            codes.push_back(static_cast<TPotrosniFilterItem*>(item)->Data()->Sifra);
        return codes;
    }

    TFilterObject filter;
};

// Text is found anywhere in the name or a code, whatever the case: "s1" finds S100 and "p-s9"
// finds S900 by its producer's code. A semicolon separates terms and a leading minus excludes, so
// "arka; -SET" matches both hinges and then drops the set.
TEST_F(PotrosniFilterItems, CriteriaNarrowThePieceItems)
{
    const struct {
        const char* what;
        void (*set)(TFilterInfo&);
        std::vector<std::string> codes;
    } cases[] = {
        {"any", [](TFilterInfo&) {}, {"P400", "S100", "S900"}},
        {"supplier", [](TFilterInfo& i) { i.Dobavljac = 2; }, {"P400", "S900"}},
        {"producer", [](TFilterInfo& i) { i.Proizvodjac = 11; }, {}},
        {"category", [](TFilterInfo& i) { i.Kategorija = 21; }, {"P400"}},
        {"sub-category", [](TFilterInfo& i) { i.PodKategorija = 200; }, {"S100", "S900"}},
        {"code", [](TFilterInfo& i) { i.Text = "s1"; }, {"S100"}},
        {"producer's code", [](TFilterInfo& i) { i.Text = "p-s9"; }, {"S900"}},
        {"supplier's code", [](TFilterInfo& i) { i.Text = "D-P4"; }, {"P400"}},
        {"name and unwanted word", [](TFilterInfo& i) { i.Text = "arka; -SET"; }, {"S100"}},
        {"sets only", [](TFilterInfo& i) { i.UseAccessories = i.UseRest = false; }, {"S900"}},
        {"accessories only", [](TFilterInfo& i) { i.UseSet = i.UseRest = false; }, {"P400"}},
        {"too small a space", [](TFilterInfo& i) { i.MaxDim = {-1, 400, -1}; }, {"S100", "S900"}},
        {"large enough a space", [](TFilterInfo& i) { i.MaxDim = {1, 500, 1}; }, {"P400", "S100", "S900"}},
    };
    for (const auto& c : cases) {
        TFilterInfo info = AnyItem();
        c.set(info);
        EXPECT_EQ(Codes(info), c.codes) << c.what;
    }
}

TEST_F(PotrosniFilterItems, ItemsShowNameCodesAndGroups)
{
    filter.DoFilter(AnyItem());
    // Index 1 is S100, as the unfiltered order is P400, S100, S900.
    auto* item = dynamic_cast<IDataProvider*>(filter.FilteredList()[1]);
    ASSERT_NE(item, nullptr);
    TProviderData data;
    item->ProvideData(data);
    EXPECT_EQ(data.Naziv, "Šarka ravna");
    EXPECT_EQ(data.col2, "S100\n P-S100\n D-S100");
    EXPECT_EQ(std::vector<int>({data.Dob, data.Proiz, data.Cat, data.SubCat}), std::vector<int>({1, 10, 20, 200}));
    EXPECT_EQ(data.Image, nullptr);

    // The same three codes that were joined by line breaks in one column come here in a column
    // each.
    TProviderData codes;
    item->ProvideParamData(0, codes);
    EXPECT_EQ(std::vector<std::string>({codes.Naziv, codes.col2, codes.col3, codes.col4}),
              std::vector<std::string>({"Šarka ravna", "S100", "P-S100", "D-S100"}));
    EXPECT_EQ(item->getName(), "Šarka ravna");
}

TEST_F(PotrosniFilterItems, TheListFollowsTheCatalogueAndKeepsItsAdapters)
{
    filter.DoFilter(AnyItem());
    TFileWorker* hinge = filter.FilteredList()[1];
    PotrosniData().Add(Komadni, Entry("Noga", "N1", 1, 22));
    EXPECT_EQ(Codes(AnyItem()), (std::vector<std::string>{"N1", "P400", "S100", "S900"}));
    // N1 now stands in front, so the hinge has moved from index 1 to 2. Comparing the pointers
    // shows that the item object was kept and not made anew for the same entry.
    EXPECT_EQ(filter.FilteredList()[2], hinge);

    // The list is declared before the filter that receives its address, so it is destroyed after
    // it.
    TPotrosniFilterList bands(Duzni);
    TFilterObject bandFilter;
    bandFilter.AddIterableList(&bands);
    bandFilter.DoFilter(AnyItem());
    ASSERT_EQ(bandFilter.FilteredList().size(), 1u);
    EXPECT_EQ(static_cast<TPotrosniFilterItem*>(bandFilter.FilteredList()[0])->Data()->Sifra, "T1");
}

} // namespace
} // namespace kastro
