// A formula that follows the value it sets is refused with the endless-loop message.
#include "model/formulachecker.h"

#include "foundation/messagetexts.h"
#include "foundation/textcase.h"
#include "foundation/useralerts.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// An element whose formulas know its own height (OWNH) and width (OWNW), and that
// copies itself with its child elements, as the element subsystem's copy does.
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
    std::unique_ptr<TUndoable> NapraviDuplikat() override
    {
        auto copy = std::make_unique<SelfAwareElement>();
        CopyInto(*copy, *this);
        for (int i = 0; i < ElmList().Count(); ++i)
            CopyInto(*new SelfAwareElement(copy.get()), *ElmList().GetElement(i));
        return copy;
    }

private:
    static void CopyInto(TElement& to, const TElement& from)
    {
        to.Initialize(from.XPos(), from.YPos(), from.ZPos(), from.Visina(), from.Sirina(), from.Dubina(),
                      from.GetDebljina());
        for (int f = 0; f < FormulaCount; ++f)
            to.SetFormula(f, from.GetFormula(f));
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

TEST_F(FormulaCheck, PassesWhenThereIsNothingToCopy)
{
    EXPECT_TRUE(TformulaChecker::CheckFormula(fcHeight, "OWNH", &parent));  // no parent element
    TElement plain;  // an element that makes no copy
    auto* inPlain = new SelfAwareElement(&plain);
    EXPECT_TRUE(TformulaChecker::CheckFormula(fcHeight, "OWNH", inPlain));
    EXPECT_TRUE(TformulaChecker::CheckFormula(fcHeight, "OWNH", nullptr));
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace kastro
