// The seam of the builders and the project files: a kitchen built by the builders
// themselves (standing, wall and corner carcasses, doors with handles, drawers,
// shelves, worktop and plinth adders, holes from the joint run, dimension rows over
// boards and over curve points) saved, reopened and saved again gives the same bytes,
// and the reopened model is the first one element by element.

#include "catalogues/dodatnaprodaja.h"
#include "construction/adderservices.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/carcassservices.h"
#include "construction/carcass/doors.h"
#include "construction/drawerbuilder.h"
#include "construction/openingservices.h"
#include "construction/plinthadder.h"
#include "construction/shelfwork.h"
#include "construction/worktopadder.h"
#include "drafting/dimensions/dimensionservices.h"
#include "drafting/dimensions/kastromark.h"
#include "drafting/dimensions/kotasystem.h"
#include "foundation/activewall.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/numtext.h"
#include "foundation/outlineinfo.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "joints/defaulthardware.h"
#include "joints/defaulthardwarestartup.h"
#include "joints/drillinboardchecker.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/jointservices.h"
#include "joints/kastro3dmodelservices.h"
#include "joints/makrospoj.h"
#include "joints/makrospojstartup.h"
#include "joints/touchdistance.h"
#include "model/scripmenu.h"
#include "model/daska.h"
#include "model/elementevents.h"
#include "model/hardwareroles.h"
#include "model/innerbox.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/recalcthread.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"
#include "model/tockesystem.h"
#include "projectfiles/generationreaders.h"
#include "projectwindow_fixture.h"
#include "scene/import/modelfiles.h"
#include "scene/import/modelobjects.h"
#include "scripting/scriptenginecustom.h"
#include "shell/programdefaultsfile.h"

#include <fstream>

namespace kastro {
namespace {

using testing::ReadBytes;

// Touching boards take holes from these two macros: two dowels in the joined board's
// face, one hole in its partner.
constexpr const char* kKitchenJoinedMacro =
    "[GRUPA1]\r\nJ=0\r\nGB=2\r\nGS=1\r\nGX=50\r\nGY=9\r\nRF1=8\r\nRD1=12\r\nRX1=0\r\nRY1=0\r\n"
    "RF2=8\r\nRD2=12\r\nRX2=0\r\nRY2=32\r\n";
constexpr const char* kKitchenPartnerMacro =
    "[GRUPA1]\r\nJ=0\r\nGB=1\r\nGS=0\r\nGX=37\r\nGY=100\r\nRF1=5\r\nRD1=13\r\nRX1=0\r\nRY1=0\r\n";

std::string KitchenNumber(double value)
{
    return FloatToText(value);
}

// One line per element and board, depth first, with everything the files carry.
class KitchenDescription {
public:
    std::vector<std::string> lines;

    void Element(TElement& e, const std::string& path)
    {
        const std::string at = path + "/" + e.Naziv();
        std::string line = "E " + at + " " + e.ClassName() + " tip=" + std::to_string(e.TipElementa);
        for (double v : {e.XPos(), e.YPos(), e.ZPos(), e.Visina(), e.Sirina(), e.Dubina(), e.GetDebljina(), e.Kut()})
            line += " " + KitchenNumber(v);
        for (int f = 0; f <= fiKZ; ++f)
            line += " [" + e.GetFormula(f) + "]";
        line += " vars=" + JoinCommaText(e.Varijable().Lines);
        line += " events=" + JoinCommaText(e.Events().Lines());
        lines.push_back(line + Hardware(*e.Potrosni()));
        for (int i = 0; i < e.ChildDaska().Count(); ++i)
            Board(*e.ChildDaska().GetDaska(i), at);
        for (int i = 0; i < e.ElmList().Count(); ++i)
            Element(*e.ElmList().GetElement(i), at);
    }

private:
    static std::string Hardware(Tpotrosni& list)
    {
        std::string text = " hw=";
        for (int i = 0; i < list.Count(); ++i) {
            const TPotrosniOsnovni& item = *list.GetItem(i);
            text += item.Naziv();
            if (const auto* band = dynamic_cast<const TDuzni*>(&item))
                for (bool side : band->Fstranice)
                    text += side ? "1" : "0";
            text += ";";
        }
        text += " bands=";
        for (int slot = 0; slot < 4; ++slot) {
            const TDuzni* band = list.GetDefault(slot);
            text += band ? band->Naziv() + ":" + band->MatName() + ";" : "-;";
        }
        return text;
    }

