/*
 * Checks that boards, and what hangs on them, come back from a project file as they were saved.
 * The tests share one pattern: build or change boards, write down their state as text, save, load
 * the file into a new project and compare the texts. BoardValues() is the common table of setters
 * and getters; the single-board test uses both, while the built-kitchen test only reads. The state
 * must be taken as text before reopening, because the project that held the first boards is
 * replaced then. Drill lists are compared through their record text, through the holes they make
 * and through the bytes of a second save.
 */
#include "projectfiles/xmlboardnode.h"

#include "catalogues/mattexlist.h"
#include "drafting/dimensions/dimensionservices.h"
#include "drafting/dimensions/kastromark.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "joints/boardedgeprocessing.h"
#include "joints/drillcalculator.h"
#include "joints/drillfaces.h"
#include "joints/drilllists.h"
#include "joints/edgeprocessinglist.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/xmlrecords.h"
#include "kitchenbuilder.h"
#include "support/drillrow.h"

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kastro {
namespace {

// Two catalogue materials, an edge-processing definition, and boards that hold hole
// groups, marks and dimensions.
class XmlBoardNodeTest : public testing::ProjectWindowTest {
protected:
    // The catalogue is emptied first, so U-WHITE is material 0 and U-OAK material 1; the tests
    // pick materials by these indexes. savedServices is a member and is copied before this body
    // runs, so it holds the services as they stood before the two Register calls.
    XmlBoardNodeTest()
    {
        Materijali().Clear();
        for (const char* uid : {"U-WHITE", "U-OAK"}) {
            auto* material = new TMatTex("");
            material->SetUID(uid);
            Materijali().Add(material);
        }
        // The DOBRLE row of BoardValues() looks this definition up by the name "Bevel", so the two
        // names have to stay the same.
        ListaObradaRuba.NewObrada("Bevel")->Id = 7;
        RegisterHoleModel();
        RegisterElementDimensions();
    }
    // Waits for recalculation first, so that none is still running when the services, the edge
    // processing and the catalogues it may use are taken away. The global lists are emptied again
    // because they outlive the fixture and the next test would find their entries.
    ~XmlBoardNodeTest() override
    {
        RecalcList.WaitFor();
        ModelServices() = savedServices;
        BoardEdgeProcessing() = nullptr;
        ListaObradaRuba.ClearAll();
        Materijali().Clear();
    }
    // A cabinet in the project and a board of it.
    Tdaska* NewBoard()
    {
        auto* top = new TElement();
        top->Initialize(0, 0, 0, 720, 600, 560, 18);
        holder->DodajElement(top, true);
        return Tdaska::CreateDaska(top, 0, 0, 0, 720, 560, 18);
    }
    // The first board of the reopened project.
    Tdaska* Reopened(const std::string& file)
    {
        // Starts from an empty project, so whatever is found afterwards came from the file. Boards
        // and elements obtained before this call must not be used after it.
        NewProject();
        LoadProjectFile(&scene, file);
        // Any count but one top element gives null, and so does a first child that is not a board.
        // The tests assert on the result before they use it.
        if (holder->Elements().size() != 1)
            return nullptr;
        return dynamic_cast<Tdaska*>(TopElement(0)->ChildDaska().Item(0));
    }

    TModelServices savedServices = ModelServices();
};

// One value of a board the file keeps: set on a board, and the board's value as text.
struct TBoardValue {
    // Serves as a label in failure messages and in the kitchen's lines. It is not looked up in the
    // file, so a wrong name here would mislead the reader but fail no test.
    const char* attribute;
    std::function<void(Tdaska&)> set;
    std::function<std::string(Tdaska&)> get;
};

// Integers and enumerations are cast to double by the callers: an int converts equally well to
// double and to bool, so an uncast call would be ambiguous between the overloads.
std::string Text(double value)
{
    return FloatToText(value);
}

std::string Text(bool value)
{
    return value ? "true" : "false";
}

// The brackets keep the borders between items visible: {"one", "two words"} gives "[one][two
// words]", while a list joined into one item would give a single pair of brackets.
std::string Text(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += "[" + item + "]";
    return text;
}

// Gives an empty name both for a board without an edge-processing record and for a side without
// processing. A new board therefore compares as different from one whose side has "Bevel".
std::string EdgeName(Tdaska& board, int side)
{
    const TObradaRuba* edges = FindObradaRuba(board);
    const Tobrada* obrada = edges ? edges->GetObrada(side) : nullptr;
    return obrada ? obrada->Naziv : std::string();
}

// Every value differs from a new board's, and no two are alike, so that a value read
// into another field shows.
const std::vector<TBoardValue>& BoardValues()
{
    // Built once, on the first call, and in a fixed order, so an index into this table also fits
    // lists filled by walking it. The formula rows repeat the numbers of the plain rows: DXPOS
    // sets 12 and XF is "12", VISINA sets 701 and HF is "701", DKUT sets 15 and KYF is "15".
    // Evaluating a formula then gives the value already set, and the earlier row still holds.
    // Change such a pair together.
    static const std::vector<TBoardValue> values = {
        {"DNAME", [](Tdaska& b) { b.SetNaziv("Bok lijevi"); }, [](Tdaska& b) { return b.Naziv(); }},
        {"ROTGOD", [](Tdaska& b) { b.SetGodFlag(0, true); }, [](Tdaska& b) { return Text(b.RotiranGod); }},
        // Set as formulas and copies set it: a handle's own setter turns it about Z.
        {"DKUT", [](Tdaska& b) { b.TKastroObject::SetKut(1, 15); }, [](Tdaska& b) { return Text(b.Kut()); }},
        {"DXPOS", [](Tdaska& b) { b.SetXPos(12); }, [](Tdaska& b) { return Text(b.XPos()); }},
        {"DYPOS", [](Tdaska& b) { b.SetYPos(7); }, [](Tdaska& b) { return Text(b.YPos()); }},
        {"DZPOS", [](Tdaska& b) { b.SetZPos(-3); }, [](Tdaska& b) { return Text(b.ZPos()); }},
        {"VISINA", [](Tdaska& b) { b.SetVisina(701); }, [](Tdaska& b) { return Text(b.Visina()); }},
        {"DUBINA", [](Tdaska& b) { b.SetSirina(541); }, [](Tdaska& b) { return Text(b.Sirina()); }},
        {"DEBLJINA", [](Tdaska& b) { b.SetDebljina(19); }, [](Tdaska& b) { return Text(b.GetDebljina()); }},
        {"SMJER", [](Tdaska& b) { b.SetSmjer(Horiz); }, [](Tdaska& b) { return Text(double(b.Smjer())); }},
        // A handle board stays a handle.
        {"TIPDASKE", [](Tdaska& b) { b.SetTipDaske(b.TipDaske() == 7 ? 7 : 3); },
         [](Tdaska& b) { return Text(double(b.TipDaske())); }},
        {"FIXTEX", [](Tdaska& b) { b.Fixtex = true; }, [](Tdaska& b) { return Text(b.Fixtex); }},
        {"VISIBLE", [](Tdaska& b) { b.SetVisible(false); }, [](Tdaska& b) { return Text(b.Visible()); }},
        {"BOJA", [](Tdaska& b) { b.SetBoja(0x123456); }, [](Tdaska& b) { return Text(double(b.Boja())); }},
        {"PROZIRNO", [](Tdaska& b) { b.FProzirno = true; }, [](Tdaska& b) { return Text(b.FProzirno); }},
        {"TIPFRONTE", [](Tdaska& b) { b.FtipFronte = 5; }, [](Tdaska& b) { return Text(double(b.GetTipFronte())); }},
        {"XF", [](Tdaska& b) { b.SetFormulaText(fiX, "12"); }, [](Tdaska& b) { return b.GetFormula(fiX); }},
        {"YF", [](Tdaska& b) { b.SetFormulaText(fiY, "7"); }, [](Tdaska& b) { return b.GetFormula(fiY); }},
        {"ZF", [](Tdaska& b) { b.SetFormulaText(fiZ, "-3"); }, [](Tdaska& b) { return b.GetFormula(fiZ); }},
        {"HF", [](Tdaska& b) { b.SetFormulaText(fiH, "701"); }, [](Tdaska& b) { return b.GetFormula(fiH); }},
        {"SF", [](Tdaska& b) { b.SetFormulaText(fiS, "541"); }, [](Tdaska& b) { return b.GetFormula(fiS); }},
        {"DF", [](Tdaska& b) { b.SetFormulaText(fiD, "19"); }, [](Tdaska& b) { return b.GetFormula(fiD); }},
        {"XKUT", [](Tdaska& b) { b.SetKut(0, 4); }, [](Tdaska& b) { return Text(b.XKut()); }},
        {"ZKUT", [](Tdaska& b) { b.SetKut(2, 6); }, [](Tdaska& b) { return Text(b.ZKut()); }},
        {"MATUID", [](Tdaska& b) { b.SetTexIndex(1); }, [](Tdaska& b) { return Text(double(b.GetTexIndex())); }},
        {"MATFOLDER", [](Tdaska& b) { b.matfolder = "Iveral"; }, [](Tdaska& b) { return b.matfolder; }},
        {"IGNOREGOD", [](Tdaska& b) { b.SetGodFlag(1, true); }, [](Tdaska& b) { return Text(b.FZanemariGod); }},
        {"PRIMJEDBA", [](Tdaska& b) { b.Primjedba = "edge \"A\", left"; }, [](Tdaska& b) { return b.Primjedba; }},
        {"PROGRAM", [](Tdaska& b) { SetProgram(b, 0, "G0 X1\r\nG1 Y2"); },
         [](Tdaska& b) { return GetCleanProgram(b, 0); }},
        {"KXF", [](Tdaska& b) { b.SetFormulaText(fiKX, "4"); }, [](Tdaska& b) { return b.GetFormula(fiKX); }},
        {"KYF", [](Tdaska& b) { b.SetFormulaText(fiKY, "15"); }, [](Tdaska& b) { return b.GetFormula(fiKY); }},
        {"KZF", [](Tdaska& b) { b.SetFormulaText(fiKZ, "6"); }, [](Tdaska& b) { return b.GetFormula(fiKZ); }},
        {"ARTIKL", [](Tdaska& b) { b.SetArtikl(!b.Artikl()); }, [](Tdaska& b) { return Text(b.Artikl()); }},
        {"DSIFRA", [](Tdaska& b) { b.SetCleanSifra("S-17"); }, [](Tdaska& b) { return b.CleanSifra(); }},
        {"PROGRAM1", [](Tdaska& b) { SetProgram(b, 1, "second"); }, [](Tdaska& b) { return GetCleanProgram(b, 1); }},
        {"PRIMJEDBALIST", [](Tdaska& b) { b.PrimjedbaList = {"one", "two words", "with, comma", "\"q\""}; },
         [](Tdaska& b) { return Text(b.PrimjedbaList); }},
        {"PRDEBLJINA", [](Tdaska& b) { b.FprojektiranaDebljina = 18; },
         [](Tdaska& b) { return Text(b.FprojektiranaDebljina); }},
        {"INHFR", [](Tdaska& b) { b.SetInheritFront(true); }, [](Tdaska& b) { return Text(b.FinheritFront); }},
        {"RUNKOLICINA", [](Tdaska& b) { b.SetKolicina(3); }, [](Tdaska& b) { return Text(double(b.Kolicina())); }},
        {"EIDVR", [](Tdaska& b) { b.SetVrsta(5); }, [](Tdaska& b) { return Text(double(b.Vrsta())); }},
        {"PROIZVODISE", [](Tdaska& b) { b.ProizvodiSe = 2; }, [](Tdaska& b) { return Text(double(b.ProizvodiSe)); }},
        {"DANCH", [](Tdaska& b) { b.SetAnchorset(AnchorBit(acDesno) | AnchorBit(acGore)); },
         [](Tdaska& b) { return Text(double(b.Anchorset())); }},
        {"DIGCO", [](Tdaska& b) { b.SetIgnoreCollision(true); }, [](Tdaska& b) { return Text(b.IgnoreCollision()); }},
        {"DCNCSET",
         [](Tdaska& b) {
             // The getter asks HasCncSetupDaske() first and gives empty text for a board without a
             // setup, so merely reading a board does not go through the accessor used here.
             TCncSetupDaske& setup = b.CncSetupDaske();
             setup.Rotirana = setup.Rotirana180 = setup.Mirror = setup.NestingDoNotDrill = true;
             setup.NestingTopSide = ntsONE;
             setup.Oversize().SetEnabled(true);
             setup.Oversize().SetOversizeX(2);
             setup.Oversize().SetOversizeY(3);
             TProizvedenaDebljina& layers = setup.GetProizvedenaDebljina();
             layers.SetEnabled(true);
             // The two layers, 10 and 9, add up to 19, the thickness the DEBLJINA row gives the
             // board.
             for (float thickness : {10.0f, 9.0f}) {
                 std::unique_ptr<TDioZaProivodnjuDebljine> layer = layers.MakeNewPart();
                 layer->SetDebljina(thickness);
                 // After release() the unique_ptr no longer deletes the layer at the end of the
                 // round, and the list keeps the pointer.
                 layers.Add(layer.release());
             }
         },
         [](Tdaska& b) { return b.HasCncSetupDaske() ? b.CncSetupDaske().SaveToString() : std::string(); }},
        {"DCUFI",
         [](Tdaska& b) {
             auto* field = new TEditVar();
             field->SetVarName("RUB");
             field->SetVarValue("bijeli");
             b.CustomFields().Add(field);
         },
         [](Tdaska& b) { return b.HaveCustomFielsds() ? b.CustomFields().SaveToString() : std::string(); }},
        {"DMARK", [](Tdaska& b) { dynamic_cast<TKastroMark&>(*b.MArk()).SetText("A1"); },
         [](Tdaska& b) { return b.ExistingMark() ? b.ExistingMark()->RecordText() : std::string(); }},
        {"DOBRLE",
         [](Tdaska& b) {
             // BoardEdgeProcessing() holds a function that gives the board's edge record, so it
             // has to be set by the time this row runs; the fixture's destructor clears it.
             BoardEdgeProcessing()(b)->SetObrada(TObradaRuba::Left, ListaObradaRuba.getObradaByName("Bevel"));
         },
         [](Tdaska& b) { return EdgeName(b, TObradaRuba::Left); }},
    };
    return values;
}

// A board with every value set, and a handle board on it with every value its kind
// keeps; saved, reopened and compared value by value.
TEST_F(XmlBoardNodeTest, EveryValueOfABoardAndOfItsHandleBoardSurvivesSaveAndReopen)
{
    Tdaska* board = NewBoard();
    Tdaska* handle = Tdaska::CreateRucka(board);
    // An untouched board to compare with. It is created after the board under test, which so stays
    // the first child, the one Reopened() returns.
    Tdaska* fresh = Tdaska::CreateDaska(board->ParentElement(), 0, 0, 0, 720, 560, 18);
    std::vector<std::string> boardBefore, handleBefore;
    // Each value is read back right after it is set, not when all are set. A later row that
    // changed an earlier value would therefore make the comparison after loading fail, so a new
    // row must leave the others alone.
    for (const TBoardValue& value : BoardValues()) {
        value.set(*board);
        value.set(*handle);
        boardBefore.push_back(value.get(*board));
        handleBefore.push_back(value.get(*handle));
        // A value equal to a new board's would pass even if the file lost it, so each setter has
        // to change something. The handle is not checked this way, as some rows leave it as it
        // was: its TIPDASKE stays 7.
        EXPECT_NE(boardBefore.back(), value.get(*fresh)) << value.attribute << " sets nothing";
    }

    // The argument is evaluated first, so the file is saved before Reopened() starts a new
    // project. From here on only the texts stand for the old boards.
    Tdaska* readBoard = Reopened(Saved("board.S3D"));
    ASSERT_NE(readBoard, nullptr);
    ASSERT_EQ(readBoard->RuckeList().Count(), 1);
    auto* readHandle = dynamic_cast<Tdaska*>(readBoard->RuckeList().Item(0));
    ASSERT_NE(readHandle, nullptr);
    for (std::size_t i = 0; i < BoardValues().size(); ++i) {
        const TBoardValue& value = BoardValues()[i];
        EXPECT_EQ(value.get(*readBoard), boardBefore[i]) << value.attribute << " of the board";
        EXPECT_EQ(value.get(*readHandle), handleBefore[i]) << value.attribute << " of the handle board";
    }
}

// Lists the sides as flags, so a band that moved to another side reads differently. The decor is
// given by name and by UID, so a band tied to another catalogue entry shows as well.
std::string Describe(const TDuzni& band)
{
    std::string text = "band " + band.Naziv() + " on";
    for (bool side : band.Fstranice)
        text += side ? " 1" : " 0";
    return text + " decor " + band.MatName() + "/" + band.MaterialUID() + ";";
}

// The hardware list as the user sees it: items with their values, and default bands.
std::string Describe(const Tpotrosni& list)
{
    // Items are written in list order, so a changed order counts as a difference too.
    std::string text;
    for (int i = 0; i < list.Count(); ++i) {
        const TPotrosniOsnovni* item = list.GetItem(i);
        // Tip() decides the cast: Duzni is a band, and everything else is taken to be a TKomadni.
        // A further kind of item would need its own branch before the static_cast below.
        if (item->Tip() == Duzni) {
            text += Describe(static_cast<const TDuzni&>(*item));
            continue;
        }
        const auto& piece = static_cast<const TKomadni&>(*item);
        text += "piece " + piece.Naziv() + " x" + Text(piece.StoredKolicina()) + " -" + Text(piece.Rabat) + "% by " +
                std::to_string(piece.Creator) + " model " + piece.ModelText + ";";
    }
    // Sides without a default band add nothing. The side number is part of the text, so a default
    // that came back on side 2 instead of 3 would not match.
    for (int side = 0; side < 4; ++side)
        if (const TDuzni* band = list.GetDefault(side))
            text += "default " + std::to_string(side) + " " + band->Naziv() + " decor " + band->MatName() + ";";
    return text;
}

// Writes eight numbers for each effect, six from its data and then its position and type, and
// closes it with a semicolon. A board without effects gives an empty text, and a lost or doubled
// effect changes the length.
std::string Describe(const Tdaska& board)
{
    std::string text;
    for (const auto& effect : board.Efekti()) {
        const TEfektData& d = effect->Data();
        for (double value : {double(d.Smjer), double(d.Pocinje), double(d.DubinaP), double(d.Zavrsava),
                             double(d.DubinaK), double(d.radijus), double(effect->Polozaj()),
                             double(effect->TipEfekta())})
            text += Text(value) + " ";
        text += ";";
    }
    return text;
}

// What a board holds besides its own values: its hardware, edge effects and the
// variables of its hole groups.
TEST_F(XmlBoardNodeTest, ABoardsHardwareEffectsAndHoleVariablesSurviveSaveAndReopen)
{
    Tdaska* board = NewBoard();
    Tpotrosni& hardware = *board->Potrosni();
    // The board takes material 0 while both bands below take material 1, so a band that came back
    // with the board's material would show.
    board->SetTexIndex(0);
    hardware.SetTraka(1, band);
    hardware.GetTraka(1)->SetStranica(1, true);
    hardware.GetTraka(1)->SetMatindex(1);
    // The default band goes to side 3 and the fitted one to side 1, so the two cannot be taken for
    // each other in the text. The list takes over the default through the moved unique_ptr, and
    // fallback is empty afterwards.
    auto fallback = std::make_unique<TDuzni>(band);
    fallback->SetMatindex(1);
    hardware.SetDefault(3, std::move(fallback));
    // A quantity of 2.5 shows whether the fraction is kept; a whole number would hide rounding.
    TKomadni* hinge = hardware.AddKomadniByOznaka(piece, 2.5f, 1);
    ASSERT_NE(hinge, nullptr);
    hinge->Rabat = 10;
    hinge->ModelText = "MODEL 1";
    Tefekt& effect = Tefekt::Create(*board);
    effect.SetData(TEfektData{1, 10, 50, 5, 7, 20});
    effect.SetPolozaj(3);
    effect.SetTipEfekta(TTipEfekta(2));
    // Only the variable lines are compared at the end; the group gives the hole list some content
    // beside them.
    ListaRupa(*board).Varijable().Add("R=32");
    ListaRupa(*board).NewGrupa(0, "Hinges");
    // Both texts are taken now because hardware and board belong to the project that Reopened()
    // replaces.
    const std::string hardwareBefore = Describe(hardware);
    const std::string effectsBefore = Describe(*board);

    Tdaska* read = Reopened(Saved("records.S3D"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Describe(*read->Potrosni()), hardwareBefore);
    EXPECT_EQ(Describe(*read), effectsBefore);
    ASSERT_NE(FindListaRupa(*read), nullptr);
    EXPECT_EQ(FindListaRupa(*read)->Varijable().Lines, (std::vector<std::string>{"R=32"}));
}

// Counts only holes in groups the drill calculator made, so groups from elsewhere do not disturb
// the number. A board without a hole list gives 0.
int DrilledHoles(Tdaska& board)
{
    int holes = 0;
    if (const TGrupaList* groups = FindListaRupa(board))
        for (int i = 0; i < groups->GetCount(); ++i)
            if (groups->GetGrupa(i)->FCreator == crDrillCalculator)
                holes += groups->GetGrupa(i)->GetCount();
    return holes;
}

// The file's text without the file name it records.
std::string FileText(const std::string& file)
{
    // Read in binary, so line ends are compared as they were written. The pattern takes the
    // leading space and everything up to the closing quote, so FILE="a.S3D" disappears whole and
    // two saves under different names can be equal.
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return std::regex_replace(text.str(), std::regex(" FILE=\"[^\"]*\""), "");
}

// Drill lists on a board and on its cabinet come back from the file as drill lists:
// their records are written again as they were and their drills make holes.
TEST_F(XmlBoardNodeTest, DrillListsOfABoardAndOfItsCabinetAreLoadedAndMakeHoles)
{
    // The board's own row has two drills and the cabinet's row has one, and both drill into this
    // board: 2 + 1 = 3 holes. Drilling the cabinet has to cover the lists of its boards too, or
    // the count would fall short.
    Tdaska* board = NewBoard();
    TElement& cabinet = *board->ParentElement();
    testdrills::AddDrillRow(*board, *board, 0, 2, 32);
    testdrills::AddDrillRow(cabinet, *board, 0, 1, 32, 200);
    TDrillCalculator::Drill(cabinet);
    ASSERT_EQ(DrilledHoles(*board), 3);
    // Both texts must hold something, as two empty ones would match after loading and prove
    // nothing.
    const std::string boardText = DrillListsText(*board);
    const std::string cabinetText = DrillListsText(cabinet);
    ASSERT_FALSE(boardText.empty());
    ASSERT_FALSE(cabinetText.empty());

    const std::string file = Saved("drills.S3D");
    Tdaska* read = Reopened(file);
    ASSERT_NE(read, nullptr);
    TElement& readCabinet = *TopElement(0);
    // Loading may leave recalculation under way, so the lists are read only once it has finished.
    RecalcList.WaitFor();
    EXPECT_EQ(DrillListsText(*read), boardText);
    EXPECT_EQ(DrillListsText(readCabinet), cabinetText);
    // Records that could not be read as drill lists would be kept here as text. An empty store
    // shows that the equal texts above come from real lists.
    EXPECT_TRUE(read->KeptRecords.empty());
    std::vector<TSingleDrill*> drills;
    CollectSingleDrill(readCabinet, drills);
    EXPECT_EQ(drills.size(), 3u);
    // Drilling again must end at three holes in all, not add three to those already on the board.
    TDrillCalculator::Drill(readCabinet);
    EXPECT_EQ(DrilledHoles(*read), 3);

    // Saved again from the loaded lists, the file says the same.
    EXPECT_EQ(FileText(Saved("again.S3D")), FileText(file));
}

// A drill-list record that gives no drill list is kept as read and written back
// unchanged, with a warning; the cabinet's record is read from an attribute too.
TEST_F(XmlBoardNodeTest, DrillListRecordsThatDoNotReadAreWrittenBackAsTheyWere)
{
    Tdaska* board = NewBoard();
    TElement& cabinet = *board->ParentElement();
    testdrills::AddDrillRow(*board, *board, 0, 1, 32);
    testdrills::AddDrillRow(cabinet, *board, 0, 1, 32, 200);
    const std::string cabinetText = DrillListsText(cabinet);
    // The undamaged text that every case below starts from. FileText() has already taken the file
    // name out, so the damaged files are written without it and the final comparison is between
    // like texts.
    const std::string text = FileText(Saved("drills.S3D"));

    // Not hexadecimal; a record cut inside its header; another object's record.
    const std::string otherRecord = [] {
        TDrilListObject list;
        return list.SaveToString();
    }();
    for (const std::string& bad : {std::string("NOT HEX"), std::string("0A"), otherRecord}) {
        SCOPED_TRACE(bad);
        // The board's record is the attribute DDRL and the cabinet's is the node EDRL, so each
        // needs its own pattern. Both are damaged in the same file.
        std::string damaged = std::regex_replace(text, std::regex("DDRL=\"[0-9A-F]+\""), "DDRL=\"" + bad + "\"");
        damaged = std::regex_replace(damaged, std::regex("<EDRL>[0-9A-F]+</EDRL>"), "<EDRL>" + bad + "</EDRL>");
        // Stops the test if neither pattern matched, since an undamaged file would then be loaded.
        ASSERT_NE(damaged, text);
        const std::string file = WriteBytes(folder / "drills.S3D", damaged);
        // The log counts for the whole session, so only the difference is of use: 2 means one
        // warning for the board's record and one for the cabinet's, which also shows that both
        // patterns matched.
        const int warnings = LogSession::Instance().Count(LogLevel::Warning);
        Tdaska* read = Reopened(file);
        ASSERT_NE(read, nullptr);
        RecalcList.WaitFor();
        EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning) - warnings, 2);
        EXPECT_TRUE(DrillListsText(*read).empty());
        // Compared with the damaged text, not the original one: the unreadable records have to
        // come out again character for character, in the places they were read from.
        EXPECT_EQ(FileText(Saved("resaved.S3D")), damaged);
    }

    // EDRL as an attribute of the element is read as its node is.
    const std::string asAttribute = std::regex_replace(
        std::regex_replace(text, std::regex("<EDRL>[0-9A-F]+</EDRL>"), ""), std::regex("<ELEMENT "),
        "<ELEMENT EDRL=\"" + cabinetText + "\" ");
    // The node is removed before the attribute is added, so the attribute is the only source of
    // the cabinet's record. The space in the "<ELEMENT " pattern keeps longer tag names from
    // matching.
    ASSERT_NE(asAttribute, text);
    Reopened(WriteBytes(folder / "attribute.S3D", asAttribute));
    EXPECT_EQ(DrillListsText(*TopElement(0)), cabinetText);
}

// Turns all boards of the project into lines such as "/Cabinet/Side DXPOS=12". Names may repeat,
// so two lists are matched by position, and the walk has to visit the boards in the same order
// before and after loading. It only calls the getters of BoardValues().
class XmlBoardNodeKitchenTest : public testing::BuiltKitchen {
protected:
    // Every board's values, one line per board and value, boards depth first.
    std::vector<std::string> BoardLines() const
    {
        std::vector<std::string> lines;
        for (TElement* e : holder->Elements())
            Element(*e, "", lines);
        return lines;
    }

private:
    // An element's own boards come before its child elements, and the path grows by one name at
    // each level. A top element starts from an empty path, so its lines begin with a slash.
    static void Element(TElement& e, const std::string& path, std::vector<std::string>& lines)
    {
        const std::string at = path + "/" + e.Naziv();
        for (int i = 0; i < e.ChildDaska().Count(); ++i)
            Board(*e.ChildDaska().GetDaska(i), at, lines);
        for (int i = 0; i < e.ElmList().Count(); ++i)
            Element(*e.ElmList().GetElement(i), at, lines);
    }
    static void Board(Tdaska& b, const std::string& path, std::vector<std::string>& lines)
    {
        const std::string at = path + "/" + b.Naziv();
        for (const TBoardValue& value : BoardValues())
            lines.push_back(at + " " + value.attribute + "=" + value.get(b));
        // A board can carry handle boards as well as whole elements, so this calls itself for the
        // first and goes back to Element() for the second. Entries of any other type are passed
        // over.
        for (int i = 0; i < b.RuckeList().Count(); ++i) {
            if (auto* handle = dynamic_cast<Tdaska*>(b.RuckeList().Item(i)))
                Board(*handle, at, lines);
            else if (auto* element = dynamic_cast<TElement*>(b.RuckeList().Item(i)))
                Element(*element, at, lines);
        }
    }
};

// The boards the builders make (carcass sides, doors on fronts, handles, drawers,
// worktop, plinth) keep every value as built.
TEST_F(XmlBoardNodeKitchenTest, EveryBoardOfABuiltKitchenKeepsItsValues)
{
    BuildKitchen();
    const std::string file = Saved("kitchen.S3D");
    // The lines are taken while the built kitchen is still loaded; Reopen() puts the file's
    // project in its place.
    const std::vector<std::string> built = BoardLines();
    Reopen(file);
    const std::vector<std::string> read = BoardLines();
    // Asserted before the loop, which indexes both lists by the size of the first. A missing board
    // would also shift every later line and bury the cause under false differences.
    ASSERT_EQ(read.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ(read[i], built[i]);
}

} // namespace
} // namespace kastro
