// A formula that follows the value it sets is refused with the endless-loop message.
#include "model/formulachecker.h"

#include "foundation/messagetexts.h"
#include "foundation/useralerts.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

class FormulaCheck : public ::testing::Test {
protected:
    FormulaCheck()
    {
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        parent.Initialize(0, 0, 0, 720, 600, 560, 18);
        child = new TElement(&parent);
        child->Initialize(0, 100, 0, 300, 400, 500, 18);
        child->SetNaziv("OWN");  // its formulas name its own height OWN.V and width OWN.S
    }
    ~FormulaCheck() override { SetMessageHandler({}); }

    TElement parent;
    TElement* child;
    std::vector<std::string> messages;
};

TEST_F(FormulaCheck, FormulasOnTheValueTheySetFail)
{
    const struct {
        int kind;
        const char* formula;
        bool passes;
    } cases[] = {
        {fcHeight, "OWN.V", false},   {fcHeight, "OWN.V-OWN.V+1", true}, {fcHeight, "OWN.S+10", true},
        {fcWidth, "OWN.S/2", false},  {fcWidth, "OWN.V", true},          {fcX, "500", true},
        {fcDepth, "OWN.S", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TformulaChecker::CheckFormula(c.kind, c.formula, child), c.passes) << c.formula;
        // The test change is made on a copy only.
        EXPECT_EQ(child->Visina(), 300);
        EXPECT_EQ(child->Sirina(), 400);
    }
}

TEST_F(FormulaCheck, FailureShowsTheFormulaAndTheEndlessLoopText)
{
    EXPECT_FALSE(TformulaChecker::CheckFormula(fcHeight, "OWN.V", child));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Formula :\nOWN.V\n" + MSG_Endless_Loop);
    EXPECT_NE(messages[0].find("beskonačnu petlju"), std::string::npos);
}

TEST_F(FormulaCheck, PassesWithoutAParentElement)
{
    EXPECT_TRUE(TformulaChecker::CheckFormula(fcHeight, "OWN.V", &parent));  // no parent element
    EXPECT_TRUE(TformulaChecker::CheckFormula(fcHeight, "OWN.V", nullptr));
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace kastro
