/*
 * Checks when TMyActionList asks what to do with a key and when it reuses an earlier answer.
 * StartAction returns the chosen action and may overwrite the caller's text with the replacement.
 * ScriptedQuestion plays the user and counts the questions, so each test sets an answer, starts
 * some keys and compares the count. Entries stay in the list until Clear.
 */
#include "foundation/failactionlist.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kastro;

namespace {

// Answers like a user would: the function edits the entry and says "apply to all".
struct ScriptedQuestion : IWhatToDoQuestion {
    // Must be set before a question is asked, since calling an empty std::function throws.
    std::function<bool(TfailActionObj&)> answer;
    int asked = 0;
    bool AskWhatToDo(TfailActionObj& entry) override
    {
        ++asked;
        return answer(entry);
    }
};

struct ActionListTest : ::testing::Test {
    ActionListTest() { list.SetQuestion(&question); }
    // The name is taken by value because StartAction may change it in place; lastText keeps the
    // outcome.
    uint8_t Start(const std::string& key, std::string name = "Kant", std::size_t maxLength = 255)
    {
        const uint8_t action = list.StartAction(0, key, maxLength, name);
        lastText = name;
        return action;
    }
    TMyActionList list;
    ScriptedQuestion question;
    std::string lastText;
};

TEST_F(ActionListTest, SameKeyAsksOnceWhenTheUserSaidSoAndTheNextLoadAsksAgain)
{
    question.answer = [](TfailActionObj& entry) {
        // Clearing AskAgain is what lets the second Start reuse this answer without asking.
        entry.AskAgain = false;
        entry.Action = TfailActionObj::Replace;
        entry.UstaMjenjam = "{GUID-B}";
        return false;
    };
    EXPECT_EQ(Start("{GUID-A}"), TfailActionObj::Replace);
    EXPECT_EQ(lastText, "{GUID-B}");
    Start("{GUID-A}");
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(list.MyActionList().size(), 1u);

    list.Clear();
    Start("{GUID-A}");
    EXPECT_EQ(question.asked, 2);
}

TEST_F(ActionListTest, KeysAreComparedExactlyAndAskedEachTimeByDefault)
{
    question.answer = [](TfailActionObj& entry) {
        entry.Action = TfailActionObj::Remove;
        return false;
    };
    // The two spellings make two entries. The third call repeats a key, but AskAgain was left
    // alone, so it asks again: three questions, two entries.
    Start("{guid-a}");
    Start("{GUID-A}");
    Start("{GUID-A}");
    EXPECT_EQ(question.asked, 3);
    EXPECT_EQ(list.MyActionList().size(), 2u);
}

TEST_F(ActionListTest, ApplyToAllGivesNewKeysTheActionChosenThen)
{
    question.answer = [](TfailActionObj& entry) {
        entry.Action = TfailActionObj::GenerateNew;
        return true;
    };
    Start("{A}");
    EXPECT_EQ(Start("{B}"), TfailActionObj::GenerateNew);
    EXPECT_EQ(Start("{C}"), TfailActionObj::GenerateNew);
    EXPECT_EQ(question.asked, 1);
    // Current is now the entry for {C}, which was made without a question but still carries the
    // name passed in.
    EXPECT_EQ(list.Current->Opis, "Kant");
}

TEST_F(ActionListTest, ApplyToAllNeverHandsNewKeysAnEmptyReplacement)
{
    // Ticking "apply to all" and closing the window leaves "replace" without an item.
    question.answer = [](TfailActionObj&) { return true; };
    Start("{A}");
    Start("{B}");
    EXPECT_EQ(question.asked, 2);

    question.answer = [](TfailActionObj& entry) {
        entry.UstaMjenjam = "{R}";
        return true;
    };
    // This time the answer has a replacement, so {C} raises the count to three and {D} takes {R}
    // unasked.
    Start("{C}");
    EXPECT_EQ(Start("{D}"), TfailActionObj::Replace);
    EXPECT_EQ(lastText, "{R}");
    EXPECT_EQ(question.asked, 3);
}

TEST_F(ActionListTest, ReplacementIsCutToTheReadersLengthAndNothingIsAskedWithoutAWindow)
{
    question.answer = [](TfailActionObj& entry) {
        entry.UstaMjenjam = "čćžšđ-12345";
        return false;
    };
    // The limit counts characters, not bytes: each of the four letters kept takes two bytes in
    // UTF-8, so a cut at four bytes would leave only two.
    Start("{A}", "Kant", 4);
    EXPECT_EQ(lastText, "čćžš");

    TMyActionList silent;
    std::string text = "Kant";
    // With no question installed the action is still Replace, and as nobody chose a replacement
    // the text ends up empty.
    EXPECT_EQ(silent.StartAction(1, "{A}", 255, text), TfailActionObj::Replace);
    EXPECT_EQ(text, "");
    EXPECT_EQ(silent.Current->DataType, 1);
}

} // namespace
