/*
 * Checks that hole groups survive being written and read again, as quoted text, as XML and as a
 * whole file, and that their list counts, copies and clears them as expected. A typical test fills
 * a group in one HoleBoard, saves it, loads the record into a second board and saves again to
 * compare the two records. Records need not carry the holes themselves, so PoraviReaspored has to
 * lay them out from the loaded settings before positions are compared. Further tests feed
 * hand-written records to the readers to pin single fields, defaults and the limits kept on bad
 * input.
 */
#include "holefixture.h"

#include "foundation/stringlist.h"
#include "joints/rasporedkinds.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <sstream>

namespace kastro {
namespace {

// A group of the kind with every value set away from its default.
TgrupaRupa* FilledGroup(TGrupaList& list, int tip)
{
    // tip is used as an index here, so the names must stand in the order of the kind constants. It
    // also sets the plane, which differs from kind to kind.
    const char* names[] = {"Free", "Row", "Arc", "Saw", "Pocket"};
    TgrupaRupa* group = list.NewGrupa(tip, names[tip]);
    group->SetPlane(tip + 1);
    group->SetPXF("L/4");
    group->SetPYF("40");
    group->SetFi(6);
    group->SetDubina(9);
    group->SetDrillAngle(5);
    group->SetZA(1);
    group->SetTiltRoll(3);
    Traspored& layout = *group->Raspored();
    layout.TipProlaza = 3;
    layout.fConvertToMiling = 1;
    layout.fMilingTool = 5;
    switch (tip) {
    case rtFree: {
        // A new free group already has one hole, so this one is filled and NewRupa adds a second.
        // That one gets only a direct X, which covers a hole with nearly all values left alone.
        TBrupa* hole = group->GetRupa(0);
        hole->SetFI(7);
        hole->SetZ(11);
        hole->fTiltRoll = 2.5f;
        hole->SetNX(10);
        hole->SetNY(20);
        TBrupa* second = group->NewRupa();
        second->SetDirectX(-4);
        // The cast to a reference throws std::bad_cast if NewGrupa made a layout of another kind,
        // so a mismatch ends the test here.
        dynamic_cast<TrasporedFree&>(layout).SetAngle("15");
        break;
    }
    case rtSvakih:
        layout.fLamello = true;
        layout.fSafeLameloDistance = 2.5;
        // The third value is the number of holes: "4" gives four, and "0", used in a later test,
        // gives none.
        dynamic_cast<TRasporedSvakih&>(layout).SetData("90", "32", "4");
        break;
    case rtRadijus:
        dynamic_cast<TRasporedRadijus&>(layout).SetFormula(0, "40");
        dynamic_cast<TRasporedRadijus&>(layout).SetFormula(2, "180");
        dynamic_cast<TRasporedRadijus&>(layout).SetTipRazmaka(TRang);
        dynamic_cast<TRasporedRadijus&>(layout).SetFormula(3, "45");
        break;
    case rtPila:
        dynamic_cast<TrasporedPila&>(layout).SetByIndex(0, "10");
        dynamic_cast<TrasporedPila&>(layout).SetStrana(2);
        dynamic_cast<TrasporedPila&>(layout).SetMode(1);
        dynamic_cast<TrasporedPila&>(layout).Fautomatic = false;
        break;
    case rtPocket:
        dynamic_cast<TrasporedPocket&>(layout).SetFormula(TrasporedPocket::fLength, "60");
        dynamic_cast<TrasporedPocket&>(layout).fCutThrough = true;
        break;
    }
    // Lays out the holes from the settings just made; without it the written group would be
    // compared by holes that do not fit them.
    layout.Rasporedi();
    return group;
}

std::string XmlOf(const TgrupaRupa& group)
{
    pugi::xml_document doc;
    group.SaveToXML(doc.append_child("GRUPA14"));
    std::ostringstream text;
    // Raw format adds no indentation, so two records can be compared as strings. pugixml puts an
    // XML declaration in front but skips it when parsing with default options, which is why
    // first_child() of the reloaded document is the group itself.
    doc.save(text, "", pugi::format_raw);
    return text.str();
}

void ExpectSameHoles(TgrupaRupa& read, TgrupaRupa& written)
{
    // The counts must agree before the loop, which indexes both groups by the count of one. ASSERT
    // leaves only this helper, so the calling test goes on.
    ASSERT_EQ(read.GetCount(), written.GetCount());
    for (int i = 0; i < read.GetCount(); ++i) {
        const Vec3f a = read.GetCoordRupaFromIndex(i), e = written.GetCoordRupaFromIndex(i);
        EXPECT_NEAR(a.x, e.x, 1e-3) << i;
        EXPECT_NEAR(a.y, e.y, 1e-3) << i;
        EXPECT_NEAR(a.z, e.z, 1e-3) << i;
    }
}

TEST(GroupRecords, EveryKindRoundTripsThroughTextAndXml)
{
    for (int tip = rtFree; tip <= rtPocket; ++tip) {
        SCOPED_TRACE(tip);
        HoleBoard source, target, xmlTarget;
        TgrupaRupa* group = FilledGroup(source.list, tip);
        if (tip != rtPocket) {
            const std::string text = group->GetKastroSaveString(false);
            target.list.SetLoadKastroString(text, true);
            TgrupaRupa* read = target.list.GetGrupa(0);
            // Saving what was read catches a value lost in reading. A value that is never written
            // would go unnoticed that way, so the hole positions are compared as well.
            EXPECT_EQ(read->GetKastroSaveString(false), text);
            target.list.PoraviReaspored();
            ExpectSameHoles(*read, *group);
        }
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(XmlOf(*group).c_str()));
        xmlTarget.list.LoadXmlGrupa(doc.first_child());
        TgrupaRupa* read = xmlTarget.list.GetGrupa(0);
        EXPECT_EQ(XmlOf(*read), XmlOf(*group));
        xmlTarget.list.PoraviReaspored();
        ExpectSameHoles(*read, *group);
    }
}

TEST(GroupRecords, WhatTheRecordsHold)
{
    HoleBoard b;
    TgrupaRupa* free = FilledGroup(b.list, rtFree);
    TgrupaRupa* row = FilledGroup(b.list, rtSvakih);
    // A free group writes its holes one by one, since nothing else holds their places. A row
    // writes only its layout, from which its holes are worked out again.
    EXPECT_NE(free->GetKastroSaveString(true).find("\"RASRUFI="), std::string::npos);
    EXPECT_EQ(row->GetKastroSaveString(true).find("RASRU"), std::string::npos);
    EXPECT_EQ(XmlOf(*row).find("<RUPA"), std::string::npos);
    EXPECT_TRUE(free->GetKastroSaveString(false).starts_with("\"0\",\"H\",\"RASXPO=L/4\","));
    for (const int creator : {crHand, crMacro, crDrillCalculator}) {
        row->FCreator = creator;
        // The worked-out position numbers go into both records for macro groups only; the other
        // creators leave just the formulas.
        const bool numbers = creator == crMacro;
        EXPECT_EQ(row->GetKastroSaveString(true).find("RASFXP") != std::string::npos, numbers) << creator;
        EXPECT_EQ(XmlOf(*row).find("RFX=") != std::string::npos, numbers) << creator;
    }
    // A group of kind -1 gives an empty text, and its XML element lacks the position formula.
    TgrupaRupa* empty = b.list.NewGrupa(-1, "");
    EXPECT_EQ(empty->GetKastroSaveString(false), "");
    EXPECT_EQ(XmlOf(*empty).find("RXP"), std::string::npos);
}

// A hand-made row whose count gives no hole on this board keeps its layout through
// saving and reopening, and gives its holes again when its count does.
TEST(GroupRecords, AHandMadeLayoutWithoutHolesIsStillWritten)
{
    HoleBoard source, reopened, again;
    TgrupaRupa* row = FilledGroup(source.list, rtSvakih);
    row->FCreator = crHand;
    // Deleting a hole also takes it out of its group, so index 0 is the next hole each time and
    // the loop ends.
    while (row->GetCount() > 0)
        delete row->GetRupa(0);
    dynamic_cast<TRasporedSvakih&>(*row->Raspored()).SetData("90", "32", "0");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(XmlOf(*row).c_str()));
    reopened.list.LoadXmlGrupa(doc.first_child());
    TgrupaRupa* read = reopened.list.GetGrupa(0);
    EXPECT_EQ(read->GetCount(), 0);
    EXPECT_EQ(XmlOf(*read), XmlOf(*row));
    // The text record is taken from the group read back from XML, so the layout passes through
    // both formats before its count is set to 4 again.
    again.list.SetLoadKastroString(read->GetKastroSaveString(false), true);
    ASSERT_EQ(again.list.GetCount(), 1);
    dynamic_cast<TRasporedSvakih&>(*again.list.GetGrupa(0)->Raspored()).SetData("90", "32", "4");
    again.list.GetGrupa(0)->Raspored()->Rasporedi();
    EXPECT_EQ(again.list.GetGrupa(0)->GetCount(), 4);

