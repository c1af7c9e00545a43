// A formula that follows the value it sets is refused with the endless-loop message.
#include "model/formulachecker.h"

#include "foundation/messagetexts.h"
#include "foundation/textcase.h"
#include "foundation/useralerts.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// An element whose formulas know its own height (OWNH) and width (OWNW); its
// copies keep that class.
class SelfAwareElement : public TElement {
public:
    using TElement::TElement;
    double FindVariableByName(const std::string& name, bool& found) override
    {
        const std::string upper = UpperUtf8(name);  // formulas ignore letter case
        found = upper == "OWNH" || upper == "OWNW";
        if (found)
            return upper == "OWNH" ? Visina() : Sirina();
        return TElement::FindVariableByName(name, found);
    }
    // Copies keep this class, so the check's copy still knows its own sizes.
    TElement* CreateParented(TFileWorker* aparent, double v, double de) const override
    {
        return new SelfAwareElement(aparent, v, de);
    }
};

class FormulaCheck : public ::testing::Test {
protected:
    FormulaCheck()
    {
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        parent.Initialize(0, 0, 0, 720, 600, 560, 18);
        child = new SelfAwareElement(&parent);
        child->Initialize(0, 100, 0, 300, 400, 500, 18);
    }
    ~FormulaCheck() override { SetMessageHandler({}); }

    SelfAwareElement parent;
    SelfAwareElement* child;
    std::vector<std::string> messages;
};

TEST_F(FormulaCheck, FormulasOnTheValueTheySetFail)
{
    const struct {
        int kind;
        const char* formula;
        bool passes;
    } cases[] = {
        {fcHeight, "OWNH", false},   {fcHeight, "OWNH-OWNH+1", true}, {fcHeight, "OWNW+10", true},
        {fcWidth, "OWNW/2", false},  {fcWidth, "OWNH", true},          {fcX, "500", true},
        {fcDepth, "OWNW", true},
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
    EXPECT_FALSE(TformulaChecker::CheckFormula(fcHeight, "OWNH", child));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Formula :\nOWNH\n" + MSG_Endless_Loop);
    EXPECT_NE(messages[0].find("beskonačnu petlju"), std::string::npos);
}

TEST_F(FormulaCheck, PassesWithoutAParentElement)
{
    EXPECT_TRUE(TformulaChecker::CheckFormula(fcHeight, "OWNH", &parent));  // no parent element
    EXPECT_TRUE(TformulaChecker::CheckFormula(fcHeight, "OWNH", nullptr));
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace kastro
