// The seam of the builders and the project files: a kitchen built by the builders
// themselves (standing, wall and corner carcasses, doors with handles, drawers,
// shelves, worktop and plinth adders, holes from the joint run, dimension rows over
// boards and over curve points) saved, reopened and saved again gives the same bytes,
// and the reopened model is the first one element by element.

#include "kitchenbuilder.h"
#include "drafting/dimensions/kotasystem.h"
#include "editor/editedelement.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/kastro3dmodel.h"
#include "joints/kastro3dmodelservices.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/xmlvalues.h"
#include "render/connectivity.h"
#include "render/gl3dfile.h"
#include "scene/import/modelfiles.h"
#include "scene/import/modelobjects.h"
#include "scripting/scriptenginecustom.h"
#include "support/drillrow.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <thread>

namespace kastro {
namespace {

using testing::ReadBytes;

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

class KitchenRoundTrip : public testing::BuiltKitchen {
protected:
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

};

TEST_F(KitchenRoundTrip, SavedReopenedAndSavedAgainIsTheSameKitchen)
{
    BuildKitchen();
    // A drill list on the door cabinet's side, and on the wall cabinet's side one of its
    // own after one of the cabinet aimed at it, drilled by the recalculation.
    TElement& doors = *holder->Elements().at(1);
    TElement& wall = *holder->Elements().at(3);
    testdrills::AddDrillRow(*doors.GetBocnaDaska(0), *doors.GetBocnaDaska(0), 0, 2, 32, 100);
    testdrills::AddDrillRow(*wall.GetBocnaDaska(0), *wall.GetBocnaDaska(0), 0, 1, 32, 60);
    testdrills::AddDrillRow(wall, *wall.GetBocnaDaska(0), 0, 1, 32, 100);
    for (TElement* drilled : {&doors, &wall})
        drilled->RecalcFormula(nullptr);
    RecalcList.WaitFor();
    // Saving names each board's material from its number: the model as saved.
    const std::string file = Saved("kitchen.S3D");
    const std::string first = ReadBytes(file);
    const std::vector<std::string> built = Described();
    const std::string boundRow = CurvePointRow();
    EXPECT_EQ(boundRow.find("point 0 at "), 0u) << boundRow;
    EXPECT_NE(boundRow.find("; point 2 at "), std::string::npos) << boundRow;

    Reopen(file);
    EXPECT_EQ(KitchenDifferences(built, Described()), "");
    EXPECT_EQ(CurvePointRow(), boundRow);
    Saved("kitchen.S3D");
    const std::string second = ReadBytes(file);
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(KitchenDifferences(SplitLines(first), SplitLines(second)), "");

    // The kitchen holds every kind of part the builders make, and drilled holes.
    for (const char* part : {"ECLAS=\"TfrontaElement\"", "ECLAS=\"TRuckicaElement\"", "ENAME=\"Ladica_0\"",
                             "ENAME=\"RDN_P\"", "ENAME=\"CKL\"", "ELINKS", "KRIVULJE", "STR2=\"true\"",
                             "UID=\"HINGE-1\"", "EKOTE", "EMARK", "SCMENU", "OSTALORED", " DDRL=\"", "<EDRL>"})
        EXPECT_NE(first.find(part), std::string::npos) << part;
    std::size_t drilled = 0;
    for (const std::string& line : built)
        drilled += line.rfind("H ", 0) == 0 && line.find("RASRUFI=") != std::string::npos;
    EXPECT_GT(drilled, 8u);
    // each drill one hole, built and reopened alike
    const std::string fromDrills = "creator=" + std::to_string(crDrillCalculator) + " ";
    EXPECT_EQ(std::count_if(built.begin(), built.end(),
                            [&](const std::string& line) { return line.find(fromDrills) != std::string::npos; }),
              4);
}

// Every cabinet, drawer, front and handle of the built kitchen priced by hand and adding
// its visible children's prices: saved, reopened and saved again, each keeps its price
// and the file its bytes.
TEST_F(KitchenRoundTrip, HybridPricesOfTheWholeKitchenAreKeptOverSaveAndReopen)
{
    BuildKitchen();
    float price = 10;
    std::function<void(TElement&)> priceEach = [&](TElement& e) {
        e.TipIzracunaCijene = 0;
        e.HibridniIzracun = true;
        e.SetCijenaE(price += 1.25f);
        for (int i = 0; i < e.ElmList().Count(); ++i)
            priceEach(*e.ElmList().GetElement(i));
    };
    for (TElement* e : holder->Elements())
        priceEach(*e);
    const auto prices = [this] {
        std::vector<float> all;
        std::function<void(TElement&)> collect = [&](TElement& e) {
            all.push_back(e.GetCijenaE());
            for (int i = 0; i < e.ElmList().Count(); ++i)
                collect(*e.ElmList().GetElement(i));
        };
        for (TElement* e : holder->Elements())
            collect(*e);
        return all;
    };
    const std::vector<float> priced = prices();
    ASSERT_GT(priced.size(), holder->Elements().size()) << "cabinets with drawers and fronts";
    const std::string file = Saved("kitchen.S3D");
    const std::string first = ReadBytes(file);

    Reopen(file);
    EXPECT_EQ(prices(), priced);
    Saved("kitchen.S3D");
    EXPECT_EQ(KitchenDifferences(SplitLines(first), SplitLines(ReadBytes(file))), "");
}

// Sizes nobody can build, written into the saved kitchen by hand, read as 0 with a log
// line; every board and cabinet then has a size and a box the 3D view can show.
TEST_F(KitchenRoundTrip, BoardAndCabinetSizesNobodyCanBuildReadAsZero)
{
    BuildKitchen();
    std::string text = ReadBytes(Saved("kitchen.S3D"));
    int replaced = 0;
    const struct {
        const char* node;
        const char* attribute;
        const char* value;
    } changes[] = {{"<AD ", " DEBLJINA=\"", "-3"},
                   {"<AD ", " VISINA=\"", "1e308"},
                   {"<ELEMENT ", " ESIRINA=\"", "-600"},
                   {"<ELEMENT ", " EVISINA=\"", "1e308"}};
    for (const auto& [node, attribute, value] : changes) {
        const std::size_t at = text.find(attribute, text.find(node));
        ASSERT_NE(at, std::string::npos) << attribute;
        const std::size_t start = at + std::strlen(attribute);
        text.replace(start, text.find('"', start) - start, value);
        ++replaced;
    }
    const std::string file = WriteBytes(folder / "absurd.S3D", text);
    const int warnings = LogSession::Instance().Count(LogLevel::Warning);
    Reopen(file);
    EXPECT_GE(LogSession::Instance().Count(LogLevel::Warning) - warnings, replaced);
    ASSERT_FALSE(holder->Elements().empty());
    std::function<void(TElement&)> check = [&](TElement& e) {
        for (double size : {e.Visina(), e.Sirina(), e.Dubina()})
            EXPECT_TRUE(size >= 0 && size <= LargestSize) << e.Naziv() << " " << size;
        for (int side = 0; side < 6; ++side)
            EXPECT_TRUE(std::isfinite(e.AABBObjectBox(side))) << e.Naziv();
        for (int i = 0; i < e.ChildDaska().Count(); ++i) {
            Tdaska& board = *e.ChildDaska().GetDaska(i);
            for (double size : {board.Visina(), board.Sirina(), board.GetDebljina()})
                EXPECT_TRUE(size >= 0 && size <= LargestSize) << e.Naziv() << "/" << board.Naziv() << " " << size;
        }
        for (int i = 0; i < e.ElmList().Count(); ++i)
            check(*static_cast<TElement*>(e.ElmList().Item(i)));
    };
    for (TElement* e : holder->Elements())
        check(*e);
}

// A cabinet made wider in the element editor pushes the rest of its wall row along at
// once; the file holds the row as the user saw it, and the reopened project stands
// the same and saves the same bytes. The description's free text and customer keep
// every character on the way.
TEST_F(KitchenRoundTrip, AWidthEditedInTheEditorMovesItsRowAsSavedAndReopened)
{
    std::vector<TElement*> row;
    for (int i = 0; i < 3; ++i) {
        TElement* e = CreateCarcass(PC, 0);
        RecalcList.WaitFor();
        e->SetNaziv("R" + std::to_string(i + 1));
        e->SetZidIndex(kFirstWallCode);  // as the quick insert places it on the active wall
        holder->DodajElement(e, true);
        RecalcList.WaitFor();
        row.push_back(e);
    }
    const double width = row[0]->Sirina();
    const auto positions = [this] {
        std::vector<std::string> xs;
        for (TElement* e : holder->Elements())
            xs.push_back(e->Naziv() + " " + KitchenNumber(e->XPos()) + " " + KitchenNumber(e->ZPos()));
        return xs;
    };
    ASSERT_EQ(positions(), (std::vector<std::string>{"R1 0 " + KitchenNumber(row[0]->ZPos()),
                                                      "R2 " + KitchenNumber(width) + " " + KitchenNumber(row[1]->ZPos()),
                                                      "R3 " + KitchenNumber(2 * width) + " " + KitchenNumber(row[2]->ZPos())}));

    row[1]->SetSirina(width + 100);
    FinishEditedElement(*row[1]);
    RecalcList.WaitFor();
    EXPECT_EQ(row[1]->Sirina(), width + 100);
    EXPECT_EQ(row[1]->XPos(), width);
    EXPECT_EQ(row[2]->XPos(), 2 * width + 100);
    const std::vector<std::string> edited = positions();

    auto& description = dynamic_cast<TProjectDescription&>(*holder->ProjectOpisData()).Record();
    description.SetKupacNaziv("Ivan Horvat");
    description.Opis = JoinCommaText({"Mala kuhinja, test \"A\"", "drugi red"});
    const std::string file = Saved("row.S3D");
    const std::string first = ReadBytes(file);
    Reopen(file);
    EXPECT_EQ(positions(), edited);
    auto& reopened = dynamic_cast<TProjectDescription&>(*holder->ProjectOpisData()).Record();
    EXPECT_EQ(reopened.KupacNaziv(), "Ivan Horvat");
    EXPECT_EQ(SplitCommaText(reopened.Opis), (std::vector<std::string>{"Mala kuhinja, test \"A\"", "drugi red"}));
    EXPECT_EQ(KitchenDifferences(SplitLines(first), SplitLines(ReadBytes(Saved("row.S3D")))), "");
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
    Reopen(file);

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

// An appliance whose model reaches behind its element's front: the element's lowest
// point and its shadow outline are the model's, where the model is drawn, in the
// project as built and as reopened.
TEST_F(KitchenSinkRoundTrip, AnImportedModelGivesItsElementItsLowestPointAndShadowOutline)
{
    // Two triangles: a panel 600 wide and 700 high whose lower corners lie 650 mm back.
    const std::string panel = test::ModelFolder::Unique("Hladnjak", ".3d1");
    std::ofstream(folder / "Modeli" / panel, std::ios::binary)
        << test::File3d1(3)
               .Material()
               .Mesh({{0, 0, -0.65f}, {0.6f, 0, -0.65f}, {0.6f, 0.7f, -0.05f}, {0, 0.7f, -0.05f}})
               .Indices(0, {0, 1, 2, 0, 2, 3})
               .Bytes();
    holder->DodajElement(CreateImportElement(nullptr, panel, 1000, 0, 0).release(), true);
    RecalcList.WaitFor();
    auto appliance = [&] {
        for (TElement* e : holder->Elements())
            if (e->ImportName == panel)
                return e;
        return static_cast<TElement*>(nullptr);
    };
    // The model's extent in the element, seen through the element's lowest point and
    // the corners of its shadow outline, with the model moved back by that much.
    auto expectModelIn = [](TElement& e, float back) {
        EXPECT_NEAR(e.GetMinZ(), -0.65 - back, 1e-5);
        TConnectivity outline;
        e.AddToConnectivity(outline, Mat4f::Identity());
        ASSERT_EQ(outline.FaceCount(), 2);
        Vec3f low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        for (const Vec3f& p : outline.Vertices())
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], p[k]);
                high[k] = std::max(high[k], p[k]);
            }
        EXPECT_NEAR(low.x, 0, 1e-5);
        EXPECT_NEAR(high.x, 0.6, 1e-5);
        EXPECT_NEAR(high.y, 0.7, 1e-5);
        EXPECT_NEAR(low.z, -0.65 - back, 1e-5);
        EXPECT_NEAR(high.z, -0.05 - back, 1e-5);
    };
    ASSERT_NE(appliance(), nullptr);
    expectModelIn(*appliance(), 0);

