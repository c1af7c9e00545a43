/*
 * Tests the variable list: NAME=expression lines evaluated through one another and through an
 * owner callback, then saved, loaded and edited. Evaluation reports failure by a flag, a zero
 * value or a text, depending on the call used.
 */
#include "foundation/variables.h"
#include "foundation/tempdir.h"

#include <gtest/gtest.h>

using namespace kastro;

namespace {
using Lines = std::vector<std::string>;
}

TEST(Variables, ValuesResolveThroughTheListAndTheOwner)
{
    Tvarijable v;
    v.Lines = {"A=2", "B=A*3", "C=D+1", "E=", "F=H-2*A"};
    double value = -1;
    bool found = false;
    // Names ignore case, and B=A*3 resolves through A=2 to 6.
    v.GetVarValue("b", value, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(value, 6);
    v.GetVarValue("C", value, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(value, 0);
    // An unknown name gives an empty text, while a broken expression such as "(1" gives "err".
    EXPECT_EQ(v.ParseVarAsString("C"), "");
    v.GetVarValue("E", value, found);
    EXPECT_FALSE(found);

    v.GetOutVarValue = [](const std::string& name, bool& known) {
        // The owner is asked with the name in lower case, though the line says H; F is then
        // 720-2*2=716.
        known = name == "h";
        return known ? 720.0 : 0.0;
    };
    EXPECT_EQ(v.ParseVar("F"), 716);
    EXPECT_EQ(v.ParseVar("  "), 0);
    EXPECT_EQ(v.ParseVarAsString("(1"), "err");
    EXPECT_EQ(v.ParseVarAsString("B/4"), "1.5");
}

TEST(Variables, SelfReferenceEndsWithNoValueAndAMessage)
{
    Tvarijable v;
    // A, B and C form a ring and S names itself; OK shows that such lines do not spoil the others.
    v.Lines = {"A=B+1", "B=C*2", "C=A", "S=S+1", "OK=2"};
    for (const char* name : {"A", "S"}) {
        double value = -1;
        bool found = true;
        v.GetVarValue(name, value, found);
        EXPECT_FALSE(found) << name;
        EXPECT_EQ(value, 0) << name;
        EXPECT_NE(v.flastError.find("refers to itself"), std::string::npos) << name;
    }
    std::string errors;
    EXPECT_EQ(v.ParseDebug("ok+1", errors), "3");
    EXPECT_EQ(errors, "");
}

TEST(Variables, ProjectTextRoundTrips)
{
    Tvarijable v;
    v.Lines = {"A=1", "B=x + 1"};
    // The count of lines comes first, and a line with spaces is quoted.
    EXPECT_EQ(v.GetKastroSaveString(true), "\"RVARS=2\",A=1,\"B=x + 1\",");
    EXPECT_EQ(v.GetKastroSaveString(false), "\"0\",\"H\",\"RVARS=2\",A=1,\"B=x + 1\",");

    Tvarijable empty;
    empty.SetKastroLoadString(v.GetKastroSaveString(true));
    // The comma that ends the saved text yields an empty last line.
    EXPECT_EQ(empty.Lines, (Lines{"A=1", "B=x + 1", ""}));
    EXPECT_TRUE(empty.FdefaultValues.empty());

    Tvarijable filled;
    filled.Lines = {"A=5"};
    filled.SetKastroLoadString(v.GetKastroSaveString(true));
    EXPECT_EQ(filled.Lines, (Lines{"A=5", "A=1", "B=x + 1", ""}));
    // Loading into a list that has lines appends to it and takes the result as defaults; the first
    // A wins, so A stays 5.
    EXPECT_EQ(filled.FdefaultValues, filled.Lines);
    EXPECT_EQ(filled.ParseVar("a"), 5);
}

TEST(Variables, EditingLines)
{
    Tvarijable v;
    v.LoadNewVar("A=1");
    v.LoadNewVar("W=600");
    EXPECT_TRUE(v.SetVarValue("w", 0.5f));
    // The line takes the spelling of the name passed in.
    EXPECT_EQ(v.Lines[1], "w=0.5");
    EXPECT_FALSE(v.SetVarValue("missing", std::string("1")));
    // An empty value deletes the line; the defaults noted by LoadNewVar still bring it back.
    EXPECT_TRUE(v.SetVarValue("A", std::string()));
    EXPECT_EQ(v.Lines, (Lines{"w=0.5"}));
    v.RestoreToDefaults();
    EXPECT_EQ(v.Lines, (Lines{"A=1", "W=600"}));

    const test::TempDir scratch;
    const std::string file = scratch.File("vars.txt");
    ASSERT_TRUE(v.SaveVarToFile(file));
    Tvarijable loaded;
    loaded.LoadVarFromFile(file);
    EXPECT_EQ(loaded.Lines, v.Lines);
}