    // Groups of macros and of the drill calculator are made again by them.
    for (const int creator : {crMacro, crDrillCalculator}) {
        row->FCreator = creator;
        EXPECT_EQ(XmlOf(*row).find("RXP"), std::string::npos) << creator;
        EXPECT_EQ(row->GetKastroSaveString(false), "") << creator;
    }
}

TEST(GroupRecords, EveryNKeepsItsLamelloSettings)
{
    HoleBoard source, target;
    // Uses SetLoadGrupaString, the second text reader, so the settings are checked on that path
    // too.
    target.list.SetLoadGrupaString(FilledGroup(source.list, rtSvakih)->GetKastroSaveString(true));
    const Traspored& read = *target.list.GetGrupa(0)->Raspored();
    EXPECT_TRUE(read.fLamello);
    EXPECT_DOUBLE_EQ(read.fSafeLameloDistance, 2.5);
    EXPECT_EQ(read.fMilingTool, 5);
}

TEST(HoleFile, TwoGroupsWriteThreeLinesThatReadBackTheSame)
{
    HoleBoard source, target;
    source.list.Varijable().Add("A=5");
    FilledGroup(source.list, rtFree);
    // A group whose name holds the variables marker is still a group.
    FilledGroup(source.list, rtSvakih)->SetDirectName("RVARSRow");
    const std::string file = (std::filesystem::temp_directory_path() / "kastro_holefile_test.txt").string();
    ASSERT_TRUE(source.list.SaveKastroFile(file));
    StringList lines;
    ASSERT_TRUE(lines.LoadFromFile(file));
    // One line holds the variables and each of the two groups takes one more.
    EXPECT_EQ(lines.Count(), 3);
    ASSERT_TRUE(target.list.ReadKastroFile(file, true));
    std::filesystem::remove(file);
    EXPECT_EQ(target.list.GetCount(), 2);
    EXPECT_EQ(target.list.GetGrupa(1)->Name(), "RVARSRow");
    EXPECT_EQ(target.list.GetKastroString(), source.list.GetKastroString());
    EXPECT_FALSE(target.list.ReadKastroFile(file, true));
}

