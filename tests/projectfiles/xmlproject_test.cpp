/*
 * Drives project loading and saving end to end. A test builds a model in the holder or wraps XML
 * text with Project, passes it through LoadProjectFile, and checks the model, the log, the error
 * text or the bytes of another save. Round trips compare whole files, and member checks beside
 * them catch a value that reader and writer both lose. The value readers are also called directly
 * on single attributes. ProgramDefaults, the material list, the registered services and
 * RecalcEnabled are shared by the whole process, so what one test leaves there can reach the next.
 */
#include "projectfiles/projectfile.h"
#include "tests/support/hardware.h"

#include "catalogues/matcatalogue.h"
#include "catalogues/mattexlist.h"
#include "construction/carcass/fronts.h"
#include "foundation/costrowtemplates.h"
#include "foundation/defaultdata.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/parsednumberlist.h"
#include "foundation/textnumbers.h"
#include "foundation/useralerts.h"
#include "joints/boardedgeprocessing.h"
#include "joints/edgeprocessinglist.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/link.h"
#include "joints/materialreplacement.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/elementevents.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/projectrules.h"
#include "model/projectservices.h"
#include "model/recalcqueue.h"
#include "model/walllist.h"
#include "projectfiles/elementfile.h"
#include "projectfiles/projectfileerror.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "projectfiles/readingcontext.h"
#include "projectfiles/xmlboardnode.h"
#include "projectfiles/xmlprojectdocument.h"
#include "projectfiles/xmlrecords.h"
#include "projectfiles/xmlvalues.h"
#include "elementvalues.h"
#include "projectwindow_fixture.h"
#include "render/boxobjects.h"
#include "scene/animatedpath.h"
#include "scene/messagemanager.h"
#include "scene/renderablelightsources.h"
#include "scene/scene.h"
#include "foundation/failactionlist.h"

#include <cmath>
#include <gmock/gmock.h>
#include <map>
#include <pugixml.hpp>
#include <utility>