    const std::string file = Saved("hladnjak.S3D");
    Reopen(file);
    TElement* reopened = appliance();
    ASSERT_NE(reopened, nullptr);
    expectModelIn(*reopened, 0);
    // The model's own placement under the element moves both with it.
    TKastro3DModel* model = nullptr;
    for (std::size_t i = 0; i < reopened->Children().Count() && !model; ++i)
        model = dynamic_cast<TKastro3DModel*>(reopened->Children().getChild(i));
    ASSERT_TRUE(model && model->Model());
    model->Model()->Position().SetVektor({0, 0, -0.1f});
    model->Model()->TransformationChanged();
    expectModelIn(*reopened, 0.1f);
}

// The recalculation queue hands its work to the main thread: an "OnChange=" event of
// the worktop that moves its sink, as a script may, cuts the worktop anew there, so the
// sink's model and the boards are never touched from the queue's worker.
TEST_F(KitchenSinkRoundTrip, TheQueuedRecalculationCutsTheWorktopAgainOnTheMainThread)
{
    Carcass(2, 0, 0);
    TRpAdder(holder.get()).AutoRp(0);
    RecalcList.WaitFor();
    TElement* worktop = Worktop();
    ASSERT_NE(worktop, nullptr);
    TElement* sink = CreateImportElement(worktop, sinkModel, 50, -150, 0).release();
    RecalcList.WaitFor();

    const TModelServices saved = ModelServices();
    struct Restore {
        const TModelServices& saved;
        ~Restore() { ModelServices() = saved; }
    } restore{saved};
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> readers;
    ModelServices().ImportedCutOut = [&](const TElement& e) {
        readers.push_back(std::this_thread::get_id());
        return saved.ImportedCutOut(e);
    };
    ModelServices().RunEvent = [&](TElement& e, TElementEvent event) {
        if (&e == worktop && event == EonChangeEvent)
            sink->SetXPos(100);
    };
    // A change of the worktop queues it rather than recalculating it at once.
    worktop->RecalcFormula(nullptr);
    ASSERT_TRUE(RecalcList.Busy() || RecalcList.Count() > 0);
    EXPECT_TRUE(readers.empty());
    RecalcList.WaitFor();

    ASSERT_FALSE(readers.empty()) << "the event's move cuts the worktop again";
    for (const std::thread::id reader : readers)
        EXPECT_EQ(reader, mainThread);
    const std::vector<Vec3f> cut = worktop->ChildDaska().GetDaska(0)->RupaFromImp();
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_NEAR(cut[0].x, 0.15f, 1e-5) << "the hole follows the sink 50 mm along";
}

} // namespace
} // namespace kastro
