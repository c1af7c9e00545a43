// The room's dimension chains: sort keys, chains of overlapping extents with their
// gaps, merged equal extents and the elements the collection leaves out.
#include "drafting/walls/walldimensions.h"

#include "foundation/defaultdata.h"
#include "model/element.h"
#include "model/scenedrawswitches.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// (start, length, piece) of each segment of a chain.
std::string DimChainText(const TcrtaKote& chain)
{
    // The number after the plus is endpos as it stands, which holds a length. A selected piece
    // from 300 to 900 reads "300+600*", and an unselected gap after it up to 1200 reads "gap
    // 900+300".
    std::string text;
    for (const Tsegment& s : chain.Segmenti)
        text += (s.tip ? "" : "gap ") + std::to_string(int(s.start)) + "+" + std::to_string(int(s.endpos)) +
                (s.sel ? "*" : "") + " ";
    return text;
}

// The three fields take 7, 6 and 7 characters. 1200 becomes "001,200", 2501.5 rounds to 2502 and
// becomes "02,502", and of "12,345,678" the first seven characters are left. Halves go to the even
// neighbour: 300.5 to 300, but 301.5 to 302.
TEST(WallDimensions, SortKeysPadEachFieldAndThousandsAreSeparated)
{
    EXPECT_EQ(TKota(300.5f, 600, 12, false).SortStr, "00003000006000000012");
    EXPECT_EQ(TKota(1200, 2501.5f, 12345678, false).SortStr, "001,20002,50212,345,") << "cut to 20 characters";
    EXPECT_EQ(TKota(301.5f, 0, 0, false).Low, 302) << "halves to even";
}

// The extents are given out of order and come back sorted by start. 0 to 600 and 300 to 900
// overlap, so they cannot share a chain, and each chain is filled with gaps up to the full 1200.
TEST(WallDimensions, OverlappingExtentsMakeOneChainEachWithTheirGaps)
{
    TListaKota lines;
    TKotaList extents;
    extents.push_back(std::make_unique<TKota>(300, 600, 0, true));
    extents.push_back(std::make_unique<TKota>(0, 600, 0, false));
    TKoteChains chains;
    lines.BuildChains(extents, chains, 1200);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(DimChainText(chains[0]), "0+600 gap 600+600 ");
    EXPECT_EQ(DimChainText(chains[1]), "gap 0+300 300+600* gap 900+300 ");
    TKotaList none;
    // Without extents the chains already there stay as they are.
    lines.BuildChains(none, chains, 1200);
    EXPECT_EQ(chains.size(), 2u);
}

// Two equal cabinets that differ in X alone, at 0 and 300: their X extents overlap while those in
// Y and Z are the same. The label settings and draw switches are globals, so both are saved and
// put back.
class WallDimensionElements : public testing::Test {
protected:
    void SetUp() override
    {
        savedLabels = ProgramDefaults.Deflabele;
        savedSwitches = SceneDrawSwitches();
        // Starts from no labelled kinds, so the result does not depend on the program's defaults.
        ProgramDefaults.Deflabele.Vidljivi.reset();
        ProgramDefaults.Deflabele.Vidljivi.set(PC);
        ProgramDefaults.Deflabele.Vidljivi.set(Import);
        for (double x : {0.0, 300.0}) {
            auto e = std::make_unique<TElement>();
            e->Initialize(x, 0, 1000, 720, 600, 560, 18);
            e->TipElementa = PC;
            // The collection takes plain pointers; the elements themselves live in owned until the
            // fixture goes.
            elements.push_back(e.get());
            owned.push_back(std::move(e));
        }
    }
    void TearDown() override
    {
        ProgramDefaults.Deflabele = savedLabels;
        SceneDrawSwitches() = savedSwitches;
    }
    TDeflabele savedLabels;
    TSceneDrawSwitches savedSwitches;
    std::vector<std::unique_ptr<TElement>> owned;
    std::vector<TElement*> elements;
};

// One of the two is selected. In Y and Z their equal extents become one piece that carries the
// selection; in X they stay apart and just the second is marked. The Z piece starts at 1000 - 560
// = 440.
TEST_F(WallDimensionElements, EqualExtentsMergeAndStaySelectedWhenEitherIs)
{
    owned[1]->SetSelected(true);
    TListaKota lines;
    lines.MakeNewList(elements, 1200, 2000, 1200, 0x00FF00);
    ASSERT_EQ(lines.XZC.size(), 2u);
    EXPECT_EQ(DimChainText(lines.XZC[0]), "0+600 gap 600+600 ");
    EXPECT_EQ(DimChainText(lines.XZC[1]), "gap 0+300 300+600* gap 900+300 ");
    EXPECT_EQ(lines.XZC[0].color, 0x00FF00u);
    ASSERT_EQ(lines.ZXC.size(), 1u) << "both stand from Z 440 to 1000";
    EXPECT_EQ(DimChainText(lines.ZXC[0]), "gap 0+440 440+560* gap 1000+200 ");
    ASSERT_EQ(lines.YXC.size(), 1u);
    EXPECT_EQ(DimChainText(lines.YXC[0]), "0+720* gap 720+1280 ");
    EXPECT_EQ(lines.XYC.size(), 2u) << "the second pass";

    // AddToList keeps the chains it finds, so two become four, while MakeNewList clears first,
    // even for an empty list of elements.
    lines.AddToList(elements, 0);
    EXPECT_EQ(lines.XZC.size(), 4u) << "appended";
    lines.MakeNewList({}, 1200, 2000, 1200, 0);
    EXPECT_TRUE(lines.XZC.empty());
}

// Each case first collects the element in its visible state, so an empty result afterwards can
// come from nothing but the change made by hide.
TEST_F(WallDimensionElements, HiddenUnlabelledAndInvisibleElementsAreLeftOut)
{
    const struct {
        const char* why;
        void (*hide)(TElement&);
    } cases[] = {
        {"hidden kind", [](TElement&) { SceneDrawSwitches().HiddenElementTypes = 1u << PC; }},
        {"kind without labels", [](TElement&) { ProgramDefaults.Deflabele.Vidljivi.reset(PC); }},
        {"appliances hidden", [](TElement& e) {
             // The fixture labels this kind too, so the appliance switch alone decides.
             e.TipElementa = Import;
             SceneDrawSwitches().ShowAppliances = false;
         }},
        {"invisible", [](TElement& e) { e.SetVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases before changed the globals; without this reset they would hide the element of
        // the next case at once.
        SceneDrawSwitches() = savedSwitches;
        ProgramDefaults.Deflabele.Vidljivi.set(PC);
        TElement e;
        e.Initialize(0, 0, 1000, 720, 600, 560, 18);
        e.TipElementa = PC;
        TListaKota lines;
        lines.MakeNewList({&e}, 1200, 2000, 1200, 0);
        ASSERT_EQ(lines.XZC.size(), 1u) << "shown before";
        c.hide(e);
        lines.MakeNewList({&e}, 1200, 2000, 1200, 0);
        EXPECT_TRUE(lines.XZC.empty() && lines.YXC.empty() && lines.ZYC.empty());
    }
}

} // namespace
} // namespace kastro