    void Board(Tdaska& b, const std::string& path)
    {
        const std::string at = path + "/" + b.Naziv();
        std::string line = "B " + at + " smjer=" + std::to_string(b.Smjer()) + " tip=" + std::to_string(b.TipDaske());
        for (double v : {b.XPos(), b.YPos(), b.ZPos(), b.Visina(), b.Sirina(), b.GetDebljina()})
            line += " " + KitchenNumber(v);
        for (int f = 0; f <= fiKZ; ++f)
            line += " [" + b.GetFormula(f) + "]";
        line += " tex=" + std::to_string(b.TexIndex()) + " mat=" + b.MatName;
        line += " curves=" + b.TockeIRupe().GetKastrotString();
        lines.push_back(line + Hardware(*b.Potrosni()));
        if (TGrupaList* holes = FindListaRupa(b))
            for (int i = 0; i < holes->GetCount(); ++i) {
                const TgrupaRupa& g = *holes->GetGrupa(i);
                lines.push_back("H " + at + " creator=" + std::to_string(g.FCreator) + " " + g.GetKastroSaveString(true));
            }
        for (int i = 0; i < b.RuckeList().Count(); ++i) {
            TKastroObject* handle = b.RuckeList().Item(i);
            if (auto* board = dynamic_cast<Tdaska*>(handle))
                Board(*board, at);
            else if (auto* element = dynamic_cast<TElement*>(handle))
                Element(*element, at);
        }
    }
};

// The lines that differ, as "-first" and "+second" pairs; empty when the lists agree.
std::string KitchenDifferences(const std::vector<std::string>& first, const std::vector<std::string>& second)
{
    std::string text;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(first.size(), second.size()) && shown < 20; ++i) {
        const std::string a = i < first.size() ? first[i] : "(none)", b = i < second.size() ? second[i] : "(none)";
        if (a != b) {
            text += "line " + std::to_string(i) + "\n-" + a + "\n+" + b + "\n";
            ++shown;
        }
    }
    return text;
}

class KitchenRoundTrip : public testing::ProjectWindowTest {
protected:
    KitchenRoundTrip()
    {
        RecalcList.WaitFor();
        savedDefaults = std::make_unique<Tdefaultdata>(ProgramDefaults);
        ProgramDefaults = {};
        TOutlineInfo outline;
        EXPECT_TRUE(LoadDefaults(std::string(KASTRO_DATA_DIR) + "/Default.KPO", ProgramDefaults, outline).ok);
        ProgramDefaults.DefVrata.ruckica = true;
        // Holes outside their boards' outlines are dropped, built or reopened alike.
        ProgramDefaults.DefProjekt.IzbaciRupeIzvanDaske = true;
        // Material numbers the empty catalogue has no entry for.
        for (int slot = 0; slot < BoardRoleCount; ++slot)
            ProgramDefaults.DefElmTex[std::size_t(slot)] = 100 + slot;
        ActiveWall = kFirstWallCode;
        SetProgramFolders(folder.string() + "/");
        std::filesystem::create_directories(folder / "Makro");
        std::ofstream(folder / "Makro" / "K_Spoj.KMK") << kKitchenJoinedMacro;
        std::ofstream(folder / "Makro" / "K_Bok.KMK") << kKitchenPartnerMacro;
        RegisterHoleModel();
        RegisterJointServices();
        RegisterTouchDistance();
        RegisterCarcassConstruction();
        hadHardwareStore = DefinicijaPotrosnog() != nullptr;
        RegisterDefaultHardware();
        RegisterDrilling();
        RegisterAutomaticJoints();
        RegisterElementDimensions();
        // Bottoms and tops join both sides.
        for (int role : {0, 1})
            for (int side : {0, 1}) {
                tMakroSpojCustom* maker = PocetniSpojevi().NewDina(role);
                maker->drugadaska = side;
                maker->Offset = 2;
                maker->PrviMakro = "K_Spoj.KMK";
                maker->DrugiMakro = "K_Bok.KMK";
            }
        // Sides of standing, corner and wall carcasses get a band on the front edge,
        // fronts two hinges.
        for (std::uint8_t startType : {0, 1, 2}) {
            DefinicijaPotrosnog()->SetActivPotrosni(startType);
            for (TNazPotTip role : {PoBokLijevi, PoBokDesni}) {
                Tpotrosni& sides = *DefinicijaPotrosnog()->GetTekPotrosni(role);
                sides.SetTraka(2, band);
                sides.GetTraka(2)->SetStranica(2, true);
            }
            DefinicijaPotrosnog()->GetTekPotrosni(PoFronta)->AddKomadniByOznaka(piece, 2, 0);
        }
        AdderServices().ActiveRoom = [] { return TRoomExtent{4000, 3000}; };
        OpeningServices().GetSvjetliOtvor = [this](TElement&) { MinMaxObj = bounds; };
    }
    ~KitchenRoundTrip() override
    {
        RecalcList.WaitFor();
        MinMaxObj = {};
        AdderServices() = {};
        OpeningServices() = {};
        PocetniSpojevi().Ocisti();
        if (!hadHardwareStore)
            SetDefinicijaPotrosnog(nullptr);
        ModelServices() = savedServices;
        RecalcServices() = savedRecalcServices;
        ProgramDefaults = *savedDefaults;
        SetProgramFolders(savedProgramFolder);
    }

