// Elements and boards: defaults, placement under owners, naming, passwords, handles.
#include "foundation/defaultdata.h"
#include "foundation/elementpassword.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/tockesystem.h"
#include "mark_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kastro {
namespace {

TEST(Element, NewElementDefaults)
{
    TElement e;
    EXPECT_EQ(e.Visina(), 0);
    EXPECT_EQ(e.GetDebljina(), 18);
    // The default ZidIndex depends on the owner: 10008 here without one, but 0 for the element
    // built under a parent below.
    EXPECT_EQ(e.ZidIndex, 10008);
    EXPECT_EQ(e.IndexOnWall, -1);
    EXPECT_EQ(e.Model, "-1");
    EXPECT_EQ(e.CleanSifra(), "%NE%");
    EXPECT_EQ(e.TipElementa, MojElement);
    EXPECT_TRUE(e.CheckAfterKut);
    for (int step : {e.KorakV, e.KorakS, e.KorakD})
        EXPECT_EQ(step, 1);
    EXPECT_TRUE(e.VKorakOn && e.SKorakOn && e.DKorakOn);
    EXPECT_EQ(e.MinVisina + e.MinSirina + e.MinDubina + e.MaxVisina + e.MaxSirina + e.MaxDubina, 0);
    EXPECT_TRUE(e.Printable && e.PrintableChildren && e.Editable && e.RecordChanges);

    auto* parented = new TElement(&e, 600, 16);
    EXPECT_EQ(parented->ZidIndex, 0);
    EXPECT_EQ(parented->Visina(), 600);
    EXPECT_EQ(parented->GetDebljina(), 16);
    EXPECT_EQ(parented->GetSifra(), "");
    EXPECT_EQ(e.ElmList().IndexOf(parented), 0);
}

// When the owner is a board, the kind of the element holding that board decides the place. A board
// of a VRE element passes the newcomer on to that element's ElmList; a board of an ordinary
// element keeps it in its own RuckeList.
TEST(Element, OwnerDecidesWhereTheNewElementHangs)
{
    TElement top;
    auto* front = new TElement(&top);
    // Set before onFront is built, because the constructor picks the list there and then.
    front->TipElementa = VRE;
    Tdaska* door = Tdaska::CreateDaska(front, 0, 0, 0, 700, 400, 18);
    auto* onFront = new TElement(door);
    EXPECT_EQ(front->ElmList().IndexOf(onFront), 0);
    EXPECT_EQ(door->RuckeList().Count(), 0);

    Tdaska* side = Tdaska::CreateDaska(&top, 0, 0, 0, 700, 400, 18);
    auto* onBoard = new TElement(side);
    EXPECT_EQ(side->RuckeList().IndexOf(onBoard), 0);
    EXPECT_EQ(onBoard->Parent(), side);
    EXPECT_EQ(top.ElmList().IndexOf(onBoard), -1);
}

// A taken name loses its trailing number, then the bare base is tried, then the base with 0, 1 and
// so on. "Bok1" beside "Bok1" becomes "Bok"; with "Bok" taken as well it becomes "Bok0". A name
// starting with a digit gets an "A" in front, while a blank, underscore or dot inside it stays.
TEST(Element, ChildNamesAreMadeUnique)
{
    struct Case {
        const char* existing;  // sibling names, separated by blanks
        const char* asked;
        const char* expected;
    };
    const Case cases[] = {
        {"", "2x", "A2x"},
        {"Bok", "Bok", "Bok0"},
        {"Bok Bok0", "Bok", "Bok1"},
        {"Bok1", "Bok1", "Bok"},
        {"Bok1 Bok", "Bok1", "Bok0"},
        {"", "Lijevi bok_1.a", "Lijevi bok_1.a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        TElement top;
        std::string names = c.existing;
        for (std::size_t at = 0; at < names.size();) {
            // Behind the last name find returns npos, and min turns that into the text's length.
            // Without it, end + 1 would wrap round to 0 and the loop would start over.
            const std::size_t end = std::min(names.find(' ', at), names.size());
            (new TElement(&top))->SetNaziv(names.substr(at, end - at));
            at = end + 1;
        }
        auto* child = new TElement(&top);
        child->SetNaziv(c.asked);
        EXPECT_EQ(child->Naziv(), c.expected);
        EXPECT_EQ(child->Name(), c.expected);
    }
}

// Numbered names are remembered per base name; a number set free by a deletion or a
// rename is taken again, and a part renamed within its own run keeps its number.
TEST(Element, NumberedNamesTakeTheFirstFreeNumber)
{
    TElement top;
    std::vector<TKastroObject*> parts;
    // Returns the name the part really got. parts keeps creation order and the checks below use
    // fixed indices, so a call added in between shifts them.
    const auto add = [&](bool board, const char* name) {
        TKastroObject* part = board ? static_cast<TKastroObject*>(Tdaska::CreateDaska(&top, 0, 0, 0, 1, 1, 18))
                                    : new TElement(&top);
        part->SetNaziv(name);
        parts.push_back(part);
        return part->Naziv();
    };
    for (const char* expected : {"Bok", "Bok0", "Bok1", "Bok2", "Bok3"})
        EXPECT_EQ(add(false, "Bok"), expected);
    // Boards count from 1, elements from 0, over the same names.
    EXPECT_EQ(add(true, "bok"), "bok4");
    // The asked number 3 is dropped and the base matched without regard to letter case. 0 to 4 are
    // taken by then, so 5 follows, in the capitals asked for.
    EXPECT_EQ(add(false, "BOK3"), "BOK5");
    // With no recalculation running, the object is freed right away. Its pointer stays in parts so
    // that later indices hold, but must not be used again.
    parts[2]->Obrisi(false);  // Bok1
    EXPECT_EQ(add(false, "Bok"), "Bok1");
    EXPECT_EQ(add(true, "Bok"), "Bok6");
    // Plain "Bok" still belongs to parts[0], so a number is needed. 0 and 1 are taken, and 2
    // counts as free for the object that holds it.
    parts[3]->SetNaziv("Bok");  // Bok2 may keep its own number
    EXPECT_EQ(parts[3]->Naziv(), "Bok2");
    parts[4]->SetNaziv("Vrata");  // Bok3 set free
    EXPECT_EQ(add(false, "Bok"), "Bok3");
    EXPECT_EQ(add(false, "Vrata"), "Vrata0");
    // parts[7] is the element that took "Bok1" after the deletion. Passing it leaves its own name
    // out of the search; nullptr leaves out nobody, so the next check finds the name.
    EXPECT_FALSE(top.CheckNameExist("Bok1", parts[7]));
    EXPECT_TRUE(top.CheckNameExist("bok1", nullptr));
}

TEST(Element, NamesThatCleanToNothingAreEmpty)
{
    TElement loose;
    // The cleaning drops all three characters, and the empty result gets neither a leading "A" nor
    // a number.
    loose.SetNaziv("#!?");
    EXPECT_EQ(loose.Naziv(), "");
}

// Changing only the letter case of a name must not find the object's own name taken.
TEST(Element, CaseOnlyRenamesKeepTheName)
{
    enum Kind { ChildElement, Board, Handle };
    struct Case {
        Kind kind;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {ChildElement, "Korpus", "KORPUS"},
        {ChildElement, "bok", "Bok"},
        {ChildElement, "Bok1", "BOK1"},
        {Board, "Bok", "BOK"},
        {Board, "Bok2", "bok2"},
        {Handle, "Rucka", "RUCKA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        TElement top;
        Tdaska* side = Tdaska::CreateDaska(&top, 0, 0, 0, 700, 400, 18);
        side->SetNaziv("Strana");
        TKastroObject* renamed = nullptr;
        if (c.kind == ChildElement)
            renamed = new TElement(&top);
        else if (c.kind == Board)
            renamed = Tdaska::CreateDaska(&top, 0, 0, 0, 700, 400, 18);
        else
            renamed = Tdaska::CreateRucka(side);
        renamed->SetNaziv(c.before);
        // Stops the test if the starting name was altered, since the rename would then change more
        // than the letter case.
        ASSERT_EQ(renamed->Naziv(), c.before);
        renamed->SetNaziv(c.after);
        EXPECT_EQ(renamed->Naziv(), c.after);
    }
}

// Renaming replaces whole names in the formulas of sibling boards and elements, ignoring letter
// case. "Ladica.V+Ladica2-ladica" changes in its first and last term; the "Ladica2" already there
// does not turn into "Ladica22".
TEST(Element, RenamingAChildRenamesItInTheTreesFormulas)
{
    TElement top;
    auto* ladica = new TElement(&top);
    ladica->SetNaziv("Ladica");
    Tdaska* board = Tdaska::CreateDaska(&top, 0, 0, 0, 700, 400, 18);
    board->SetFormulaText(fiY, "Ladica.V+Ladica2-ladica");
    auto* other = new TElement(&top);
    other->SetFormulaText(fiX, "LADICA.S/2");
    ladica->SetNaziv("Ladica2");  // taken? no: renamed as asked
    EXPECT_EQ(ladica->Naziv(), "Ladica2");
    EXPECT_EQ(board->GetFormula(fiY), "Ladica2.V+Ladica2-Ladica2");
    EXPECT_EQ(other->GetFormula(fiX), "Ladica2.S/2");
}

TEST(Element, InsertedChildKeepsItsNameUnlessTaken)
{
    TElement top;
    (new TElement(&top))->SetNaziv("Polica");
    auto* loose = new TElement;
    loose->SetNaziv("Polica");
    // Without a parent the name clashed with nothing. Insertion compares it with the siblings, so
    // the second "Polica" gets its number here.
    top.InsertChildElement(loose);
    EXPECT_EQ(loose->Naziv(), "Polica0");
    EXPECT_EQ(top.ElmList().IndexOf(loose), 1);
    top.InsertChildElement(nullptr);
    EXPECT_EQ(top.ElmList().Count(), 2);
}

TEST(Element, Passwords)
{
    TElement e;
    // The first argument has to match the current password, and a new element has an empty one. A
    // refused call leaves the stored password as it was.
    EXPECT_TRUE(e.SetNewEditPassword("", "Abc"));
    EXPECT_FALSE(e.SetNewEditPassword("abc", "x"));  // exact there
    // The edit password is read through LockPassWord, the one set by SetNewLockPassword through
    // LockWindowPass.
    EXPECT_EQ(e.LockPassWord(), "Abc");
    EXPECT_TRUE(e.SetNewLockPassword("", "L"));
    EXPECT_FALSE(e.SetNewLockPassword("l", "M"));
    EXPECT_EQ(e.LockWindowPass(), "L");

    std::string asked;
    SetPasswordPromptHandler([&](const std::string&, const std::string&, std::string& value) {
        asked = value;
        value = "aBC";
        return true;
    });
    ElementPasswordCache.clear();
    EXPECT_TRUE(CheckElementPassword(e));  // letter case ignored
    // The handler holds a reference to the local asked, so it must be gone before this test
    // returns.
    SetPasswordPromptHandler(nullptr);
}

TEST(Element, QuantityAndKind)
{
    TElement top;
    top.Quantity = 3;
    auto* child = new TElement(&top);
    child->Quantity = 5;
    EXPECT_EQ(top.GetQuantity(), 3);
    // The child reports 1 although its Quantity is 5; the top element, having no parent, reports
    // its own.
    EXPECT_EQ(child->GetQuantity(), 1);

    Tdaska* board = Tdaska::CreateDaska(&top, 0, 0, 0, 700, 400, 18);
    Tdaska* childBoard = Tdaska::CreateDaska(child, 0, 0, 0, 700, 400, 18);
    top.SetKolicina(4);
    EXPECT_EQ(board->Kolicina(), 4);
    EXPECT_EQ(childBoard->Kolicina(), 4);
    EXPECT_EQ(top.Kolicina(), 1);  // its own stays

    int lights = 0;
    ModelServices().NewLampLight = [&](TElement&) {
        ++lights;
        return std::make_unique<TPositonObject>();
    };
    top.SetTipElementa(LAM);
    // Setting the same kind again must not make a second light, so the counter stays at 1.
    top.SetTipElementa(LAM);
    EXPECT_EQ(lights, 1);
    ASSERT_NE(top.GLLightSource(), nullptr);
    EXPECT_EQ(top.GLLightSource()->Parent(), &top);
    top.SetTipElementa(PC);
    EXPECT_EQ(top.GLLightSource(), nullptr);
    ModelServices().NewLampLight = nullptr;
}

TEST(Element, ChangesAreReportedUpwardsWhileRecorded)
{
    TElement top;
    auto* middle = new TElement(&top);
    auto* leaf = new TElement(middle);
    leaf->SetChanged(true);
    EXPECT_TRUE(middle->Changed() && top.Changed());

    TElement quiet;
    auto* child = new TElement(&quiet);
    // Stops the report at the child: its own flag is still set by SetChanged, but the owner hears
    // nothing of it.
    child->RecordChanges = false;
    child->SetChanged(true);
    EXPECT_TRUE(child->Changed());
    EXPECT_FALSE(quiet.Changed());
}

TEST(Board, NewBoardAndHandleDefaults)
{
    TElement e;
    Tdaska* board = Tdaska::CreateDaska(&e, 0, 0, 0, 720, 560, 18);
    EXPECT_EQ(board->Boja(), 0x999999);  // 153, 153, 153
    EXPECT_NEAR(board->BojaRGB().x, 0.6f, 1e-6);
    EXPECT_EQ(board->TexIndex(), -1);
    EXPECT_EQ(board->TipDaske(), 14);
    EXPECT_EQ(board->Smjer(), VertBok);
    EXPECT_EQ(board->CleanSifra(), "%NE%");
    EXPECT_TRUE(board->Changed());

    Tdaska* handle = Tdaska::CreateRucka(board);
    EXPECT_EQ(handle->Visina(), 50);
    EXPECT_EQ(handle->Sirina(), 100);
    EXPECT_EQ(handle->GetDebljina(), 0);
    EXPECT_EQ(handle->Smjer(), VertFront);
    EXPECT_EQ(handle->TipDaske(), 7);
    EXPECT_EQ(handle->Parentdaska, board);
    EXPECT_EQ(handle->Parent(), board);
    EXPECT_EQ(board->RuckeList().IndexOf(handle), 0);

    handle->SetKut(1, 90);  // a handle's turn is a roll
    EXPECT_EQ(handle->Kut(), 0);
    EXPECT_EQ(handle->ZKut(), 90);
    board->SetKut(1, 30);
    EXPECT_EQ(board->Kut(), 30);

    Tdaska* onHandle = Tdaska::CreateRucka(handle);  // sits on the handle's board
    EXPECT_EQ(onHandle->Parentdaska, board);
}

// start and end are opposite corners, and end can be the smaller one. For VertBok the thickness 18
// runs along x (10 to 28), 720 along y (20 to 740) and 500 along z. VertFront puts 500 on x and
// runs z from 18 down to 0; Horiz puts 720 on x and runs z down to -500.
TEST(Board, BoxRunsAlongTheOrientation)
{
    struct Case {
        TSmjerDaske smjer;
        Vec3f start, end;
    };
    const Case cases[] = {{VertBok, {10, 20, 0}, {28, 740, 500}},
                          {VertFront, {10, 20, 18}, {510, 740, 0}},
                          {Horiz, {10, 20, 0}, {730, 38, -500}},
                          {Gore, {}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.smjer));
        std::unique_ptr<Tdaska> board(Tdaska::CreateDaska(nullptr, 10, 20, 0, 720, 500, 18));
        board->SetSmjer(c.smjer);
        const TDaskaBox box = board->GetBox();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(box.start[axis], c.start[axis]);
            EXPECT_EQ(box.end[axis], c.end[axis]);
        }
    }
}

// The first board keeps the bare name and the next clash takes 1, not 0. Digits alone stand as a
// name, but "7a" gets a leading "A". "Bok1" is free beside "Bok" and is kept.
TEST(Board, NamesCountFromOne)
{
    struct Case {
        std::vector<const char*> asked;
        const char* expected;  // of the last
    };
    const Case cases[] = {{{"Bok", "Bok"}, "Bok1"},
                          {{"Bok", "Bok", "Bok"}, "Bok2"},
                          {{"7"}, "7"},
                          {{"7a"}, "A7a"},
                          {{"Bok", "Bok1"}, "Bok1"}};
    for (const Case& c : cases) {
        TElement e;
        Tdaska* last = nullptr;
        for (const char* name : c.asked) {
            last = Tdaska::CreateDaska(&e, 0, 0, 0, 700, 400, 18);
            last->SetNaziv(name);
        }
        EXPECT_EQ(last->Naziv(), c.expected);
    }
}

TEST(Board, CopyTakesBoardsOnly)
{
    TElement e;
    Tdaska* source = Tdaska::CreateDaska(&e, 5, 6, 7, 700, 400, 19);
    source->SetNaziv("Vrata");
    source->SetSmjer(VertFront);
    source->SetTipDaske(1);
    source->SetTexIndex(4);
    source->SetFormulaText(fiH, "V-4");
    Tdaska::CreateRucka(source)->SetNaziv("R");

    Tdaska* copy = Tdaska::CreateDaska(&e, 0, 0, 0, 1, 1, 1);
    copy->Kopiraj(*source);
    // The source sits in the same element, so "Vrata" is taken and the copy gets a board's first
    // number.
    EXPECT_EQ(copy->Naziv(), "Vrata1");
    EXPECT_EQ(copy->Smjer(), VertFront);
    EXPECT_EQ(copy->TipDaske(), 1);
    EXPECT_EQ(copy->TexIndex(), 4);
    EXPECT_EQ(copy->GetFormula(fiH), "V-4");
    EXPECT_EQ(copy->XPos(), 5);
    EXPECT_EQ(copy->GetDebljina(), 19);
    ASSERT_EQ(copy->RuckeList().Count(), 1);
    EXPECT_NE(copy->RuckeList().Item(0), source->RuckeList().Item(0));
    EXPECT_EQ(copy->RuckeList().Item(0)->Naziv(), "R");

    TElement notABoard;
    try {
        copy->Kopiraj(notABoard);
        FAIL() << "copied an element into a board";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot copy, TDsaka");
    }
}

TEST(Board, CopyCarriesCurvesHardwareAndLabel)
{
    // The factory takes the object's name at the moment the label is made, on the first call of
    // MArk(). The order of naming and asking therefore decides the text.
    ModelServices().NewMark = [](TKastroObject& o) { return std::make_unique<testmark::TextMark>(o.Naziv()); };
    TElement e;
    Tdaska* source = Tdaska::CreateDaska(&e, 0, 0, 0, 700, 400, 18);
    source->SetNaziv("Polica");
    source->TockeIRupe().DodajKocku({0.1f, 0.1f, 0}, 50, 80);
    auto piece = std::make_unique<TKomadni>();
    piece->SetKolicina(3);
    source->Potrosni()->Add(std::move(piece));
    ASSERT_NE(source->MArk(), nullptr);

    Tdaska* copy = Tdaska::CreateDaska(&e, 0, 0, 0, 1, 1, 1);
    ASSERT_NE(copy->MArk(), nullptr);  // a label the copy had before
    copy->Kopiraj(*source);
    EXPECT_EQ(copy->TockeIRupe().Count(), 1);
    EXPECT_NE(copy->TockeIRupe().GetRupa(0), source->TockeIRupe().GetRupa(0));
    // The copied curves must name the copy as their board, or they would still refer to the
    // source.
    EXPECT_EQ(copy->TockeIRupe().Parentd(), copy);
    ASSERT_EQ(copy->Potrosni()->Count(), 1);
    EXPECT_NE(copy->Potrosni()->GetItem(0), source->Potrosni()->GetItem(0));
    EXPECT_EQ(static_cast<TKomadni*>(copy->Potrosni()->GetItem(0))->StoredKolicina(), 3);
    EXPECT_EQ(copy->MArk()->Text(), "Polica");  // the source's label, not its own name

    // A source without a label frees the copy's; one made later starts afresh.
    Tdaska* plain = Tdaska::CreateDaska(&e, 0, 0, 0, 700, 400, 18);
    plain->SetNaziv("Plain");
    copy->Kopiraj(*plain);
    // Renamed before the label is asked for again: a new one reads "Other", while a leftover would
    // still read "Polica".
    copy->SetNaziv("Other");
    EXPECT_EQ(copy->MArk()->Text(), "Other");
    ModelServices().NewMark = nullptr;
}

TEST(Board, EqualityComparesTheCurves)
{
    TElement e;
    Tdaska* source = Tdaska::CreateDaska(&e, 0, 0, 0, 700, 400, 18);
    source->TockeIRupe().DodajKocku({0.1f, 0.1f, 0}, 50, 80);
    Tdaska* copy = Tdaska::CreateDaska(&e, 0, 0, 0, 1, 1, 1);
    copy->Kopiraj(*source);
    ProgramDefaults.DefProjekt.ZanemariIme = true;  // the copy's name has a number
    EXPECT_TRUE(copy->Equals(source));
    // The circle is in the copy alone. Both directions are compared because a check that walked
    // one side's curves could miss a surplus on the other.
    copy->TockeIRupe().DodajCircle({0.2f, 0.2f, 0}, 0.02f);
    EXPECT_FALSE(copy->Equals(source));
    EXPECT_FALSE(source->Equals(copy));
    ProgramDefaults.DefProjekt.ZanemariIme = false;
}

TEST(ElementFormats, LookupByTheExactClassNameLatestFirst)
{
    TElementFormatsList formats;
    ASSERT_NE(formats.FindClassName("TElement"), nullptr);
    EXPECT_EQ(formats.FindClassName("telement"), nullptr);  // the stored name is not looked up

    int madeLater = 0;
    // Describes TElementEx but is registered as "TElement", so the class of the made object tells
    // which of the two entries was found.
    TElementClass later = ElementClassOf<TElementEx>();
    later.ClassName = "TElement";
    later.Create = [&madeLater](TFileWorker* owner) -> TElement* {
        ++madeLater;
        return new TElementEx(owner);
    };
    formats.Add("TElement", later);
    formats.Add("TSummedElement", ElementClassOf<TSummedElement>());
    const std::unique_ptr<TElement> made(formats.FindClassName("TElement")->Create(nullptr));
    EXPECT_EQ(madeLater, 1);
    EXPECT_STREQ(made->ClassName(), "TElementEx");

    // Takes out the entries of the given class and of classes derived from it. Two stay: the
    // "TElement" entry present from the start and the later one.
    formats.Remove(ElementClassOf<TSummedElement>());
    EXPECT_EQ(formats.FindClassName("TSummedElement"), nullptr);
    EXPECT_EQ(formats.Count(), 2);
    formats.Remove(ElementClassOf<TElement>());  // every class derives from it
    EXPECT_EQ(formats.Count(), 0);
}

TEST(ElementFormats, CreateFromClassNamePlacesUnderTheOwner)
{
    TElement top;
    TElement* made = TElement::CreateFromClassName("TElement", &top);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->ClassName(), "TElement");
    EXPECT_EQ(top.ElmList().IndexOf(made), 0);
    // An unknown name, or a known one in other letter case, gives null, so callers have to check
    // the result.
    EXPECT_EQ(TElement::CreateFromClassName("TNepoznat", &top), nullptr);
    EXPECT_EQ(TElement::CreateFromClassName("telement", &top), nullptr);

    made->LoadDataFromString("anything");  // an element keeps no extra data
    EXPECT_EQ(made->SaveDataToString(), "");
}

} // namespace
} // namespace kastro
