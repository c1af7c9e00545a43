// Carcasses built from the program defaults against hand-written expectations: every
// board in order with its name, kind, orientation, material slot, hardware role and
// formulas, and its position and size after the recalculation; the element's kind,
// place, sizes and variables; the automatic joint calls in order.

#include "carcass_test_support.h"
#include "construction/carcass/carcassbuilder.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "foundation/variables.h"
#include "model/daska.h"

#include <fstream>
#include <sstream>

namespace kastro::carcasstest {
namespace {

// Splits a table line at " | ". A line without a separator gives one field, and the last field
// runs to the end because substr cuts the oversized length to what is left. "var | A=1" gives
// "var" and "A=1".
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find(" | ", start);
        fields.push_back(line.substr(start, bar - start));
        if (bar == std::string::npos)
            return fields;
        start = bar + 3;
    }
}

// Reading stops at the first text that is not a number, so "-" gives an empty list. The callers
// take indexes 0 to 2 unchecked, so place and size fields in the tables must hold three numbers.
std::vector<double> Numbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<double> values;
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}

// An empty formula is turned into "-", the mark the tables use, so that a field is never blank.
std::string Formula(const TKastroObject& object, int index)
{
    const std::string text = object.GetFormula(index);
    return text.empty() ? "-" : text;
}

// The enum value is the index, so the names must stay in the order of TSmjerDaske, and only values
// 0 to 3 are covered.
const char* OrientationName(TSmjerDaske smjer)
{
    static const char* const names[] = {"VertBok", "VertFront", "Horiz", "Gore"};
    return names[smjer];
}

// prepare may be null; otherwise it changes the factory defaults before the carcass is built.
struct GoldenCase {
    const char* file;
    int kind, topOption;
    void (*prepare)();
};

// The fixture is built anew for each case and reloads the defaults, so what one prepare changes
// does not reach the next case.
class CarcassGolden : public CarcassState, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(CarcassGolden, BoardsFormulasAndPlacesMatchTheTables)
{
    const GoldenCase& c = GetParam();
    if (c.prepare)
        c.prepare();
    std::unique_ptr<TElement> element(CreateCarcass(c.kind, c.topOption));
    ASSERT_TRUE(element);
    // Positions and sizes come from formulas worked out by the queue, so they can be compared only
    // once it has finished.
    RecalcList.WaitFor();

    std::ifstream file(std::string(KASTRO_TEST_DATA) + "/" + c.file);
    ASSERT_TRUE(file) << c.file;
    std::vector<JointCall> expectedJoints;
    int boardIndex = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = Fields(line);
        SCOPED_TRACE(line);
        if (f[0] == "element") {
            EXPECT_EQ(element->TipElementa, std::stoi(f[1]));
            const std::vector<double> at = Numbers(f[2]), size = Numbers(f[3]);
            EXPECT_EQ(element->XPos(), at[0]);
            EXPECT_EQ(element->YPos(), at[1]);
            EXPECT_EQ(element->ZPos(), at[2]);
            EXPECT_EQ(element->Visina(), size[0]);
            EXPECT_EQ(element->Sirina(), size[1]);
            EXPECT_EQ(element->Dubina(), size[2]);
            // The element must have been given exactly one hardware role; none or two fail as
            // well.
            EXPECT_EQ(HardwareOf(element.get()), std::vector<int>{std::stoi(f[4])});
        } else if (f[0] == "var") {
            const std::string name = f[1].substr(0, f[1].find('='));
            const int index = element->Varijable().IndexOfName(name);
            ASSERT_GE(index, 0) << name;
            EXPECT_EQ(element->Varijable()[index], f[1]);
        } else if (f[0] == "board") {
            // Board lines carry no index: the nth one describes the nth child. The assertion stops
            // a table with too many lines before GetDaska is asked for a board that does not
            // exist.
            ASSERT_LT(boardIndex, element->ChildDaska().Count());
            const Tdaska& b = *element->ChildDaska().GetDaska(boardIndex++);
            EXPECT_EQ(b.Naziv(), f[1]);
            EXPECT_EQ(int(b.TipDaske()), std::stoi(f[2]));
            EXPECT_STREQ(OrientationName(b.Smjer()), f[3].c_str());
            // The fixture numbers the materials 100 + slot, so material 103 is compared as slot 3,
            // and a negative index, no material, as "-".
            EXPECT_EQ(b.TexIndex() < 0 ? "-" : std::to_string(b.TexIndex() - 100), f[4]);
            const std::vector<int> roles = HardwareOf(&b);
            EXPECT_EQ(roles.empty() ? "-" : std::to_string(roles.front()), f[5]);
            EXPECT_LE(roles.size(), 1u);
            const int slots[] = {fiX, fiY, fiZ, fiH, fiS};
            // Fields 6 to 10 hold the formulas in the order of slots; place and size follow in 11
            // and 12.
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(Formula(b, slots[i]), f[std::size_t(6 + i)]) << "formula " << i;
            const std::vector<double> at = Numbers(f[11]), size = Numbers(f[12]);
            EXPECT_EQ(b.XPos(), at[0]);
            EXPECT_EQ(b.YPos(), at[1]);
            EXPECT_EQ(b.ZPos(), at[2]);
            EXPECT_EQ(b.Visina(), size[0]);
            EXPECT_EQ(b.Sirina(), size[1]);
            EXPECT_EQ(b.GetDebljina(), size[2]);
        } else if (f[0] == "joint") {
            expectedJoints.push_back({std::stoi(f[1]), f[2], f[3], std::stoi(f[4])});
        }
    }
    // Catches boards the table does not list, since the loop only visits listed ones.
    EXPECT_EQ(boardIndex, element->ChildDaska().Count());
    // The whole lists are compared, so a missing, extra or reordered joint call fails.
    EXPECT_EQ(joints, expectedJoints);
}

INSTANTIATE_TEST_SUITE_P(
    FromTheDefaults, CarcassGolden,
    ::testing::Values(GoldenCase{"factory_pc_rails.txt", 2, 1, nullptr},
                      GoldenCase{"factory_vc_full_top.txt", 4, 0, nullptr},
                      GoldenCase{"factory_pk.txt", 3, 0, nullptr},
                      GoldenCase{"pc_recess_plinth_back0.txt", 2, 0,
                                 [] {
                                     ProgramDefaults.PodniKO.N = false;
                                     ProgramDefaults.PodniKO.U = true;
                                     ProgramDefaults.PodniKO.C = true;
                                     ProgramDefaults.DefLedja.tip = 0;
                                 }}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the extension
        // has to go: factory_pk.txt becomes factorypk. Names must also be unique, so two cases
        // cannot share a file.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '_');
        return name;
    });

} // namespace
} // namespace kastro::carcasstest