// Names the setter made unique ("Grupa0" once "Grupa" is gone) or that were given whole
// ("H1") read back as the user saw them, through both records.
TEST(GroupRecords, NamesWithTrailingDigitsReadBackUnchanged)
{
    HoleBoard source;
    // The three unnamed groups become Grupa, Grupa0 and Grupa1. Deleting the first leaves numbered
    // names with no plain Grupa beside them, which a reader that made names unique afresh could
    // hand back changed.
    TgrupaRupa* first = source.list.NewGrupa(rtFree, {});
    const TgrupaRupa* numbered = source.list.NewGrupa(rtFree, {});
    source.list.NewGrupa(rtFree, {});
    delete first;
    source.list.NewGrupa(rtFree, "H1");
    ASSERT_EQ(numbered->Name(), "Grupa0");
    const std::vector<std::string> names = {"Grupa0", "Grupa1", "H1"};

    HoleBoard text, xml;
    pugi::xml_document doc;
    for (int i = 0; i < source.list.GetCount(); ++i) {
        // Each load adds a group to the same list, so the names are read with the earlier ones
        // already present, and the order must match that of names.
        text.list.SetLoadKastroString(source.list.GetGrupa(i)->GetKastroSaveString(true), true);
        ASSERT_TRUE(doc.load_string(XmlOf(*source.list.GetGrupa(i)).c_str()));
        xml.list.LoadXmlGrupa(doc.first_child());
    }
    for (const HoleBoard* read : {&text, &xml}) {
        ASSERT_EQ(read->list.GetCount(), int(names.size()));
        for (int i = 0; i < read->list.GetCount(); ++i)
            EXPECT_EQ(read->list.GetGrupa(i)->Name(), names[size_t(i)]) << i;
    }
    // New names still go through the setter.
    EXPECT_EQ(xml.list.NewGrupa(rtFree, {})->Name(), "Grupa");
}

TEST(HoleGroupList, NewListDefaults)
{
    HoleBoard b;
    EXPECT_FALSE(b.list.Visible());
    EXPECT_EQ(b.list.GetCount(), 0);
    EXPECT_EQ(b.list.Varijable().Count(), 0);
    EXPECT_EQ(b.list.AidSettings().Plane1Rule, 5);
    for (int plane = 0; plane < 6; ++plane) {
        EXPECT_EQ(b.list.AidSettings().PlaneColor[size_t(plane)], 0xC0C0C0u);
        EXPECT_FLOAT_EQ(b.list.AidSettings().ZeroOffset[size_t(plane)], 0.01f);
    }
    EXPECT_EQ(&ListaRupa(*b.board), &b.list);
    EXPECT_EQ(b.list.GetGrupa(0), nullptr);
}

