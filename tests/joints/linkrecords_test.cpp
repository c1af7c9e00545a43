// Link and joint records: object ids, flags kept as read, objects re-registered when a
// record names them again, joints with two macros through text and XML, and deleting
// all links of an element.
#include "joints/elementlinks.h"
#include "joints/link.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/spoj.h"
#include "model/tree_test_support.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <stdexcept>

namespace kastro {
namespace {

using test::Board;

// Four boards stand at x 0, 100, 200 and 300. The object ids used in records match the order in
// which the boards were made, so SPJOB1=1 means boards[1]; adding another board ahead of them
// would shift the ids in the tests below.
struct Records : ::testing::Test {
    Records()
    {
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        for (int i = 0; i < 4; ++i)
            boards.push_back(Board(element, VertBok, 100.0 * i, 0, 0, 720, 560));
    }
    // Asks the board's own list, which is separate from the element's holder. A registered link
    // has to be in the holder and in the lists of both its boards.
    bool Lists(int board, const Tlink* link) { return ObjectLinkList(*boards[size_t(board)]).Contains(link); }

    TElement element;
    std::vector<Tdaska*> boards;
};

TEST_F(Records, LinkRecordKeepsItsFlagsEvenBothZero)
{
    // No delete follows in this test: the record registers the link with the element's holder, as
    // the next check confirms.
    auto* link = new Tlink(&element);
    // XM and YM are both 0 here. Reading a record has to store that pair as it stands, whereas the
    // setter used at the end of the test removes such a link.
    link->SetKastroLoadString("LNK,SPJOB1=1,SPJOB2=2,XM=0,YM=0,XP=1,YP=0");
    ASSERT_TRUE(ElementLinkHolder(element).Contains(link));
    EXPECT_EQ(link->First(), boards[1]);
    EXPECT_EQ(link->Second(), boards[2]);
    EXPECT_TRUE(Lists(1, link) && Lists(2, link));
    EXPECT_EQ(link->GetKastroSaveString(), "LNK,SPJOB1=1,SPJOB2=2,XM=0,YM=0,XP=1,YP=0");

    auto* copy = new Tlink(&element);
    copy->SetKastroLoadString(link->GetKastroSaveString());
    // Comparing the saved strings checks the ids and the four flags in one step.
    EXPECT_EQ(copy->GetKastroSaveString(), link->GetKastroSaveString());
    // Setting a flag through its property still deletes a link whose flags are both 0.
    copy->SetXm(0);
    // The setter has deleted the link, so the pointer serves only for comparison; reading a member
    // through it would touch freed memory.
    EXPECT_FALSE(ElementLinkHolder(element).Contains(copy));
    EXPECT_FALSE(Lists(1, copy));
}

TEST_F(Records, NamingObjectsAgainForgetsTheEarlierOnes)
{
    auto* link = new Tlink(&element);
    // SPJOB2 is the key that resolves the objects. The first pair therefore registers the link
    // with boards 0 and 1, and the second pair has to take it off both before registering it with
    // 2 and 3. Otherwise boards 0 and 1 would list a link that no longer names them.
    link->SetKastroLoadString("SPJOB1=0,SPJOB2=1,SPJOB1=2,SPJOB2=3");
    EXPECT_EQ(link->First(), boards[2]);
    EXPECT_EQ(link->Second(), boards[3]);
    EXPECT_FALSE(Lists(0, link));
    EXPECT_FALSE(Lists(1, link));
    link->Delete();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ObjectLinkList(*boards[size_t(i)]).Count() == 0) << i;

