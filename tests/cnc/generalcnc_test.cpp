// The direct writer base: writing a board step by step by its build value, curves
// only when marked for CNC, and turning the board onto the table by its shape.

#include "cnc/generalcnc.h"
#include "cncfixture.h"
#include "model/cncsetupdaske.h"
#include "model/tockesystem.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

class StepLogWriter : public TGeneralCNC {
public:
    using TGeneralCNC::TGeneralCNC;
    void WriteFaceHoles(int face) override { steps += "H" + std::to_string(face); }
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override { steps += "S"; }
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override { steps += "P"; }
    void TransformHolePoint(int, Vec3f& point, float x, float y, float z) override { point = {x, y, z}; }
    std::string steps;
};

TEST(GeneralCnc, WriteBoardByBuildValue)
{
    CncFolder folder;
    const struct {
        int build;
        bool withCurves, cncOutline;
        const char* expected;
    } cases[] = {
        {0, true, true, "SPPPP"},
        {1, true, true, "H0H1H2H3H4H5"},
        {2, true, true, "H0H1H2H3H4H5SPPPP"},
        {2, false, true, "H0H1H2H3H4H5"},
        {0, true, false, ""},
    };
    for (const auto& c : cases) {
        CncBoard b;
        b.board->TockeIRupe().GetRubne()->SetDoCNC(c.cncOutline);
        StepLogWriter writer(*b.board, nullptr);
        writer.Build = c.build;
        writer.WriteBoard(c.withCurves);
        EXPECT_EQ(writer.steps, c.expected) << c.build << c.withCurves << c.cncOutline;
    }
}

TEST(GeneralCnc, AnEmptyPointListWritesNothing)
{
    CncFolder folder;
    CncBoard b;
    b.board->TockeIRupe().GetRubne()->SetDoCNC(true);
    StepLogWriter writer(*b.board, nullptr);
    const TAffineVectorList none;
    writer.WriteCurve(*writer.Daska().TockeIRupe().GetRubne(), &none);
    EXPECT_EQ(writer.steps, "");
}

TEST(GeneralCnc, TurnsTheBoardByItsShapeOrItsSawCuts)
{
    CncFolder folder;
    const struct {
        double length, width;
        bool fixX, setupTurn, swapped;
    } cases[] = {
        {300, 600, false, false, false},
        {600, 300, false, false, true},
        {300, 600, true, false, true}, // fixed X without a saw cut along X always turns
        {600, 300, false, true, false}, // the set-up's own turn swaps back
    };
    for (const auto& c : cases) {
        std::unique_ptr<Tdaska> board{Tdaska::CreateDaska(nullptr, 0, 0, 0, c.length, c.width, 18)};
        board->TockeIRupe().GetRubne()->SetDoCNC(true);
        if (c.setupTurn)
            board->CncSetupDaske().Rotirana = true;
        StepLogWriter writer(*board, nullptr);
        writer.H_FIX_X = c.fixX;
        writer.OrjentirajDaskuNaStol();
        EXPECT_EQ(writer.SizeX > writer.SizeY, !c.swapped == (c.width > c.length))
            << c.length << " x " << c.width << " fix " << c.fixX << " turn " << c.setupTurn;
        EXPECT_EQ(writer.MainPlane, 0);
    }
}

TEST(GeneralCnc, TableSideMirrorsForSideTwo)
{
    CncFolder folder;
    // The 720 long board is turned; a lying one then writes face 0 on side 2, where
    // TR_MIRRORX mirrors Y; one on its front writes side 1 unmirrored.
    for (TSmjerDaske smjer : {Horiz, VertFront}) {
        CncBoard b(smjer);
        b.AddHoles(0);
        StepLogWriter writer(*b.board, nullptr);
        writer.TR_MIRRORX = true;
        writer.OrjentirajDaskuNaStol();
        EXPECT_TRUE(writer.IsSWapXY);
        EXPECT_EQ(writer.IsMirorY, smjer == Horiz);
        EXPECT_FALSE(writer.IsMirorX);
    }
}

TEST(GeneralCnc, RemoveFromValueIgnoresCase)
{
    const struct {
        const char *value, *remove, *expected;
    } cases[] = {
        {"T5 mill", "t5 ", "mill"}, {"aXbxc", "x", "abc"}, {"abc", "", "abc"}, {"ŠipkaŠ", "š", "ipka"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveFromValue(c.value, c.remove), c.expected) << c.value;
    EXPECT_DOUBLE_EQ(MmToM(1250), 1.25);
    const struct {
        const char *value, *find, *replace, *expected;
    } replacements[] = {
        {"D%diameter%_%DIAMETER%", "%DIAMETER%", "8", "D8_8"},
        {"%X%%x%", "%x%", "%x%", "%x%%x%"}, // the replacement is not searched again
        {"abc", "", "z", "abc"},
    };
    for (const auto& c : replacements)
        EXPECT_EQ(ReplaceInValue(c.value, c.find, c.replace), c.expected) << c.value;
}

} // namespace
} // namespace kastro
