// Writers with a tool table: the table from its file, curve tool diameters from it,
// and saw cuts shortened and spread over passes by their blade.

#include "cnc/cncalatlist.h"
#include "cnc/nclog.h"
#include "cnc/toolsupport.h"
#include "cncfixture.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/cncmillinfo.h"
#include "model/tockesystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

// The output hooks are left empty because the tests call only the tool table, the saw compensation
// and the curve diameters, so no program text is needed.
class ToolTableWriter : public TToolSupport {
public:
    using TToolSupport::TToolSupport;
    void WriteFaceHoles(int) override {}
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override {}
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override {}
    void TransformHolePoint(int, Vec3f&, float, float, float) override {}
};

struct SawSlot : CncFolder {
    // A slot along Y at X 100, the given width and overlap, cut by a 4 mm blade of
    // diameter 200.
    SawSlot(const char* width, const char* overlap, int side = 0)
    {
        // Indexes 0 and 1 hold the start point, 2 and 3 the end, 4 the width and 6 the overlap in
        // percent. Index 5, the depth, is left for the run-out test to set.
        TgrupaRupa* group = ListaRupa(*board).NewGrupa(rtPila, "");
        pila = static_cast<TrasporedPila*>(group->Raspored());
        for (auto [index, text] : {std::pair{0, "100"}, {1, "0"}, {2, "100"}, {3, "300"}, {4, width}, {6, overlap}})
            pila->SetByIndex(index, text);
        pila->SetStrana(side);
        pila->Fautomatic = false;
        writer = std::make_unique<ToolTableWriter>(*board, nullptr);
        auto* saw = new TCncToolSaw;
        saw->SetAxis(1);
        saw->SetThickness(4);
        saw->SetDIAMeter(200);
        writer->GetToolTable().Add(saw);
        writer->PrepareVectors();
        // The writer works on its own copy of the board, so the slot is looked up again there.
        // pila stays with the original, which lets a test compare the two after a call.
        TgrupaRupa& copy = *ListaRupa(writer->Daska()).GetGrupa(0);
        copyPila = static_cast<TrasporedPila*>(copy.Raspored());
        start = {copy.GetRupa(0)->Fx, copy.GetRupa(0)->Fy, 0};
        end = {copy.GetRupa(1)->Fx, copy.GetRupa(1)->Fy, 0};
    }
    // Declared before writer, which is built on it: members are destroyed in reverse order, so the
    // writer goes first.
    std::unique_ptr<Tdaska> board{Tdaska::CreateDaska(nullptr, 0, 0, 0, 400, 600, 18)};
    TrasporedPila* pila = nullptr;
    TrasporedPila* copyPila = nullptr;
    std::unique_ptr<ToolTableWriter> writer;
    Vec3f start, end;
};

TEST(ToolSupport, SawSlotPasses)
{
    // The blade's centre can move (10 - 4) / 2 = 3 mm either way in a 10 mm slot. Full overlap
    // steps by the blade's 4 mm and cuts the last step to what is left: 97, 101, 103. At 50
    // percent the step is 2 mm: 98, 96, 94, 92.
    const struct {
        const char *width, *overlap;
        int side;
        float firstX;
        std::vector<float> moves;
    } cases[] = {
        {"10", "100", 0, 97, {4, 2}},  // passes at -3, +1, +3
        {"4", "100", 0, 100, {}},      // as wide as the blade: one centred pass
        {"4", "100", 1, 102, {}},      // one pass beside the line
        {"10", "50", 2, 98, {-2, -2, -2}}, // from the line outwards to the other side
    };
    for (const auto& c : cases) {
        SawSlot t(c.width, c.overlap, c.side);
        TAbstractCncTool* tool = nullptr;
        const TAffineVectorList moves = t.writer->DOKompenzacijaPile(t.start, t.end, tool, *t.copyPila);
        ASSERT_NE(tool, nullptr);
        // The call moves start and end in place to the first pass. The returned vectors are steps
        // from one pass to the next, so there is one fewer than there are passes.
        EXPECT_FLOAT_EQ(t.start.x, c.firstX) << c.width << " side " << c.side;
        EXPECT_FLOAT_EQ(t.end.x, c.firstX);
        ASSERT_EQ(moves.size(), c.moves.size()) << c.width << " side " << c.side;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            EXPECT_FLOAT_EQ(moves[i].x, c.moves[i]) << i;
            EXPECT_FLOAT_EQ(moves[i].y, 0);
        }
    }
}