namespace kastro {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadBytes;
using testing::WriteBytes;

// Adds nothing to the fixture but a suite name; the holder, scene and folder the tests use come
// from the fixture.
class XmlProjectTest : public testing::ProjectWindowTest {};

// The cast gives null when the item is no Tdaska. Callers dereference the result at once, so index
// has to name a board that exists.
Tdaska* BoardOf(TElement& e, int index)
{
    return dynamic_cast<Tdaska*>(e.ChildDaska().Item(index));
}

// Every kind of node and record: three element levels, a handle board and a handle
// element, hardware with a default band, variables, hole groups, curves, effects, a
// camera path with an arc, kept records and texts with line breaks and quotes.
void BuildProject(TElementHolder& holder, TAnimatedPath& path, const TPotDataRef& band, const TPotDataRef& piece)
{
    holder.Slaganje = 1;
    // A project read without SETUPID gets -1, so 4 shows whether the attribute was really stored.
    holder.Setup_id = 4;
    auto* top = new TElement();
    top->Initialize(100, 0, 50, 720, 600, 560, 18);
    top->SetNaziv("Donji");
    // Written raw into an XML attribute, the quotes would end the value and the line break would
    // read back as spaces, so this text survives only if it is escaped.
    top->Opis = "two lines\r\nwith \"quotes\", commas";
    top->Varijable().Add("A=5");
    top->Varijable().Add("B=A*2");
    top->Events().SetEvent(EonChangeEvent, "change.pas");
    top->Potrosni()->AddKomadniByOznaka(piece, 2, 0);
    top->SetSString("300;400;600");
    top->FormuleToKalk().Lines = {"Rad,1,Cijena*2", "Lak"};
    top->FormuleToKalk().Fvar->Add("Cijena=12");
    TZamjenaMaterijala& table = ZamjeneElementa(*top).Add(std::make_unique<TZamjenaMaterijala>());
    // Quotes and a comma in a name would split or cut it if the record were joined without
    // quoting.
    table.Naziv = "Korpus, \"bijeli\"";
    table.Lines = {"Bijela=Siva", "Hrast=Bukva"};
    holder.DodajElement(top, true);

    Tdaska* side = Tdaska::CreateDaska(top, 0, 0, 0, 720, 560, 18);
    side->SetNaziv("Bok");
    side->SetFormula(fiH, "Visina");
    // 1.5 has an exact binary form, so the text in the file cannot add a rounding difference.
    side->SetKolicina(1.5f);
    side->Primjedba = "edge \"A\"";
    side->PrimjedbaList = {"one", "two words"};
    side->Potrosni()->SetTraka(0, band);
    side->Potrosni()->GetTraka(0)->Fstranice[0] = true;
    // The default band goes to position 2 while the applied one is at 0, so the two records cannot
    // be mistaken for each other after reading.
    side->Potrosni()->SetDefault(2, std::make_unique<TDuzni>(band));
    ListaRupa(*side).Varijable().Add("R=32");
    ListaRupa(*side).NewGrupa(0, "Hinges");
    Tdaska* handleBoard = Tdaska::CreateRucka(side);
    handleBoard->SetNaziv("Ruckica");
    // The constructor enters the element in the handle list of side, so the pointer need not be
    // kept. Together with Ruckica it makes the two entries counted after the reload.
    new TElement(side);  // a handle element of the board

    Tdaska* shelf = Tdaska::CreateDaska(top, 18, 300, 0, 564, 540, 18);
    shelf->SetNaziv("Polica");
    Tefekt& effect = Tefekt::Create(*shelf);
    effect.SetData(TEfektData{1, 10, 50, 5, 5, 20});
    effect.SetPolozaj(3);
    // Both ends are group 0 of their board: "Hinges", made on side above, and "Pins", made here on
    // shelf. The reload test finds them again by that index, so no other group may be added before
    // them.
    Tlink* link = Tlink::CreateFromObj(top, ListaRupa(*side).GetGrupa(0), ListaRupa(*shelf).NewGrupa(0, "Pins"));
    link->SetXm(1);

    // Top, child and grandchild give the levels 0, 1 and 2 of ELVL.
    auto* child = new TElement(top, 300, 18);
    child->SetNaziv("Ladica");
    auto* grandchild = new TElement(child, 100, 18);
    grandchild->SetNaziv("Front");

    TCameraPathPoint curve;
    curve.Position = {1, 0.5f, 2};
    curve.Segments = 12;
    curve.Formulas[0] = "X/2";
    TCameraPathPoint arc;
    arc.AStyle = 2;
    arc.ArcRadius = 0.75f;
    arc.Position = {3, 0.5f, 1};
    // One point of each kind: the first keeps the default style and carries a formula, the second
    // is an arc with a radius. OutList is not assigned here, so a filled one after loading comes
    // from the path's own code.
    path.Points = {curve, arc};
    path.AddFlag(3);
    path.SetInterval(25);
}

// Saves, loads into a fresh project and saves again. Equal bytes show that the reader takes in
// what the writer put out; the member checks after that cover what equal bytes cannot, such as a
// value that neither of them handles.
TEST_F(XmlProjectTest, AProjectOfEveryNodeKindSavesReloadsAndSavesAgainByteForByte)
{
    RegisterHoleModel();  // links address hole groups through the element's object list
    BuildProject(*holder, path, band, piece);
    const std::string first = ReadBytes(Saved("a.S3D"));
    // The grandchild is the only element at level 2. The handle element, though it sits on a board
    // inside the top element, is written as an ERU node at level 0.
    EXPECT_THAT(first, HasSubstr("ELVL=\"2\""));
    EXPECT_THAT(first, HasSubstr("<ERU ECLAS=\"TElement\" ELVL=\"0\""));
    EXPECT_THAT(first, HasSubstr("<RU DNAME=\"Ruckica\""));
    EXPECT_THAT(first, HasSubstr("<DEFTRITEM"));
    EXPECT_THAT(first, HasSubstr("PATHTOCKE="));
    EXPECT_THAT(first, HasSubstr("MATNAME=\"F101\""));
    EXPECT_THAT(first, Not(HasSubstr("MATUID")));

    NewProject();
    LoadProjectFile(&scene, (folder / "a.S3D").string());
    // The second save goes over the first file, so the comparison rests on the bytes kept in
    // first.
    EXPECT_EQ(ReadBytes(Saved("a.S3D")), first);

    ASSERT_EQ(holder->Elements().size(), 1u);
    // These references belong to the project just loaded; those made in BuildProject belong to the
    // one before NewProject and are not used again.
    TElement& top = *TopElement(0);
    EXPECT_EQ(top.Opis, "two lines\r\nwith \"quotes\", commas");
    EXPECT_EQ(top.Varijable().Count(), 2);
    ASSERT_EQ(top.ElmList().Count(), 1);
    Tdaska& side = *BoardOf(top, 0);
    EXPECT_FLOAT_EQ(side.Kolicina(), 1.5f);
    EXPECT_EQ(side.PrimjedbaList, (std::vector<std::string>{"one", "two words"}));
    ASSERT_NE(side.Potrosni()->GetDefault(2), nullptr);
    // Compared by address: the band read back must refer to the same catalogue entry, not to an
    // equal copy.
    EXPECT_EQ(side.Potrosni()->GetDefault(2)->Data(), band.get());
    EXPECT_EQ(side.RuckeList().Count(), 2);
    EXPECT_EQ(BoardOf(top, 1)->Efekti().size(), 1u);
    EXPECT_EQ(top.LimitDimenzije().getLimiter(0).DataString(), "300;400;600");
    EXPECT_EQ(top.FormuleToKalk().Lines, (std::vector<std::string>{"Rad,1,Cijena*2", "Lak"}));
    EXPECT_EQ(top.FormuleToKalk().Fvar->Count(), 1);
    ASSERT_NE(FindZamjeneElementa(top), nullptr);
    ASSERT_EQ(FindZamjeneElementa(top)->Count(), 1);
    EXPECT_EQ(FindZamjeneElementa(top)->GetTablica(0)->Naziv, "Korpus, \"bijeli\"");
    EXPECT_EQ(FindZamjeneElementa(top)->GetTablica(0)->Lines, (std::vector<std::string>{"Bijela=Siva", "Hrast=Bukva"}));
    // The link is an object again, joining the groups of the boards read back.
    ASSERT_NE(FindElementLinkHolder(top), nullptr);
    ASSERT_EQ(FindElementLinkHolder(top)->Count(), 1);
    const Tlink* link = FindElementLinkHolder(top)->GetLink(0);
    // Compared by address as well. Equal names would not be enough, since the link has to join the
    // very groups that the reloaded boards own.
    EXPECT_EQ(link->First(), ListaRupa(side).GetGrupa(0));
    EXPECT_EQ(link->Second(), ListaRupa(*BoardOf(top, 1)).GetGrupa(0));
    EXPECT_EQ(link->Xm(), 1);
    EXPECT_EQ(holder->Setup_id, 4);
    ASSERT_EQ(path.Points.size(), 2u);
    EXPECT_EQ(path.Points[1].AStyle, 2);
    EXPECT_FLOAT_EQ(path.Points[1].ArcRadius, 0.75f);
    EXPECT_EQ(path.Points[0].Formulas[0], "X/2");
    EXPECT_TRUE(path.HasFlag(3));
    EXPECT_FALSE(path.OutList.empty());
    // A load has to leave recalculation switched on.
    EXPECT_TRUE(RecalcEnabled);
}

// Each row sets what an element keeps in its node away from what a new element has,
// on an element of its own; saved and opened again, each reads back as it was set.
TEST_F(XmlProjectTest, EveryElementValueOfItsNodeSurvivesSaveAndReopen)
{
    // Comes before the elements are made and loaded, as the values under test may include lamp
    // lights.
    RegisterLampLights();
    const std::vector<testing::TElementValue> cases = testing::ElementNodeValues();
    holder->Slaganje = 1;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        auto* e = new TElement();
        e->Initialize(0, 0, 0, 720, 600, 560, 18);
        holder->DodajElement(e, true);
        // The value is taken before and after the setter because a row that sets what a new
        // element already has would pass even if its attribute were never written.
        const std::string before = c.get(*e);
        c.set(*e);
        // The expectation is what the getter returns after the set, not a literal, so a conversion
        // made by the setter itself is already part of it.
        expected.push_back(c.get(*e));
        EXPECT_NE(expected.back(), before) << c.attributes << ": the row must change the value";
    }
    const std::string file = Saved("values.S3D");
    const std::string first = ReadBytes(file);
    Reopen(file);
    // Case i is checked on top element i, so the count is asserted first and the file has to keep
    // the order of the elements.
    ASSERT_EQ(holder->Elements().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].get(*TopElement(int(i))), expected[i]) << cases[i].attributes;
    EXPECT_EQ(ReadBytes(Saved("values.S3D")), first);
    // The hook outlives this test, so it is cleared for the tests that follow.
    ModelServices().NewLampLight = nullptr;
}

// A fixed price that adds its visible child elements' prices is stored as that sum and
// comes back as the element's own part of it: saving and opening again changes no price.
TEST_F(XmlProjectTest, AHybridFixedPriceIsTheSameAfterEverySaveAndReopen)
{
    // Without a parent this makes a free element that still has to be added to the holder; with
    // one, the constructor attaches it to that parent.
    const auto priced = [](TElement* parent, float price, bool hybrid) {
        auto* e = parent ? new TElement(parent, 100, 18) : new TElement();
        e->SetCijenaE(price);
        e->HibridniIzracun = hybrid;
        return e;
    };
    TElement* top = priced(nullptr, 100, true);
    top->Initialize(0, 0, 0, 720, 600, 560, 18);
    holder->DodajElement(top, true);
    priced(top, 10.25f, false);
    priced(top, 20, false);
    priced(top, 5, false)->SetVisible(false);
    priced(priced(top, 7, true), 3, false);
    // 100 of its own, 10.25 and 20 from plain children, and 10 from the hybrid child, which is 7
    // plus its own child's 3, make 140.25. The hidden child's 5 stays out.
    ASSERT_FLOAT_EQ(top->GetCijenaE(), 140.25f);

    const std::string file = Saved("hybrid.S3D");
    const std::string first = ReadBytes(file);
    // The file stores 140.25, and reading has to take off the children's 40.25 to get back to 100.
    // Were the sum kept as the element's own part, the first reopen would already show 180.5. The
    // second round shows that nothing drifts from one save to the next.
    for (int reopen = 1; reopen <= 2; ++reopen) {
        Reopen(file);
        ASSERT_EQ(holder->Elements().size(), 1u);
        EXPECT_FLOAT_EQ(TopElement(0)->FiksnaCijena, 100) << reopen;
        EXPECT_FLOAT_EQ(TopElement(0)->GetCijenaE(), 140.25f) << reopen;
        EXPECT_EQ(ReadBytes(Saved("hybrid.S3D")), first) << reopen;
    }
}