TEST(HoleGroupList, FindClickCountsHolesOfFreeGroupsAndOtherGroupsWhole)
{
    HoleBoard b;
    b.list.NewGrupa(rtFree, "A")->NewRupa();
    TgrupaRupa* row = b.list.NewGrupa(rtSvakih, "");
    // FindClick adds to n as it walks the list, so n must be 0 before each search. Group A has two
    // holes, its first one and the one added, which take 0 and 1; the row counts as a whole and
    // takes 2. A search for 5 finds nothing and leaves n at 3, the total.
    int n = 0;
    EXPECT_EQ(b.list.FindClick(2, n), row);
    n = 0;
    EXPECT_EQ(b.list.FindClick(5, n), nullptr);
    EXPECT_EQ(n, 3);
    std::vector<TFileWorker*> pointers;
    b.list.BuildPointerList(pointers);
    // The pointer list follows the same counting as FindClick: two holes of A, then the row as one
    // entry.
    EXPECT_EQ(pointers.size(), 3u);
    EXPECT_EQ(pointers[0], b.list.GetGrupa(0)->GetRupa(0));
}

TEST(HoleGroupList, ClearMakroGrupeKeepsHandMadeAndHolderOwnedGroups)
{
    HoleBoard b;
    TFileWorker holder;
    TgrupaRupa* hand = b.list.NewGrupa(rtSvakih, "Hand");
    b.list.NewGrupa(rtSvakih, "Macro")->FCreator = crMacro;
    TgrupaRupa* held = b.list.NewGrupa(rtSvakih, "Held");
    held->FCreator = crMacro;
    // A creator object keeps the group although its creator is crMacro. "Macro" has no such object
    // and goes, as does "Drill"; the two that stay keep their order.
    held->FCreatorObj = &holder;
    b.list.NewGrupa(rtSvakih, "Drill")->FCreator = crDrillCalculator;
    b.list.ClearMakroGrupe();
    ASSERT_EQ(b.list.GetCount(), 2);
    EXPECT_EQ(b.list.GetGrupa(0), hand);
    EXPECT_EQ(b.list.GetGrupa(1), held);
}

TEST(HoleGroupList, CopyKeepsPlaneSettingsButNotMirrorFlags)
{
    HoleBoard source, target;
    source.list.EditAidSettings().PlaneColor[2] = 255;
    source.list.EditAidSettings().ZeroOffset[4] = 0.5f;
    source.list.SetByIndex(0, true);
    FilledGroup(source.list, rtRadijus);
    target.list.Kopiraj(source.list);
    EXPECT_EQ(target.list.AidSettings().PlaneColor[2], 255u);
    EXPECT_FLOAT_EQ(target.list.AidSettings().ZeroOffset[4], 0.5f);
    EXPECT_FALSE(target.list.Xmirror());
    // The lists count as equal although only the source has its mirror flag set.
    EXPECT_TRUE(target.list.Equals(&source.list));

    // A plain list copied over one with settings and variables takes the defaults back.
    HoleBoard plain;
    target.list.Varijable().Add("A=5");
    target.list.Kopiraj(plain.list);
    EXPECT_EQ(target.list.AidSettings().PlaneColor[2], 0xC0C0C0u);
    EXPECT_FLOAT_EQ(target.list.AidSettings().ZeroOffset[4], 0.01f);
    EXPECT_EQ(target.list.Varijable().Count(), 0);
}

// Each attribute lands in its own field; names that only begin like one are ignored.
TEST(GroupRecords, EveryGroupAttributeReadsIntoItsField)
{
    HoleBoard b;
    pugi::xml_document doc;
    // The lookalikes R, RX, RXPF, RFIX, RTL and XFI carry values of their own, so a match by
    // prefix would show: RFIX="8" would replace the 6.5 of RFI, for instance.
    ASSERT_TRUE(doc.load_string("<G RXP=\"L/2\" RYP=\"30\" RPL=\"3\" RNA=\"Side7\" RFI=\"6.5\" RDU=\"9\" RAA=\"4\" "
                                "RZA=\"2\" RFX=\"11\" RFY=\"12\" RTLTR=\"1.5\" RCR=\"1\" R=\"5\" RX=\"7\" "
                                "RXPF=\"L\" RFIX=\"8\" RTL=\"9\" XFI=\"3\"/>"));
    b.list.LoadXmlGrupa(doc.first_child());
    const TgrupaRupa& group = *b.list.GetGrupa(0);
    EXPECT_EQ(group.PXF(), "L/2");
    EXPECT_EQ(group.PYF(), "30");
    EXPECT_EQ(group.Plane(), 3);
    EXPECT_EQ(group.Name(), "Side7");
    EXPECT_FLOAT_EQ(group.Fi(), 6.5f);
    EXPECT_FLOAT_EQ(group.Dubina(), 9);
    EXPECT_FLOAT_EQ(group.FdrillAngle, 4);
    EXPECT_FLOAT_EQ(group.FZA, 2);
    EXPECT_FLOAT_EQ(group.Fx, 11);
    EXPECT_FLOAT_EQ(group.Fy, 12);
    EXPECT_FLOAT_EQ(group.fTiltRoll, 1.5f);
    EXPECT_EQ(group.FCreator, crMacro);
}

