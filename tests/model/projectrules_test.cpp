/*
 * Checks the rules that a project holder applies across its elements: sink cut-outs in worktops,
 * the height of wall strips, prices, and the customer data copied into the project description.
 * The worktop tests hand cabinets to the holder, let ExecuteElementChg or the insertion itself
 * apply the rule, and read back heights and curves. The price and customer tests replace
 * process-wide state (ProjectServices, WConfig, CurrentUser) and must put it back, or later tests
 * would run with it.
 */
#include "model/projectrules.h"

#include "foundation/settings.h"
#include "foundation/variables.h"
#include "holder_test_support.h"
#include "model/basecurve.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"
#include "model/daska.h"
#include "model/holder.h"
#include "model/tockesystem.h"
#include "model/walllist.h"
#include "tree_test_support.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>

namespace kastro {
namespace {

using test::Cabinet;

// A worktop 2400 x 600 at height 850 (38 mm) over base cabinets, each with a sink.
class ProjectRules : public testing::Test {
protected:
    // The worktop starts at Y 870 and is 38 high, so its top lies at 908; the expected heights of
    // sinks and strips below are derived from that level.
    ProjectRules()
    {
        worktop = Cabinet("RP", RP, 0, 870, 600, 2400, 38, 600);
        top = test::Board(*worktop, Horiz, 0, 0, 0, 600, 2400, 38);
        top->SetTipDaske(4);
        holder.DodajElement(worktop);
    }
    // Returns the sink, not the cabinet; callers reach the cabinet through ParentObject. The sink
    // starts at local Y 500 in a cabinet standing at Y 100, and positions are compared in that
    // local system. A wth of "1" makes the sink take part in the rule, "0" leaves it where it is.
    TElement* AddSinkCabinet(double x, const std::string& wth)
    {
        TElement* cabinet = Cabinet("PC", PC, x, 100, 600, 800, 770, 560);
        TElement* sink = test::ChildElement(*cabinet, 100, 500, -50, 600, 200, 450);
        sink->TipElementa = Esudoper;
        sink->Varijable().Add("WTH=" + wth);
        test::Board(*sink, Horiz, 0, 0, 0, 450, 600, 1);
        holder.DodajElement(cabinet);
        return sink;
    }
    // Counting starts at curve 1 and looks at the creator mark, so curve 0 and curves made by
    // anything else on the board are not taken for sink holes.
    int Cutouts() const
    {
        int count = 0;
        for (int c = 1; c < top->TockeIRupe().CurveCount(); ++c)
            count += top->TockeIRupe().Curve(c)->Creator() == SinkCutoutCreator;
        return count;
    }

