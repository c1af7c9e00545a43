// The names a joint macro reaches outside itself: the other macro, the boards and the
// current touch of the joint, other joints, and the joint's, the element's joints' and
// the element's variables; and lookups that run in circles across macros.
#include "foundation/log.h"
#include "joints/daskaplaneswork.h"
#include "joints/jointnames.h"
#include "joints/link.h"
#include "joints/makro.h"
#include "joints/section.h"
#include "joints/sectionholder.h"
#include "joints/spoj.h"
#include "model/tree_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

using test::Board;

// A carcass 600 wide, 720 high and 560 deep with a left side and a bottom standing on
// it, joined by a joint whose touch list holds the side's inner face against the bottom.
struct JointNames : ::testing::Test {
    JointNames()
    {
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        joint = Tspoj::CreateFromObj(&element, left, bottom);
    }

    void WithTouchList(Tspoj& spoj, Tdaska* base, int face, Tdaska* touching)
    {
        auto work = std::make_unique<TDaskaPlanesWork>();
        work->BuildTouchList(base, face, touching);
        ASSERT_EQ(work->TouchArray().size(), 1u);
        spoj.SetDaskaPlanesWork(std::move(work));
    }
    const TPlaneTouch& Touch() const { return *joint->DaskaPlanesWork()->CurrentTouch(); }

    static double Ask(TMakro& makro, const std::string& name, bool& found)
    {
        found = false;
        return GetJointOutVarValue(makro, name, found);
    }
    static double Ask(TMakro& makro, const std::string& name)
    {
        bool found = false;
        return GetJointOutVarValue(makro, name, found);
    }

    TElement element;
    Tdaska* left = Board(element, VertBok, 0, 0, 0, 720, 560);
    Tdaska* bottom = Board(element, Horiz, 18, 0, 0, 564, 560);
    Tspoj* joint = nullptr;
};

double Round2(float value)
{
    return double(float(std::round(double(value) * 100) / 100));
}

TEST_F(JointNames, FaceWordsTellTheTwoFacesOfTheTouchApart)
{
    WithTouchList(*joint, left, 1, bottom);
    TMakro& first = joint->Makro1();
    TMakro& second = joint->Makro2();
    bool found = false;
    EXPECT_EQ(Ask(first, "OBJ1.AUTOST", found), Touch().Base.Plane);
    EXPECT_TRUE(found);
    EXPECT_EQ(Ask(first, "OBJ2.AUTOST"), Touch().Touch.Plane);
    EXPECT_EQ(Ask(second, "OBJ1.AUTOST"), Touch().Touch.Plane);
    EXPECT_EQ(Ask(first, "AUTOST", found), -1);
    EXPECT_TRUE(found);

    EXPECT_EQ(Ask(first, "obj2.maxx"), Ask(first, "OBJ2.MAXX"));
    EXPECT_EQ(Ask(first, "OBJ2.MAXX"), Round2(Touch().Touch.MinMax.MaxPos.x));
    EXPECT_EQ(Ask(first, "OBJ1.MINY"), Round2(Touch().Base.MinMax.MinPos.y));
    EXPECT_EQ(Ask(first, "OBJ1.MAXY"), Round2(Touch().Base.MinMax.MaxPos.y));
    EXPECT_EQ(Ask(first, "OBJ2.MINX"), Round2(Touch().Touch.MinMax.MinPos.x));
    // The common rectangle and the offsets need no object.
    EXPECT_EQ(Ask(first, "PMAXX"), Round2(Touch().Intersect.MaxPos.x));
    EXPECT_EQ(Ask(second, "PMAXY"), Round2(Touch().Intersect.MaxPos.y));
    EXPECT_EQ(Ask(first, "PMINX"), Round2(Touch().Intersect.MinPos.x));
    EXPECT_EQ(Ask(first, "PMINY"), Round2(Touch().Intersect.MinPos.y));
    EXPECT_EQ(Ask(first, "PDISTANCE"), Round2(Touch().distance));
    EXPECT_EQ(Ask(first, "XDELTA"), Round2(Touch().Offset.x));
    EXPECT_EQ(Ask(first, "YDELTA"), Round2(Touch().Offset.y));
    EXPECT_GT(Ask(first, "PMAXX"), 0);
}

