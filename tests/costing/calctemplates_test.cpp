/*
 * Checks the calculation items without a runner: prices and times, what filters accept, where
 * items may stand, the class registry and the stored form. Result fields are set by hand where a
 * run would write them, and then price, time or text is read. For storage, FillEveryKind builds a
 * tree, SavedBytes and LoadBytes carry it through memory, and Settings turns a tree into text so
 * that two trees compare as strings. Loading finds item classes through the registry, which the
 * fixture fills before each test.
 */
#include "calc_fixture.h"

#include "foundation/extended80.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace kastro {
namespace {

using test::AddCalcItem;
using test::CalcRegistryTest;
using test::LoadBytes;
using test::SavedBytes;

using CalcTemplatesTest = CalcRegistryTest;

TEST_F(CalcTemplatesTest, NewGroupsAreNumberedAndOnlyTheFirstIsActive)
{
    TcalcGroupList& list = GetCalcGroupList();
    TcalcGroup* first = list.AddNewGroup();
    TcalcGroup* second = list.AddNewGroup();
    EXPECT_EQ(first->Name(), "Grupa1");
    EXPECT_TRUE(first->Active());
    EXPECT_EQ(second->Name(), "Grupa2");
    EXPECT_FALSE(second->Active());
    // The first group of an empty list is made active and later ones are not, so new groups never
    // compete for the active place.
    EXPECT_EQ(list.GetActiveGroup(), first);
    EXPECT_EQ(first->Owner(), &list);
}

TEST_F(CalcTemplatesTest, OfTwoActiveGroupsInAFileTheEarlierIsActiveUntilOneIsChosen)
{
    // A list of its own, apart from the program-wide one, so that what is read back cannot be
    // mistaken for what was written.
    TcalcGroupList written;
    written.AddNewGroup();
    TcalcGroup* b = written.AddNewGroup();
    AddCalcItem<TCalcDrilling>(*b).SetActive(false);
    // The group's own flag only: its items keep theirs.
    b->SetActive(true);
    EXPECT_FALSE(b->Children().getCalcTemplate(0)->Active());

    TcalcGroupList& list = GetCalcGroupList();
    LoadBytes(list, SavedBytes(written));
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.GetActiveGroup(), list.getCalcGroup(0));
    // Unlike SetActive on a group, this also clears the flag of the group that was active before.
    list.SetActiveGroup(list.getCalcGroup(1));
    EXPECT_FALSE(list.getCalcGroup(0)->Active());
    EXPECT_TRUE(list.getCalcGroup(1)->Active());
    EXPECT_EQ(list.GetActiveGroup(), list.getCalcGroup(1));
}

// Price and time of one template after a run wrote its results.
struct PriceCase {
    const char* what;
    // A function and not a finished object, so each template is built fresh when the loop reaches
    // its case.
    std::function<std::unique_ptr<TcalcTemplate>()> make;
    double price;
    // TimeUsed answers in seconds, whichever unit the time template is set to.
    double seconds;
};

// T has to be named by the caller, since it cannot be deduced from a lambda. The result converts
// to a pointer to the base class, which lets one table hold different templates.
template <class T>
std::unique_ptr<TcalcTemplate> Made(const std::function<void(T&)>& setup)
{
    auto t = std::make_unique<T>();
    setup(*t);
    return t;
}