    TElementHolder holder{nullptr};
    TElement* worktop = nullptr;
    Tdaska* top = nullptr;
};

TEST_F(ProjectRules, EachMarkedSinkCutsOneHoleAndSitsLevelWithTheWorktop)
{
    TElement* first = AddSinkCabinet(0, "1");
    TElement* second = AddSinkCabinet(1000, "1");
    holder.ExecuteElementChg();
    // The second pass must replace the holes of the first, not add to them: two sinks still give
    // two cut-outs.
    holder.ExecuteElementChg();
    EXPECT_EQ(Cutouts(), 2);
    // The sink's top is brought level with the worktop's top: 908, less the cabinet's Y of 100,
    // less the sink's height of 200, gives a local Y of 608.
    EXPECT_DOUBLE_EQ(first->YPos(), 870 + 38 - 100 - 200);
    EXPECT_DOUBLE_EQ(second->YPos(), first->YPos());
}

TEST_F(ProjectRules, TheCutOutLiesWhereTheSinkStandsInTheWorktopBoardsPlane)
{
    TElement* sink = AddSinkCabinet(0, "1");
    holder.ExecuteElementChg();
    ASSERT_EQ(Cutouts(), 1);
    auto* cutout = dynamic_cast<TrubneTocke*>(top->TockeIRupe().Curve(1));
    ASSERT_NE(cutout, nullptr);
    // Compares the first point of the sink board's edge with the first point of the hole. Curve
    // points are in metres while elements are placed in millimetres, so offsets of 50 and 100 show
    // up as 0.05 and 0.1.
    const Vec3f from = sink->ChildDaska().GetDaska(0)->TockeIRupe().GetRubne()->GetMainTocka(0)->GetOrg();
    const Vec3f to = cutout->GetMainTocka(0)->GetOrg();
    // Along the curve's x: world -Z (sink at Z 600 - 50, worktop at 600); along its
    // y: world X (sink at 0 + 100, worktop at 0).
    EXPECT_NEAR(to.x - from.x, 0.05, 1e-5);
    EXPECT_NEAR(to.y - from.y, 0.1, 1e-5);
}

TEST_F(ProjectRules, TurningTheWholeRunKeepsTheCutOutInPlaceOnTheWorktop)
{
    TElement* sink = AddSinkCabinet(0, "1");  // the cabinet and the worktop share their origin
    auto* cabinet = static_cast<TElement*>(sink->ParentObject());
    // Looks the curve up anew on each call, because a recalculation may have replaced the one seen
    // before.
    const auto cutoutStart = [this] {
        auto* cutout = dynamic_cast<TrubneTocke*>(top->TockeIRupe().Curve(1));
        return cutout ? cutout->GetMainTocka(0)->GetOrg() : Vec3f{-1, -1, -1};
    };
    holder.ExecuteElementChg();
    ASSERT_EQ(Cutouts(), 1);
    const Vec3f straight = cutoutStart();
    const double level = sink->YPos();

    holder.MakeCurrent();  // the plan boxes turn by the walls of the open project
    holder.ListaZidova().getZid(1)->Fkut = 90;
    const struct {
        double kut;
        int wall;
    } turns[] = {{30, 10000}, {90, 10000}, {-45, 10000}, {0, 10001}, {15, 10001}};
    for (const auto& turn : turns) {
        // Both elements get the same wall and angle about a shared origin, so their relative
        // position stays the same and the hole must not move in the board's own plane.
        for (TElement* e : {worktop, cabinet}) {
            e->SetZidIndex(turn.wall);
            e->SetKut(1, turn.kut);
        }
        holder.ExecuteElementChg();
        ASSERT_EQ(Cutouts(), 1) << turn.kut << " on " << turn.wall;
        const Vec3f turned = cutoutStart();
        EXPECT_NEAR(turned.x, straight.x, 1e-4) << turn.kut << " on " << turn.wall;
        EXPECT_NEAR(turned.y, straight.y, 1e-4) << turn.kut << " on " << turn.wall;
        EXPECT_DOUBLE_EQ(sink->YPos(), level);
    }

    // Turning the cabinet alone under the worktop moves its hole.
    cabinet->SetKut(1, 45);
    holder.ExecuteElementChg();
    ASSERT_EQ(Cutouts(), 1);
    // Adding both differences lets a shift along either axis count; 0.01 is 10 mm, far above the
    // 0.1 mm tolerance used in the loop.
    EXPECT_GT(std::abs(cutoutStart().x - straight.x) + std::abs(cutoutStart().y - straight.y), 0.01);
}

TEST_F(ProjectRules, UnmarkedSinksAndSinksBesideTheWorktopKeepTheirHeight)
{
    TElement* marked = AddSinkCabinet(0, "1");
    TElement* unmarked = AddSinkCabinet(1000, "0");
    // This sink spans X 5100 to 5700, while the worktop ends at 2400, so it is marked but has
    // nothing to be cut into.
    TElement* outside = AddSinkCabinet(5000, "1");
    holder.ExecuteElementChg();
    EXPECT_EQ(Cutouts(), 1);
    EXPECT_NE(marked->YPos(), 500);
    EXPECT_EQ(unmarked->YPos(), 500);
    EXPECT_EQ(outside->YPos(), 500);
    // No ExecuteElementChg follows, so the deletion itself has to take the hole away. The top
    // element is deleted, and the sink goes with it.
    holder.ObrisiZadani(dynamic_cast<TElement*>(marked->ParentObject()));
    EXPECT_EQ(Cutouts(), 0) << "deleting the sink removes its hole";
}

// The strip spans X 2000 to 3000 and overlaps both worktops, whose tops are at 908 and 940. From Y
// 930 the distances are 22 and 10, so it goes to 940; from 905 they are 3 and 35, so it goes to
// 908. The strip at X 8000 overlaps neither and stays.
TEST_F(ProjectRules, AWallStripTakesTheTopOfTheNearestOverlappingWorktop)
{
    TElement* high = Cabinet("RP2", RP, 2400, 900, 600, 1000, 40, 600);
    holder.DodajElement(high);
    TElement* strip = Cabinet("L", EZl, 2000, 930, 610, 1000, 50, 20);
    TElement* alone = Cabinet("L2", EZl, 8000, 500, 610, 1000, 50, 20);
    holder.DodajElement(strip);
    holder.DodajElement(alone);
    // Inserting the strip is enough to set its height; only the later change by SetYPos is
    // followed by an explicit update.
    EXPECT_EQ(strip->YPos(), 940);
    EXPECT_EQ(alone->YPos(), 500);
    strip->SetYPos(905);
    TSetVisinaZidneLetve::UpdateLajsne(holder);
    EXPECT_EQ(strip->YPos(), 908);
}

class Prices : public testing::Test {
protected:
    Prices()
    {
        // WConfig may be null here, so both the saving and the restoring of the flag check for it.
        savedIni = WConfig ? WConfig->CjeneposifriUIniFile : false;
        // A fixed area makes prices by area predictable: half the listed price, whatever the size
        // of the element.
        ProjectServices().ElementAreaFunc = [](TElement&) { return 0.5; };
        ProjectServices().GetPriceValue = [](const std::string& code) { return code == "T1" ? 70.0 : 0.0; };
    }
    ~Prices() override
    {
        // Drops the price functions so that later tests do not get these fixed values.
        ProjectServices() = {};
        if (WConfig)
            WConfig->CjeneposifriUIniFile = savedIni;
    }
    TElement* Child(TElement& parent, const std::string& code, TTipElementa tip)
    {
        TElement* c = test::ChildElement(parent, 0, 0, 0, 100, 100, 100);
        c->SetCleanSifra(code);
        c->TipElementa = tip;
        return c;
    }
    bool savedIni = false;
    TElementHolder holder{nullptr};
};

TEST_F(Prices, ByCodeTheListWinsElseVisibleChildrenAddUpWithFrontsByArea)
{
    holder.ListaCijena() = {"K1=100", "F1 = 40", "BAD=abc"};
    TElement cabinet;
    cabinet.SetCleanSifra("K1");
    cabinet.TipIzracunaCijene = 3;
    EXPECT_EQ(holder.GetCijena(cabinet), 100);
    // With no list entry of its own the cabinet is priced from its children: K1 gives 100, the
    // front F1 gives 40 * 0.5 = 20, the hidden K1 nothing and the unreadable "abc" 0, in total
    // 120.
    cabinet.SetCleanSifra("NONE");
    Child(cabinet, "K1", PC);
    Child(cabinet, "F1", VRE);
    Child(cabinet, "K1", PC)->SetVisible(false);
    Child(cabinet, "BAD", PC);
    EXPECT_EQ(holder.GetCijena(cabinet), 100 + 40 * 0.5);
    cabinet.TipIzracunaCijene = 1;
    EXPECT_EQ(holder.GetCijena(cabinet), 0);
}

TEST_F(Prices, ByCodeAsIniTextTheSectionIsTheModelName)
{
    // Settings are created only if none exist, and are removed again at the end. The fixture's
    // destructor runs after that and then finds WConfig null.
    const bool own = !WConfig;
    if (own)
        WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
    WConfig->CjeneposifriUIniFile = true;
    holder.ListaCijena() = {"[Other]", "K1=5", "[]", "K1=7"};
    TElement cabinet;
    cabinet.SetCleanSifra("K1");
    EXPECT_EQ(holder.GetCijenaPoSifri(cabinet), 7) << "a model without a name reads the section []";
    cabinet.SetCleanSifra("K2");
    EXPECT_EQ(holder.GetCijenaPoSifri(cabinet), 0);
    if (own)
        WConfig.reset();
}

TEST_F(Prices, FromTheTableANonZeroPriceDoesNotAddChildren)
{
    TElement cabinet;
    cabinet.SetCleanSifra("T1");
    cabinet.TipIzracunaCijene = 4;
    Child(cabinet, "T1", PC);
    EXPECT_EQ(holder.GetCijena(cabinet), 70);
    // Without a code the table gives 0 for the cabinet, so the children count: 70 for the first
    // and 70 * 0.5 for the Emaska, which is priced by area like the VRE above. With its own price
    // of 70 the child had added nothing.
    cabinet.SetCleanSifra("");
    Child(cabinet, "T1", Emaska);
    EXPECT_EQ(holder.GetCijena(cabinet), 70 + 70 * 0.5);
}

TEST_F(Prices, MissingPriceFilesLeaveTheListEmpty)
{
    EXPECT_TRUE(holder.ListaCijena().empty());
    holder.LoadCijene();
    EXPECT_TRUE(holder.ListaCijena().empty());
}

// A description that keeps its texts.
class Description : public IProjectDescription {
public:
    void LoadCustomFile(const std::string&) override {}
    void CopyFrom(const IProjectDescription&) override {}
    void SetText(const std::string& property, const std::string& value) override { texts[property] = value; }
    std::string GetText(const std::string& property) const override
    {
        const auto it = texts.find(property);
        return it == texts.end() ? std::string() : it->second;
    }
    std::string GetBrojRadnogNaloga() const override { return "RN-7"; }
    std::map<std::string, std::string> texts;
};

TEST(CustomerData, ThePrivateCustomerFillsTheDescriptionAndDealersTheirOwnFields)
{
    // Set before the holder is built, so that its description is a Description and the static_cast
    // below holds.
    ProjectServices().NewProjectDescription = [] { return std::make_unique<Description>(); };
    const TProject_Creator saved = *CurrentUser;
    CurrentUser->Naziv = "Ana";
    CurrentUser->Prezime = "Kovač";
    CurrentUser->tel = "01 234";
    CurrentUser->mob = "091 555";
    CurrentUser->kontakt = "Ivo";
    CurrentUser->poslovnajedinica = "Split";
    CurrentUser->vrsta_kupca = 1;
    TElementHolder holder(nullptr);
    EXPECT_EQ(holder.WorkOrderNumber(), "RN-7");
    // A null list leaves the creator untouched; the empty list further down is enough to have the
    // data copied.
    holder.FillCreatorData(nullptr);
    EXPECT_EQ(holder.Creator().Naziv, "");
    const std::vector<std::string> data;
    holder.FillCreatorData(&data);
    // A reference to the live map, so the second fill is seen through it as well.
    const auto& texts = static_cast<Description*>(holder.ProjectOpisData())->texts;
    EXPECT_EQ(texts.at("KupacNaziv"), "Ana Kovač");
    EXPECT_EQ(texts.at("KupacTelefon"), "01 234");
    EXPECT_EQ(texts.count("TrgovacKontakt"), 0u);
    for (const auto& [key, value] : texts)
        EXPECT_NE(value, "091 555") << "the mobile number is not copied";

    CurrentUser->vrsta_kupca = 3;
    holder.FillCreatorData(&data);
    // The dealer's contact field receives the telephone number, not the kontakt value "Ivo".
    EXPECT_EQ(texts.at("TrgovacKontakt"), "01 234");
    EXPECT_EQ(texts.at("TrgovacProdajnoMjesto"), "Split");

    TProject_Creator other;
    other.email = "x@y";
    holder.SetCreator(other);
    EXPECT_EQ(holder.Creator().email, "x@y");
    *CurrentUser = saved;
    ProjectServices() = {};
}

} // namespace
} // namespace kastro
