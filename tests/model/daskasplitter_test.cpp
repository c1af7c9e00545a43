// Splitting a glued board into its layer boards: names, sizes, programs, material
// and gluing notes.
#include "foundation/childrenlist.h"
#include "foundation/defaultdata.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/daskasplitter.h"
#include "model/element.h"

#include <gtest/gtest.h>

#include <memory>

namespace kastro {
namespace {

// Layers are numbered from 1, so the last of three is 3/3.
TEST(GluedLayers, NamesCountTheLayers)
{
    EXPECT_EQ(LayerBoardName("Ploca", 1, 3), "Ploca_1/3");
    EXPECT_EQ(LayerBoardName("Ploca", 3, 3), "Ploca_3/3");
}

// The number is held between 0 and 10, so 25 gives 10 and -2 gives 0. With the message switched
// off the answer is 0 whatever the number.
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
    // Failed EXPECT checks do not leave the test, so the global defaults are restored in either
    // case.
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

// A 700 x 400 board "Ploca" in an element, with an oversize of 4 x 6 and an enabled
// produced thickness of 19, 19 (material 2) and 8.
class BoardSplit : public testing::Test {
protected:
    // The three thicknesses add up to 19 + 19 + 8 = 46, the number the gluing note shows later.
    // Material -1 means the layer takes the board's own, here 5.
    BoardSplit()
    {
        board = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 400, 18);
        board->SetNaziv("Ploca");
        board->SetTipDaske(4);
        board->SetTexIndex(5);
        board->RotiranGod = true;
        // The asterisks belong to the text given here; the layers are expected to carry the bare
        // "ABC".
        SetProgram(*board, 0, "*ABC*");
        TCncSetupDaske& setup = board->CncSetupDaske();
        setup.Oversize().SetEnabled(true);
        setup.Oversize().SetOversizeX(4);
        setup.Oversize().SetOversizeY(6);
        for (const auto& [thickness, material] : {std::pair{19.0f, -1}, {19.0f, 2}, {8.0f, -1}}) {
            std::unique_ptr<TDioZaProivodnjuDebljine> layer = Produced().MakeNewPart();
            layer->SetDebljina(thickness);
            layer->SetMaterijal(material);
            // release hands the part over to the produced thickness, so the unique_ptr must not
            // delete it afterwards.
            Produced().Add(layer.release());
        }
        Produced().SetEnabled(true);
    }
    ~BoardSplit() override { ProgramDefaults.DefLjepljenje = saved; }

    TProizvedenaDebljina& Produced() { return board->CncSetupDaske().GetProizvedenaDebljina(); }
    static Tdaska& Layer(TChildrenList& list, std::size_t index) { return static_cast<Tdaska&>(*list.Child(index)); }

    const TdefLjepljenje saved = ProgramDefaults.DefLjepljenje;
    TElement element;
    Tdaska* board = nullptr;
};

TEST_F(BoardSplit, OneBoardPerLayerOfTheCuttingSize)
{
    // The message is switched off so that the layers' remark lists can be checked as empty.
    ProgramDefaults.DefLjepljenje.AddMessageOnGluing = false;
    ASSERT_TRUE(isMultiPart(*board));
    TChildrenList* list = GetMultiPartList(*board);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 3u);
    // The list returned is the very one the board's set-up holds, so the caller must not delete
    // it.
    EXPECT_EQ(list, board->CncSetupDaske().SplitList());
    const float thickness[] = {19, 19, 8};
    const int material[] = {5, 2, 5};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Tdaska& layer = Layer(*list, i);
        // The name setter keeps only letters, digits, blanks, "." and "_".
        EXPECT_EQ(layer.Naziv(), "Ploca_" + std::to_string(i + 1) + "/3");
        // The oversize crosses over: the Y value goes on the length, 700 + 6, and the X value on
        // the width, 400 + 4.
        EXPECT_FLOAT_EQ(layer.Visina(), 706);
        EXPECT_FLOAT_EQ(layer.Sirina(), 404);
        EXPECT_FLOAT_EQ(layer.GetDebljina(), thickness[i]);
        EXPECT_EQ(layer.TexIndex(), material[i]);
        EXPECT_EQ(layer.TipDaske(), 4);
        EXPECT_TRUE(layer.RotiranGod);
        EXPECT_EQ(layer.BProgram[0], "ABC");
        EXPECT_EQ(layer.ParentElement(), &element);
        EXPECT_TRUE(layer.PrimjedbaList.empty());
    }
    // The layers stay out of the element's boards, and a new call replaces them.
    EXPECT_EQ(element.ChildDaska().Count(), 1u);
    EXPECT_EQ(GetMultiPartList(*board)->Count(), 3u);
}

TEST_F(BoardSplit, SwitchedOffOrMissingSetUpGivesNoLayers)
{
    // Splits once first, so that there are layers for the later DoSplit to drop once the produced
    // thickness is off.
    GetMultiPartList(*board);
    Produced().SetEnabled(false);
    EXPECT_FALSE(isMultiPart(*board));
    EXPECT_EQ(GetMultiPartList(*board), nullptr);
    TDaskaSplitter::DoSplit(board);
    EXPECT_EQ(board->CncSetupDaske().SplitList(), nullptr);

    // A null board is accepted and does nothing.
    TDaskaSplitter::DoSplit(nullptr);
    Tdaska* plain = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 400, 18);
    TDaskaSplitter::DoSplit(plain);
    EXPECT_FALSE(isMultiPart(*plain));
    // Asking about or splitting a plain board must not create a set-up for it as a side effect.
    EXPECT_FALSE(plain->HasCncSetupDaske());
}

TEST_F(BoardSplit, GluingNoteGoesIntoBothRemarkLists)
{
    const struct {
        int number;
        std::size_t line;
    } cases[] = {{3, 3}, {25, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Each case starts from one remark, which must survive because both note lines lie beyond
        // it.
        board->PrimjedbaList = {"keep"};
        ProgramDefaults.DefLjepljenje.AddMessageOnGluing = true;
        ProgramDefaults.DefLjepljenje.GluingMessageNum = c.number;
        TChildrenList* list = GetMultiPartList(*board);
        ASSERT_NE(list, nullptr);
        for (const std::vector<std::string>* remarks :
             {&board->PrimjedbaList, &Layer(*list, 0).PrimjedbaList, &Layer(*list, 2).PrimjedbaList}) {
            ASSERT_EQ(remarks->size(), c.line + 1);
            EXPECT_EQ(remarks->at(c.line), "Kantiraj nakon ljepljenja (46)");
        }
        EXPECT_EQ(board->PrimjedbaList[0], "keep");
    }
}

} // namespace
} // namespace kastro