TEST_F(CalcTemplatesTest, PricesAndTimesFollowTheTemplatesFormulas)
{
    const PriceCase cases[] = {
        {"cutting that measured nothing", [] { return Made<TCalcCuting>([](auto& t) {
             // Qty stays 0, and then neither the fixed price of 5 nor the fixed minute is charged.
             t.SetTemplatePrice(10); t.FixnaCijena = 5; t.TimeTemplate().SetFixedTime(1); }); }, 0, 0},
        {"cutting 2 x 10 + 5", [] { return Made<TCalcCuting>([](auto& t) {
             // The price is 2 x 10 + 5 = 25. The time is 2 x 2 minutes and one fixed minute, 300
             // seconds.
             t.Qty = 2; t.SetTemplatePrice(10); t.FixnaCijena = 5;
             t.TimeTemplate().SetTimePerUnit(2); t.TimeTemplate().SetFixedTime(1); }); }, 25, 2 * 2 * 60 + 60},
        {"mounting 3 x 4 + 1", [] { return Made<TCalcMounting>([](auto& t) {
             // Mounting counts parts, so the time per unit is spent once a part: 3 x 1 minute is
             // 180 seconds.
             t.Komada = 3; t.SetCijenaPoKomadu(4); t.FixnaCijena = 1; t.TimeTemplate().SetTimePerUnit(1); }); },
         13, 180},
        {"mounting of no parts", [] { return Made<TCalcMounting>([](auto& t) {
             t.SetCijenaPoKomadu(4); t.FixnaCijena = 1; }); }, 0, 0},
        {"edge banding", [] { return Made<TCalcEdgeing>([](auto& t) {
             // Three sums: 2 m at 1, 3 edges at 0.5 and 2 band changes at 4 make 11.5. Time runs
             // the same way: 2 x 10 + 3 x 2 + 2 x 30 = 86 seconds.
             t.EdgeLength = 2; t.EdgeCount = 3; t.TrakaCount = 2; t.SetTemplatePrice(1); t.CijenaProlaza = 0.5;
             t.CijenaIzmjene = 4; auto& n = static_cast<TEdgeingTimeTemplate&>(t.TimeTemplate());
             n.SetTimeMeasureUnit(tmuSec); n.SetTimePerUnit(10); n.SetTimePoRubu(2); n.SetTimePoIzmjeni(30); }); },
         2 + 1.5 + 8, 20 + 6 + 60},
        {"drilling with parts", [] { return Made<TCalcDrilling>([](auto& t) {
             // Holes and parts are charged side by side: 10 x 0.1 + 2 x 1 = 3, and 10 x 2 + 2 x 5
             // = 30 seconds.
             t.HoleQty = 10; t.Komada = 2; t.SetTemplatePrice(0.1); t.SetCijenaPoKomadu(1);
             t.TimeTemplate().SetTimeMeasureUnit(tmuSec); t.TimeTemplate().SetTimePerUnit(2);
             t.TimeTemplate().SetTimePerPart(5); }); }, 3, 30},
        {"painting both faces and edges", [] { return Made<TCalcPainting>([](auto& t) {
             // The faces cost 10 + 1 + 2 + 3 = 16 a square metre and the edges 4 + 6 = 10, so 2 x
             // 16 + 0.5 x 10 + 1 = 38. The time is 2 x 1 + 0.5 x 10 = 7 seconds.
             t.PovrsinaAB = 2; t.PovrsinaRuba = 0.5; t.SetTemplatePrice(10); t.CijenaB = 1; t.BrusenjeA = 2;
             t.BrusenjeB = 3; t.CijenaRuba = 4; t.BrusenjeRub = 6; t.FixnaCijena = 1;
             t.PaintTimes().SetTimeMeasureUnit(tmuSec); t.PaintTimes().SetTimePerUnit(1);
             t.PaintTimes().SetTimeSurfaceRub(10); }); }, 2 * 16 + 0.5 * 10 + 1, 2 + 5},
        {"grooving by the metre", [] { return Made<TCalcNutanje>([](auto& t) {
             t.Length = 1.5; t.SetTemplatePrice(2); }); }, 3, 0},
        {"connecting never adds its fixed price", [] { return Made<TCalcConnecting>([](auto& t) {
             // Two parts at 3 make 6. The 100 is set so high that it would show at once if it were
             // added.
             t.Komada = 2; t.SetCijenaPoKomadu(3); t.FixnaCijena = 100; }); }, 6, 0},
    };
    for (const PriceCase& c : cases) {
        const std::unique_ptr<TcalcTemplate> t = c.make();
        EXPECT_DOUBLE_EQ(t->CalculatedPrice(), c.price) << c.what;
        EXPECT_DOUBLE_EQ(t->TimeUsed(), c.seconds) << c.what;
    }
}