TEST(ToolSupport, NoOverlapBecomesFullOverlapOnTheCopyOnly)
{
    SawSlot t("10", "0");
    TAbstractCncTool* tool = nullptr;
    const TAffineVectorList moves = t.writer->DOKompenzacijaPile(t.start, t.end, tool, *t.copyPila);
    // Taken literally, 0 percent would give a step of 0 that never crosses the slot. Two moves are
    // what the same slot gives at 100 percent.
    EXPECT_EQ(moves.size(), 2u);
    EXPECT_EQ(t.copyPila->Formula(6), "100");
    EXPECT_EQ(t.pila->Formula(6), "0");
    // the copy's holes stay where the writer put them
    EXPECT_FLOAT_EQ(ListaRupa(t.writer->Daska()).GetGrupa(0)->GetRupa(1)->Fy, 300);
}

TEST(ToolSupport, RunOutOfABladeThatCannotReachIsZeroAndLogged)
{
    CreateNcLogSession();
    const struct {
        const char* depth;
        // With radius 100 and depth 10 the run-out is sqrt(100² - 90²) = sqrt(1900), about 43.59.
        // Depths 250 and -3 make the root's argument negative (10000 - 22500 and 10000 - 10609),
        // which would give NaN.
        float shortenedBy;
    } cases[] = {{"10", float(std::sqrt(100.0 * 100 - 90 * 90))}, {"250", 0}, {"-3", 0}};
    for (const auto& c : cases) {
        SawSlot t("4", "100");
        t.copyPila->SetMode(1);
        t.copyPila->SetFormulaText(5, c.depth);
        // Emptied for each case so that Count covers this call alone.
        NcLogSession()->Reset();
        TAbstractCncTool* tool = nullptr;
        t.writer->DOKompenzacijaPile(t.start, t.end, tool, *t.copyPila);
        EXPECT_FALSE(std::isnan(t.start.y)) << c.depth;
        EXPECT_NEAR(t.start.y, c.shortenedBy, 1e-3) << c.depth;
        EXPECT_EQ(NcLogSession()->Count(), c.shortenedBy == 0 ? 1 : 0) << c.depth;
    }
    FreeNcLogSession();
}

TEST(ToolSupport, ToolTableFromItsFileGivesCurveDiameters)
{
    CncFolder folder;
    {
        // The list lives only in this block, so the writer below can know the mill only from the
        // saved file.
        TCncAlatList list;
        auto* mill = new TCncToolMill;
        mill->SetToolNumber(5);
        mill->SetName("Mill12");
        mill->SetDIAMeter(12);
        list.Add(mill);
        list.SaveToFile((folder.path() / "Tool" / "router.tls").string());
    }
    CncBoard b;
    TBaseCurve& outline = *b.board->TockeIRupe().GetRubne();
    ToolTableWriter writer(*b.board, nullptr);
    writer.ToolFileName = "router.tls";
    const struct {
        const char* tool;
        // A tool is found by T and its number, or by its name regardless of case and surrounding
        // spaces. T7 is not in the table and gives 0.
        double expected;
    } cases[] = {{"T5", 12}, {" mill12 ", 12}, {"T7", 0}, {"", 0}};
    for (const auto& c : cases) {
        outline.MillInfo().Tool = c.tool;
        EXPECT_DOUBLE_EQ(writer.getToolDiameter(outline), c.expected) << c.tool;
    }
}

} // namespace
} // namespace kastro