// Files of other writers may leave prices out: a child without one adds nothing.
TEST_F(XmlProjectTest, ChildElementsWithoutAStoredPriceAreReadAndAddNothing)
{
    // Child A has no price and child B has 20. A hybrid parent stored at 50 keeps 50 - 20 = 30 as
    // its own part, a parent that is not hybrid keeps 50, and a hybrid one without a price gets 0
    // rather than -20.
    const struct {
        const char* parent;
        float fixed;
    } cases[] = {{"ECIJENA=\"50\" ECHIBRID=\"true\"", 30}, {"ECIJENA=\"50\"", 50}, {"ECHIBRID=\"true\"", 0}};
    for (const auto& c : cases) {
        NewProject();
        LoadProjectFile(&scene, Project(std::string("<ELEMENT ENAME=\"E\" ") + c.parent +
                                        "><ELMLIST><ELM ENAME=\"A\"/><ELM ENAME=\"B\" ECIJENA=\"20\"/></ELMLIST>"
                                        "</ELEMENT>"));
        ASSERT_EQ(holder->Elements().size(), 1u) << c.parent;
        EXPECT_EQ(TopElement(0)->ElmList().Count(), 2) << c.parent;
        EXPECT_FLOAT_EQ(TopElement(0)->FiksnaCijena, c.fixed) << c.parent;
    }
}

TEST_F(XmlProjectTest, RootLightAndElementValuesReadAsTheFormatHasThem)
{
    // Has to come before the load, which must make a TfrontaElement for the element of type 7.
    RegisterFrontClasses();
    LoadProjectFile(&scene, Project("<SVJETLO AMB1=\"35\" LIH=\"5\" SPCUT=\"70\"/>"
                                    "<INFO OKNAZ=\"Kupac d.o.o.\" OPGR=\"Split\" ORAB=\"5\" DATP=\"x\" OPWN=\"W-17\"/>"
                                    "<ELEMENT ECLAS=\"TElement\" ETIPE=\"7\" ENAME=\"F\">"
                                    "<DASKE><AD DNAME=\"D\" TIPDASKE=\"1\" TIPFRONTE=\"3\" DMGOTV=\"5\">"
                                    "<POTROSNI><POTITEM TIP=\"1\" KOMADA=\"2\" CREATOR=\"3\" UID=\"HINGE-1\"/>"
                                    "<POTITEM TIP=\"1\" KOMADA=\"1\" UID=\"UNKNOWN\" NAZIV=\"Hinge\"/></POTROSNI>"
                                    "</AD></DASKE></ELEMENT>",
                                    "VER=\"15\" SLAG=\"1\""));
    // Each light value has its own scale: AMB1 is in hundredths, so 35 is 0.35; LIH is in tenths,
    // so 5 is 0.5; SPCUT is taken as it stands. The save at the end of the test has to turn the
    // first two back into 35 and 5.
    EXPECT_FLOAT_EQ(scene.amb1, 0.35f);
    EXPECT_FLOAT_EQ(scene.lih, 0.5f);
    EXPECT_EQ(scene.spcut, 70);
    EXPECT_EQ(holder->Setup_id, -1);
    // The older description form: attributes in place of the record text.
    EXPECT_EQ(holder->ProjectOpisData()->GetText("KupacNaziv"), "Kupac d.o.o.");
    EXPECT_EQ(holder->ProjectOpisData()->GetText("PrimaGrad"), "Split");
    EXPECT_EQ(dynamic_cast<TProjectDescription&>(*holder->ProjectOpisData()).Record().Id_trell_Nar, "W-17");
    Tdaska& board = *BoardOf(*TopElement(0), 0);
    // DMGOTV is a bit set whose lowest bit belongs to opening 1: 5 is binary 101, so openings 1
    // and 3 are allowed and 2 is not.
    EXPECT_TRUE(board.MoguceOtvaranje[1]);
    EXPECT_FALSE(board.MoguceOtvaranje[2]);
    EXPECT_TRUE(board.MoguceOtvaranje[3]);
    // The door board of an older front gives the front its opening and allowed openings.
    auto* front = dynamic_cast<TfrontaElement*>(TopElement(0));
    ASSERT_NE(front, nullptr);
    // TIPFRONTE and DMGOTV stand on the board node, yet the front element answers with them. The
    // mask compares the low four bits alone and leaves the state of higher ones open.
    EXPECT_EQ(front->RuckicaNaFronti().OtvaranjeFronte(), otvGore);
    EXPECT_EQ(front->RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja.Bits & 0xF,
              OpeningBit(otvLijevo) | OpeningBit(otvGore));
    // The joint pre-pass item is not read; the other is found by its name.
    ASSERT_EQ(board.Potrosni()->Count(), 1);
    // The count of 2 on the first item and 1 on the second tells which of them was kept. The
    // static cast relies on TIP 1 giving a TKomadni.
    EXPECT_FLOAT_EQ(static_cast<TKomadni*>(board.Potrosni()->GetItem(0))->StoredKolicina(), 1);

    // Up to version 15 element type 7 is a front whatever ECLAS says; a project
    // without a set-up id is written without one.
    const std::string saved = ReadBytes(Saved("b.S3D"));
    EXPECT_THAT(saved, HasSubstr("ECLAS=\"TfrontaElement\""));
    EXPECT_THAT(saved, Not(HasSubstr("SETUPID")));
    EXPECT_THAT(saved, HasSubstr("AMB1=\"35\" LIH=\"5\""));
}

