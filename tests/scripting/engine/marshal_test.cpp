// Native code bound by its C++ signature.
#include "script_fixture.h"

#include "scripting/engine/marshal.h"

#include <gtest/gtest.h>

namespace kastro::script::testing {
namespace {

// The script passes the whole number 4 for h, so the call also needs an integer converted to
// double: 2.5 * 4 gives 10, printed as "10".
double Area(double w, double h) { return w * h; }
// Each argument leaves its own mark on the text: 'board', 5 and True give "board5s", so a swapped
// or lost argument would show.
std::string Caption(const std::string& name, int count, bool plural) { return name + std::to_string(count) + (plural ? "s" : ""); }

struct Shelf {
    int boards = 0;
};
// The leading Shelf* receives the object the method is called on; the script declaration lists
// only n.
void AddBoards(Shelf* s, int n) { s->boards += n; }
int Boards(Shelf* s) { return s->boards; }

TEST(Marshal, ConvertsArgumentsAndResultsByType)
{
    std::string output;
    auto registry = MakeRegistry(output);
    registry->AddRoutine("function Area(w, h: Double): Double");
    registry->AddRoutine("function Caption(const name: string; count: Integer; plural: Boolean): string");
    registry->AddClass("TShelf", "TObject");
    registry->AddMethod("TShelf", "procedure AddBoards(n: Integer)");
    registry->AddMethod("TShelf", "function Boards: Integer");
    registry->AddVariable("S", "TShelf");
    // The routine was declared as "Area", so this bind succeeds only if names are matched without
    // regard to case.
    ASSERT_TRUE(BindRoutine(*registry, "area", &Area));
    ASSERT_TRUE(BindRoutine(*registry, "Caption", &Caption));
    ASSERT_TRUE(BindMethod(*registry, "TShelf", "AddBoards", &AddBoards));
    ASSERT_TRUE(BindMethod(*registry, "TShelf", "Boards", &Boards));
    const CompileResult r = Compile(*registry,
        "begin S.AddBoards(3); S.AddBoards(2); Writeln(FloatToStr(Area(2.5, 4)) + ' ' + Caption('board', S.Boards, True)); end.", {});
    ASSERT_TRUE(r.Ok()) << r.messages.back().text;
    Shelf shelf;
    Machine machine(*registry, r.program);
    ASSERT_TRUE(machine.Load()) << machine.Error().text;
    // The null last argument passes no deleter, because shelf lives on this stack. S must be set
    // before Run, whose first statement already uses it.
    machine.SetVariable("S", machine.MakeObject(registry->FindClass("TShelf"), &shelf, nullptr));
    ASSERT_TRUE(machine.Run()) << machine.Error().Format();
    EXPECT_EQ(output, "10 board5s\n");
    EXPECT_EQ(shelf.boards, 5);
}

TEST(Marshal, RefusesADeclarationOfOtherTypes)
{
    Registry registry;
    registry.AddRoutine("function Area(w: Double; name: string): Double");
    registry.AddRoutine("function Caption(const name: string; var count: Integer; plural: Boolean): string");
    EXPECT_FALSE(BindRoutine(registry, "Area", &Area));
    // Here the types agree, but count is declared var while Caption takes its int by value.
    EXPECT_FALSE(BindRoutine(registry, "Caption", &Caption));
    EXPECT_FALSE(BindRoutine(registry, "Undeclared", &Area));
    // A refused bind must leave nothing behind that a script could call.
    EXPECT_EQ(registry.FindRoutineBinding("Area"), nullptr);
}

} // namespace
} // namespace kastro::script::testing
