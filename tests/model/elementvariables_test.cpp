// The element's built-in measures and its variable access.
#include "foundation/costrowtemplates.h"
#include "foundation/expressionparser.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

class BuiltInVariables : public ::testing::Test {
protected:
    BuiltInVariables()
    {
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        front = Tdaska::CreateDaska(&element, 0, 0, 0, 716, 596, 18);
        front->SetTipDaske(1);
    }
    // The services are global; without this reset a costing function installed by one test would
    // still answer in the next.
    ~BuiltInVariables() override { ModelServices() = TModelServices(); }

    double Value(TElement& e, const std::string& name)
    {
        bool found = false;
        const double value = e.GetOutVarValue(name, found);
        // ASSERT_TRUE cannot be used in a function that returns a value, so an unknown name is
        // recorded as a failure and the test goes on.
        EXPECT_TRUE(found) << name;
        return value;
    }

    TElement element;
    Tdaska* front;
};

TEST_F(BuiltInVariables, MeasuresOfTheElement)
{
    auto* drawer = new TElement(&element);
    drawer->TipElementa = LA;
    drawer->Initialize(0, 0, 0, 150, 500, 400, 18);
    Tdaska::CreateDaska(drawer, 0, 0, 0, 100, 400, 16)->SetTipDaske(0);
    Tdaska::CreateDaska(&element, 0, 0, 0, 100, 40, 18)->SetTipDaske(5);  // a leg is no board
    // Sizes are in millimetres and results in metres: the volume is 0.72 * 0.6 * 0.56 = 0.24192.
    // The face area is the front's 0.716 * 0.596, the body area the drawer board's 0.1 * 0.4. The
    // leg is missing from the board count, yet its outline, 2 * 100 + 2 * 40, is part of the saw
    // cut length.
    const struct {
        const char* name;
        double value;
    } cases[] = {
        {"EE_Volume", 0.24192},
        {"ee_sqr", 2 * (0.72 * 0.6 + 0.72 * 0.56 + 0.56 * 0.6)},
        {"PT_FaceSqr", 0.426736},
        {"PT_BodySqr", 0.04},
        {"CB_FaceQty", 1},
        {"CB_DrawQty", 1},
        {"CB_BoardQty", 2},
        {"CB_SawCutLen", (2 * 716 + 2 * 596 + 2 * 100 + 2 * 40 + 2 * 100 + 2 * 400) / 1000.0},
        {"CB_MatPrice", 0},  // no costing engine
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Value(element, c.name), c.value, 1e-9) << c.name;

    // The only body board sits in the drawer, so once children are left to themselves both the
    // drawer count and the body area drop to zero.
    element.HibridniIzracun = true;
    EXPECT_EQ(Value(element, "CB_DrawQty"), 0);
    EXPECT_NEAR(Value(element, "PT_BodySqr"), 0, 1e-12) << "children price and measure themselves";
}

TEST_F(BuiltInVariables, AnInvisibleElementKnowsEveryNameAsZero)
{
    element.SetVisible(false);
    EXPECT_EQ(Value(element, "EE_Volume"), 0);
    EXPECT_EQ(Value(element, "NOSUCHNAME"), 0);
}

TEST_F(BuiltInVariables, VariablesReachTheMeasuresAndTheCostingEngine)
{
    // The stub answers ten times the index it is asked for, so the result reveals the index:
    // CB_EdgePrice + 1 = 81 means that 8 was asked.
    ModelServices().GlobalVarsValue = [](TElement&, int index) { return index * 10.0; };
    element.AddNewVar("VOL=EE_Volume*1000");
    element.AddNewVar("CIJ=CB_EdgePrice+1");
    element.AddNewVar("POL=V/2");
    EXPECT_EQ(element.GetVarValue("VOL"), 242) << "rounded to the program decimals";
    EXPECT_EQ(element.GetVarValue("CIJ"), 81);
    EXPECT_EQ(element.GetVarValueAsString("POL"), "360");
    // NEMA is not defined, so the search moves on to POL, 720 / 2 = 360.
    EXPECT_EQ(element.GetVararrayValue({"NEMA", "POL"}), 360);
    // Setting a value replaces the formula V/2, so POL no longer follows the height.
    element.SetVarValue("POL", 5);
    EXPECT_EQ(element.GetVarValue("POL"), 5);
}

TEST_F(BuiltInVariables, CostRowsAnswerTheirOwnNamesFirstAndPriceKindTwo)
{
    element.AddNewVar("A=7");
    element.TipIzracunaCijene = 2;
    EXPECT_EQ(element.GetCijenaE(), 0) << "no cost rows";
    EXPECT_EQ(element.GetVarValueAsString("A"), "7");

    TVarToKalk& rows = element.FormuleToKalk();
    // "1.5x" is not a number, so getting it back unchanged proves that the text was not evaluated.
    // It also hides the element's own A=7.
    rows.Fvar->Lines = {"A=1.5x"};
    // The last two fields are multiplied: 2 * 10 = 20 and 720 / 100 * 1 = 7.2, together 27.2.
    rows.Lines = {"Rad,h,2,10", "Ploca,m,V/100,1"};  // the element's names reach the rows
    EXPECT_EQ(element.GetVarValueAsString("A"), "1.5x") << "the cost rows' text, as stored";
    EXPECT_EQ(element.GetVarValueAsString("POL"), "0") << "neither: the evaluated value";
    EXPECT_FLOAT_EQ(element.GetCijenaE(), 27.2f);

    auto* child = new TElement(&element);
    child->FiksnaCijena = 3;
    // In this mode the child's fixed price of 3 is added to the rows, 27.2 + 3 = 30.2.
    element.HibridniIzracun = true;
    EXPECT_FLOAT_EQ(element.GetCijenaE(), 30.2f);

    // A copy's rows are its own and read the copy's names.
    const std::unique_ptr<TElement> copy = element.DuplicateElement();
    ASSERT_NE(copy->FindFormuleToKalk(), nullptr);
    ASSERT_NE(copy->FindFormuleToKalk(), &rows);
    // Only the copy's height changes, so its second row gives 500 / 100 = 5 and its total 25. Rows
    // still bound to the original would give 27.2 here.
    copy->Initialize(0, 0, 0, 500, 600, 560, 18);
    EXPECT_FLOAT_EQ(copy->FindFormuleToKalk()->UkupnaCijena(), 25);
    EXPECT_FLOAT_EQ(rows.UkupnaCijena(), 27.2f);
}

TEST_F(BuiltInVariables, StrictNamesReportUnknownNames)
{
    UnknownNameIsError = true;
    // `found` starts as the opposite of the expected answer before each call, so a call that left
    // it untouched would fail.
    bool found = true;
    element.GetOutVarValue("NOSUCHNAME", found);
    EXPECT_FALSE(found);
    // The flag is global and has to be off again for later tests.
    UnknownNameIsError = false;
    element.GetOutVarValue("NOSUCHNAME", found);
    EXPECT_TRUE(found);
}

} // namespace
} // namespace kastro
