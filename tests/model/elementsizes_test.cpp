// Element sizes bound to limits, steps and allowed lists; the leg height.
#include "model/elementsizes.h"

#include "foundation/messagetexts.h"
#include "foundation/parsednumberlist.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/recalcqueue.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Each test starts from an element 720 high, 600 wide and 560 deep. Shown warnings land in
// `warnings`, which lets a test tell a rounding that is announced at once from one that is only
// kept for GetLastError.
class ElementSizes : public ::testing::Test {
protected:
    ElementSizes()
    {
        RecalcList.WaitFor();
        SetWarningAlertHandler([this](const std::string& m, const std::string&) { warnings.push_back(m); });
        element.SetNaziv("K");
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        element.EntryPoint = true;  // recalculate at once, as inside a queued tree
    }
    ~ElementSizes() override
    {
        // The handler captured `this`, so it is removed before the members go; a later warning
        // would otherwise write into a destroyed vector.
        SetWarningAlertHandler({});
        element.EntryPoint = false;
    }

    TElement element;
    std::vector<std::string> warnings;
};

TEST_F(ElementSizes, HeightsFollowMinimumMaximumAndStep)
{
    // Steps are counted from the minimum, not from zero. A tie goes to the even step: 725 lies 8.5
    // steps above 300, so 300 + 8 * 50 = 700 is stored, while 775 lies 9.5 steps above and becomes
    // 300 + 10 * 50 = 800. A value outside the limits is refused and the old height stays.
    element.MinVisina = 300;
    element.MaxVisina = 900;
    element.KorakV = 50;
    const struct {
        double value;
        double stored;
        const std::string* message;
    } cases[] = {
        {725, 700, &EKORAK_V},  // (725 - 300) / 50 = 8.5 goes to 8
        {775, 800, &EKORAK_V},  // 9.5 goes to 10
        {950, 750, &EMAX_V},
        {200, 750, &EMIN_V},
        {850, 850, nullptr},
    };
    for (const auto& c : cases) {
        // 750 is itself on a step (300 + 9 * 50), so this reset is stored unrounded and leaves no
        // error behind. It also makes a refused value recognisable.
        element.SetVisina(750);
        element.SetVisina(c.value);
        EXPECT_EQ(element.Visina(), c.stored) << c.value;
        // Reading the error clears it, so the text is kept in a local for the checks below.
        const std::string error = element.GetLastError();
        // Searching backwards from position 0 can match only at the start, so this compares a
        // prefix and leaves open what follows the element's name K.
        if (c.message)
            EXPECT_EQ(error.rfind(*c.message + "\nMin: 300  Max: 900  Korak: 50\nK", 0), 0u) << error;
        else
            EXPECT_EQ(error, "");
        EXPECT_EQ(element.GetLastError(), "") << "an error is reported once";
    }
    EXPECT_TRUE(warnings.empty()) << "a step rounding is recorded, not shown";
}

TEST_F(ElementSizes, AStepWithoutLimitsDoesNotRound)
{
    element.KorakS = 50;
    // With a step of 50 in force 613 would become 600; without a minimum and maximum it is stored
    // as given.
    element.SetSirina(613);
    EXPECT_EQ(element.Sirina(), 613);
    // A negative depth is refused with the minimum message even though no minimum was set.
    element.SetDubina(-5);
    EXPECT_EQ(element.GetLastError().rfind(EMIN_D, 0), 0u);
}

TEST_F(ElementSizes, AnAllowedListRoundsAndWarnsAtOnce)
{
    element.VKorakOn = false;
    element.LimitDimenzije().getLimiter(1).SetDataString("720 900");
    // 800 is 80 away from 720 and 100 away from 900, so the nearer 720 is taken.
    element.SetFvisina(800);
    EXPECT_EQ(element.Visina(), 720);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("Visina zaokružena na zadani korak !!!", 0), 0u) << warnings[0];
    // The flag silences only the message: 880 is still rounded to 900, but the count of warnings
    // stays at one.
    element.JaviPorukuOZaokruzenojDimenziji = false;
    element.SetFvisina(880);
    EXPECT_EQ(element.Visina(), 900);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ElementSizes, LocksKeepTheSize)
{
    element.LockV = true;
    element.SetVisina(800);
    // The lock has to hold against a formula as well as against a direct change.
    element.SetFormula(fiH, "850");
    EXPECT_EQ(element.Visina(), 720);
    // LockV is released first, so that the second half shows Locked holding the height alone.
    element.LockV = false;
    element.Locked = true;
    element.SetVisina(800);
    EXPECT_EQ(element.Visina(), 720);
}

