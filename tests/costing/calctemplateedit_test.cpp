/*
 * Checks what the template editor does to a calculation tree: which kinds may be added under the
 * focused item, how items are named, copied, deleted and dropped, and how a value panel is built.
 * The tests grow a small tree under one group, call an editing function and compare the child
 * names or fields. A panel change takes two steps: the text is set on the variable, then
 * CalcEditVarChanged carries it into the item.
 */
#include "costing/calctemplateedit.h"

#include "calc_fixture.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace kastro {
namespace {

using test::AddCalcItem;

class CalcTemplateEditTest : public test::CalcRegistryTest {
protected:
    TcalcGroup& group = *GetCalcGroupList().AddNewGroup();

    static std::set<TOperationType> Addable(const TCalcItem* focused)
    {
        std::set<TOperationType> result;
        // Tries each operation from opCuting to opFilterMaterial, so a kind placed outside that
        // span of the enum would go untested.
        for (int op = opCuting; op <= opFilterMaterial; ++op)
            if (CalcCanAdd(TOperationType(op), focused))
                result.insert(TOperationType(op));
        return result;
    }

    // Finds a variable by its tag, because names repeat: the edge banding panel has two called T4.
    // Gives null when no variable has the tag.
    static TEditVar* VarByTag(TEditableVarList& vars, int tag)
    {
        for (int i = 0; i < vars.Count(); ++i)
            if (vars.GetVar(i)->Tag() == tag)
                return vars.GetVar(i);
        return nullptr;
    }

    static std::vector<std::string> Names(const TChildrenList& list)
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < list.Count(); ++i)
            names.push_back(static_cast<TCalcItem*>(list.Child(i))->Name());
        return names;
    }
};

TEST_F(CalcTemplateEditTest, AddActionsFollowTheFocusedItem)
{
    EXPECT_TRUE(Addable(nullptr).empty());
    std::set<TOperationType> underGroup;
    // Leaves out cutting, by starting after it, and painting: neither may stand directly under a
    // group, since they need a filter above them.
    for (int op = opEdgeing; op <= opFilterMaterial; ++op)
        if (op != opPainting)
            underGroup.insert(TOperationType(op));
    EXPECT_EQ(Addable(&group), underGroup);
    auto& filter = AddCalcItem<TcalcFilterMaterial>(group);
    const auto underMaterial = Addable(&filter);
    EXPECT_TRUE(underMaterial.count(opCuting));
    EXPECT_TRUE(underMaterial.count(opPainting));
}

TEST_F(CalcTemplateEditTest, AddCopyAndDeleteName)
{
    auto& filter = AddCalcItem<TcalcFilterMaterial>(group);
    TCalcItem* first = CalcAddItem(filter, opCuting);
    CalcAddItem(filter, opCuting);
    EXPECT_EQ(Names(filter.Children()), (std::vector<std::string>{"Rezanje0", "Rezanje1"}));
    EXPECT_NE(dynamic_cast<TCalcCuting*>(first), nullptr);
    EXPECT_EQ(CalcParentItem(*first), &filter);

    first->SetName("A");
    static_cast<TCalcCuting*>(first)->SetTemplatePrice(12);
    // The copy goes to the end of the same list, takes the settings along and gets its name
    // wrapped in three underscores on each side.
    TCalcItem* copy = CalcCopyItem(*first);
    EXPECT_EQ(Names(filter.Children()), (std::vector<std::string>{"A", "Rezanje1", "___A___"}));
    EXPECT_EQ(static_cast<TCalcCuting*>(copy)->TemplatePrice(), 12);

    CalcDeleteItem(first);
    EXPECT_EQ(Names(filter.Children()), (std::vector<std::string>{"Rezanje1", "___A___"}));

    GetCalcGroupList().AddNewGroup()->SetName("G2");
    CalcCopyItem(group);
    // The group, G2 and the copy. The copy comes last, at index 2, and brings the one filter with
    // it.
    EXPECT_EQ(GetCalcGroupList().Count(), 3u);
    EXPECT_EQ(GetCalcGroupList().getCalcGroup(2)->Children().Count(), 1u);
}