TEST_F(CalcTemplatesTest, FiltersAcceptByRangesAndTypeLists)
{
    // A filter as constructed has no limits and no type list, so it accepts even a negative
    // category.
    TcalcFilterMaterial open;
    for (int type : {0, 3, 7, 37})
        EXPECT_TRUE(open.DoFilter(18, 5, -3, 1000, type)) << type;

    TcalcFilterMaterial material;
    // The list is compared entry by entry and not as text, so type 37 is refused although both its
    // digits occur.
    material.TipoviMaterijala = "3,7";
    // Both bounds belong to the range: 19 passes, while 15.9 and 19.5 do not.
    material.Thickness = {16, 19};
    // A minimum without a maximum: category 0 is refused and 500 accepted.
    material.KMC = {1, -1};
    struct Case {
        float thickness;
        int kmc, type;
        bool accepted;
    } const cases[] = {
        {18, 1, 7, true}, {18, 1, 3, true}, {18, 1, 37, false}, {18, 1, 0, false},
        {15.9f, 1, 7, false}, {19, 1, 7, true}, {19.5f, 1, 7, false}, {18, 0, 7, false}, {18, 500, 7, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(material.DoFilter(c.thickness, c.kmc, 0, 0, c.type), c.accepted)
            << c.thickness << " " << c.kmc << " " << c.type;

    // -1 is no limit, never a real bound.
    TcalcFilterTezina weight;
    weight.SetMinMax({-1, -1});
    EXPECT_TRUE(weight.DoFilter(-5));
    // The lower side is open, so a value of -1 passes as any other would, while 2.5 exceeds the
    // upper bound of 2.
    weight.SetMinMax({-1, 2});
    EXPECT_TRUE(weight.DoFilter(-1));
    EXPECT_FALSE(weight.DoFilter(2.5f));
}

TEST_F(CalcTemplatesTest, DrillingAndGroovingTestThePlaneAndTheDiameter)
{
    TCalcDrilling drilling;
    // Vertical covers planes 0 and 1, horizontal covers 2 to 5. Switching one off leaves the
    // planes of the other.
    drilling.Vertical = false;
    EXPECT_FALSE(drilling.DoFilter(5, 0));
    EXPECT_FALSE(drilling.DoFilter(5, 1));
    for (int plane : {2, 3, 4, 5})
        EXPECT_TRUE(drilling.DoFilter(5, plane)) << plane;
    drilling.DrillDiameter = {5, 8};
    EXPECT_FALSE(drilling.DoFilter(4.9, 2));
    // The upper bound of 8 still passes and 8.1 does not. Plane 2 is used because the plane test
    // would refuse 0 and 1 first.
    EXPECT_TRUE(drilling.DoFilter(8, 2));
    EXPECT_FALSE(drilling.DoFilter(8.1, 2));

    TCalcNutanje grooving;
    grooving.Horizontal = false;
    EXPECT_TRUE(grooving.DoFilter(1));
    EXPECT_FALSE(grooving.DoFilter(2));
}

TEST_F(CalcTemplatesTest, ItemsArePlacedOnlyWhereTheirKindBelongs)
{
    // A class is known by the address of its Info record, and these pointers stand for the
    // possible parents. A null parent is the top level, where a group belongs and edge banding
    // does not.
    const TCalcItemClass group = &TcalcGroup::Info, material = &TcalcFilterMaterial::Info,
                         weight = &TcalcFilterTezina::Info, cutting = &TCalcCuting::Info;
    EXPECT_TRUE(TcalcGroup(nullptr).InsertableInTo(nullptr));
    EXPECT_FALSE(TcalcGroup(nullptr).InsertableInTo(group));
    EXPECT_TRUE(TCalcCuting().InsertableInTo(material));
    EXPECT_FALSE(TCalcCuting().InsertableInTo(group));
    // The question is put for the direct parent's class: cutting wants a material filter right
    // above it, while painting also accepts a weight filter.
    EXPECT_FALSE(TCalcCuting().InsertableInTo(weight));
    EXPECT_TRUE(TCalcPainting().InsertableInTo(weight));
    EXPECT_FALSE(TCalcPainting().InsertableInTo(group));
    EXPECT_FALSE(TcalcFilterTezina().InsertableInTo(weight));
    EXPECT_TRUE(TcalcFilterTezina().InsertableInTo(material));
    EXPECT_FALSE(TCalcMounting().InsertableInTo(weight));
    EXPECT_TRUE(TCalcEdgeing().InsertableInTo(&TcalcFilterPovrsina::Info));
    EXPECT_FALSE(TCalcEdgeing().InsertableInTo(cutting));
    EXPECT_FALSE(TCalcEdgeing().InsertableInTo(nullptr));
}

TEST_F(CalcTemplatesTest, TheRegistryListsTheClassesInOrderAndFindsTheLastAdded)
{
    const auto& records = GetCalcItemClassList().Records();
    // The records below are picked by position, so a class registered in between moves the indexes
    // as well as this count.
    ASSERT_EQ(records.size(), 14u);
    EXPECT_EQ(records[0].Name, "TcalcGroup");
    EXPECT_EQ(records[3].ShowName, "Filter površine");
    // Milling and grooving show each other's names.
    EXPECT_EQ(records[7].Name, "TCalcMilling");
    EXPECT_EQ(records[7].ShowName, "Nutanje");
    EXPECT_EQ(records[8].ShowName, "Glodanje");
    EXPECT_EQ(records[13].Name, "TCalcObradaRuba");

    TCalcItemClassList registry;
    registry.Add("a", "first", &TCalcCuting::Info);
    registry.Add("b", "second", &TCalcCuting::Info);
    registry.Add("c", "", &TcalcFilterTezina::Info);
    // The search goes by the name in the Info record, not by the "a" or "b" given to Add, and it
    // wants the whole name.
    EXPECT_EQ(registry.FindClassName("TCalcCuting"), &TCalcCuting::Info);
    EXPECT_EQ(registry.FindClassName("TCalcCutingX"), nullptr);
    // Removing a base class takes the classes derived from it along: the weight filter goes, and
    // the two cutting entries stay.
    registry.Remove(&TcalcFilter::Info);
    EXPECT_EQ(registry.Records().size(), 2u);
    EXPECT_EQ(registry.Records().back().ShowName, "second");
}

TEST_F(CalcTemplatesTest, ItemsFindTheirGroupAndGroupsListTheirTreeDepthFirst)
{
    TcalcGroup& group = *GetCalcGroupList().AddNewGroup();
    group.SetName("Korpus");
    auto& material = AddCalcItem<TcalcFilterMaterial>(group);
    auto& cutting = AddCalcItem<TCalcCuting>(material);
    auto& weight = AddCalcItem<TcalcFilterTezina>(material);
    auto& painting = AddCalcItem<TCalcPainting>(weight);
    auto& edges = AddCalcItem<TCalcEdgeing>(group);
    // The name comes from the group at the top of the parent chain, here three levels up. A group
    // itself and an item without a parent give an empty name.
    EXPECT_EQ(painting.GroupName(), "Korpus");
    EXPECT_EQ(group.GroupName(), "");
    EXPECT_EQ(TCalcEdgeing().GroupName(), "");

    std::vector<TCalcItem*> templates;
    group.GetCalcTemplates(&templates, &TcalcTemplate::Info);
    // Asks for a class and gets those derived from it. The filters are not in the result, yet
    // their children are still searched.
    EXPECT_EQ(templates, (std::vector<TCalcItem*>{&cutting, &painting, &edges}));
    std::vector<TCalcItem*> all;
    group.GetCalcTemplates(&all, &TCalcItem::Info);
    // With the common base class nothing is passed over, and the starting group comes first, each
    // parent ahead of its children.
    EXPECT_EQ(all, (std::vector<TCalcItem*>{&group, &material, &cutting, &weight, &painting, &edges}));

    // Deactivating an item deactivates its subtree; a freed item leaves its list.
    material.SetActive(false);
    EXPECT_FALSE(painting.Active());
    EXPECT_TRUE(edges.Active());
    // A deleted item takes itself out of its parent's list, so only the cutting is left. The
    // references weight and painting must not be used from here on.
    delete &weight;
    EXPECT_EQ(material.Children().Count(), 1u);
}

TEST_F(CalcTemplatesTest, ResultTextsShowTheMeasuredQuantities)
{
    TCalcCuting cutting;
    cutting.QuantityType = qtsqureMeter;
    // Results are shown with two decimals, so 3.456 reads 3.46.
    cutting.Qty = 3.456;
    EXPECT_EQ(cutting.ToString(), "Površina m2: 3.46");
    TCalcEdgeing edges;
    edges.EdgeLength = 12.5;
    edges.EdgeCount = 4;
    edges.TrakaCount = 2;
    EXPECT_EQ(edges.ToString(), "Duljina: 12.50\r\nBroj rubova: 4\r\nBroj izmjena: 2");
    TCalcDrilling drilling;
    drilling.HoleQty = 8;
    drilling.Komada = 2;
    EXPECT_EQ(drilling.ToString(), "Broj rupa: 8\r\nCNT: 2");
    TCalcPainting painting;
    painting.PovrsinaAB = 1.5;
    painting.PartQTY = 3;
    EXPECT_EQ(painting.ToString(), "Površina:  1.50\r\nPovršina ruba:  0.00\r\nCNT: 3");
    EXPECT_EQ(TCalcConnecting().ToString(), "");
    EXPECT_EQ(TCalcMounting().ToString(), "CNT: 0");
}

// A group list with one item of every kind, each setting away from its default and
// results written as a run would.
void FillEveryKind(TcalcGroupList& list)
{
    // Tests below pick templates by their depth-first place, such as 0 for cutting, 2 for edge
    // banding and 5 for grooving. Inserting an item earlier shifts those numbers.
    TcalcGroup& group = *list.AddNewGroup();
    group.SetName("Sve");
    auto& material = AddCalcItem<TcalcFilterMaterial>(group);
    material.SetName("Iveral");
    material.Thickness = {16, 19.5};
    material.KMC = {1, 3};
    material.KMSO = {-1, 4};
    material.TipoviMaterijala = "0,2";
    auto& cutting = AddCalcItem<TCalcCuting>(material);
    cutting.QuantityType = qtCutLength;
    cutting.SetTemplatePrice(2.5);
    cutting.FixnaCijena = 3;
    cutting.Group = 4;
    cutting.Printable = false;
    cutting.TimeTemplate().SetTimePerUnit(1.25);
    // A result, not a setting. The quantities set here have to be gone after loading, which the
    // round-trip test checks.
    cutting.Qty = 9;
    auto& surface = AddCalcItem<TcalcFilterPovrsina>(material);
    surface.SetMinMax({0.5, -1});
    auto& painting = AddCalcItem<TCalcPainting>(surface);
    painting.CijenaB = 1;
    painting.BrusenjeRub = 2;
    painting.PaintTimes().SetTimeBrusenjeB(7);
    painting.PovrsinaAB = 5;
    auto& edges = AddCalcItem<TCalcEdgeing>(group);
    edges.EdgeThickness = {0.4, 2};
    edges.CijenaIzmjene = 6;
    edges.CijenaProlaza = 0.75;
    static_cast<TEdgeingTimeTemplate&>(edges.TimeTemplate()).SetTimePoRubu(3);
    edges.EdgeCount = 7;
    auto& drilling = AddCalcItem<TCalcDrilling>(group);
    drilling.DrillDiameter = {-1, 8};
    drilling.Horizontal = false;
    drilling.SetCijenaPoKomadu(1.5);
    drilling.HoleQty = 12;
    AddCalcItem<TCalcMilling>(group).MillTypes = "0,-1,5";
    auto& grooving = AddCalcItem<TCalcNutanje>(group);
    grooving.Vertical = false;
    grooving.Length = 4;
    AddCalcItem<TCalcGlueing>(group).QuantityType = qtsqureMeter;
    AddCalcItem<TCalcConnecting>(group).ConnectionType = 3;
    auto& mounting = AddCalcItem<TCalcMounting>(group);
    mounting.MountingTypes = "-1";
    // The one inactive item, there to show that the flag is stored and does not fall back to
    // active.
    mounting.SetActive(false);
    AddCalcItem<TCalcObradaRuba>(group).ObradaTypes = "12";
    AddCalcItem<TcalcFilterTezina>(group).SetMinMax({1, 1});
}

// Every setting of the item and its subtree, one line per item; results left out.
std::string Settings(const TCalcItem& item, int depth = 0)
{
    // The indentation carries the nesting. Without it a child that ended up one level too high
    // could give the same text.
    std::string s(std::size_t(depth), ' ');
    s += std::string(item.ClassName()) + " '" + item.Name() + "' " + (item.Active() ? "on" : "off") + " op" +
         std::to_string(item.OperationType());
    // to_string keeps six decimals, so differences smaller than that do not show in a comparison.
    const auto range = [](const TItemMinMax& r) { return " [" + std::to_string(r.aMin) + "," + std::to_string(r.aMax) + "]"; };
    const auto irange = [](const TItemMinMaxInt& r) { return " [" + std::to_string(r.aMin) + "," + std::to_string(r.aMax) + "]"; };
    // Separate tests instead of an else chain, because one item can match several: a cutting is
    // also a TcalcTemplate and needs both sets of fields.
    if (const auto* t = dynamic_cast<const TcalcTemplate*>(&item)) {
        const TTimeTemplate& n = t->TimeTemplate();
        s += " " + std::to_string(t->TemplatePrice()) + " " + std::to_string(t->CijenaPoKomadu()) + " " +
             std::to_string(t->FixnaCijena) + " g" + std::to_string(t->Group) + (t->Printable ? " print" : " noprint") +
             " " + n.ClassName() + " " + std::to_string(n.TimePerUnit()) + " " + std::to_string(n.TimePerPart()) +
             " " + std::to_string(n.FixedTime()) + " u" + std::to_string(n.TimeMeasureUnit());
        if (const auto* e = dynamic_cast<const TEdgeingTimeTemplate*>(&n))
            s += " " + std::to_string(e->TimePoRubu()) + " " + std::to_string(e->TimePoIzmjeni());
        if (const auto* p = dynamic_cast<const TPaintTimeTemplate*>(&n))
            s += " " + std::to_string(p->TimeSurfaceB()) + " " + std::to_string(p->TimeBrusenjeB()) + " " +
                 std::to_string(p->TimeBrusenjeRub());
    }
    if (const auto* f = dynamic_cast<const TcalcFilterMinMax*>(&item))
        s += range(f->MinMax());
    if (const auto* m = dynamic_cast<const TcalcFilterMaterial*>(&item))
        s += range(m->Thickness) + irange(m->KMC) + irange(m->KMPO) + irange(m->KMSO) + " " + m->TipoviMaterijala;
    if (const auto* c = dynamic_cast<const TCalcCuting*>(&item))
        s += " q" + std::to_string(c->QuantityType);
    if (const auto* e = dynamic_cast<const TCalcEdgeing*>(&item))
        s += range(e->EdgeThickness) + " " + std::to_string(e->CijenaProlaza) + " " + std::to_string(e->CijenaIzmjene);
    if (const auto* d = dynamic_cast<const TCalcDrilling*>(&item))
        s += range(d->DrillDiameter) + (d->Vertical ? " v" : " -") + (d->Horizontal ? "h" : "-");
    if (const auto* n = dynamic_cast<const TCalcNutanje*>(&item))
        s += std::string(n->Vertical ? " v" : " -") + (n->Horizontal ? "h" : "-");
    if (const auto* m = dynamic_cast<const TCalcMilling*>(&item))
        s += " " + m->MillTypes;
    if (const auto* g = dynamic_cast<const TCalcGlueing*>(&item))
        s += " q" + std::to_string(g->QuantityType);
    if (const auto* c = dynamic_cast<const TCalcConnecting*>(&item))
        s += " " + std::to_string(c->ConnectionType);
    if (const auto* m = dynamic_cast<const TCalcMounting*>(&item))
        s += " " + m->MountingTypes;
    if (const auto* p = dynamic_cast<const TCalcPainting*>(&item))
        s += " " + std::to_string(p->CijenaB) + " " + std::to_string(p->BrusenjeRub);
    if (const auto* o = dynamic_cast<const TCalcObradaRuba*>(&item))
        s += " " + o->ObradaTypes;
    s += "\n";
    // Children follow their parent in list order, so two trees that hold the same items in another
    // order give different texts.
    for (TFileWorker* child : item.Children().List())
        s += Settings(*static_cast<const TCalcItem*>(child), depth + 1);
    return s;
}

std::string Settings(const TcalcGroupList& list)
{
    std::string s;
    for (std::size_t i = 0; i < list.Count(); ++i)
        s += Settings(*list.getCalcGroup(i));
    return s;
}

TEST_F(CalcTemplatesTest, AGroupListRoundTripsWithItsSettingsAndWithoutResults)
{
    TcalcGroupList written;
    FillEveryKind(written);
    TcalcGroupList read;
    LoadBytes(read, SavedBytes(written));
    EXPECT_EQ(Settings(read), Settings(written));
    // The comparison above would also pass if both lists had lost the inactive flag, so this looks
    // for it directly.
    EXPECT_NE(Settings(read).find("TCalcMounting '' off"), std::string::npos);

    std::vector<TCalcItem*> templates;
    read.getCalcGroup(0)->GetCalcTemplates(&templates, &TcalcTemplate::Info);
    ASSERT_EQ(templates.size(), 10u);
    // The cutting was written with Qty 9 at 2.5 plus 3 fixed, a price of 25.5. Zero shows that the
    // quantity was not stored and the fixed price is not charged without it.
    for (TCalcItem* t : templates)
        EXPECT_EQ(t->CalculatedPrice(), 0) << t->ClassName();
    EXPECT_EQ(static_cast<TCalcCuting*>(templates[0])->Qty, 0);
    EXPECT_EQ(static_cast<TCalcEdgeing*>(templates[2])->EdgeCount, 0);
    EXPECT_EQ(static_cast<TCalcNutanje*>(templates[5])->Length, 0);
}

TEST_F(CalcTemplatesTest, ARangeIsStoredAsTwoPaddedExtendedFloats)
{
    TcalcFilterTezina filter;
    filter.SetMinMax({1.5, -1});
    const std::vector<std::uint8_t> bytes = SavedBytes(filter);
    // The property name is searched for together with the two bytes before it, the second being
    // its length. The value starts right behind these five bytes.
    const std::string tag = "\x06\x03thi";
    const auto at = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
    ASSERT_NE(at, bytes.end());
    const std::uint8_t* raw = &*(at + std::ptrdiff_t(tag.size()));
    EXPECT_EQ(DecodeExtended(raw), 1.5);
    // An extended float takes ten bytes and six zero bytes fill it up to 16, so the maximum starts
    // at offset 16 and the pair ends at 32.
    EXPECT_TRUE(std::all_of(raw + 10, raw + 16, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(DecodeExtended(raw + 16), -1);
    // The record's end follows the 32 bytes directly.
    EXPECT_EQ(raw[32], 0);

    // Integer ranges: 8 little-endian bytes, the minimum first.
    TcalcFilterMaterial material;
    material.KMC = {1, -1};
    const std::vector<std::uint8_t> materialBytes = SavedBytes(material);
    const std::string kmc = "\x06\x03kmc";
    const auto kmcAt = std::search(materialBytes.begin(), materialBytes.end(), kmc.begin(), kmc.end());
    ASSERT_NE(kmcAt, materialBytes.end());
    // Skips the five bytes of the name and takes the next eight: 1 with its low byte first, then
    // -1 as four FF bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(kmcAt + 5, kmcAt + 13),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// An item class this program does not register, as a newer program would write one.
class ForeignCalcItem : public TCalcItem {
public:
    static const TCalcItemClassInfo Info;
    using TCalcItem::TCalcItem;
    TCalcItemClass ItemClass() const override { return &Info; }
    // Writes the usual properties first and then a text and a number of its own, so the reader has
    // to pass over values of different types and lengths.
    void WriteMyProperties(TcWriter& writer) override
    {
        TCalcItem::WriteMyProperties(writer);
        writer.WritePropertyName("note");
        writer.WriteString("made elsewhere");
        writer.WritePropertyName("price");
        writer.WriteFloat(12);
    }
};
// This name is not in the registry, so the reader meets a class it cannot look up.
const TCalcItemClassInfo ForeignCalcItem::Info{"TForeignCalcItem", &TCalcItem::Info, nullptr, CalcInsertableAnywhere};

TEST_F(CalcTemplatesTest, AnObjectOfAnUnknownClassIsPassedOverWhole)
{
    TcalcGroupList written;
    TcalcGroup& first = *written.AddNewGroup();
    AddCalcItem<TCalcDrilling>(first).SetName("Rupe");
    // Between the groups, and inside a group between two templates, with items of its own.
    auto* foreign = new ForeignCalcItem(&written);
    written.Add(foreign);
    AddCalcItem<TCalcEdgeing>(*foreign);
    // Puts an unknown item inside a known filter inside an unknown item, so passing over the outer
    // one has to cope with nested objects of both sorts.
    AddCalcItem<ForeignCalcItem>(AddCalcItem<TcalcFilterMaterial>(*foreign));
    TcalcGroup& second = *written.AddNewGroup();
    auto& material = AddCalcItem<TcalcFilterMaterial>(second);
    AddCalcItem<TCalcCuting>(material).SetName("Rez");
    AddCalcItem<ForeignCalcItem>(second);
    AddCalcItem<TCalcMounting>(second).SetName("Okovi");

    TcalcGroupList& read = GetCalcGroupList();
    LoadBytes(read, SavedBytes(written));
    ASSERT_EQ(read.Count(), 2u);
    EXPECT_EQ(read.getCalcGroup(0)->Name(), "Grupa1");
    // Numbers follow the length of the list, and the foreign item was its second entry when this
    // group was added. The name comes from the file, so the gap remains after loading.
    EXPECT_EQ(read.getCalcGroup(1)->Name(), "Grupa3");
    EXPECT_EQ(Settings(*read.getCalcGroup(0)), Settings(first));
    const TcalcGroup& secondRead = *read.getCalcGroup(1);
    // The filter and the mounting are left. The mounting was written after the foreign item, so
    // finding it shows that reading went on at the right byte.
    ASSERT_EQ(secondRead.Children().Count(), 2u);
    EXPECT_EQ(secondRead.Children().getCalcTemplate(0)->Children().getCalcTemplate(0)->Name(), "Rez");
    EXPECT_EQ(secondRead.Children().getCalcTemplate(1)->Name(), "Okovi");
}

TEST_F(CalcTemplatesTest, DamagedOrTruncatedFilesLoadWhatIsReadable)
{
    TcalcGroupList written;
    FillEveryKind(written);
    written.AddNewGroup()->SetName("Druga");
    const std::vector<std::uint8_t> bytes = SavedBytes(written);
    std::size_t groupsAtFullLength = 0;
    // Cuts the stream at each possible length, from nothing to the whole, so a break inside any
    // name, number or list end is tried.
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        TcalcGroupList list;
        LoadBytes(list, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        // Overwritten in each round, so after the loop it holds the count for the uncut stream,
        // which has to be both groups.
        groupsAtFullLength = list.Count();
        EXPECT_LE(groupsAtFullLength, 2u) << length;
    }
    EXPECT_EQ(groupsAtFullLength, 2u);
    // The start-up load of a cut-off file keeps what it read.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kastro_calc_damaged.dat";
    // Drops the last 20 bytes. The cut comes late enough for the second group and its name still
    // to be read.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size() - 20));
    LoadCalcGroupList(file.string());
    ASSERT_EQ(GetCalcGroupList().Count(), 2u);
    EXPECT_EQ(GetCalcGroupList().getCalcGroup(0)->Name(), "Sve");
    EXPECT_EQ(GetCalcGroupList().getCalcGroup(1)->Name(), "Druga");
    // Flipped bytes throughout never crash the reader.
    std::vector<std::uint8_t> damaged = bytes;
    // Changes every seventh byte. Exclusive or with a value other than zero alters the byte in
    // each case, so none of them stays as it was.
    for (std::size_t i = 0; i < damaged.size(); i += 7)
        damaged[i] ^= 0x5A;
    TcalcGroupList list;
    LoadBytes(list, damaged);
    EXPECT_LE(list.Count(), 2u);
    // Removed before the last load, which is meant to find no file and keep the two groups.
    std::filesystem::remove(file);
    // A missing file leaves the list as it is.
    LoadCalcGroupList(file.string());
    EXPECT_EQ(GetCalcGroupList().Count(), 2u);
}

TEST_F(CalcTemplatesTest, ACopyCarriesEverySettingAndPricesLikeItsSource)
{
    TcalcGroupList source;
    FillEveryKind(source);
    TcalcGroupList copies;
    TcalcGroup& copy = *copies.AddNewGroup();
    // Copies into a group that already exists: its name and settings are replaced, and the
    // children are made anew beneath it.
    copy.Kopiraj(*source.getCalcGroup(0));
    EXPECT_EQ(Settings(copy), Settings(*source.getCalcGroup(0)));

    std::vector<TCalcItem*> from, to;
    source.getCalcGroup(0)->GetCalcTemplates(&from, &TcalcTemplate::Info);
    copy.GetCalcTemplates(&to, &TcalcTemplate::Info);
    ASSERT_EQ(from.size(), to.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        // Each copied template must be an object of its own, and its group name, found through its
        // parents, must come from the new tree.
        EXPECT_NE(from[i], to[i]);
        EXPECT_EQ(to[i]->GroupName(), copy.Name());
    }
    // Edge banding with the same results prices the same, band changes included.
    auto& edgeFrom = static_cast<TCalcEdgeing&>(*from[2]);
    auto& edgeTo = static_cast<TCalcEdgeing&>(*to[2]);
    // The copy is given the same results by hand, so a difference in price or time can only come
    // from a setting that was lost.
    edgeFrom.TrakaCount = edgeTo.TrakaCount = 2;
    edgeFrom.EdgeCount = edgeTo.EdgeCount = 3;
    EXPECT_DOUBLE_EQ(edgeTo.CalculatedPrice(), edgeFrom.CalculatedPrice());
    EXPECT_DOUBLE_EQ(edgeTo.TimeUsed(), edgeFrom.TimeUsed());
    // Two band changes at 6 make 12 on their own. Three edges at 0.75 add 2.25, so more than 12
    // shows that both prices were copied.
    EXPECT_GT(edgeTo.CalculatedPrice(), 12);
}

} // namespace
} // namespace kastro