TEST_F(ElementSizes, AWorktopElementsHeightIsItsWorktopsThickness)
{
    element.TipElementa = RP;
    Tdaska* worktop = Tdaska::CreateDaska(&element, 0, 0, 0, 600, 560, 28);
    worktop->SetTipDaske(4);
    worktop->SetSmjer(Horiz);
    // This board has the same type as the worktop but is not set to Horiz, so it keeps its 18:
    // type and direction must both match.
    Tdaska* side = Tdaska::CreateDaska(&element, 0, 0, 0, 600, 560, 18);
    side->SetTipDaske(4);
    element.SetVisina(38);
    EXPECT_EQ(worktop->GetDebljina(), 38);
    EXPECT_EQ(side->GetDebljina(), 18);
}

TEST_F(ElementSizes, PositionLocksHoldOnlyForTopElements)
{
    element.LockPos = true;
    element.SetXPos(100);
    EXPECT_EQ(element.XPos(), 0);
    auto* child = new TElement(&element);
    child->LockPos = true;
    // The change flags are global, so they are cleared to show only what this one move sets.
    ElementChangeFlags = 0;
    child->SetXPos(100);
    EXPECT_EQ(child->XPos(), 100);
    EXPECT_EQ(ElementChangeFlags, ecfPlacement);
}

TEST_F(ElementSizes, TheLegHeightRaisesOrGrowsCabinets)
{
    element.InternaVisinaNogica = 100;
    element.PromjeniVisinu = true;
    element.Varijable().LoadNewVar("visina_nogica=100");
    // The legs grow by 50, and with PromjeniVisinu set the height follows, 720 + 50 = 770. The
    // variable must be rewritten too, or formulas that use it would keep the old 100.
    element.SetInternaVisinaNogica(150);
    EXPECT_EQ(element.Visina(), 770);
    bool found = false;
    std::string text;
    element.Varijable().GetVarValueAsString("visina_nogica", text, found);
    EXPECT_EQ(text, "150");

    // Here the change goes to the position, depending on the kind: VC moves up by the difference,
    // 1400 + 50 = 1450, and PK stays where it is. Both keep their height.
    const struct {
        TTipElementa kind;
        double y;
    } cases[] = {{VC, 1450}, {PK, 1400}};
    for (const auto& c : cases) {
        TElement wall;
        wall.TipElementa = c.kind;
        wall.Initialize(0, 1400, 0, 720, 600, 320, 18);
        wall.InternaVisinaNogica = 100;
        wall.SetInternaVisinaNogica(150);
        EXPECT_EQ(wall.YPos(), c.y) << int(c.kind);
        EXPECT_EQ(wall.Visina(), 720);
    }
}

TEST_F(ElementSizes, StandardSizesTellWhatChanged)
{
    element.DefVisina = 720;
    element.DefSirina = 600;
    // A standard size of 0 means there is none, so the depth of 560 never counts as changed.
    element.DefDubina = 0;
    EXPECT_FALSE(element.IsVChanged());
    element.SetSirina(650);
    EXPECT_TRUE(element.IsSChanged());
    EXPECT_FALSE(element.IsDChanged());
    // The leg height now belongs to the standard, which becomes 720 + 100 = 820. The untouched 720
    // therefore counts as changed, and 820 does not.
    element.PribrojiV_NStandardu = true;
    element.Varijable().LoadNewVar("visina_nogica=100");
    EXPECT_TRUE(element.IsVChanged());
    element.SetVisina(820);
    EXPECT_FALSE(element.IsVChanged());
}

} // namespace
} // namespace kastro
