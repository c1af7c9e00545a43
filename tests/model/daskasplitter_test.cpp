// Names and gluing notes of the layer boards of a glued board.
#include "foundation/defaultdata.h"
#include "model/daskasplitter.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(GluedLayers, NamesCountTheLayers)
{
    EXPECT_EQ(LayerBoardName("Ploca", 1, 3), "Ploca_1/3");
    EXPECT_EQ(LayerBoardName("Ploca", 3, 3), "Ploca_3/3");
}

TEST(GluedLayers, NoteLineFollowsTheDefaultsWithinTen)
{
    const TdefLjepljenje saved = ProgramDefaults.DefLjepljenje;
    const struct {
        bool on;
        int number, line;
    } cases[] = {{true, 3, 3}, {true, 25, 10}, {true, -2, 0}, {false, 3, 0}};
    for (const auto& c : cases) {
        ProgramDefaults.DefLjepljenje.AddMessageOnGluing = c.on;
        ProgramDefaults.DefLjepljenje.GluingMessageNum = c.number;
        EXPECT_EQ(GluingNoteLine(), c.line) << c.number;
    }
    ProgramDefaults.DefLjepljenje = saved;
}

TEST(GluedLayers, NoteFillsTheRemarksUpToItsLine)
{
    std::vector<std::string> remarks = {"a"};
    PutGluingNote(remarks, 3, 45.5);
    EXPECT_EQ(remarks, (std::vector<std::string>{"a", "", "", "Kantiraj nakon ljepljenja (46)"}));
    PutGluingNote(remarks, 0, 18);
    EXPECT_EQ(remarks[0], "Kantiraj nakon ljepljenja (18)");
    EXPECT_EQ(remarks.size(), 4u);
}

} // namespace
} // namespace kastro
