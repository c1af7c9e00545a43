// The catalogue's items in the search filter: which pass a criterion (text over name
// and codes, kind, groups, size), what they show, and the list following the
// catalogue.
#include "catalogues/potrosnidata.h"

#include "foundation/filterobject.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Derives the other codes and the sub-category from the arguments, so expected values can be
// worked out: code "S100" with category 20 gives "P-S100", "D-S100" and sub-category 200. The
// producer is 10 throughout, which is why the criterion 11 finds nothing.
TPotDataHandle Entry(TTipPotrosnog tip, std::string name, std::string code, int supplier, int category)
{
    TPotDataHandle item = TPotrosniData::NoviPotrosni(tip);
    item->data->fnaziv = std::move(name);
    item->data->oznakaP = code;
    TDPKSExtraData& extra = item->data->fDPKSExtraData;
    extra.SifraProizvodjaca = "P-" + code;
    extra.SifraDobavljaca = "D-" + code;
    extra.Dobavljac = supplier;
    extra.Proizvodjac = 10;
    extra.Category = category;
    extra.Subcategory = category * 10;
    return item;
}

class PotDataFilter : public ::testing::Test {
protected:
    PotDataFilter()
    {
        catalogue.Add(Entry(Komadni, "Šarka ravna", "S100", 1, 20));
        TPotDataHandle set = Entry(Komadni, "Šarka set", "S900", 2, 20);
        set->data->IsSetP = true;
        catalogue.Add(set);
        TPotDataHandle plate = Entry(Komadni, "Pločica", "P400", 2, 21);
        plate->data->Acessories = true;
        // Only the middle axis has a limit. The zeros on the other two act as no limit: the plate
        // still passes when 1 is asked for there.
        plate->data->FmaxSpace = {0, 500, 0};
        catalogue.Add(plate);
        catalogue.Add(Entry(Duzni, "Traka", "T1", 1, 30));
        // The filter gets a pointer to the piece list, not to the whole catalogue, so the band T1
        // stays out of its results.
        filter.AddIterableList(&catalogue.Lista(Komadni));
    }

    static TFilterInfo AnyItem()
    {
        // The neutral criterion: -1 switches off a group or size test, while the three Use flags
        // must all be true, since clearing one drops the items of that kind.
        TFilterInfo info;
        info.Dobavljac = info.Proizvodjac = info.Kategorija = info.PodKategorija = -1;
        info.MaxDim = {-1, -1, -1};
        info.UseSet = info.UseAccessories = info.UseRest = true;
        return info;
    }
    static std::vector<std::string> Codes(TFilterObject& filter, const TFilterInfo& info)
    {
        filter.DoFilter(info);
        std::vector<std::string> codes;
        // The static_cast relies on the list holding nothing but catalogue items, which is true as
        // long as only catalogue lists are added to the filter.
        for (TFileWorker* item : filter.FilteredList())
            codes.push_back(static_cast<TPotDataObj*>(item)->data->oznakaP);
        return codes;
    }

    // Declared before the filter, so it is destroyed after it and the list the filter points to
    // outlives the filter.
    TPotrosniData catalogue;
    TFilterObject filter;
};

TEST_F(PotDataFilter, CriteriaNarrowThePieceItems)
{
    // The expected order is not the order of adding (S100, S900, P400) but ascending, which names
    // and codes both satisfy here. Text ignores case, and "arka; -SET" keeps items containing the
    // first word and drops those containing the second, leaving S100. A wanted size of 400 rejects
    // the plate's 500, while 500 itself still fits.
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
        // A fresh criterion for each case keeps one case's settings out of the next.
        TFilterInfo info = AnyItem();
        c.set(info);
        EXPECT_EQ(Codes(filter, info), c.codes) << c.what;
    }
}

TEST_F(PotDataFilter, ItemsShowNameCodesAndGroups)
{
    filter.DoFilter(AnyItem());
    // Index 1 is S100, the second of P400, S100, S900.
    auto* item = dynamic_cast<IDataProvider*>(filter.FilteredList()[1]);
    ASSERT_NE(item, nullptr);
    TProviderData data;
    item->ProvideData(data);
    EXPECT_EQ(data.Naziv, "Šarka ravna");
    EXPECT_EQ(data.col2, "S100\n P-S100\n D-S100");
    EXPECT_EQ(std::vector<int>({data.Dob, data.Proiz, data.Cat, data.SubCat}), std::vector<int>({1, 10, 20, 200}));
    EXPECT_EQ(data.Image, nullptr);

    TProviderData codes;
    item->ProvideParamData(0, codes);
    EXPECT_EQ(std::vector<std::string>({codes.Naziv, codes.col2, codes.col3, codes.col4}),
              std::vector<std::string>({"Šarka ravna", "S100", "P-S100", "D-S100"}));
    EXPECT_EQ(codes.Col1, static_cast<TPotDataObj*>(filter.FilteredList()[1])->GUID());
    EXPECT_EQ(item->getName(), "Šarka ravna");
}

TEST_F(PotDataFilter, TheListFollowsTheCatalogue)
{
    filter.DoFilter(AnyItem());
    TFileWorker* hinge = filter.FilteredList()[1];
    catalogue.Add(Entry(Komadni, "Noga", "N1", 1, 22));
    EXPECT_EQ(Codes(filter, AnyItem()), (std::vector<std::string>{"N1", "P400", "S100", "S900"}));
    // "Noga" now sorts first and moves the hinge from index 1 to 2; the same pointer shows that
    // filtering again lists the catalogue's own objects, not copies.
    EXPECT_EQ(filter.FilteredList()[2], hinge);

    TFilterObject bandFilter;
    bandFilter.AddIterableList(&catalogue.Lista(Duzni));
    EXPECT_EQ(Codes(bandFilter, AnyItem()), std::vector<std::string>{"T1"});
}

} // namespace
} // namespace kastro