    // SPJOB2 before SPJOB1 resolves the first object from the id held then: 0.
    Tspoj* joint = new Tspoj(&element);
    // At SPJOB2=3 the first id is still 0, so the joint takes boards[0] and boards[3]. The
    // SPJOB1=2 that follows does not resolve the objects again, which is why First() is not
    // boards[2].
    joint->SetKastroLoadString("SPJOB2=3,SPJOB1=2");
    EXPECT_EQ(joint->First(), boards[0]);
    EXPECT_EQ(joint->Second(), boards[3]);
    // Ids out of range resolve to no object.
    joint->SetKastroLoadString("SPJOB1=-1,SPJOB2=99");
    EXPECT_EQ(joint->First(), nullptr);
    EXPECT_EQ(joint->Second(), nullptr);
    // The previous record had registered the joint with boards 0 and 3. Resolving to no object
    // must drop these registrations too, not merely clear the pointers.
    EXPECT_FALSE(Lists(0, joint) || Lists(3, joint));
}

TEST_F(Records, ABadNumberEndsTheReadingWithAnError)
{
    auto* link = new Tlink(&element);
    // Fields are applied from left to right and are not rolled back: XP=1 is in place before YM=x
    // throws, and YP=1 is not reached, so YP keeps its 0.
    EXPECT_THROW(link->SetKastroLoadString("XP=1,YM=x,YP=1"), std::invalid_argument);
    EXPECT_EQ(link->XP, 1);
    EXPECT_EQ(link->YP, 0);
}

TEST_F(Records, JointWithTwoMacrosRoundTripsThroughTextAndXml)
{
    Tspoj* joint = Tspoj::CreateFromObj(&element, boards[1], boards[3]);
    joint->Makro1().SetNaziv("Bok");
    // The quoted value holds a comma and a blank, and the comma also separates the fields of a
    // record, so the quoting has to survive the nesting. CONNECT=24 is read digit by digit as
    // sides 2 and 4.
    joint->Makro1().LoadMakro(std::vector<std::string>{"[VARIJABLE]", "A=1", "B=\"x, y\"", "[JOINT]", "CONNECT=24",
                                                       "[GRUPA1]", "GX=A*2"});
    joint->Makro2().SetNaziv("Dno");
    // Written inside the second macro, MAKRO2.A reads A from the macro of the other side, here
    // Makro1 with A=1. F can therefore be computed only while the macro knows its joint.
    joint->Makro2().LoadMakro(std::vector<std::string>{"[VARIJABLE]", "C=1", "[FORMULE]", "F=MAKRO2.A", "[MENU1]", "MENUNAME=K", "X=1"});

    Tspoj* fromText = new Tspoj(&element);
    fromText->SetKastroLoadString(joint->GetKastroSaveString(false));
    EXPECT_EQ(fromText->GetKastroSaveString(false), joint->GetKastroSaveString(false));
    EXPECT_EQ(fromText->First(), boards[1]);
    EXPECT_EQ(fromText->Second(), boards[3]);
    EXPECT_EQ(fromText->Makro2().Naziv(), "Dno");
    EXPECT_EQ(fromText->Sides(), (std::vector<std::uint8_t>{2, 4}));

    Tspoj* solo = new Tspoj(&element);
    solo->SetKastroLoadString(joint->GetKastroSaveString(true));
    EXPECT_EQ(solo->GetKastroSaveString(true), joint->GetKastroSaveString(true));

    pugi::xml_document doc;
    joint->SaveToXMLDATA(doc.append_child("SPOJ"));
    Tspoj* fromXml = new Tspoj(&element);
    fromXml->ReadFromXMLDATA(doc.child("SPOJ"));
    EXPECT_EQ(fromXml->GetKastroSaveString(false), joint->GetKastroSaveString(false));
    EXPECT_TRUE(Lists(1, fromXml) && Lists(3, fromXml));
    // The attribute stores the object's id, not its place in the joint: boards[3] has id 3.
    EXPECT_EQ(doc.child("SPOJ").attribute("O2").as_int(), 3);
    // The other side's macro answers through the restored joint.
    bool found = false;
    EXPECT_DOUBLE_EQ(fromXml->Makro2().Sections()->FindVarValue("F", found), 1);
}

TEST_F(Records, ElementLinksRoundTripThroughElinks)
{
    // An element without links gets no ELINKS node at all, not an empty one.
    pugi::xml_document empty;
    SaveElementLinks(element, empty.append_child("ELEMENT"));
    EXPECT_FALSE(empty.child("ELEMENT").child("ELINKS"));

    Tspoj* joint = Tspoj::CreateFromObj(&element, boards[0], boards[1]);
    joint->Makro1().LoadMakro(std::vector<std::string>{"[VARIJABLE]", "A=1", "[GRUPA1]", "GX=A"});
    joint->Makro2().LoadMakro(std::vector<std::string>{"[VARIJABLE]", "B=2", "[JOINT]", "CONNECT=3"});
    auto* plain = new Tlink(&element);
    plain->SetKastroLoadString("SPJOB1=2,SPJOB2=3,XM=1,YM=0");
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("ELEMENT");
    SaveElementLinks(element, node);
    pugi::xml_node elinks = node.child("ELINKS");
    EXPECT_EQ(elinks.attribute("COUNT").as_int(), 2);
    // An older joint stored as a record, and children the reader skips.
    elinks.append_child("LINK").append_attribute("DATA") = joint->GetKastroSaveString(false).c_str();
    // This child has no DATA and the next one has another node name; neither may produce a link.
    elinks.append_child("LINK");
    elinks.append_child("OTHER").append_attribute("DATA") = "x";

    // The receiving element needs its own four boards in the same order, because the stored ids
    // are resolved against its objects.
    TElement other;
    other.Initialize(0, 0, 0, 720, 600, 560, 18);
    for (int i = 0; i < 4; ++i)
        Board(other, VertBok, 100.0 * i, 0, 0, 720, 560);
    ReadElementLinks(other, elinks);
    TlinkList& read = ElementLinkHolder(other);
    // COUNT still says 2 after the children were appended by hand, yet three links are expected,
    // so the reader goes by the children. They keep document order: the joint, the plain link,
    // then the joint stored as a record.
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(dynamic_cast<Tspoj*>(read.GetLink(0))->GetKastroSaveString(false), joint->GetKastroSaveString(false));
    EXPECT_EQ(read.GetLink(1)->GetKastroSaveString(), plain->GetKastroSaveString());
    EXPECT_EQ(dynamic_cast<Tspoj*>(read.GetLink(2))->GetKastroSaveString(false), joint->GetKastroSaveString(false));
}

TEST_F(Records, KillListDeletesEveryLinkWithItsRegistrations)
{
    // The three links form a chain over the four boards, so boards 1 and 2 each carry two
    // registrations that have to go.
    Tspoj::CreateFromObj(&element, boards[0], boards[1]);
    Tspoj::CreateFromObj(&element, boards[1], boards[2]);
    Tlink::CreateFromObj(&element, boards[2], boards[3]);
    TlinkList& held = ElementLinkHolder(element);
    ASSERT_EQ(held.Count(), 3);
    held.KillList();
    EXPECT_EQ(held.Count(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ObjectLinkList(*boards[size_t(i)]).Count(), 0) << i;
}

} // namespace
} // namespace kastro
