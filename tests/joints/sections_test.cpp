// Joint-macro sections: the [JOINT] fields and sides, the menus, the lookup of names
// across the sections of a macro, the exports of [FORMULE], and every kind written to
// and read back from the project text and XML.
#include "joints/link.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "joints/spoj.h"
#include "model/element.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <vector>

namespace kastro {
namespace {

using Lines = std::vector<std::string>;
using Sides = std::vector<std::uint8_t>;

// The joint has no owner, and its fields are worked out from the lines by SetSpecialVariables, so
// that call has to come after the lines are assigned.
std::unique_ptr<TSectionJoint> JointWith(const Lines& lines)
{
    auto joint = std::make_unique<TSectionJoint>(nullptr);
    joint->Varijable().Lines = lines;
    joint->SetSpecialVariables();
    return joint;
}

// The cast to Section is unchecked, so the template argument must match the type passed in; with
// the default, only the Tsection interface is available. The holder keeps the new section, and the
// reference returned is good only while the holder lives.
template <class Section = Tsection>
Section& AddSection(TsectionHolder& holder, TSectionType type, const Lines& lines)
{
    Tsection* section = holder.Add(NewSection(type, &holder));
    section->Varijable().Lines = lines;
    return static_cast<Section&>(*section);
}

TEST(JointSection, FieldsFromItsLines)
{
    struct Case {
        Lines lines;
        Sides sides;
        bool autoOn, useConnect;
        float maxDistance, minDistance, minDevideH;
    };
    // In CONNECT each digit from 0 to 5 names a side and other characters drop out: 0399 gives {0,
    // 3}. A line with no valid digit still sets UseConnect but leaves AutoOn false, while a valid
    // side turns AutoOn on even against AUTOON=0. A distance that is no number falls back to 1, -1
    // or 100, yet an empty MAXDISTANCE gives 0. Names match in either case.
    const Case cases[] = {
        {{"CONNECT=0399"}, {0, 3}, true, true, 0, 0, 0},
        {{"CONNECT=x"}, {}, false, true, 0, 0, 0},
        {{"AUTOON=0", "CONNECT=2"}, {2}, true, true, 0, 0, 0},
        {{"AutoOn=1", "Connect=012345"}, {0, 1, 2, 3, 4, 5}, true, true, 0, 0, 0},
        {{"AUTOON=0"}, {}, false, false, 0, 0, 0},
        {{"MAXDISTANCE=abc", "MINDISTANCE=abc", "MINDEVIDEH=abc"}, {}, false, false, 1, -1, 100},
        {{"maxdistance=5", "mindistance=-2", "MINDEVIDEH=40.5"}, {}, false, false, 5, -2, 40.5f},
        {{"MAXDISTANCE="}, {}, false, false, 0, 0, 0},
        // Without CONNECT each SIDEn value names a side; values that are no side are skipped.
        {{"SIDE3=1", "SIDE4=4", "SIDE0=7", "SIDE1=x"}, {1, 4}, true, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        const auto owned = JointWith(c.lines);
        const TSectionJoint& joint = *owned;
        EXPECT_EQ(joint.Sides, c.sides);
        EXPECT_EQ(joint.AutoOn, c.autoOn);
        EXPECT_EQ(joint.UseConnect, c.useConnect);
        EXPECT_FLOAT_EQ(joint.MaxDistance, c.maxDistance);
        EXPECT_FLOAT_EQ(joint.MinDistance, c.minDistance);
        EXPECT_FLOAT_EQ(joint.MinDevideH, c.minDevideH);
    }
    // A temporary joint is enough here, because it lives until the end of the full expression that
    // reads Devider.
    EXPECT_TRUE(JointWith({"DEVIDER=1"})->Devider);
    EXPECT_FALSE(JointWith({"DEVIDER=0"})->Devider);
}

TEST(JointSection, TogglingAndSettingSidesKeepTheConnectLine)
{
    const auto owned = JointWith({"JX=1", "CONNECT=31"});
    TSectionJoint& joint = *owned;
    // Toggling adds a side that is missing or removes one that is present, and leaves the sides in
    // ascending order: 31 plus side 4 becomes 134. The CONNECT line is rewritten in place, so JX=1
    // stays first.
    joint.ToggleSide(4);
    EXPECT_EQ(joint.Sides, (Sides{1, 3, 4}));
    EXPECT_EQ(joint.Varijable().Lines, (Lines{"JX=1", "CONNECT=134"}));
    joint.ToggleSide(3);
    EXPECT_EQ(joint.Varijable().Lines[1], "CONNECT=14");
    // The array is indexed by side number, so CONNECT=14 sets entries 1 and 4.
    EXPECT_EQ(joint.SidesBoolArray(), (std::array<bool, 6>{false, true, false, false, true, false}));
    // Setting the sides keeps the order given, unlike toggling, and drops 9 because it is no side:
    // {5, 0, 9} is written as 50.
    joint.SetConnectSides({5, 0, 9});
    EXPECT_EQ(joint.Sides, (Sides{5, 0}));
    EXPECT_EQ(joint.Varijable().Lines[1], "CONNECT=50");

    // With sides that come from SIDEn lines there is no CONNECT line to rewrite. The toggle
    // changes only Sides, and no CONNECT line is added.
    const auto ownedWithout = JointWith({"SIDE2=2"});
    TSectionJoint& withoutLine = *ownedWithout;
    withoutLine.ToggleSide(0);
    EXPECT_EQ(withoutLine.Sides, (Sides{0, 2}));
    EXPECT_EQ(withoutLine.Varijable().Lines, (Lines{"SIDE2=2"}));
}

TEST(MenuSection, OffersIntegerChoicesAndStoresTheResult)
{
    TsectionHolder holder(static_cast<TMakro*>(nullptr));
    // Only whole numbers from 0 up count as choices, so Ravno=0 is offered while -1, the word and
    // the MENUNAME line are left out.
    auto& menu = AddSection<TSectionMenu>(holder, TseMenu, {"MENUNAME=Kut", "Ravno=0", "Koso=45", "Ne=-1", "Slovo=a"});
    EXPECT_EQ(menu.GetMenuName(), "Kut");
    EXPECT_EQ(menu.GetMenuVarList(), (Lines{"Ravno=0", "Koso=45"}));

    // These three expressions refer to a result that does not exist yet. They get their values
    // only when parsed after SetMenuResult, which shows that variables, formulas and groups all
    // reach the menu's result line.
    holder.Varijable()->Lines = {"V=RESULTKut"};
    AddSection(holder, TSEFormula, {"F=RESULTKut*2"});
    auto& group = AddSection(holder, TSEGrupa, {"G=RESULTKut+1"});
    // The result is stored as a line of the menu itself, named RESULT plus the menu name. With 3
    // stored, V is 3, F is 3*2 = 6 and G is 3+1 = 4.
    menu.SetMenuResult(3);
    EXPECT_EQ(menu.Varijable().Lines.back(), "RESULTKut=3");
    EXPECT_DOUBLE_EQ(holder.Varijable()->ParseVar("V"), 3);
    EXPECT_DOUBLE_EQ(holder.Formule()->ParseVar("F"), 6);
    EXPECT_DOUBLE_EQ(group.Varijable().ParseVar("G"), 4);

    // A second choice replaces the stored line instead of adding another: five original lines plus
    // one result make 6, and G becomes 7+1 = 8.
    menu.SetMenuResult(7);
    EXPECT_EQ(menu.Varijable().Count(), 6);
    EXPECT_DOUBLE_EQ(group.Varijable().ParseVar("G"), 8);
    // Only names holding RESULT are menu results.
    double value = 1;
    // The value starts at 1 so that the 0 afterwards proves the call writes it even when it
    // returns false.
    EXPECT_FALSE(group.ISMenuResult("Koso", value));
    EXPECT_EQ(value, 0);
}

TEST(Sections, EachKindLooksUpNamesInItsOwnOrder)
{
    TsectionHolder holder(static_cast<TMakro*>(nullptr));
    // A is 1 here and 2 in the formulas, so the value found tells which section answered first.
    // The Only and Ask names show whether one section can see the other at all.
    holder.Varijable()->Lines = {"A=1", "OnlyVar=10", "AskFormula=OnlyFormula"};
    AddSection(holder, TSEFormula, {"A=2", "OnlyFormula=20", "AskVar=OnlyVar"});
    auto& menu = AddSection(holder, TseMenu, {"MENUNAME=M", "RESULTM=5", "M1=A"});
    auto& group = AddSection(holder, TSEGrupa, {"X=0"});

    EXPECT_DOUBLE_EQ(group.Varijable().ParseVar("A"), 2);  // formulas first
    // One expression may draw on several sections: OnlyVar is 10 from the variables and RESULTM is
    // 5 from the menu.
    EXPECT_DOUBLE_EQ(group.Varijable().ParseVar("OnlyVar+RESULTM"), 15);
    EXPECT_DOUBLE_EQ(menu.Varijable().ParseVar("M1"), 2);
    EXPECT_DOUBLE_EQ(holder.Formule()->ParseVar("AskVar"), 10);   // formulas see the variables
    EXPECT_DOUBLE_EQ(holder.Varijable()->ParseVar("AskFormula"), 0);  // variables do not see formulas
    // Menu results are visible to the variables even though formulas are not.
    EXPECT_DOUBLE_EQ(holder.Varijable()->ParseVar("RESULTM"), 5);

    bool found = false;
    EXPECT_DOUBLE_EQ(holder.FindVarValue("OnlyFormula", found), 20);
    EXPECT_TRUE(found);
    // FindVarValue searches the formulas but not the menu results, so RESULTM comes back as 0 with
    // found cleared, although the menu holds it as 5.
    EXPECT_DOUBLE_EQ(holder.FindVarValue("RESULTM", found), 0);
    EXPECT_FALSE(found);

    TSectionGRupa loose(nullptr);
    EXPECT_DOUBLE_EQ(loose.GetOutVarValue("A", found), 0);
    EXPECT_FALSE(found);
}

TEST(FormulaSection, ExportsHashNamesAsEvaluatedTexts)
{
    TElement element;
    auto* joint = new Tspoj(&element);
    TsectionHolder& sections = *joint->Makro1().Sections();
    sections.Varijable()->Lines = {"W=10"};
    // The prefix decides where a value goes: one # exports to the list passed in, two to the
    // joint's own variables. Names of only two characters, #A and ##, are not exported, and
    // neither is Plain.
    auto& formulas = AddSection<TSectionFormula>(sections, TSEFormula, {"#A=1", "#AB=W*2", "##J=W+1", "##=4", "Plain=5"});
    TlinkList& shared = ElementLinkHolder(element);
    formulas.CalcSpecial(shared);

    // The exported line holds the evaluated number and not the expression: W*2 with W=10 is
    // written as 20.
    EXPECT_EQ(shared.Varijable().Lines, (Lines{"#AB=20"}));
    EXPECT_EQ(joint->Varijable().Lines, (Lines{"##J=11"}));
    bool found = false;
    // The lookup ignores case, so #ab finds #AB.
    EXPECT_DOUBLE_EQ(shared.GetVar("#ab", found), 20);
    EXPECT_TRUE(found);
    // Running the export again must overwrite the earlier line, giving 10*3 = 30 in a single entry
    // rather than two.
    formulas.Varijable().Lines = {"#AB=W*3"};
    formulas.CalcSpecial(shared);
    EXPECT_EQ(shared.Varijable().Lines, (Lines{"#AB=30"}));
}

// A list holding every kind, each with lines that need quoting, and a nested macro
// that holds a macro of its own.
void FillEveryKind(TsectionHolder& holder)
{
    holder.Varijable()->Lines = {"A=1", "B=A * 2", "Q=\"x,y\""};
    // The loop starts at 1 because a new holder already has its variables section; adding that
    // kind again would make the count one too high.
    for (int type = 1; type < kSectionTypeCount; ++type) {
        const auto kind = TSectionType(type);
        AddSection(holder, kind, {"K" + std::to_string(type) + "=A+" + std::to_string(type), "S=a b,c", "E="});
    }
    // The nested macro was added by the loop above, so its generic lines are replaced here before
    // its inner list is filled.
    auto* nested = static_cast<TSectionMakro*>(holder.Section(TSEMakro));
    nested->Varijable().Lines = {"NAME=inner", "P=2"};
    AddSection(nested->Makroi(), TSEGrupa, {"GX=P", "GY=1"});
    auto& deeper = AddSection<TSectionMakro>(nested->Makroi(), TSEMakro, {"NAME=deepest", "D=3"});
    AddSection(deeper.Makroi(), TSEPila, {"PX=D"});
    auto* joint = static_cast<TSectionJoint*>(holder.Section(TSeJoint));
    joint->Varijable().Lines = {"CONNECT=153", "MAXDISTANCE=4"};
    // Replacing the lines does not refresh the joint's fields, so they are worked out again.
    joint->SetSpecialVariables();
}

// Kind and lines of every section, nested lists indented.
void Describe(const TsectionHolder& holder, Lines& out, const std::string& indent = "")
{
    for (int i = 0; i < holder.Count(); ++i) {
        const Tsection& section = *holder.Section(i);
        out.push_back(indent + SectionNames(section.SectionType()).Header);
        for (const std::string& line : section.Varijable().Lines)
            out.push_back(indent + "  " + line);
        // Only a macro section carries an inner list. Descending into it makes a loss at any depth
        // show up when two descriptions are compared.
        if (const auto* nested = dynamic_cast<const TSectionMakro*>(&section))
            Describe(nested->Makroi(), out, indent + "    ");
    }
}

Lines Described(const TsectionHolder& holder)
{
    Lines out;
    Describe(holder, out);
    return out;
}

TEST(Sections, EveryKindRoundTripsThroughTextAndXml)
{
    TsectionHolder source(static_cast<TMakro*>(nullptr));
    FillEveryKind(source);
    // One section of each kind is expected, the variables section included; a kind missing here
    // would go untested below.
    ASSERT_EQ(source.Count(), kSectionTypeCount);

    TsectionHolder fromText(static_cast<TMakro*>(nullptr));
    EXPECT_TRUE(fromText.SetKastroLoadString(source.GetKastroSaveString()));
    EXPECT_EQ(Described(fromText), Described(source));
    // Saving what was read must give the same text again, which also catches differences in
    // quoting that Described cannot show.
    EXPECT_EQ(fromText.GetKastroSaveString(), source.GetKastroSaveString());

    pugi::xml_document doc;
    source.SaveToXMLDATA(doc.append_child("M1"));
    TsectionHolder fromXml(static_cast<TMakro*>(nullptr));
    fromXml.ReadFromXMLDATA(doc.child("M1"));
    EXPECT_EQ(Described(fromXml), Described(source));

    const auto copy = source.CreateFromself(static_cast<TMakro*>(nullptr));
    EXPECT_EQ(Described(*copy), Described(source));

    // The [JOINT] fields follow the lines read.
    for (const TsectionHolder* read : {&fromText, &fromXml, copy.get()}) {
        const TSectionJoint* joint = read->JointSection();
        ASSERT_NE(joint, nullptr);
        // The sides keep the digit order of CONNECT=153, unsorted. No SetSpecialVariables call is
        // made here, so reading and copying must have done it.
        EXPECT_EQ(joint->Sides, (Sides{1, 5, 3}));
        EXPECT_FLOAT_EQ(joint->MaxDistance, 4);
    }
}

TEST(Sections, TextReadingDispatchesEntriesByName)
{
    TsectionHolder holder(static_cast<TMakro*>(nullptr));
    // A holder with nothing added still writes its variables section, as an empty SECVAR entry.
    const std::string text = TsectionHolder(static_cast<TMakro*>(nullptr)).GetKastroSaveString();
    EXPECT_EQ(text, "\"SEHOL=SECVAR=,\"");

    // Two SECFOR entries give two [FORMULE] sections; lookups take the first.
    TsectionHolder two(static_cast<TMakro*>(nullptr));
    AddSection(two, TSEFormula, {"F=1"});
    AddSection(two, TSEFormula, {"F=2", "G=3"});
    EXPECT_TRUE(holder.SetKastroLoadString(two.GetKastroSaveString()));
    // The two formula sections join the variables section the holder already had, so the count is
    // 3.
    EXPECT_EQ(holder.Count(), 3);
    bool found = false;
    EXPECT_DOUBLE_EQ(holder.FindVarValue("F", found), 1);
    // F exists in both sections and the first one wins with 1, but G is only in the second, so the
    // search goes on past a section that lacks the name.
    EXPECT_DOUBLE_EQ(holder.FindVarValue("G", found), 3);

    TsectionHolder other(static_cast<TMakro*>(nullptr));
    // Text without the SEHOL entry is refused. An unknown entry inside SEHOL is skipped and
    // reading still succeeds, leaving just the initial variables section.
    EXPECT_FALSE(other.SetKastroLoadString("nothing=here"));
    EXPECT_TRUE(other.SetKastroLoadString("\"SEHOL=UNKNOWN=1,\""));
    EXPECT_EQ(other.Count(), 1);
    TSectionGRupa group(nullptr);
    EXPECT_FALSE(group.SetKastroLoadString("SECVAR=A=1"));
}

TEST(Sections, NestingDeeperThanTheBoundStaysEmpty)
{
    const int levels = kMaxMakroNesting + 4;
    TsectionHolder source(static_cast<TMakro*>(nullptr));
    TsectionHolder* list = &source;
    // Each round puts a macro into the current list and moves on to that macro's inner list,
    // giving one chain of macros. Building it this way is not limited, as the depth check on the
    // source shows.
    for (int level = 0; level < levels; ++level)
        list = &AddSection<TSectionMakro>(*list, TSEMakro, {"NAME=m" + std::to_string(level)}).Makroi();

    // Following the first macro in each list is enough, because every list in the chain holds at
    // most one.
    const auto depthOf = [](const TsectionHolder& holder) {
        int depth = 0;
        for (const TsectionHolder* l = &holder; l;) {
            const TSectionMakro* nested = nullptr;
            for (int i = 0; i < l->Count() && !nested; ++i)
                nested = dynamic_cast<const TSectionMakro*>(l->Section(i));
            l = nested ? &nested->Makroi() : nullptr;
            depth += nested ? 1 : 0;
        }
        return depth;
    };
    EXPECT_EQ(depthOf(source), levels);

    TsectionHolder fromText(static_cast<TMakro*>(nullptr));
    fromText.SetKastroLoadString(source.GetKastroSaveString());
    // Text has its own nesting limit, separate from the one used for XML and copies.
    EXPECT_EQ(depthOf(fromText), kMaxMakroTextNesting);

    pugi::xml_document doc;
    source.SaveToXMLDATA(doc.append_child("M1"));
    TsectionHolder fromXml(static_cast<TMakro*>(nullptr));
    fromXml.ReadFromXMLDATA(doc.child("M1"));
    EXPECT_EQ(depthOf(fromXml), kMaxMakroNesting);
    // The copy is made from the list already cut to the limit, so it shows that copying loses no
    // further level.
    const auto copy = fromXml.CreateFromself(static_cast<TMakro*>(nullptr));
    EXPECT_EQ(depthOf(*copy), kMaxMakroNesting);
}

} // namespace
} // namespace kastro