TEST_F(JointNames, FaceWordsWithoutTouchListTakeTheirDefaults)
{
    TMakro& first = joint->Makro1();
    struct Case {
        const char* name;
        double value;
    };
    for (const Case c : {Case{"PMINX", 0}, Case{"PMINY", -1}, Case{"PMAXX", 0}, Case{"PMAXY", 0},
                         Case{"PDISTANCE", 0}, Case{"XDELTA", 0}, Case{"YDELTA", 0}, Case{"OBJ1.AUTOST", -1},
                         Case{"OBJ1.MAXX", -1}, Case{"OBJ2.MINY", -1}}) {
        bool found = false;
        EXPECT_EQ(Ask(first, c.name, found), c.value) << c.name;
        EXPECT_TRUE(found) << c.name;
    }
}

TEST_F(JointNames, OtherMacroIsAskedThroughMakro2)
{
    joint->Makro1().Varijable()->Lines = {"A=1"};
    joint->Makro2().Varijable()->Lines = {"A=2"};
    joint->Makro2().Sections()->Add(NewSection(TSEFormula, joint->Makro2().Sections()))->Varijable().Lines = {"F=A*10"};
    bool found = false;
    EXPECT_EQ(Ask(joint->Makro1(), "MAKRO2.A"), 2);
    EXPECT_EQ(Ask(joint->Makro2(), "makro2.a"), 1);
    EXPECT_EQ(Ask(joint->Makro1(), "MAKRO2.F"), 20);
    EXPECT_EQ(Ask(joint->Makro1(), "MAKRO2.Z", found), 0);
    EXPECT_TRUE(found);
    // Through a formula line of the asking macro.
    EXPECT_EQ(joint->Makro1().Varijable()->ParseVar("MAKRO2.A + A"), 3);
}

TEST_F(JointNames, DeltaIsTheOffsetBetweenTheBoardsFromEitherSide)
{
    const double dx = Ask(joint->Makro1(), "DELTAX");
    EXPECT_NE(dx, 0);
    EXPECT_EQ(Ask(joint->Makro2(), "DELTAX"), -dx);
    EXPECT_EQ(Ask(joint->Makro2(), "DELTAY"), -Ask(joint->Makro1(), "DELTAY"));
    EXPECT_EQ(joint->Delta().x, joint->PaceCoordFirst().x);

    Tspoj* oneSided = Tspoj::CreateFromObj(&element, left, nullptr);
    bool found = false;
    EXPECT_EQ(Ask(oneSided->Makro1(), "DELTAX", found), 0);
    EXPECT_TRUE(found);
}

TEST_F(JointNames, Obj2OfAOneSidedJointIsTheTouchedBoard)
{
    Tspoj* oneSided = Tspoj::CreateFromObj(&element, left, nullptr);
    WithTouchList(*oneSided, left, 1, bottom);
    bool found = false;
    EXPECT_EQ(Ask(oneSided->Makro1(), "OBJ2.AUTOST"), oneSided->DaskaPlanesWork()->CurrentTouch()->Touch.Plane);
    bool boardFound = false;
    const double width = bottom->GetOutVarValue("SIRINA", boardFound);
    ASSERT_TRUE(boardFound);
    EXPECT_EQ(Ask(oneSided->Makro1(), "OBJ2.SIRINA", found), width);
    EXPECT_TRUE(found);
    EXPECT_EQ(Ask(oneSided->Makro1(), "OBJ1.SIRINA"), left->GetOutVarValue("SIRINA", boardFound));
}

