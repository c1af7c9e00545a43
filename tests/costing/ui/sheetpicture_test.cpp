/*
 * Checks the texts written on parts and remnants in sheet pictures, without drawing any.
 */
#include "costing/cocut.h"
#include "costing/colist.h"
#include "costing/cutpart.h"
#include "costing/ui/sheetpicture.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(SheetPictureTest, PartSizesShowTheirTurnOnBothSides)
{
    struct Case {
        float w, h;
        bool turned;
        const char* width;
        const char* length;
    } const cases[] = {
        {600, 1500, true, "600 !", "1500 !"},
        {564.5f, 720, false, "564.5", "720"},
        {0.1234f, 100.25f, false, "0.123", "100.25"},
    };
    // Sizes keep at most three decimals and drop trailing zeros, so 0.1234 becomes "0.123". A
    // turned part gets " !" on both.
    for (const Case& c : cases) {
        Tcd part;
        part.w = c.w;
        part.h = c.h;
        part.fRot = c.turned;
        const auto [width, length] = PartSizeLabels(part);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(length, c.length);
    }
}

TEST(SheetPictureTest, RemnantsAreLabelledLengthByWidth)
{
    TColist owner(nullptr);
    // Width 400 and height 1686 come out swapped, with 400.0 padded to six characters.
    TCoCut cell(&owner, nullptr, 0, 314, 400, 1686);
    EXPECT_EQ(RemnantLabel(cell), "1686.0 x  400.0");
}

} // namespace
} // namespace kastro
