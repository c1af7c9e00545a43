// The milling set-up of a board curve: depth rules and the services it carries in
// its record, copies and comparisons.
#include "catalogues/usluge.h"
#include "foundation/texthelpers.h"
#include "model/cncmillinfo.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(CncMillInfo, MillDepthFollowsTheCurveOrTheBoard)
{
    const struct {
        TcncZbehavior behaviour;
        bool withThickness;
        double expected;
    } cases[] = {
        {cncZFollowCurve, true, -3.5},
        {cncZBoardDepth, true, 17.5},
        {cncZBoardDepth, false, -0.5},
        {TcncZbehavior(7), true, -3},
    };
    for (const auto& c : cases) {
        TcncMillInfo info;
        info.CncZbehavior = c.behaviour;
        info.CncZOffset = -0.5f;
        if (c.withThickness)
            info.BoardThicknessFunc = [] { return 18.0f; };
        EXPECT_DOUBLE_EQ(info.getMillDepth(-3), c.expected) << int(c.behaviour);
    }
}

TEST(CncMillInfo, OneMillingServiceMakesItNotDefaultAndTravelsInItsRecord)
{
    TcncMillInfo info;
    EXPECT_TRUE(info.isDefault());
    // An empty list made on first use still leaves it default and unwritten.
    info.GetUsluge();
    EXPECT_TRUE(info.isDefault());
    EXPECT_EQ(info.SaveToString().find(TextToHex("ccusl")), std::string::npos);

    auto* milling = new TUslugaMilling(&info.GetUsluge());
    milling->SetUslugaValue(3);
    info.GetUsluge().Add(milling);
    EXPECT_FALSE(info.isDefault());
    const std::string record = info.SaveToString();
    EXPECT_NE(record.find(TextToHex("ccusl")), std::string::npos);

    TcncMillInfo read;
    read.LoadFromString(record);
    EXPECT_TRUE(read.Equals(&info));
    ASSERT_EQ(read.GetUsluge().GetCount(), 1u);
    EXPECT_EQ(read.GetUsluge().getUslugeItem(0)->UslugaValue(), 3);

    // A copy takes its own services; changing them makes the two differ.
    TcncMillInfo copy;
    copy.Kopiraj(info);
    EXPECT_TRUE(copy.Equals(&info));
    copy.GetUsluge().getUslugeItem(0)->SetUslugaValue(4);
    EXPECT_FALSE(copy.Equals(&info));
    EXPECT_EQ(milling->UslugaValue(), 3);
    EXPECT_FALSE(TcncMillInfo().Equals(&info));
}

} // namespace
} // namespace kastro