TEST_F(CalcTemplateEditTest, DropsAreRefusedIntoTheOwnSubtree)
{
    auto& filter = AddCalcItem<TcalcFilterMaterial>(group);
    auto& inner = AddCalcItem<TcalcFilterTezina>(filter);
    auto& cut = AddCalcItem<TCalcCuting>(inner);
    EXPECT_FALSE(CalcCanDrop(filter, inner, TCalcDropMode::On));
    // Below cut means into inner, which itself lies inside filter, so the new parent decides and
    // not the target alone.
    EXPECT_FALSE(CalcCanDrop(filter, cut, TCalcDropMode::Below));
    EXPECT_FALSE(CalcCanDrop(filter, filter, TCalcDropMode::Above));
    EXPECT_EQ(CalcDropItem(filter, cut, TCalcDropMode::On, false), nullptr);
    // Cutting goes under a material filter only, not directly under a group.
    EXPECT_FALSE(CalcCanDrop(cut, filter, TCalcDropMode::Above));
    // On makes the filter the parent, whereas Above would put the cutting beside it, directly
    // under the group.
    EXPECT_TRUE(CalcCanDrop(cut, filter, TCalcDropMode::On));
}

TEST_F(CalcTemplateEditTest, DropMovesWithinAndAcrossLists)
{
    auto& a = AddCalcItem<TCalcEdgeing>(group);
    a.SetName("a");
    auto& b = AddCalcItem<TCalcEdgeing>(group);
    b.SetName("b");
    auto& c = AddCalcItem<TCalcEdgeing>(group);
    c.SetName("c");
    // Taking a out moves b to the front, so the place below b has to be worked out for the list
    // without a.
    CalcDropItem(a, b, TCalcDropMode::Below, false);
    EXPECT_EQ(Names(group.Children()), (std::vector<std::string>{"b", "a", "c"}));
    CalcDropItem(c, b, TCalcDropMode::Above, false);
    EXPECT_EQ(Names(group.Children()), (std::vector<std::string>{"c", "b", "a"}));
    // The last argument asks for a copy: the original b stays, and the copy keeps its plain name,
    // unlike one made by CalcCopyItem.
    CalcDropItem(b, c, TCalcDropMode::Above, true);
    EXPECT_EQ(Names(group.Children()), (std::vector<std::string>{"b", "c", "b", "a"}));

    auto& filter = AddCalcItem<TcalcFilterMaterial>(group);
    filter.SetName("f");
    // Dropping on a filter makes the item its child. A move hands back the same object, so
    // references to it stay good.
    TCalcItem* moved = CalcDropItem(a, filter, TCalcDropMode::On, false);
    EXPECT_EQ(moved, &a);
    EXPECT_EQ(Names(group.Children()), (std::vector<std::string>{"b", "c", "b", "f"}));
    EXPECT_EQ(Names(filter.Children()), (std::vector<std::string>{"a"}));
    EXPECT_EQ(CalcParentItem(a), &filter);

    // Into another list above a target: at the target's place.
    auto& cut = AddCalcItem<TCalcCuting>(filter);
    cut.SetName("cut");
    CalcDropItem(c, a, TCalcDropMode::Above, false);
    EXPECT_EQ(Names(filter.Children()), (std::vector<std::string>{"c", "a", "cut"}));
    EXPECT_EQ(CalcParentItem(c), &filter);
}

