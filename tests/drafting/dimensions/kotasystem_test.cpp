// The dimension rows of an element: adding points, the project text, copies,
// removals, cursor tracking and row selection.
#include "dimensiontesthelpers.h"

#include "drafting/dimensions/kotasystem.h"
#include "foundation/stringlist.h"
#include "foundation/userinput.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"
#include "model/tockesystem.h"

#include <gmock/gmock.h>

#include <array>

namespace kastro {
namespace {

using ::testing::HasSubstr;

class KotaSystemTest : public test::DimensionElementFixture {};

// Reads the coordinates as the row holds them, without calling SetCoord first, so a test sees what
// adding the points stored. PointCoords below recomputes them instead.
std::vector<float> AlongX(const TRedKotaElementa& row)
{
    std::vector<float> xs;
    for (const auto& p : row.ListaNivoa)
        xs.push_back(p->tCoord.x);
    return xs;
}

TEST_F(KotaSystemTest, PointsStaySortedAlongTheAxisAndARepeatedCoordinateIsRefused)
{
    // The boards go in as 2, 0, 1, that is at X 600, 0 and 300 mm, so the ascending result can
    // only come from the row sorting its points.
    TRedKotaElementa* row = ChainRow(1, {2, 0, 1});
    ASSERT_NE(row, nullptr);
    EXPECT_THAT(AlongX(*row), ::testing::ElementsAre(0.0f, 300.0f, 600.0f));
    // Corner 1 of the middle board lies at the same X: the row stays as it was.
    EXPECT_FALSE(row->AddPoint(Board(1), 1));
    EXPECT_EQ(row->Count(), 3);
    // A chain row of one point is dropped when it ends.
    Kote().StartLine(Board(0), 0, 1);
    // Only the chain row from the start of the test is left after this; the one-point row must not
    // be counted.
    Kote().FinishLine();
    EXPECT_EQ(Kote().RowCount(), 1);
}

TEST_F(KotaSystemTest, ProjectTextReadsBackToTheSameText)
{
    // The chain becomes row 0 and the marker added below becomes row 1; the later checks rely on
    // this order.
    ChainRow();
    // Stands in for the input dialog: it checks what the user would be asked, then answers with
    // 300 characters, more than a marker keeps.
    SetDesktopInputHandler([](const std::string& caption, const std::vector<std::string>& prompts,
                              std::vector<std::string>& values, bool numeric, const TValidateInput&) {
        EXPECT_EQ(caption, "Marker text");
        EXPECT_EQ(prompts, std::vector<std::string>{"Upiši text"});
        EXPECT_FALSE(numeric);
        values[0] = std::string(300, 'm');
        return true;
    });
    Kote().AddVrstaKote = TVMarker;
    Kote().StartLine(Board(1), 2, 0);
    Kote().Decide(0.4f, 0.5f, -0.2f, false);
    Kote().FinishLine();
    // Cleared before the first ASSERT, which can leave the test early; otherwise this handler
    // would still answer the prompts of later tests.
    SetDesktopInputHandler(nullptr);
    ASSERT_EQ(Kote().RowCount(), 2);
    EXPECT_EQ(Kote().Row(1)->GettockaKote(0)->Opis.size(), 255u) << "marker text cut to 255";
    // A turned arrow and a changed spacing give the saved text values that a reader falling back
    // on defaults would lose.
    Kote().Row(0)->ListaNivoa[1]->StrelicaOkrenuta = true;
    Kote().RazmakKote = 0.07f;

    const std::string text = Kote().GetKastroSaveString(0);
    EXPECT_THAT(text, HasSubstr("\"0\",\"KO\",\"KOTRZK="));
    EXPECT_THAT(text, HasSubstr("\"KOTTSO=1\","));
    EXPECT_THAT(text, HasSubstr("\r\n\r\n\"0\",\"KO\",\"KOTLPOL=0\","));

    auto other = MakeElement();
    IKotaSystem* read = other->KotaSystem();
    // The first line holds the settings of the whole system and is read before the rows. The first
    // two items, the level and the KO mark, are cut off because the loader takes only the fields
    // after them.
    for (const std::string& line : {text.substr(0, text.find("\r\n"))}) {
        auto items = SplitCommaText(line);
        read->SetLoadKastroString(JoinCommaText({items.begin() + 2, items.end()}));
    }
    // A blank line follows the settings and each row, so two line breaks of two characters each
    // are skipped, here and at the end of the loop.
    size_t at = text.find("\r\n") + 4;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        auto items = SplitCommaText(text.substr(at, end - at));
        read->SetLoadKastroString(JoinCommaText({items.begin() + 2, items.end()}));
        at = end + 4;
    }
    EXPECT_EQ(read->RowCount(), 2);
    // Saving again and comparing the whole text covers each stored field without naming it.
    EXPECT_EQ(read->GetKastroSaveString(0), text);
}

TEST_F(KotaSystemTest, StoredRowsAreCheckedAsTheyAreRead)
{
    // Each case is one stored row without its level and owner mark, with the number of rows that
    // must remain and the offset expected if one does. In the first case a stored offset of 25000
    // comes back as 1000. In the second, index 99 is beyond the element's objects, which leaves
    // the chain with a single point.
    struct Case {
        const char* line;
        int rows;
        float offset;
    } cases[] = {
        {"KOTLPOL=0,KOTLPN=1,KOTLPOG=1,KOTLNV=1,KOTOFFS=25000,KOTTIP=1,KOTVTIP=0,KOTSLOB=0,"
         "KOTTPI=0,KOTTTI=-1,KOTTII=0,KOTTFO=0,KOTTPI=1,KOTTTI=-1,KOTTII=0,KOTTFO=0,",
         1, 1000},
        // An object index the element does not have drops that point, and the row with it.
        {"KOTLPOL=0,KOTLPN=1,KOTLPOG=1,KOTLNV=1,KOTOFFS=0,KOTTIP=1,KOTVTIP=0,KOTSLOB=0,"
         "KOTTPI=0,KOTTTI=-1,KOTTII=0,KOTTFO=0,KOTTPI=99,KOTTTI=-1,KOTTII=0,KOTTFO=7,",
         0, 0},
        // A value that is not a number drops the row, not the project.
        {"KOTLPOL=zero,KOTLPN=1,KOTLPOG=1,KOTTPI=0,KOTTII=0,KOTTPI=1,KOTTII=0,", 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh element for each case keeps the row count free of rows read by an earlier one.
        auto e = MakeElement();
        e->KotaSystem()->SetLoadKastroString(c.line);
        auto& k = static_cast<TkotaSystem&>(*e->KotaSystem());
        ASSERT_EQ(k.RowCount(), c.rows) << c.line;
        if (c.rows) {
            EXPECT_EQ(k.Row(0)->Offset, c.offset);
        }
    }
}

TEST_F(KotaSystemTest, RowsFollowTheirElementThroughCopiesAndRemovals)
{
    ChainRow();
    std::unique_ptr<TElement> copy = element->DuplicateElement();
    auto& copied = static_cast<TkotaSystem&>(*copy->KotaSystem());
    ASSERT_EQ(copied.RowCount(), 1);
    // The copied points must refer to the boards of the copy. Points still tied to the source
    // would follow the wrong boards and outlive them once the source is deleted.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copied.Row(0)->GettockaKote(i)->Parent(), copy->ChildDaska().Item(i)) << i;
    EXPECT_EQ(copied.GetKastroSaveString(0), Kote().GetKastroSaveString(0));

    // A board that goes takes its point with it; the row keeps the two others.
    delete Board(1);
    // Deleting the board is enough: no call to the dimension system is made here, yet the point at
    // 300 mm is gone and those at 0 and 600 mm stay.
    ASSERT_EQ(Kote().RowCount(), 1);
    EXPECT_EQ(Kote().Row(0)->Count(), 2);
    // This time the board stays alive and only its point is taken out, which leaves one point and
    // so ends the row.
    Kote().RemoveTockaKote(Board(0));
    EXPECT_EQ(Kote().RowCount(), 0) << "a chain row left with one point goes";
}

TEST_F(KotaSystemTest, EveryRowIsReachableByItsIndexAndArrowsTurnBack)
{
    // Two rows, in views 1 and 0, make 1 the last valid index and 2 the first one past the end,
    // which selects no row.
    ChainRow();
    ChainRow(0);
    Kote().SetActiveIndex(1);
    EXPECT_EQ(Kote().ActiveLine(), Kote().Row(1)) << "the last row too";
    Kote().SetActiveIndex(2);
    EXPECT_EQ(Kote().ActiveLine(), nullptr);
    Kote().SetActiveIndex(0);
    // Each call toggles the arrow, so the second one restores the first state.
    Kote().OkreniStrelice(0);
    EXPECT_TRUE(Kote().Row(0)->ListaNivoa.front()->StrelicaOkrenuta);
    Kote().OkreniStrelice(0);
    EXPECT_FALSE(Kote().Row(0)->ListaNivoa.front()->StrelicaOkrenuta);
}

TEST_F(KotaSystemTest, AOnePointRowTakesItsAxisAndSideFromThePoint)
{
    // polozaj is the axis the row runs along (0 for X, 1 for Y, 2 for Z) and pn the side it is
    // placed on. The side comes from comparing the point with the middle of the element, which is
    // 600 wide, 720 high and 560 deep. Board 0 at X 0 is left of 300 and gives -1, board 2 at X
    // 600 gives 1; a corner at height 0 is below 360 and gives -1.
    struct Case {
        int view, board, corner;
        TtipKote tip;
        int polozaj, pn;
    } cases[] = {
        {1, 0, 0, TKVert, 1, -1},  // front view, vertical: along Y, left of the middle
        {1, 2, 0, TKVert, 1, 1},
        {1, 0, 1, TKHor, 0, 1},    // horizontal: along X, above half the height
        {0, 0, 0, TKHor, 0, 1},    // plan: z 0 is not beyond half the depth
        {0, 0, 3, TKHor, 0, -1},   // the back corner is
        {2, 0, 3, TKVert, 1, -1},
        {2, 0, 0, TKHor, 2, -1},   // side view, horizontal: along Z, below half the height
    };
    for (const Case& c : cases) {
        auto e = MakeElement();
        auto& k = static_cast<TkotaSystem&>(*e->KotaSystem());
        // The kind of dimension is set before the line starts, and the row is checked while still
        // active, before any FinishLine.
        k.AddTipKote = c.tip;
        k.StartLine(e->ChildDaska().Item(c.board), c.corner, c.view);
        k.Decide(0.1f, 0.2f, -0.1f, false);
        ASSERT_NE(k.ActiveLine(), nullptr);
        EXPECT_EQ(k.ActiveLine()->Polozaj, c.polozaj) << c.view << " " << c.board << " " << c.corner;
        EXPECT_EQ(k.ActiveLine()->PN, c.pn) << c.view << " " << c.board << " " << c.corner;
    }
}

// Feeds a project text back line by line, each without its level and owner mark.
void ReadDimensionText(IKotaSystem& into, const std::string& text)
{
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        // Without a further line break, end is npos and substr takes the rest of the text; at then
        // moves to the end and stops the loop.
        const std::string line = text.substr(at, end - at);
        if (!line.empty()) {
            auto items = SplitCommaText(line);
            into.SetLoadKastroString(JoinCommaText({items.begin() + 2, items.end()}));
        }
        at = end == std::string::npos ? text.size() : end + 2;
    }
}

// Recomputes each point from the object it belongs to before reading it, so equal results mean the
// rows are tied to matching places and do not just hold the same stored numbers.
std::vector<std::array<float, 3>> PointCoords(const TRedKotaElementa& row)
{
    std::vector<std::array<float, 3>> coords;
    for (const auto& p : row.ListaNivoa) {
        p->SetCoord();
        coords.push_back({p->tCoord.x, p->tCoord.y, p->tCoord.z});
    }
    return coords;
}

TEST_F(KotaSystemTest, RowsOverCurvePointsAndABoardsOwnCornersSurviveSavingReadingAndCopies)
{
    // A chain over two points of the middle board's outline.
    TrubneTocke* outline = Board(1)->TockeIRupe().GetRubne();
    // The chain uses outline points 0 and 2, so at least three must exist.
    ASSERT_GE(outline->Count(), 3);
    TTocka* from = outline->GetMainTocka(0);
    TTocka* to = outline->GetMainTocka(2);
    // Corner -1 goes with a point passed as the last argument: the row is tied to that curve point
    // and not to a numbered board corner.
    Kote().StartLine(from, -1, 0, from);
    Kote().StartLine(to, -1, 0, to);
    TRedKotaElementa* row = Kote().ActiveLine();
    Kote().FinishLine();
    ASSERT_EQ(Kote().RowCount(), 1);
    ASSERT_EQ(row->Count(), 2);
    const auto drawn = PointCoords(*row);
    // Two different places are needed, or the comparisons further down could pass with the points
    // mixed up.
    ASSERT_NE(drawn[0], drawn[1]);
    const std::string text = Kote().GetKastroSaveString(0);
    EXPECT_THAT(text, ::testing::Not(HasSubstr("KOTTPI=-1"))) << "a curve point is among the element's objects";

    // The project reader has the boards and their outlines back before the rows.
    auto other = MakeElement();
    // The result is not used. The call is there so that board 1 has its outline points by the time
    // the stored rows refer to them.
    other->ChildDaska().GetDaska(1)->TockeIRupe().GetRubne();
    auto& read = static_cast<TkotaSystem&>(*other->KotaSystem());
    ReadDimensionText(read, text);
    ASSERT_EQ(read.RowCount(), 1);
    // Compares the pointers themselves: the row must find the reading element's own curve point,
    // not merely one at the same coordinates.
    EXPECT_EQ(read.Row(0)->GettockaKote(0)->Tocka(), other->ChildDaska().GetDaska(1)->TockeIRupe().GetRubne()->GetMainTocka(0));
    EXPECT_EQ(PointCoords(*read.Row(0)), drawn);
    EXPECT_EQ(read.GetKastroSaveString(0), text);

    std::unique_ptr<TElement> copy = element->DuplicateElement();
    auto& copied = static_cast<TkotaSystem&>(*copy->KotaSystem());
    ASSERT_EQ(copied.RowCount(), 1);
    EXPECT_EQ(copied.Row(0)->GettockaKote(1)->Parent(),
              copy->ChildDaska().GetDaska(1)->TockeIRupe().GetRubne()->GetMainTocka(2));
    EXPECT_EQ(PointCoords(*copied.Row(0)), drawn);

    // A board's own rows over its corners.
    auto& own = static_cast<TkotaSystem&>(*Board(0)->KotaSystem());
    // These rows belong to the board's own dimension system, and both points are corners of that
    // same board.
    own.StartLine(Board(0), 0, 1);
    own.StartLine(Board(0), 6, 1);
    own.FinishLine();
    ASSERT_EQ(own.RowCount(), 1);
    const std::string boardText = own.GetKastroSaveString(0);
    // Rows of a board carry the mark KD where those of an element carry KO. ReadDimensionText cuts
    // off either one, so the caller has to pick the right system to read into.
    EXPECT_THAT(boardText, HasSubstr("\"KD\""));
    auto& ownRead = static_cast<TkotaSystem&>(*other->ChildDaska().GetDaska(0)->KotaSystem());
    ReadDimensionText(ownRead, boardText);
    ASSERT_EQ(ownRead.RowCount(), 1);
    EXPECT_EQ(ownRead.Row(0)->GettockaKote(0)->Parent(), other->ChildDaska().GetDaska(0));
    EXPECT_EQ(PointCoords(*ownRead.Row(0)), PointCoords(*own.Row(0)));
    EXPECT_EQ(ownRead.GetKastroSaveString(0), boardText);
}

} // namespace
} // namespace kastro