// A child's text is taken when it has one, even an empty one; stray text between the
// children and a child without any text leave the value alone.
TEST(GroupRecords, LayoutChildTextsReadAsWritten)
{
    // An element with nothing inside has no text node in pugixml, so the angle stays at its
    // default "0". An empty CDATA section is a node with an empty value, so the angle becomes an
    // empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"<ANG>5</ANG>", "5"},
        {"<ANG></ANG>", "0"},
        {"<ANG><![CDATA[]]></ANG>", ""},
        {"junk<ANG>9</ANG>", "9"},
        {"<ANG><![CDATA[7]]></ANG>", "7"},
    };
    for (const auto& [children, angle] : cases) {
        SCOPED_TRACE(children);
        HoleBoard b;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string((std::string("<G><RAS MODE=\"0\">") + children + "</RAS></G>").c_str()));
        b.list.LoadXmlGrupa(doc.first_child());
        EXPECT_EQ(dynamic_cast<TrasporedFree&>(*b.list.GetGrupa(0)->Raspored()).Angle(), angle);
    }
    // An empty text written into a document is read back from it unparsed as well.
    HoleBoard b;
    TgrupaRupa* group = b.list.NewGrupa(rtFree, "Free");
    dynamic_cast<TrasporedFree&>(*group->Raspored()).SetAngle("");
    pugi::xml_document doc;
    group->SaveToXML(doc.append_child("GRUPA14"));
    b.list.LoadXmlGrupa(doc.first_child());
    // Index 1 is the group just loaded; index 0 is the one it was written from, as both are in the
    // same list.
    EXPECT_EQ(dynamic_cast<TrasporedFree&>(*b.list.GetGrupa(1)->Raspored()).Angle(), "");
}

TEST(GroupRecords, BadInputIsReadWithoutHarm)
{
    CaughtMessages messages;
    // These texts mix planes outside 0 to 5, values that are not numbers, a count of 1e9, an
    // unknown mode, a quote left open and extreme arc values. Both text readers get each one, and
    // the groups pile up in one list to be checked together.
    const char* texts[] = {
        "\"RASPLA=9\",\"RASMODE=1\"",
        "\"RASPLA=-2\",\"RASFI=abc\",\"RASMODE=1\",\"RASBRR=1e9\"",
        "\"RASMODE=7\",\"RASBRR=3\"",
        "\"RASMODE=0\",\"RASRUDU=5\",\"RASRUUP=9\",\"RASRUFI=x\"",
        "\"RASXPO=1",
        "\"RASMODE=2\",\"RASRAD=",
        "\"RASMODE=2\",\"RASEDA=1e300\",\"RASTRAZ=2\",\"RASRAZ=1e-300\"",
        "RVARS",
        ",,,=,\"\"\"",
        "",
    };
    HoleBoard b;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        b.list.SetLoadKastroString(text, true);
        b.list.SetLoadGrupaString(text);
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<G RPL=\"-3\" RFI=\"x\" RCR=\"1\"><RAS MODE=\"99\"/><RAS/>"
                                "<RUPA><UP>7</UP><FI>y</FI></RUPA><RAS MODE=\"1\"><BRR>2000</BRR></RAS></G>"));
    b.list.LoadXmlGrupa(doc.first_child());
    b.list.PoraviReaspored();
    for (int i = 0; i < b.list.GetCount(); ++i) {
        TgrupaRupa& group = *b.list.GetGrupa(i);
        EXPECT_GE(group.Plane(), 0);
        EXPECT_LE(group.Plane(), 5);
        // Counts of 1e9 in the text and 2000 in the XML have to be cut down; otherwise laying out
        // the row would make that many holes.
        EXPECT_LE(group.GetCount(), 1001);
        for (int h = 0; h < group.GetCount(); ++h)
            EXPECT_LE(int(group.GetRupa(h)->FUseParent), int(UPAlat));
    }
}

} // namespace
} // namespace kastro