TEST_F(CalcTemplateEditTest, ValuePanelOfAnEdgeBandingTemplate)
{
    auto& edge = AddCalcItem<TCalcEdgeing>(group);
    auto vars = BuildCalcEditVars(edge);
    std::vector<std::string> names;
    for (int i = 0; i < vars->Count(); ++i)
        names.push_back(vars->GetVar(i)->VarName() + ":" + std::to_string(vars->GetVar(i)->Tag()));
    // Pins the order of the panel as well as the tags, since CalcEditVarChanged is told by the tag
    // which field a variable stands for.
    EXPECT_EQ(names, (std::vector<std::string>{"P2:1", "P1000:1000", "P1:0", "P101:101", "T1:2000", "T4:2004",
                                               "T4:2005", "T2:2001", "T3:2002", "P5:4", "E1:5", "P3:2", "P4:3"}));
    EXPECT_EQ(vars->GetVar(0)->Caption(), "Cijena/m");
    EXPECT_EQ(vars->GetVar(0)->Category(), "Kantiranje");
    EXPECT_EQ(VarByTag(*vars, kCalcTagGroup)->Category(), "Extra");
    EXPECT_EQ(VarByTag(*vars, kCalcTagTimeUnit)->Text(), "Min");

    TEditVar* price = VarByTag(*vars, kCalcTagPrice);
    price->SetVarValue("2.5");
    CalcEditVarChanged(edge, *vars, *price);
    EXPECT_EQ(edge.TemplatePrice(), 2.5);
    TEditVar* pass = VarByTag(*vars, 4);
    pass->SetVarValue("1.25");
    CalcEditVarChanged(edge, *vars, *pass);
    EXPECT_EQ(edge.CijenaProlaza, 1.25);
}

TEST_F(CalcTemplateEditTest, MinutesToSecondsMultipliesTheShownTimes)
{
    auto& filter = AddCalcItem<TcalcFilterMaterial>(group);
    auto& cut = AddCalcItem<TCalcCuting>(filter);
    // 1.5 and 2 minutes become 90 and 120 seconds: the change of unit rewrites the stored times
    // and the shown variables together.
    cut.TimeTemplate().SetTimePerUnit(1.5);
    cut.TimeTemplate().SetFixedTime(2);
    auto vars = BuildCalcEditVars(cut);
    TEditVar* unit = VarByTag(*vars, kCalcTagTimeUnit);
    unit->SetVarValue("1");
    EXPECT_TRUE(CalcEditVarChanged(cut, *vars, *unit));
    EXPECT_EQ(cut.TimeTemplate().TimeMeasureUnit(), tmuSec);
    EXPECT_EQ(cut.TimeTemplate().TimePerUnit(), 90);
    EXPECT_EQ(VarByTag(*vars, kCalcTagTimePerUnit)->VarValue(), "90");
    EXPECT_EQ(VarByTag(*vars, kCalcTagFixedTime)->VarValue(), "120");
}

TEST_F(CalcTemplateEditTest, ATextThatDoesNotConvertKeepsTheValue)
{
    auto& filter = AddCalcItem<TcalcFilterMaterial>(group);
    auto& cut = AddCalcItem<TCalcCuting>(filter);
    cut.Group = 3;
    auto vars = BuildCalcEditVars(cut);
    // This variable is not part of the panel. Its tag alone leads to Group, and the failed
    // conversion must throw before the 3 is overwritten.
    TEditVar groupVar;
    groupVar.SetTag(kCalcTagGroup);
    groupVar.SetVarValue("x");
    EXPECT_THROW(CalcEditVarChanged(cut, *vars, groupVar), std::invalid_argument);
    EXPECT_EQ(cut.Group, 3);

    auto filterVars = BuildCalcEditVars(filter);
    TEditVar* types = VarByTag(*filterVars, 10);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->VarDataType(), dtvButton);
    types->SetVarValue("1,4");
    CalcEditVarChanged(filter, *filterVars, *types);
    EXPECT_EQ(static_cast<TcalcFilterMaterial&>(filter).TipoviMaterijala, "1,4");
    // A group has no values to edit, and its panel is an empty list, not null.
    EXPECT_EQ(BuildCalcEditVars(group)->Count(), 0);
}

} // namespace
} // namespace kastro