TEST_F(XmlProjectTest, AnEventListReadsOneLinePerEventAndTheOneWithAScriptWins)
{
    using Lines = std::vector<std::string>;
    // Whatever is stored, five lines come out in one order of events. In the first row six lines
    // are stored, the empty OnGetPrice gives way to the one with a script, and one note is logged.
    // In the third, Izmjena takes the place of the empty OnChange.
    const struct {
        const char* stored;
        Lines read;
        int dropped;
    } cases[] = {
        {"OnChange=,OnInsert=,OnLoad=,OnSelect=,OnGetPrice=,OnGetPrice=cijena.kps",
         {"OnChange=", "OnInsert=", "OnLoad=", "OnSelect=", "OnGetPrice=cijena.kps"}, 1},
        {"OnGetPrice=,OnGetPrice=cijena.kps", {"OnChange=", "OnInsert=", "OnLoad=", "OnSelect=", "OnGetPrice=cijena.kps"}, 2},
        {"OnChange=,Izmjena=promjena.kps", {"Izmjena=promjena.kps", "OnInsert=", "OnLoad=", "OnSelect=", "OnGetPrice="}, 1},
        {"Izmjena=promjena.kps,OnInsert=umetni.kps",
         {"Izmjena=promjena.kps", "OnInsert=umetni.kps", "OnLoad=", "OnSelect=", "OnGetPrice="}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        NewProject();
        // The log session goes on from case to case, so the notes are counted as a difference from
        // here. NewProject runs before the count and cannot add to it.
        const int notes = LogSession::Instance().Count(LogLevel::Notice);
        LoadProjectFile(&scene, Project(std::string("<ELEMENT ECLAS=\"TElement\" ENAME=\"E\" EEVENT=\"") + c.stored + "\"/>"));
        EXPECT_EQ(TopElement(0)->Events().Lines(), c.read);
        EXPECT_EQ(LogSession::Instance().Count(LogLevel::Notice), notes + c.dropped) << "each dropped line is told";
        // Saved and opened again, the events stay as they were read.
        Saved("e.S3D");
        // The second load starts from an empty project, so the lines compared next can come only
        // from the file just saved.
        NewProject();
        LoadProjectFile(&scene, (folder / "e.S3D").string());
        EXPECT_EQ(TopElement(0)->Events().Lines(), c.read);
    }
}

TEST_F(XmlProjectTest, BooleansAndFormulasReadEveryFormWritersUse)
{
    LoadProjectFile(&scene, Project("<ELEMENT ECLAS=\"TElement\" ENAME=\"E\"><DASKE>"
                                    "<AD DNAME=\"D\" ROTGOD=\"TRUE\" FIXTEX=\"1\" VISIBLE=\"false\" PROZIRNO=\"x\" "
                                    "IGNOREGOD=\"-2\" INHFR=\"0\" XF=\"\" SF=\"W/2\" KXF=\"\" KYF=\"3\"/>"
                                    "</DASKE></ELEMENT>"));
    Tdaska& board = *BoardOf(*TopElement(0), 0);
    // Read as true are "TRUE" in capitals, "1" and "-2", so a number need not be 1. Read as false
    // are "false", "0" and "x", a text that is neither a word for it nor a number.
    EXPECT_TRUE(board.RotiranGod);
    EXPECT_TRUE(board.Fixtex);
    EXPECT_FALSE(board.Visible());
    EXPECT_FALSE(board.FProzirno);
    EXPECT_TRUE(board.FZanemariGod);
    EXPECT_FALSE(board.FinheritFront);
    // The empty XF and KXF stand beside filled ones, so a reader that skipped empty formulas and
    // shifted the rest would show here.
    EXPECT_EQ(board.GetFormula(fiX), "");
    EXPECT_EQ(board.GetFormula(fiS), "W/2");
    EXPECT_EQ(board.GetFormula(fiKX), "");
    EXPECT_EQ(board.GetFormula(fiKY), "3");
    EXPECT_TRUE(board.Changed());
}

// A replacement table takes the attributes its node has and keeps its defaults for
// the others.
TEST_F(XmlProjectTest, AReplacementTableWithoutItsNameKeepsTheDefaultName)
{
    LoadProjectFile(&scene, Project("<ELEMENT ECLAS=\"TElement\" ENAME=\"E\"><LIZAMA>"
                                    "<TBLDATA MAST=\"2\" DATA=\"Bijela=Siva\"/></LIZAMA></ELEMENT>"));
    ASSERT_NE(FindZamjeneElementa(*TopElement(0)), nullptr);
    ASSERT_EQ(FindZamjeneElementa(*TopElement(0))->Count(), 1);
    const TZamjenaMaterijala& table = *FindZamjeneElementa(*TopElement(0))->GetTablica(0);
    // The expected defaults come from a newly made table, so the test follows the class when they
    // change. The check for a name that is not empty matters: with an empty default, a reader that
    // blanked the name would pass.
    const TZamjenaMaterijala fresh;
    EXPECT_FALSE(fresh.Naziv.empty());
    EXPECT_EQ(table.Naziv, fresh.Naziv);
    EXPECT_EQ(table.MasterTip, 2);
    EXPECT_EQ(table.RepalceTip, fresh.RepalceTip);
    EXPECT_EQ(table.Lines, std::vector<std::string>{"Bijela=Siva"});
}

TEST_F(XmlProjectTest, ABoardIsMadeWithTheFirstOfEachSizeAndReadsTheOtherAttributesInTheirOrder)
{
    // Attributes before, among and after the sizes and position; one of them repeats.
    LoadProjectFile(&scene, Project("<ELEMENT ECLAS=\"TElement\" ENAME=\"E\"><DASKE>"
                                    "<AD DNAME=\"Lijeva\" VISIBLE=\"false\" DEBLJINA=\"19\" DXPOS=\"5\" SMJER=\"2\" "
                                    "DYPOS=\"6\" DZPOS=\"7\" VISINA=\"700\" DUBINA=\"500\" DXPOS=\"9\" "
                                    "VISIBLE=\"true\" DNAME=\"Desna\"/>"
                                    "</DASKE></ELEMENT>"));
    Tdaska& board = *BoardOf(*TopElement(0), 0);
    // DXPOS is given as 5 and later as 9, and the board stands at 5, because sizes and position
    // are picked out first to make it. VISIBLE and DNAME also come twice, and there the later
    // value wins: true and "Desna". The parser lets repeated attributes through, so the rule lies
    // with the reader.
    EXPECT_EQ(board.XPos(), 5);
    EXPECT_EQ(board.YPos(), 6);
    EXPECT_EQ(board.ZPos(), 7);
    EXPECT_EQ(board.Visina(), 700);
    // The board's Sirina is stored under the attribute name DUBINA.
    EXPECT_EQ(board.Sirina(), 500);
    EXPECT_EQ(board.GetDebljina(), 19);
    EXPECT_EQ(board.Smjer(), TSmjerDaske(2));
    EXPECT_TRUE(board.Visible());
    EXPECT_EQ(board.Naziv(), "Desna");
}

TEST_F(XmlProjectTest, WallDirectionsSizeListsAndOlderTextureNamesAreRead)
{
    Materijali().Clear();
    // An empty material takes index 0, so the oak gets 1 and a match cannot be confused with the
    // first entry.
    Materijali().Add(new TMatTex(""));
    auto* oak = new TMatTex("");
    oak->Materijal().Naziv = "Hrast natur";
    // MATNAME "hrast_01" equals neither the name "Hrast natur" nor this path as written. It
    // matches only once the folder and extension are dropped and case is ignored.
    oak->Materijal().PicFile = "Teksture\\HRAST_01.jpg";
    Materijali().Add(oak);
    const std::string body = "<ZIDSL ZS0=\"1\" ZS3=\"-1\"/>"
                             "<ELEMENT EVSTR=\"720;900\" ESSTR=\"300;600\" EDSTR=\"560\">"
                             "<DASKE><AD MATNAME=\"hrast_01\"/></DASKE></ELEMENT>";
    LoadProjectFile(&scene, Project(body, "VER=\"15\" SLAG=\"0\""));
    EXPECT_EQ(holder->ListaZidova().GetSmjerNaZidu(3), -1);
    EXPECT_EQ(holder->ListaZidova().GetSmjerNaZidu(0), 1);
    // The three lists go to limiters by axis, not in the order of the attributes: ESSTR to 0,
    // EVSTR to 1 and EDSTR to 2.
    TXyzLimiter& sizes = TopElement(0)->LimitDimenzije();
    EXPECT_EQ(sizes.getLimiter(1).DataString(), "720;900");
    EXPECT_EQ(sizes.getLimiter(0).DataString(), "300;600");
    EXPECT_EQ(sizes.getLimiter(2).DataString(), "560");
    EXPECT_EQ(BoardOf(*TopElement(0), 0)->GetTexIndex(), 1);
    const std::string saved = ReadBytes(Saved("w.S3D"));
    // The body gives ZS0 and ZS3 alone; the values for ZS1 and ZS2 come from the wall list itself.
    // The sizes read from three attributes are now written as an ESLIM node.
    EXPECT_THAT(saved, HasSubstr("<ZIDSL ZS0=\"1\" ZS1=\"1\" ZS2=\"-1\" ZS3=\"-1\""));
    EXPECT_THAT(saved, HasSubstr("<ESLIM>"));

    // From version 16 on the name is a material's name only.
    NewProject();
    // The same body under version 16: the name is no longer compared with the picture file, so the
    // oak must not be found.
    LoadProjectFile(&scene, Project(body, "VER=\"16\" SLAG=\"0\""));
    EXPECT_NE(BoardOf(*TopElement(0), 0)->GetTexIndex(), 1);
    Materijali().Clear();
}

TEST_F(XmlProjectTest, ALinedUpProjectKeepsEachRowsOrderAndDirection)
{
    // The room size is a program-wide default, kept here and put back at the end. It has to be
    // changed before NewProject, which makes the room from it.
    const Tdefsobadim savedRoom = ProgramDefaults.defSobaDim;
    ProgramDefaults.defSobaDim.sir = ProgramDefaults.defSobaDim.duz = 4000;
    NewProject();  // a room of 4000 by 4000
    holder->Slaganje = 0;
    const struct {
        const char* name;
        int wall;
        double width;
    } cabinets[] = {{"A", 10000, 600}, {"B", 10000, 400}, {"C", 10000, 800}, {"L", 10002, 500}};
    for (const auto& c : cabinets) {
        auto* e = new TElement();
        e->Initialize(0, 0, 0, 720, c.width, 560, 18);
        e->SetNaziv(c.name);
        e->TipElementa = PC;
        e->ZidIndex = c.wall;
        holder->DodajElement(e, true);
    }
    TListaZidova& walls = holder->ListaZidova();
    // Moves C from place 2 to place 0, so the row goes from A B C to C A B. Turning the direction
    // afterwards makes it run down from the far end of the 4000 wall.
    walls.PrD().PreseliElement(2, 0);
    walls.OkreniSmjer(10000);
    // Gives a row as one text of names and whole positions, so that order and place are compared
    // in one step.
    const auto names = [](const std::vector<TElement*>& row) {
        std::string text;
        for (const TElement* e : row)
            text += e->Naziv() + "@" + std::to_string(int(e->XPos())) + " ";
        return text;
    };
    const std::string front = names(walls.Row(10000)), left = names(walls.Row(10002));
    // Counted down from 4000: C is 800 wide and starts at 3200, A takes 600 and starts at 2600, B
    // takes 400 and starts at 2200. It is asserted because the reload proves nothing unless the
    // row was really moved and turned.
    ASSERT_EQ(front, "C@3200 A@2600 B@2200 ");

    const std::string file = Saved("rows.S3D");
    NewProject();
    LoadProjectFile(&scene, file);
    // Wall 0 of the direction list is the row numbered 10000.
    EXPECT_EQ(holder->ListaZidova().GetSmjerNaZidu(0), -1);
    EXPECT_EQ(names(holder->ListaZidova().Row(10000)), front);
    EXPECT_EQ(names(holder->ListaZidova().Row(10002)), left);
    ProgramDefaults.defSobaDim = savedRoom;
}

TEST_F(XmlProjectTest, SelectionBoxesInTheirFirstStateAreNotMadeToBeWrittenOrRead)
{
    std::unique_ptr<Tdaska> board(Tdaska::CreateDaska(nullptr, 0, 0, 0, 720, 600, 18));
    pugi::xml_document document;
    // The document itself serves as the parent node, so SELBOX becomes its direct child.
    WriteSelectionBoxNode(document, *board);
    EXPECT_EQ(board->FindSelectionBox(), nullptr);
    const std::string firstState = document.child("SELBOX").text().get();
    // SelectionBox makes the box when there is none, while FindSelectionBox merely looks. The
    // check for null therefore has to stand before this call.
    EXPECT_EQ(firstState, board->SelectionBox().SaveToString());

    std::unique_ptr<Tdaska> read(Tdaska::CreateDaska(nullptr, 0, 0, 0, 720, 600, 18));
    // The text of the first state must be recognised and dropped without making a box.
    ReadSelectionBox(*read, firstState.c_str());
    EXPECT_EQ(read->FindSelectionBox(), nullptr);
    board->SelectionBox().ActivatePoints(true);
    const std::string changed = board->SelectionBox().SaveToString();
    // If activating the points left the text as it was, the next read would rightly make no box
    // and the checks after it would mean nothing.
    ASSERT_NE(changed, firstState);
    ReadSelectionBox(*read, changed.c_str());
    ASSERT_NE(read->FindSelectionBox(), nullptr);
    EXPECT_EQ(read->SelectionBox().SaveToString(), changed);
}

TEST_F(XmlProjectTest, ACommaDocumentReadsItsRealsWithTheCommaAndChangesNothingElse)
{
    // RABAT has a point although the root names the point as the thousands mark. It still has to
    // read as 3.5, not 35, beside MARZA with its comma.
    LoadProjectFile(&scene, Project("<KAMERA CAMEX=\"1,25\"/><ELEMENT><DASKE><AD DKUT=\"12,5\" RUNKOLICINA=\"2,5\"/>"
                                    "</DASKE></ELEMENT><CREATOR RABAT=\"3.5\" MARZA=\"1,5\"/>",
                                    "VER=\"16\" DCS=\",\" THS=\".\""));
    EXPECT_FLOAT_EQ(scene.Camera.ex, 1.25f);
    Tdaska& board = *BoardOf(*TopElement(0), 0);
    EXPECT_DOUBLE_EQ(board.Kut(), 12.5);
    EXPECT_FLOAT_EQ(board.Kolicina(), 2.5f);
    EXPECT_FLOAT_EQ(holder->Creator().rabat, 3.5f);
    EXPECT_FLOAT_EQ(holder->Creator().marza, 1.5f);
    // Numbers written afterwards, and the next document, use the point again.
    EXPECT_EQ(ReadingContext().DecimalSeparator, '.');
    EXPECT_EQ(FloatToText(1.5), "1.5");
    EXPECT_THAT(ReadBytes(Saved("c.S3D")), HasSubstr("DKUT=\"12.5\""));
}

TEST(XmlValues, RoundedRealsAreTheValueOfTheirFifteenDigitText)
{
    // The setting is shared by the program, so it is fixed for the test and put back at the end.
    const int decimals = std::exchange(ProgramDefaults.DefProjekt.BrojDecimala, 3);
    // Whole numbers on both sides of the length that is taken as it is, too.
    for (const char* text : {"564", "0.1", "2.0005", "-1.25", "12345678901234.5", "1234567890123456.7",
                             "0.30000000000000004", "1e2", "-0", "999999999999", "-123456789012",
                             "1234567890123", "100000000000000"}) {
        pugi::xml_document document;
        pugi::xml_node node = document.append_child("AD");
        pugi::xml_attribute a = node.append_attribute("DXPOS");
        a.set_value(text);
        double value = 0;
        ASSERT_TRUE(TextToFloat(text, value)) << text;
        // The expected value takes the long way: text to double, double to text, and back with
        // rounding. 0.30000000000000004 has more digits than fifteen and comes back as 0.3.
        // ReadRounded has to give exactly the same double, so nothing is compared with a
        // tolerance.
        const double expected = StrToFloatRounded(FloatToText(value));
        const double read = ReadRounded(node, a);
        EXPECT_EQ(read, expected) << text;
        // -0 and 0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(read), std::signbit(expected)) << text;
    }
    ProgramDefaults.DefProjekt.BrojDecimala = decimals;
}

TEST(XmlValues, WholeNumbersReadAsTheGeneralReaderDoesAtEveryLength)
{
    // Short forms are read in place; longer and other forms take the general reader.
    for (const char* text : {"0", "7", "-7", "-0", "123456789", "-123456789", "1234567890", "2147483647",
                             "-2147483648", "0012", "+5"}) {
        pugi::xml_document document;
        pugi::xml_node node = document.append_child("AD");
        pugi::xml_attribute a = node.append_attribute("TIP");
        a.set_value(text);
        // The general reader fills a wider type than int, so both ends of the int range can be
        // compared without overflow.
        long long expected = 0;
        ASSERT_TRUE(TextToInt(text, expected)) << text;
        EXPECT_EQ(ReadInt(node, a), expected) << text;
    }
    // 2147483648 and -2147483649 lie one step outside the int range and have to fail on size, not
    // on form. "12x" and "1.5" must not be read as far as their digits go.
    for (const char* text : {"", "-", "2147483648", "-2147483649", "12x", "1.5", "99999999999"}) {
        pugi::xml_document document;
        pugi::xml_node node = document.append_child("AD");
        pugi::xml_attribute a = node.append_attribute("TIP");
        a.set_value(text);
        EXPECT_THROW(ReadInt(node, a), ProjectFileError) << text;
    }
}

TEST_F(XmlProjectTest, DamagedDocumentsFailClearlyAndKeepWhatWasRead)
{
    // Returns the message so that the checks can look into it. A load that succeeds gives "no
    // error", which fails the check with a readable text, and an exception of another type ends
    // the test. Each caught failure also checks that recalculation is on again.
    const auto failure = [&](const std::string& body, const std::string& root = "VER=\"16\"") {
        try {
            LoadProjectFile(&scene, Project(body, root));
        } catch (const ProjectFileError& e) {
            EXPECT_TRUE(RecalcEnabled);
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The user reads why in the program's language, the parser's reason included.
    EXPECT_THAT(failure("<ELEMENT ENAME=\"A\"/><ELEMENT"), HasSubstr("Greška u XML-u: Neispravna početna oznaka, na mjestu"));
    EXPECT_THAT(failure("<ELEMENT ENAME=\"A\"></DASKE>"),
                HasSubstr("Greška u XML-u: Završna oznaka ne odgovara početnoj, na mjestu"));
    EXPECT_THAT(failure("", "VER=\"16\" SLAG=\"x\""), HasSubstr("atribut SLAG čvora <PROJECTFILE>: 'x' nije cijeli broj"));
    EXPECT_THAT(failure("", "SLAG=\"1\""), HasSubstr("atribut VER čvora <PROJECTFILE> nedostaje"));
    EXPECT_THAT(failure("<ELEMENT ENAME=\"Kept\"/><ELEMENT EKOL=\"many\"/>"), HasSubstr("EKOL"));
    // What was read before the error stays in the project. Kept can be the first element because
    // the failures before it stop in the parser or at the root, before an element is made.
    EXPECT_EQ(TopElement(0)->Naziv(), "Kept");
    EXPECT_THAT(failure("", "VER=\"17\""), HasSubstr("17"));

    // Ten thousand levels would exhaust the stack of a reader that recursed without a limit, so
    // the file has to be refused as damaged.
    std::string chain = "<ELEMENT>";
    for (int i = 0; i < 10000; ++i)
        chain += "<ELMLIST><ELM>";
    for (int i = 0; i < 10000; ++i)
        chain += "</ELM></ELMLIST>";
    EXPECT_THAT(failure(chain + "</ELEMENT>"), HasSubstr("Oštećena datoteka"));
    std::string handles = "<ELEMENT><DASKE><AD>";
    for (int i = 0; i < 10000; ++i)
        handles += "<RUCKE><RU>";
    // Tried first without the closing tags, which the parser reports. Closed properly below, the
    // same text parses and has to be stopped by the reader's limit on depth.
    EXPECT_THAT(failure(handles), HasSubstr("Greška u XML-u"));
    for (int i = 0; i < 10000; ++i)
        handles += "</RU></RUCKE>";
    EXPECT_THAT(failure(handles + "</AD></DASKE></ELEMENT>"), HasSubstr("Oštećena datoteka"));

    // Whole numbers beyond an int are refused, not wrapped into another one.
    for (const char* kind : {"2147483648", "-2147483649", "4294967297"})
        EXPECT_THAT(failure(std::string("<ELEMENT ETIPE=\"") + kind + "\"/>"),
                    HasSubstr(std::string("'") + kind + "' nije cijeli broj"));
}

// A file of more boards and elements than any real project holds is refused as
// damaged before its recalculation could hang the program.
TEST_F(XmlProjectTest, AFileOfMorePartsThanAnyProjectIsRefused)
{
    // Builds one element with count empty boards, so a file holds count + 1 parts.
    const auto boards = [](int count) {
        std::string body = "<ELEMENT ENAME=\"A\"><DASKE>";
        for (int i = 0; i < count; ++i)
            body += "<AD/>";
        return body + "</DASKE></ELEMENT>";
    };
    // The boards alone just reach the limit; the element that holds them is the one part too many.
    EXPECT_THAT([&] { LoadProjectFile(&scene, Project(boards(MaxPartsInFile))); },
                ::testing::ThrowsMessage<ProjectFileError>(
                    HasSubstr("Oštećena datoteka: više dasaka i elemenata od " + std::to_string(MaxPartsInFile))));
    EXPECT_TRUE(RecalcEnabled);
    NewProject();
    // A small file right after the refusal shows that the parts are counted afresh for a file and
    // not carried over.
    LoadProjectFile(&scene, Project(boards(3)));
    EXPECT_EQ(TopElement(0)->ChildDaska().Count(), 3);
}

// A project saved as UTF-16 by an editor says so, with a byte order mark or without,
// instead of failing as a damaged older file.
TEST_F(XmlProjectTest, AProjectInUtf16IsToldByItsByteOrderMarkOrItsZeroBytes)
{
    // Plain ASCII, so in UTF-16 each character becomes itself and a zero byte, the sign that is
    // left when there is no mark.
    const std::string text = "<!-- Ver=16-->\r\n<PROJECTFILE VER=\"16\"></PROJECTFILE>";
    for (const bool bigEndian : {false, true}) {
        for (const bool mark : {true, false}) {
            // The byte order mark is FE FF for big endian and FF FE for little endian.
            std::string bytes = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
            // The braces build a string from two characters and so keep the zero byte, where a C
            // string would end at it.
            for (char c : text)
                bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
            EXPECT_THAT([&] { LoadProjectFile(&scene, WriteBytes(folder / "utf16.S3D", bytes)); },
                        ::testing::ThrowsMessage<ProjectFileError>(HasSubstr("UTF-16")))
                << bigEndian << mark;
        }
    }
}

// A file in which no generation's reader finds anything of its own is refused, as a
// project and as an element, rather than read as an empty one of the oldest generation.
TEST_F(XmlProjectTest, FilesNoReaderRecognisesAreRefused)
{
    std::string random(4096, '\0');
    // A fixed seed gives the same bytes in every run. The state wraps as unsigned arithmetic does,
    // and bits 16 and up are taken because the lowest bits of such a generator repeat quickly.
    unsigned state = 12345;
    for (char& c : random)
        c = char((state = state * 1103515245 + 12345) >> 16);
    // The zero records need the constructor with a length, as a literal would end at its first
    // zero. "\x05" stands apart from "12,34" because a hex escape would take the digits after it
    // as its own.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"text", "Popis za kuhinju:\n2x Donji 600, 1x Visoki 600\nRadna ploča 38 mm, 3 m\n"},
        {"random bytes", random},
        {"zero records", std::string(1024, '\0')},
        {"numbers without a tag", std::string("\x05") + "12,34" + std::string(250, ' ')},
    };
    for (const auto& c : cases) {
        for (const char* extension : {".S3D", ".E3D"}) {
            const std::string file = WriteBytes(folder / (std::string("unknown") + extension), c.bytes);
            const auto load = [&] {
                // Compared as a string_view, since == on two char pointers compares addresses.
                if (std::string_view(extension) == ".S3D")
                    LoadProjectFile(&scene, file);
                else
                    LoadElementFile(file, "", 0);
            };
            EXPECT_THAT(load, ::testing::ThrowsMessage<ProjectFileError>(HasSubstr("Program ne prepoznaje datoteku")))
                << c.what << extension;
            EXPECT_TRUE(RecalcEnabled);
        }
    }
    // Eight refused loads, four contents with two extensions, must have left nothing in the
    // project.
    EXPECT_TRUE(holder->Elements().empty());
}

TEST_F(XmlProjectTest, ANewerProjectIsRefusedBeforeItsRootChangesTheOpenProject)
{
    // The root values differ from those set below: SLAG 0 against 1, SETUPID 9 against 4, PRVNO
    // 150 against 100. VER also comes last, so a reader that applied attributes in order before
    // testing the version would have changed the project by then.
    for (const char* root : {"VER=\"17\" PRVNO=\"150\" SLAG=\"0\" SETUPID=\"9\"",
                             "PRVNO=\"150\" SLAG=\"0\" SETUPID=\"9\" VER=\"17\"", "VER=\"99\"",
                             "SETUPID=\"9\" VER=\"2147483647\""}) {
        NewProject();
        holder->Slaganje = 1;
        holder->Setup_id = 4;
        holder->Setvisina_Nogica(nullptr, 100);
        EXPECT_THROW(LoadProjectFile(&scene, Project("<ELEMENT ENAME=\"A\"/>", root)), ProjectFileError) << root;
        EXPECT_EQ(holder->Slaganje, 1) << root;
        EXPECT_EQ(holder->Setup_id, 4) << root;
        EXPECT_EQ(holder->getVisina_Nogica(), 100) << root;
        EXPECT_TRUE(holder->Elements().empty()) << root;
    }
}

TEST_F(XmlProjectTest, SizesAndPositionsThatAreNoFiniteNumberOrNoSizeReadAsZeroAndAreNamed)
{
    const std::string log = (folder / "load.log").string();
    ASSERT_TRUE(LogSession::Instance().Open(log));
    // The log names the node by its tag and its ENAME or DNAME. The value 1.7976931348623157e308
    // is the largest double, yet it counts as not finite: at fifteen digits it rounds up to
    // 1.79769313486232e308, which a double cannot hold.
    const struct {
        const char* element;  // attributes of the element node
        const char* board;    // attributes of its board node
        const char* named;    // in the log
    } cases[] = {
        {"EVISINA=\"NAN\"", "", "<ELEMENT \"A\"> attribute EVISINA 'NAN'"},
        {"EXPOX=\"INF\"", "", "<ELEMENT \"A\"> attribute EXPOX 'INF'"},
        {"ESIRINA=\"-INF\"", "", "<ELEMENT \"A\"> attribute ESIRINA '-INF'"},
        {"EDUBINA=\"1e999\"", "", "<ELEMENT \"A\"> attribute EDUBINA '1e999'"},
        {"", "DYPOS=\"nan\"", "<AD \"Bok\"> attribute DYPOS 'nan'"},
        {"", "VISINA=\"1.7976931348623157e308\"", "<AD \"Bok\"> attribute VISINA '1.7976931348623157e308'"},
        {"", "DEBLJINA=\"Infinity\"", "<AD \"Bok\"> attribute DEBLJINA 'Infinity'"},
        // A size below 0 means nothing either.
        {"ESIRINA=\"-600\"", "", "<ELEMENT \"A\"> attribute ESIRINA '-600' is not a size"},
        {"EVISINA=\"-0.5\"", "", "<ELEMENT \"A\"> attribute EVISINA '-0.5' is not a size"},
        {"", "DEBLJINA=\"-3\"", "<AD \"Bok\"> attribute DEBLJINA '-3' is not a size"},
        {"", "VISINA=\"-720\"", "<AD \"Bok\"> attribute VISINA '-720' is not a size"},
        // Nor does one that nobody can build or the 3D view can show.
        {"EVISINA=\"1e308\"", "", "<ELEMENT \"A\"> attribute EVISINA '1e308' is not a size"},
        {"", "DEBLJINA=\"1e20\"", "<AD \"Bok\"> attribute DEBLJINA '1e20' is not a size"},
        {"", "VISINA=\"100001\"", "<AD \"Bok\"> attribute VISINA '100001' is not a size"},
    };
    for (const auto& c : cases) {
        NewProject();
        LoadProjectFile(&scene, Project(std::string("<ELEMENT ENAME=\"A\" ") + c.element +
                                        "><DASKE><AD DNAME=\"Bok\" " + c.board + "/></DASKE></ELEMENT>"));
        ASSERT_EQ(holder->Elements().size(), 1u) << c.named;
        TElement& e = *TopElement(0);
        Tdaska& b = *BoardOf(e, 0);
        // A case gives at most one of these values, and the others are not stored and are 0 as
        // well, so the whole list can be checked alike.
        for (double v : {e.XPos(), e.Visina(), e.Sirina(), e.Dubina(), b.YPos(), b.Visina(), b.GetDebljina()})
            EXPECT_EQ(v, 0) << c.named;
        // Closed so that the lines are in the file before it is read; it is opened again for the
        // next case.
        LogSession::Instance().Close();
        // Rows that end in " is not a size" carry their reason already; the others get the text
        // about finite numbers. The first row so becomes "... EVISINA 'NAN' is not a finite
        // number; read as 0".
        const std::string why = std::string(c.named).ends_with(" is not a size") ? "" : " is not a finite number";
        EXPECT_THAT(ReadBytes(log), HasSubstr(c.named + why + "; read as 0"));
        ASSERT_TRUE(LogSession::Instance().Open(log));
    }
    LogSession::Instance().Close();
}

// Every question is answered "make a new catalogue item", for all items of the file.
class MakeNewForAll : public IWhatToDoQuestion {
public:
    // The answer goes back through entry. The return value of true makes it hold for the rest of
    // the file: the test below has two unknown items and sees one question.
    bool AskWhatToDo(TfailActionObj& entry) override
    {
        asked.push_back(entry.Opis);
        entry.Action = TfailActionObj::GenerateNew;
        return true;
    }
    // Descriptions in the order the questions came.
    std::vector<std::string> asked;
};

TEST_F(XmlProjectTest, MissingCatalogueItemsFollowTheAnswerGivenForTheFile)
{
    MakeNewForAll question;
    FailActionList = std::make_unique<TMyActionList>();
    // The list gets the address of a local object, so it is reset at the end of the test, while
    // question still exists.
    FailActionList->SetQuestion(&question);
    LoadProjectFile(&scene, Project("<POTROSNI><POTITEM TIP=\"1\" KOMADA=\"2\" UID=\"X-1\" NAZIV=\"Lift\"/>"
                                    "<POTITEM TIP=\"1\" KOMADA=\"1\" UID=\"X-2\" NAZIV=\"Rail\"/></POTROSNI>"));
    EXPECT_EQ(question.asked, std::vector<std::string>{"Lift"});
    ASSERT_EQ(holder->Potrosni()->Count(), 2);
    // X-2 was not asked about, yet the answer given for X-1 has made it in the catalogue under its
    // stored name.
    const TPotDataRef made = RefOf(PotrosniData().GetDataByGUID("X-2", Komadni));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNaziv(), "Rail");
    // The answers last for one file.
    EXPECT_TRUE(FailActionList->MyActionList().empty());
    FailActionList.reset();
}

TEST_F(XmlProjectTest, EdgeProcessingIsFoundByNameThenIdAndKeptWhileBoardsCannotHoldIt)
{
    const std::string board = "<ELEMENT><DASKE><AD DOBRLE=\"Missing\" DOBRLEID=\"7\" DOBRTO=\"Groove\" DOBRTOID=\"7\"/>"
                              "</DASKE></ELEMENT>";
    // Without boards that hold edge processing the attributes come back as read.
    BoardEdgeProcessing() = nullptr;
    LoadProjectFile(&scene, Project(board));
    EXPECT_THAT(ReadBytes(Saved("kept.S3D")),
                HasSubstr("DOBRLE=\"Missing\" DOBRTO=\"Groove\" DOBRLEID=\"7\" DOBRTOID=\"7\""));

    // The ids are chosen to pull against the names. "Missing" matches no name, so its id 7 leads
    // to Bevel. "Groove" matches by name and wins over its stored id 7, which belongs to Bevel;
    // the save then writes the real id, 3.
    ListaObradaRuba.NewObrada("Groove")->Id = 3;
    ListaObradaRuba.NewObrada("Bevel")->Id = 7;
    // The program's boards hold the joints' edge processing.
    RegisterProjectFileServices();
    // The first load kept the attributes as plain text, so the file is read again into a new
    // project now that the hook is set.
    NewProject();
    LoadProjectFile(&scene, Project(board));
    ASSERT_EQ(holder->Elements().size(), 1u);
    const TObradaRuba* read = FindObradaRuba(*static_cast<Tdaska*>(holder->Elements()[0]->ChildDaska().Item(0)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetObrada(TObradaRuba::Left)->Naziv, "Bevel");
    EXPECT_EQ(read->GetObrada(TObradaRuba::Top)->Naziv, "Groove");
    // No attribute was given for this side, so it has no processing.
    EXPECT_EQ(read->GetObrada(TObradaRuba::Right), nullptr);
    EXPECT_THAT(ReadBytes(Saved("held.S3D")),
                HasSubstr("DOBRLE=\"Bevel\" DOBRTO=\"Groove\" DOBRLEID=\"7\" DOBRTOID=\"3\""));
    // The hook and the processing list both outlive the test.
    BoardEdgeProcessing() = nullptr;
    ListaObradaRuba.ClearAll();
}

TEST_F(XmlProjectTest, ModelsResolveInsideTheModelFolderOnly)
{
    std::vector<std::string> asked;
    // Records each name it is asked for and finds nothing, so the test sees the names and also
    // what happens to an element whose model cannot be found.
    readers.ModelFind = [&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        return std::nullopt;
    };
    RegisterProjectFileServices();
    LoadProjectFile(&scene, Project("<ELEMENT ENAME=\"A\" EIMPORTNAME=\"../../etc/passwd\"/>"
                                    "<ELEMENT ENAME=\"B\" EIMPORTNAME=\"/etc/passwd\"/><ELEMENT ENAME=\"C\"/>"));
    // The names reach the finder as they stand in the file, and C, which has none, causes no
    // question. Of the three elements just C is left: one whose model is not found is not kept.
    EXPECT_EQ(asked, (std::vector<std::string>{"../../etc/passwd", "/etc/passwd"}));
    ASSERT_EQ(holder->Elements().size(), 1u);
    EXPECT_EQ(TopElement(0)->Naziv(), "C");
}

// Group files of older catalogues give their materials no UID: such a material is
// found again by its picture's stem after the catalogue loads once more, and a board
// whose material has gone keeps its stored material and is reported once per open.
TEST_F(XmlProjectTest, ABoardOnAMaterialWithoutAStoredUidKeepsItAfterTheCatalogueLoadsAgain)
{
    const std::filesystem::path root = folder / "ElmTex";
    std::filesystem::create_directories(root / "Iveral");
    // Bijela is index 0 and Hrast, when written, index 1. Leaving out the last entry keeps the
    // index of Bijela and makes 1 point past the end of the list.
    const auto writeGroup = [&](bool withOak) {
        std::string text = "VER=12\r\n<MAT>\r\nNAZIV=Bijela\r\nPICFILE=bijela.jpg\r\n<ENDMAT>\r\n";
        if (withOak)
            text += "<MAT>\r\nNAZIV=Hrast\r\nPICFILE=hrast.jpg\r\n<ENDMAT>\r\n";
        WriteBytes(root / "Iveral" / "MatDat.MXC", text);
    };
    std::unique_ptr<Tmaterijal> catalogue;
    const auto loadCatalogue = [&] {
        // The program holds a bare pointer to the catalogue, so it is cleared before the
        // assignment below destroys the old one.
        SetProgramMaterijal(nullptr);
        catalogue = std::make_unique<Tmaterijal>(root.string() + "/");
        SetProgramMaterijal(catalogue.get());
    };
    std::vector<std::string> messages;
    // The handler refers to the local list and has to be taken off before the test ends.
    SetMessageHandler([&](const std::string& message) { messages.push_back(message); });

    writeGroup(true);
    loadCatalogue();
    auto* top = new TElement();
    top->Initialize(0, 0, 0, 720, 600, 560, 18);
    holder->DodajElement(top, true);
    for (int i = 0; i < 2; ++i)
        Tdaska::CreateDaska(top, 0, 0, 0, 720, 560, 18)->SetTexIndex(1);
    const std::string saved = Saved("oak.S3D");
    const std::string first = ReadBytes(saved);

    // A newly loaded catalogue holds new objects, so the boards can find their material only
    // through what the file says.
    loadCatalogue();
    NewProject();
    LoadProjectFile(&scene, saved);
    EXPECT_EQ(Materijali().GetNameFromId1(BoardOf(*TopElement(0), 0)->GetTexIndex()), "Hrast");
    EXPECT_EQ(ReadBytes(Saved("oak.S3D")), first);
    EXPECT_TRUE(messages.empty());

    // The oak has gone from the catalogue: the boards keep what the file says, are not
    // given white, and are written back as read.
    writeGroup(false);
    loadCatalogue();
    NewProject();
    LoadProjectFile(&scene, saved);
    for (int i = 0; i < 2; ++i) {
        const Tdaska& board = *BoardOf(*TopElement(0), i);
        // The index and the picture's stem stay as stored although the list now ends at 0; this is
        // what lets the last save match the first one byte for byte.
        EXPECT_EQ(board.GetTexIndex(), 1);
        EXPECT_EQ(board.MatName, "hrast");
    }
    // Two boards lack the same material, but the user is told once.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr("hrast"));
    EXPECT_EQ(ReadBytes(Saved("oak.S3D")), first);

    SetMessageHandler(nullptr);
    // The catalogue is destroyed when the test returns, so the program's pointer to it is cleared
    // here.
    SetProgramMaterijal(nullptr);
}

} // namespace
} // namespace kastro