    static Tdaska* KitchenBoard(TElement& e, const std::string& name)
    {
        for (int i = 0; i < e.ChildDaska().Count(); ++i)
            if (e.ChildDaska().Item(i)->Naziv() == name)
                return e.ChildDaska().GetDaska(i);
        return nullptr;
    }
    void SetOpening(TElement& carcass)
    {
        bounds = {KitchenBoard(carcass, "BL"), KitchenBoard(carcass, "BD"), KitchenBoard(carcass, "Plafon"),
                  KitchenBoard(carcass, "Podnica")};
        MinMaxObj = bounds;
    }
    // A carcass of the kind placed at x along the back wall, in the project.
    TElement* Carcass(int kind, double x, double y)
    {
        TElement* e = CreateCarcass(kind, 0);
        RecalcList.WaitFor();
        e->SetNaziv("K" + std::to_string(holder->Elements().size() + 1));
        e->SetXPos(x);
        e->SetYPos(y);
        e->SetZPos(e->Dubina());
        holder->DodajElement(e, true);
        RecalcList.WaitFor();
        return e;
    }
    void AddDrawers(TElement& carcass, int count)
    {
        SetOpening(carcass);
        TLadicaBuilder builder;
        builder.MasterE = &carcass;
        builder.bokl = MinMaxObj.Left;
        builder.bokd = MinMaxObj.Right;
        builder.Measure();
        builder.SetDrawerCount(count);
        ASSERT_TRUE(builder.CanBuild());
        ASSERT_TRUE(builder.AcceptDrawers());
        RecalcList.WaitFor();
    }
    void AddShelves(TElement& carcass, int count)
    {
        SetOpening(carcass);
        auto work = std::make_unique<TDodavanjePoliceWork>();
        work->SetBrojPolica(count);
        work->SetParentElement(&carcass);
        work.reset();  // accepted
        RecalcList.WaitFor();
    }
    void BuildKitchen()
    {
        TElement* corner = Carcass(3, 0, 0);
        TElement* doors = Carcass(2, corner->Sirina(), 0);
        TElement* drawers = Carcass(2, doors->XPos() + doors->Sirina(), 0);
        TElement* wall = Carcass(4, corner->Sirina(), 1400);
        AddShelves(*doors, 2);
        AddShelves(*wall, 1);
        SetOpening(*doors);
        ASSERT_TRUE(AddElementVrata(doors, 0, 0, 2, 0, 0));
        // A dimension row across the door cabinet's sides, and its label.
        auto& dimensions = static_cast<TkotaSystem&>(*doors->KotaSystem());
        for (int side : {0, 1})
            dimensions.StartLine(doors->GetBocnaDaska(side), 0, 1);
        dimensions.FinishLine();
        static_cast<TKastroMark*>(doors->MArk())->SetText("2");
        // A script menu entry the cabinet's context menu offers.
        Scriptmenu(*doors).NewMi("Otvori vrata", "Vrata/Otvori.kps");
        SetOpening(*wall);
        ASSERT_TRUE(AddElementVrata(wall, 0, 1, 1, 0, 0));
        RecalcList.WaitFor();
        AddDrawers(*drawers, 3);
        TRpAdder(holder.get()).AutoRp(0);
        RecalcList.WaitFor();
        TCoklaAdder(holder.get()).AutoCokla(3);
        RecalcList.WaitFor();
        for (TElement* e : holder->Elements())
            e->RecalcFormula(nullptr);
        RecalcList.WaitFor();
        // A row over two corners of the door cabinet's left side outline, bound to its
        // curve points (made once the recalculations have laid out the outline).
        TrubneTocke* outline = doors->GetBocnaDaska(0)->TockeIRupe().GetRubne();
        ASSERT_GE(outline->Count(), 3);
        for (int main : {0, 2}) {
            TTocka* point = outline->GetMainTocka(main);
            dimensions.StartLine(point, -1, 0, point);
        }
        dimensions.FinishLine();
        TredDodatneProdaje& fitting = *holder->DodatnaProdaja().NoviRed();
        fitting.Sifra = "MONT-1";
        fitting.Opis = "Montaža";
        fitting.jmj = "kom";
        fitting.kolicina = 1;
        fitting.cijena = 250;
    }
    // The door cabinet's second row: per point, which main point of its left side's
    // outline it is bound to and where it lies.
    std::string CurvePointRow() const
    {
        for (TElement* e : holder->Elements()) {
            if (e->Naziv() != "K2")
                continue;
            auto& dimensions = static_cast<TkotaSystem&>(*e->KotaSystem());
            if (dimensions.RowCount() < 2)
                return "no row";
            const TRedKotaElementa& row = *dimensions.Row(1);
            const TrubneTocke& outline = *e->GetBocnaDaska(0)->TockeIRupe().GetRubne();
            std::string text;
            for (int i = 0; i < row.Count(); ++i) {
                TTockaKote& point = *row.GettockaKote(i);
                int main = -1;
                for (int m = 0; m < outline.Count(); ++m)
                    if (outline.GetMainTocka(m) == point.Tocka())
                        main = m;
                point.SetCoord();
                text += "point " + std::to_string(main) + " at " + KitchenNumber(point.tCoord.x) + " " +
                        KitchenNumber(point.tCoord.y) + " " + KitchenNumber(point.tCoord.z) + "; ";
            }
            return text;
        }
        return "no cabinet";
    }
    std::vector<std::string> Described() const
    {
        KitchenDescription description;
        for (TElement* e : holder->Elements())
            description.Element(*e, "");
        return description.lines;
    }