TEST_F(JointNames, RunPlaneWorkBuildsTheTouchListFromTheJointSection)
{
    joint->RunPlaneWork(&element);
    EXPECT_EQ(joint->DaskaPlanesWork(), nullptr);
    joint->Makro1().LoadMakro(std::vector<std::string>{"[JOINT]", "AUTOON=1"});
    joint->RunPlaneWork(&element);
    ASSERT_EQ(joint->ConnectionCount(), 1);
    EXPECT_EQ(Touch().Base.obj, left);
    EXPECT_EQ(Touch().Touch.obj, bottom);
    joint->SetConnectionIndex(5);
    EXPECT_EQ(joint->ConnectionIndex(), 0);
    joint->KillPlaneWork();
    EXPECT_EQ(joint->ConnectionCount(), 0);

    // A one-sided joint searches its listed sides against every board of the element.
    Tspoj* oneSided = Tspoj::CreateFromObj(&element, left, nullptr);
    oneSided->Makro1().LoadMakro(std::vector<std::string>{"[JOINT]", "CONNECT=1"});
    oneSided->RunPlaneWork(&element);
    ASSERT_EQ(oneSided->ConnectionCount(), 1);
    EXPECT_EQ(oneSided->DaskaPlanesWork()->CurrentTouch()->Touch.obj, bottom);
}

TEST_F(JointNames, PlainNamesAreJointThenSharedThenElementVariables)
{
    element.Varijable().Lines.push_back("EV=5");
    TMakro& first = joint->Makro1();
    EXPECT_EQ(Ask(first, "EV"), 5);
    ElementLinkHolder(element).AddVar("EV", "6");
    EXPECT_EQ(Ask(first, "EV"), 6);
    joint->AddVar("EV", "7");
    EXPECT_EQ(Ask(first, "EV"), 7);
    // Without an object prefix GETVAR is no lookup of other joints: the whole name is.
    joint->AddVar("GETVAR.X", "9");
    EXPECT_EQ(Ask(first, "GETVAR.X"), 9);
}

TEST_F(JointNames, GetvarReadsTheFirstMacroOfTheFirstJointAtTheObject)
{
    Tdaska* top = Board(element, Horiz, 18, 702, 0, 564, 560);
    Tspoj* other = Tspoj::CreateFromObj(&element, left, top);
    other->Makro1().Varijable()->Lines = {"B=42"};
    other->Makro2().Varijable()->Lines = {"C=1"};
    // The left side's first joint is `joint`, whose first macro has no B: the next answers.
    bool found = false;
    EXPECT_EQ(Ask(joint->Makro1(), "OBJ1.GETVAR.B", found), 42);
    EXPECT_TRUE(found);
    EXPECT_EQ(Ask(joint->Makro1(), "OBJ1.GETVAR.C"), 0);
    EXPECT_EQ(Ask(joint->Makro2(), "OBJ2.GETVAR.B"), 42);
}

TEST_F(JointNames, LookupsInACircleEndWithZeroAndAnError)
{
    joint->Makro1().Varijable()->Lines = {"A=MAKRO2.A"};
    joint->Makro2().Varijable()->Lines = {"A=MAKRO2.A"};
    Tvarijable& first = *joint->Makro1().Varijable();
    EXPECT_EQ(first.ParseVar("A"), 0);
    EXPECT_FALSE(first.flastError.empty());

    // A chain across the two macros far longer than any lookup may run: each name
    // asks the next of the other macro and adds 1; the lookup still answers 0.
    std::vector<std::string> lines1{"N0=MAKRO2.N1"}, lines2;
    for (int i = 1; i < 2000; ++i)
        (i % 2 ? lines2 : lines1).push_back("N" + std::to_string(i) + "=MAKRO2.N" + std::to_string(i + 1) + "+1");
    first.Lines = lines1;
    joint->Makro2().Varijable()->Lines = lines2;
    const int errors = LogSession::Instance().Count(LogLevel::Error);
    EXPECT_EQ(first.ParseVar("N0"), 0);
    EXPECT_NE(first.flastError.find("circle"), std::string::npos);
    EXPECT_EQ(LogSession::Instance().Count(LogLevel::Error), errors + 1);
}

} // namespace
} // namespace kastro
