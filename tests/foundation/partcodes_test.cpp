/*
 * Checks the mapping between board kinds and part codes, and a few small rules on element kinds,
 * wall rows and edge bands. The mappings are run over whole ranges of numbers, so that values
 * without a code are covered as well. Tests that change a global table or the milling defaults
 * save a copy first and put it back at the end.
 */
#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/edgebandreduction.h"
#include "foundation/elementkinds.h"
#include "foundation/nametables.h"
#include "foundation/partcodes.h"
#include "foundation/tinteger.h"

#include <gtest/gtest.h>

using namespace kastro;

TEST(PartCodes, BoardsGetTheirCodes)
{
    const struct {
        TPartCodeSource board;
        std::vector<int> codes;
    } cases[] = {
        {{0, 0, 0, true, false}, {1, 4}},
        {{0, 0, 0, false, false}, {1, 3}},
        {{1, 1, 0, false, false}, {2, 5}},
        {{1, 1, 0, false, true}, {2, 6}},
        {{1, 1, 8, true, false}, {11}},
        {{2, 2, 0, false, false}, {7}},
        {{2, 0, 0, false, false}, {8}},
        {{4, 2, 0, false, false}, {9}},
        {{3, 1, 0, false, false}, {10}},
        {{6, 0, 0, false, false}, {}},
        {{18, 0, 0, false, false}, {22}},
        {{150, 0, 0, false, false}, {150}},
    };
    for (const auto& c : cases) {
        Ttexset set;
        // A code set beforehand must be gone afterwards: the call replaces the set and does not
        // add to it.
        set.set(200);
        GetBoardTypeSet(c.board, set);
        Ttexset expected;
        for (int code : c.codes)
            expected.set(code);
        EXPECT_EQ(set, expected) << int(c.board.BoardKind);
    }
}

TEST(PartCodes, KindsMapToCodesAndBack)
{
    for (int kind = 0; kind <= 255; ++kind) {
        const auto code = MapPartTypeToCode(static_cast<std::uint8_t>(kind));
        // Kinds outside these ranges give code 0, which maps back to 0. Kind 0 has a code of its
        // own, so a 0 on the way back can mean either kind 0 or no kind.
        const bool hasCode = kind <= 4 || (kind >= 8 && kind <= 18) || kind >= 100;
        EXPECT_EQ(code != 0, hasCode) << kind;
        EXPECT_EQ(GetPartKindOfType(code), hasCode ? kind : 0) << kind;
    }
    // Several codes lead to kind 1, so going from code to kind and back need not return the same
    // code.
    for (int code : {2, 5, 6, 11})
        EXPECT_EQ(GetPartKindOfType(code), 1);
    for (int code : {1, 3, 4, 23, 99})
        EXPECT_EQ(GetPartKindOfType(code), 0);
}

TEST(ElementKinds, InsideKindsAndApplianceNames)
{
    for (int kind = 0; kind <= 24; ++kind)
        EXPECT_EQ(IsInsideKind(kind), kind == 13 || kind == 14 || kind == 16 || kind == 17) << kind;

    const StringList saved = ElementIdKinds;
    ElementIdKinds.Clear();
    ElementIdKinds.Add("Nedefinirano", Tinteger(5));
    ElementIdKinds.Add("Hladnjak", Tinteger(5));
    ElementIdKinds.Add("Pećnica", Tinteger(6));
    // Number 5 is entered twice, and the entry named Nedefinirano is not the one given.
    EXPECT_EQ(GetApplianceName(5), "Hladnjak");
    EXPECT_EQ(GetApplianceName(6), "Pećnica");
    EXPECT_EQ(GetApplianceName(7), "aparat");
    ElementIdKinds = saved;
}

TEST(ActiveWall, StartsOnTheFirstWallAndKnowsUpperRows)
{
    // These are the starting values, so the check holds only while nothing run earlier in the same
    // process has changed them.
    EXPECT_EQ(ActiveWall, 10000);
    EXPECT_EQ(UpperRowTopHeight, 2000);
    for (int code = 9999; code <= 10009; ++code)
        EXPECT_EQ(IsUpperWallRow(code), code == 10001 || code == 10003 || code == 10005 || code == 10007) << code;
}

TEST(EdgeBands, ReductionFollowsTheMillingDefaults)
{
    const TFreza saved = ProgramDefaults.FrezaData;
    ProgramDefaults.FrezaData = {false, true, 1.5f};
    // With the fixed cutter the band of 2 is offset by its 1.5, which leaves -0.5; without it the
    // full -2 is taken off, and with Freza on nothing is.
    EXPECT_FLOAT_EQ(EdgeBandReduction(true, 2), -0.5f);
    EXPECT_FLOAT_EQ(EdgeBandReduction(false, 2), 0);
    ProgramDefaults.FrezaData.FixnaFreza = false;
    EXPECT_FLOAT_EQ(EdgeBandReduction(true, 2), -2);
    ProgramDefaults.FrezaData.Freza = true;
    EXPECT_FLOAT_EQ(EdgeBandReduction(true, 2), 0);
    ProgramDefaults.FrezaData = saved;
}