    TModelServices savedServices = ModelServices();
    TRecalcServices savedRecalcServices = RecalcServices();
    std::unique_ptr<Tdefaultdata> savedDefaults;
    const std::string savedProgramFolder = ProgramFolder;
    TMinMaxObj bounds;
    bool hadHardwareStore = false;
};

TEST_F(KitchenRoundTrip, SavedReopenedAndSavedAgainIsTheSameKitchen)
{
    BuildKitchen();
    // Saving names each board's material from its number: the model as saved.
    const std::string file = Saved("kitchen.S3D");
    const std::string first = ReadBytes(file);
    const std::vector<std::string> built = Described();
    const std::string boundRow = CurvePointRow();
    EXPECT_EQ(boundRow.find("point 0 at "), 0u) << boundRow;
    EXPECT_NE(boundRow.find("; point 2 at "), std::string::npos) << boundRow;

    NewProject();
    LoadProjectFile(&scene, file);
    RecalcList.WaitFor();
    EXPECT_EQ(KitchenDifferences(built, Described()), "");
    EXPECT_EQ(CurvePointRow(), boundRow);
    Saved("kitchen.S3D");
    const std::string second = ReadBytes(file);
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(KitchenDifferences(SplitLines(first), SplitLines(second)), "");

    // The kitchen holds every kind of part the builders make, and drilled holes.
    for (const char* part : {"ECLAS=\"TfrontaElement\"", "ECLAS=\"TRuckicaElement\"", "ENAME=\"Ladica_0\"",
                             "ENAME=\"RDN_P\"", "ENAME=\"CKL\"", "ELINKS", "KRIVULJE", "STR2=\"true\"",
                             "UID=\"HINGE-1\"", "EKOTE", "EMARK", "SCMENU", "OSTALORED"})
        EXPECT_NE(first.find(part), std::string::npos) << part;
    std::size_t drilled = 0;
    for (const std::string& line : built)
        drilled += line.rfind("H ", 0) == 0 && line.find("RASRUFI=") != std::string::npos;
    EXPECT_GT(drilled, 8u);
}

// The kitchen's sink base: a standing carcass under a worktop that holds a sink
// model with its cut-out, choices a script gave the carcass, and a transport row.
class KitchenSinkRoundTrip : public KitchenRoundTrip {
protected:
    KitchenSinkRoundTrip()
    {
        RegisterModelImporters();
        RegisterElementModels();
        ProjectGenerationReaders().CreateImport = [](const std::string& name) {
            return CreateImportElement(nullptr, name, 0, 0, 0);
        };
        // A sink 500 wide, 200 high and 450 deep with a 400 x 350 hole.
        sinkModel = test::ModelFolder::Unique("Sudoper", ".3d1");
        std::filesystem::create_directories(folder / "Modeli");
        std::ofstream(folder / "Modeli" / sinkModel, std::ios::binary)
            << test::File3d1(3)
                   .Mesh({{0, 0, 0}, {0.5f, 0.2f, 0.45f}})
                   .Outline({{0.05f, 0, 0.05f}, {0.45f, 0, 0.05f}, {0.45f, 0, 0.4f}, {0.05f, 0, 0.4f}})
                   .Bytes();
    }
    ~KitchenSinkRoundTrip() override { ProjectGenerationReaders() = savedReaders; }

    // The worktop element over the sink base, found by its one flat board.
    TElement* Worktop() const
    {
        for (TElement* e : holder->Elements())
            if (e->ChildDaska().Count() == 1 && e->ChildDaska().GetDaska(0)->Smjer() == Horiz)
                return e;
        return nullptr;
    }
    // The script's choices on the carcass, as "name: text [lines]".
    static std::string Choices(TElement& e)
    {
        std::string text;
        for (int i = 0; i < e.CustomFields().Count(); ++i) {
            const TEditVar& v = *e.CustomFields().GetVar(i);
            text += v.VarName() + ": " + v.Text() + " [" + (v.ValuesList() ? JoinCommaText(v.ValuesList()->Lines()) : "") +
                "]";
        }
        return text;
    }

    TProjectGenerationReaders savedReaders = ProjectGenerationReaders();
    std::string sinkModel;
};

TEST_F(KitchenSinkRoundTrip, TheSinkCutsTheWorktopAndTheChoicesAndTheTransportRowAreKept)
{
    TElement* base = Carcass(2, 0, 0);
    TRpAdder(holder.get()).AutoRp(0);
    RecalcList.WaitFor();
    TElement* worktop = Worktop();
    ASSERT_NE(worktop, nullptr);
    // The sink sits 50 mm in from the worktop's left end, reaching through it.
    CreateImportElement(worktop, sinkModel, 50, -150, 0).release()->SetNaziv("Sudoper");
    const std::vector<Vec3f> cut = worktop->ChildDaska().GetDaska(0)->RupaFromImp();
    ASSERT_EQ(cut.size(), 4u) << "the sink cuts the worktop as it is placed";
    EXPECT_NEAR(cut[0].x, 0.1f, 1e-5) << "moved from the sink into the worktop";

    TSriptEngineCustom script;
    script.CuElement = base;
    StringList lines;
    lines.SetText("var v: TEditVar;\n"
                  "begin\n"
                  "  v := TEditVar.Create; v.VarName := 'SUDOPER'; v.VarDataType := dtvCombo;\n"
                  "  E.CustomFields.Add(v);\n"
                  "  v.ValuesList.Add('Inox=1'); v.ValuesList.Add('Granit=2');\n"
                  "  v.VarValue := '2';\n"
                  "end.");
    ASSERT_TRUE(script.RunScript(&lines, TRunType::CompileAndRun, "izbor.kps"));
    ASSERT_EQ(Choices(*base), "SUDOPER: Granit [Inox=1,Granit=2]");

    TredDodatneProdaje& transport = *holder->DodatnaProdaja().NoviRed();
    transport.Sifra = "PRIJ";
    transport.Opis = "Prijevoz";
    transport.kolicina = 1;
    transport.cijena = 30;

    const std::string file = Saved("sudoper.S3D");
    NewProject();
    LoadProjectFile(&scene, file);
    RecalcList.WaitFor();

    ASSERT_EQ(holder->DodatnaProdaja().GetCount(), 1);
    EXPECT_EQ(holder->DodatnaProdaja().GetRed(0)->Opis, "Prijevoz");
    EXPECT_DOUBLE_EQ(holder->DodatnaProdaja().GetIznos(), 30);
    ASSERT_FALSE(holder->Elements().empty());
    EXPECT_EQ(Choices(*holder->Elements().front()), "SUDOPER: Granit [Inox=1,Granit=2]");
    TElement* reopened = Worktop();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->ElmList().Count(), 1);
    EXPECT_EQ(reopened->ElmList().GetElement(0)->ImportName, sinkModel);
    const std::vector<Vec3f> again = reopened->ChildDaska().GetDaska(0)->RupaFromImp();
    ASSERT_EQ(again.size(), cut.size()) << "the reopened worktop has the sink's hole";
    for (std::size_t i = 0; i < cut.size(); ++i) {
        EXPECT_NEAR(again[i].x, cut[i].x, 1e-5) << i;
        EXPECT_NEAR(again[i].z, cut[i].z, 1e-5) << i;
    }
}

} // namespace
} // namespace kastro
