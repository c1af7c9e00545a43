// Every entry of the main window's menus and tool bars and of the project window's
// context menu, reached after the program's own start-up, as a user reaches it: the
// menu opens (its entries take their state), the entry is clicked, and what follows
// is seen: the windows it opens (by object name, closed again at once) and what it
// changed in the program. Each entry has its row; an entry without a row, or whose
// outcome differs from its row, fails by name.
#include "uitest.h"

#include "construction/carcass/carcassbuilder.h"
#include "drafting/ui/rendersurfaceform.h"
#include "editor/ui/editelement.h"
#include "foundation/undo.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementcollisions.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/scenedrawswitches.h"
#include "model/selection.h"
#include "render/glhelpers.h"
#include "shell/librarypicker.h"
#include "model/mainwindowservices.h"
#include "shell/ui/form1.h"
#include "shell/ui/form1tools.h"
#include "shell/ui/form2.h"
#include "shell/ui/mainroutine.h"
#include "support/reachwalk.h"
#include "support/screenshot.h"
#include "scene/mouse3d.h"
#include "scene/scenetools.h"
#include "model/activeproject.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;

using test::TReachRow;
using test::TReachWalk;

// Any change of the project camera or of the room view's camera is "moved"; "editor
// pick" is the click command left waiting for a board.

// The main window's menu bar and tool bars, with a project open, a standing cabinet
// from the carcass builder in it and the cabinet selected.
const TReachRow kMainWindowRows[] = {
    {"Projekt1", "menu", "15 entries"},
    {"New1", "MyMsgForm", "none"},
    {"Open1", "OpenDialog1", "none"},
    {"open2", "ElmLoader", "none"},
    {"Uitaj1", "ElmLoader", "none"},
    {"Spremi1", "SaveDialog1", "none"},
    {"Spremikao1", "SaveDialog1", "none"},
    {"SpremiElement1", "none", "none"},
    {"Ispisi1", "FRPrintForm", "none"},
    {"IspisiPonudu1", "none", "none"},
    {"PostavkeGrafike1", "GraphicSetupForm", "none"},
    {"PodesiProgram1", "Dfaultform", "none"},
    {"Modeli1", "none", "none"},
    {"OpisProjekta1", "OpisProjekta", "none"},
    {"Napredno1", "menu", "2 entries"},
    {"ZavrsniProzor1", "VarijableZajednickeForma", "none"},
    {"SpremiCNC1", "QFileDialog", "none"},
    {"Elementi1", "menu", "10 entries"},
    {"NoviElement1", "BrzoDoavanje", "none"},
    {"RadnaPloha1", "none", "elements 1>2; undo steps 1>2"},
    {"StropnaPloha1", "none", "elements 2>3; undo steps 2>3"},
    {"PodnaPloha1", "none", "messages 1>2"},
    {"Cokla1", "none", "elements 3>5; undo steps 3>5"},
    {"LednaMaska1", "none", "elements 5>6; undo steps 5>6"},
    {"TopKolone1", "none", "elements 6>7; undo steps 6>7"},
    {"ZidnaLajsna1", "none", "elements 7>9; undo steps 7>9"},
    {"UtroseniMaterijali1", "none", "none"},
    {"Kalkulacije1", "off", "off"},
    {"KalkProjekt1", "off", "off"},
    {"KalkElementi1", "off", "off"},
    {"KalkVarijable1", "off", "off"},
    {"KalkMaterijal1", "off", "off"},
    {"PostavaTroskova1", "menu", "3 entries"},
    {"PTMaterijal1", "none", "none"},
    {"PTRubneTrake1", "none", "none"},
    {"PTOkov1", "none", "none"},
    {"Uredi1", "menu", "11 entries"},
    {"Izbrisi1", "none", "elements 9>8; selected 1>0; undo steps 9>10"},
    {"Zapamti1", "none", "paste off>on"},
    {"Postavi1", "none", "elements 8>9; undo steps 10>12"},
    {"Dupliciraj1", "none", "elements 9>10; selected 1>0; undo steps 12>13"},
    {"Grupiraj1", "none", "none"},
    {"RazbijGrupu1", "none", "none"},
    {"ZapamtiDimenzije1", "none", "PostaviDimenzije1 off>on"},
    {"PostaviDimenzije1", "none", "undo steps 13>14"},
    {"UrediElement1", "editelement", "none"},
    {"SnapUdaljenost1", "Form9", "none"},
    {"Vrati1", "none", "undo steps 14>13"},
    {"Pogled1", "menu", "18 entries"},
    {"CetiriProzora1", "none", "views shown 1000>1111"},
    {"JedanProzor1", "menu", "4 entries"},
    {"Tlocrt1", "none", "views shown 1111>1000"},
    {"Nacrt1", "none", "views shown 1000>0100"},
    {"Bokocrt1", "none", "views shown 0100>0010"},
    {"Perspektiva1", "none", "views shown 0010>0001"},
    {"ZicaniModel1", "none", "checked off>on; filled on>off; textures on>off; wireframe off>on"},
    {"Linije1", "none", "filled off>on; line mode off>on; wireframe on>off"},
    {"Plohe1", "none", "checked off>on; line mode on>off"},
    {"Teksture1", "none", "checked off>on; textures off>on"},
    {"Okvir1", "none", "checked off>on; edges off>on"},
    {"Refleksija1", "none", "checked off>on"},
    {"Sjene1", "none", "checked off>on"},
    {"BezZidova1", "none", "checked off>on; room on>off"},
    {"GornjaTraka1", "none", "checked on>off"},
    {"LijevaTraka1", "none", "checked on>off"},
    {"StabloPanel1", "none", "checked on>off"},
    {"PokaziLabele1", "none", "checked off>on"},
    {"SakrijUgradbene1", "none", "appliances on>off"},
    {"SakrijFronte1", "none", "none"},
    {"SakrijPodne1", "none", "hidden kinds 0>12"},
    {"SakrijVisece1", "none", "hidden kinds 12>60"},
    {"Odabir1", "menu", "8 entries"},
    {"Sve1", "none", "selected 1>10"},
    {"Nista1", "none", "selected 10>0"},
    {"Obrnuto1", "none", "selected 1>9"},
    {"SviPodni1", "none", "none"},
    {"SviViseci1", "none", "none"},
    {"SveRadnePloce1", "none", "selected 1>2"},
    {"SveCokle1", "none", "selected 1>3"},
    {"SveZidneLajsne1", "none", "selected 3>5"},
    {"PlotReport1", "off", "off"},
    {"PokreniReport1", "off", "off"},
    {"TrenutniPogled1", "off", "off"},
    {"PlotElementi1", "off", "off"},
    {"PlotNacrt1", "off", "off"},
    {"PlotTlocrt1", "off", "off"},
    {"PlotBokocrt1", "off", "off"},
    {"PlotPerspektiva1", "off", "off"},
    {"PlotNapravi1", "off", "off"},
    {"Export1", "off", "off"},
    {"Prazni1", "off", "off"},
    {"ExportProjekta1", "off", "off"},
    {"ExportMaterijal1", "off", "off"},
    {"ExportElementi1", "off", "off"},
    {"Jezik", "menu", "1 entries"},
    {"Pomoc", "menu", "1 entries"},
    {"PomocSub", "menu", "1 entries"},
    {"PDF", "menu", "1 entries"},
    {"Web", "off", "off"},
    {"UtroseniBtn", "none", "none"},
    {"SpremiSliku1", "QFileDialog", "none"},
    {"acPrintToPlotnik", "none", "none"},
    {"tbMeshExport", "none", "none"},
    {"tbLuxRender", "off", "off"},
    {"tbPovRay", "off", "off"},
    {"tbCloud", "none", "none"},
    {"Poravnavanje1", "AlignTool", "none"},
    {"PromjenaUzoraka1", "Form5", "none"},
    {"PotrosniElementa1", "IzmjenaPotrosnogForm", "none"},
    {"IzracunCijene1", "none", "none"},
    {"acPromjeniSmjer", "none", "none"},
    {"acSlaganje", "none", "checked on>off"},
    {"SakrijAparate", "none", "appliances off>on; checked on>off"},
    {"SakrijFronteBtn", "none", "checked on>off"},
    {"CrtajPodne", "none", "checked off>on; hidden kinds 60>48"},
    {"CrtajVisece", "none", "checked off>on; hidden kinds 48>0"},
    {"ZidLijevo", "none", "camera moved"},
    {"ULijevo", "none", "camera moved"},
    {"UDesno", "none", "camera moved"},
    {"ZidDesno", "none", "camera moved"},
    {"Osnovni", "none", "camera moved; view camera moved"},
    {"Priblizi", "none", "camera moved; view camera moved"},
    {"Udalji", "none", "camera moved; view camera moved"},
    {"Prostor", "none", "none"},
    {"Kamera", "none", "camera steering 1>0"},
    {"ViseMogucnosti", "DropDown", "none"},
    {"QuadView", "none", "views shown 0001>1111"},
    {"NoviPogled", "off", "off"},
    {"ObrisiPogled", "off", "off"},
    {"Pogled3D", "none", "room view Tlocrt>3D; view camera moved"},
    {"Tlocrt", "none", "room view 3D>Tlocrt; view camera moved"},
    {"Nacrt", "none", "room view Tlocrt>Nacrt; view camera moved"},
    {"Bokocrt", "none", "room view Nacrt>Bokocrt; view camera moved"},
    {"acKotaSetup", "KotaSetupForm", "none"},
    {"acOrthoSnap", "off", "off"},
    {"acPointSnap", "off", "off"},
    {"acShowIntersection", "off", "off"},
    {"acDimOrtho", "none", "checked off>on"},
    {"acAddShape", "off", "off"},
    {"acOffsetSegment", "off", "off"},
    {"acCopyShape", "off", "off"},
    {"acRotate", "off", "off"},
    {"acExtend", "off", "off"},
    {"acPosition", "off", "off"},
    {"acDelete", "off", "off"},
    {"acSnapToPoint", "none", "checked off>on"},
    {"StabloNaVrh", "none", "none"},
    {"StabloGore", "none", "none"},
    {"StabloDolje", "none", "none"},
    {"StabloNaDno", "none", "none"},
    {"ToolButton6", "ViewMenu", "none"},
    {"Zatvori1", "MyMsgForm", "none"},
    {"Izlaz1", "MyMsgForm", "none"},
};

// The project window's context menu on a selected cabinet.
const TReachRow kPopupRows[] = {
    {"miCijena", "Form6", "none"},
    {"miEdit", "editelement", "none"},
    {"miZamjenielement", "ElmLoader", "none"},
    {"miZamjenimodel", "off", "off"},
    {"miLoadElmMenu", "menu", "5 entries"},
    {"miLoadAparatMenu", "menu", "1 entries"},
    {"miDodatno", "off", "off"},
    {"miBokovi", "menu", "2 entries"},
    {"Lijevi2", "menu", "2 entries"},
    {"Bojakorpusa1", "none", "none"},
    {"Bojafronte1", "off", "off"},
    {"Bojaboka1", "none", "checked off>on"},
    {"Desni2", "menu", "2 entries"},
    {"Bojakorpusa2", "none", "none"},
    {"Bojafronte2", "off", "off"},
    {"Bojaboka2", "none", "checked off>on"},
    {"Otvaranje1", "off", "off"},
    {"Lijevo1", "off", "off"},
    {"Desno1", "off", "off"},
    {"Gore1", "off", "off"},
    {"Dolje1", "off", "off"},
    {"Ugradi1", "menu", "3 entries"},
    {"Opremu1", "off", "off"},
    {"Sudoper1", "ElmLoader", "none"},
    {"Grijauplou1", "ElmLoader", "none"},
    {"miZamjeni", "off", "off"},
    {"Ukloni1", "off", "off"},
    {"miSvojstva", "EditElementPropertiesForm", "none"},
    {"miCncPreview", "CnCPreview", "none"},
};

// The element editor's tool buttons, their drop-down menus and the tree's pop-up,
// opened on the selected cabinet through "Uredi element"; before each entry the
// editor is out of its exploded view, no pick waits and its first board is selected.
const TReachRow kEditorRows[] = {
    {"btnDodajKotu", "none", "checked off>on"},
    {"btnObrisiKotu", "none", "none"},
    {"btnDodajOznaku", "none", "checked off>on"},
    {"btnOznakeSvima", "none", "editor undo 0>1"},
    {"btnPostaviOznake", "none", "editor undo 1>2"},
    {"ToolButton33", "none", "boards 9>10; editor undo 2>3"},
    {"ToolButton65", "none", "none"},
    {"ToolButton61", "Form5", "none"},
    {"ToolButton66", "KantForm", "editor undo 3>4"},
    {"ToolButton49", "none", "boards 10>9; editor selected 1>0; editor undo 4>5"},
    {"ToolButton62", "AlignTool", "none"},
    {"ToolButton85", "none", "editor pick 0>25"},
    {"ToolButton3", "none", "editor pick 0>25"},
    {"ToolButton70", "none", "editor pick 0>27"},
    {"ToolButton73", "none", "editor pick 0>25"},
    {"ToolButton76", "none", "editor pick 0>27"},
    {"SpeedButton2", "none", "checked off>on; editor selected 1>0"},
    {"SpeedButton8", "none", "checked on>off"},
    {"ToolButton42", "none", "none"},
    {"ToolButton43", "none", "checked off>on"},
    {"ToolButton44", "none", "checked off>on"},
    {"ToolButton45", "none", "checked off>on"},
    {"ToolButton46", "none", "checked off>on"},
    {"ToolButton47", "none", "checked off>on"},
    {"ToolButton48", "none", "checked off>on"},
    {"DodajBtn1", "none", "editor pick 0>23"},
    {"DodajBtn2", "DodavanjePoliceForm", "editor undo 5>6"},
    {"miVisePregrada", "DodavanjePoliceForm", "editor undo 6>7"},
    {"miJednaPregrada", "none", "editor pick 0>20"},
    {"DodajBtn3", "DodavanjePoliceForm", "editor undo 7>8"},
    {"miVisePolica", "DodavanjePoliceForm", "editor undo 8>9"},
    {"miJednaPolica", "none", "editor pick 0>21"},
    {"DodajBtn4", "none", "editor pick 0>24"},
    {"DodajBtn5", "none", "editor undo 9>10; parts 0>1"},
    {"acDodajFrontu", "none", "editor undo 10>11; parts 1>2"},
    {"acUcitajFrontu", "ElmLoader", "none"},
    {"acZamjeniFrontu", "ElmLoader", "none"},
    {"DodajBtn6", "none", "editor undo 11>12; parts 2>4"},
    {"acDodajDupluFrontu", "none", "editor undo 12>13; parts 4>6"},
    {"acUcitajDupluFrontu", "ElmLoader", "none"},
    {"DodajBtn9", "ElmLoader", "none"},
    {"acAddFrontalnaRuckica", "FrontaPolozajRuckicaForm", "editor undo 13>14"},
    {"acAddNasadnaRuckica", "FrontaPolozajRuckicaForm", "editor undo 14>15"},
    {"acLoadRuckica", "ElmLoader", "none"},
    {"acZamjeniRuckice", "ElmLoader", "none"},
    {"DodajBtn7", "none", "messages 1>2"},
    {"DodajBtn8", "none", "editor pick 0>25"},
    {"DodajBtn10", "none", "editor undo 15>16; parts 6>7"},
    {"DodajBtn11", "none", "messages 2>3"},
    {"ToolButton21", "ElmLoader", "none"},
    {"LoadBut", "none", "messages 3>4"},
    {"ToolButton11", "none", "editor selected 1>0; editor undo 16>15; parts 7>6"},
    {"ToolButton14", "ElmLoader", "none"},
    {"ToolButton34", "FRPrintForm", "none"},
    {"acPrintSelected", "none", "none"},
    {"acPromjeniPomak", "Form9", "none"},
    {"acSaveImage", "none", "none"},
    {"btnFreestyle", "none", "none"},
    {"Zbutton", "none", "checked off>on"},
    {"ToolButton19", "none", "checked off>on; edges off>on"},
    {"ToolButton41", "none", "checked on>off"},
    {"ToolButton15", "QColorDialog", "none"},
    {"ToolButton84", "SimpleLightEditForm", "none"},
    {"btnCollision", "none", "collisions on>off"},
    {"miCollisionSetup", "CollisionSetupForm", "none"},
    {"btnShowSelectionBox", "none", "checked off>on"},
    {"ToolButton50", "none", "none"},
    {"ToolButton52", "none", "none"},
    {"ToolButton53", "none", "checked off>on; filled on>off; textures on>off; wireframe off>on"},
    {"ToolButton27", "none", "checked off>on; filled off>on; wireframe on>off"},
    {"ToolButton28", "none", "checked off>on; textures off>on"},
    {"ToolButton9", "none", "checked off>on; line mode off>on; textures on>off"},
    {"ToolButton31", "none", "checked on>off"},
    {"acElementLight", "off", "off"},
    {"ScrollLeftButton", "off", "off"},
    {"ScrollRightButton", "off", "off"},
    {"FxMinus1", "off", "off"},
    {"SpeedButton7", "off", "off"},
    {"btnRuckicaElement", "off", "off"},
    {"btnFrontaElementa", "off", "off"},
    {"acOtvaranjeFronte", "off", "off"},
    {"acFrontaSetup", "off", "off"},
    {"acAnchorFormElement", "off", "off"},
    {"SpeedButton5", "none", "none"},
    {"acClearDaskaFormula", "QMessageBox", "none"},
    {"acFrontaForm", "off", "off"},
    {"ToolButton36", "DaskaPrimjerbaEditForm", "none"},
    {"acAnchorForm", "AnchorEditForm", "none"},
    {"sp0", "off", "off"},
    {"sp1", "off", "off"},
    {"sp2", "off", "off"},
    {"sp3", "off", "off"},
    {"sp4", "off", "off"},
    {"sp5", "off", "off"},
    {"sp6", "off", "off"},
    {"sp7", "off", "off"},
    {"Tipkaboja", "off", "off"},
    {"tbMoveToTop", "none", "none"},
    {"tbUpOne", "none", "none"},
    {"tbMakeCopy", "none", "boards 9>10; editor undo 15>16"},
    {"tbDelete", "none", "boards 10>9; editor selected 1>0; editor undo 16>17"},
    {"tbDownOne", "none", "none"},
    {"tbMoveToBottom", "none", "none"},
    {"Fxminus2", "QMessageBox", "none"},
    {"SpeedButton6", "Form6", "none"},
    {"SpeedButton4", "none", "editor selected 1>0; editor shown yes>no; line mode on>off; textures off>on"},
};

class ReachTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("KASTRO_REACH"))
            GTEST_SKIP() << "the walk runs once, under the label reach";
        folder = fs::temp_directory_path() / ("kastro_reach_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::copy(KASTRO_DATA_DIR, folder, fs::copy_options::recursive);
        // A small element and model library, so that the library menus have entries.
        fs::copy(TestFilePath(KASTRO_TEST_DATA, "/library"), folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        routine = std::make_unique<TMainRoutine>(
            TMainRoutineOptions{{(folder / "missing.S3D").string()}, folder.string(), {}, false});
        routine->Start();
        walk = std::make_unique<TReachWalk>(routine->MainWindow(), [this] { return State(); }, WalkOptions());
    }
    void TearDown() override
    {
        if (!routine)
            return;
        // A question at the end (unsaved work) is answered as the walk answers all.
        walk->Dismissing([this] { routine->Finish(); });
        MainWindowServices() = {};
        MainWindowTools() = {};
        LibraryElementPicker() = nullptr;
        SetMessageHandler({});
        fs::remove_all(folder);
    }

    TForm1& Form() { return *routine->MainWindow(); }

    // A project window with one cabinet, selected.
    void Prepare()
    {
        if (!Form().ProjectWindow())
            Form().Command("New1")->trigger();
        QApplication::processEvents();
        TForm2* window = Form().ProjectWindow();
        ASSERT_TRUE(window);
        TElementHolder& holder = *window->Holder();
        if (holder.Elements().empty()) {
            // A standing cabinet as the carcass builder makes it, boards and all.
            holder.DodajElement(CreateCarcass(2, 0), true);
            RecalcList.WaitFor();
        }
        holder.Selekcija()->SelectOne(holder.Elements().front(), nullptr);
    }

    // The program's walks wait for the recalculation each entry starts, report the
    // cameras only as moved, and report an entry's check mark; the menus' entries
    // filled from the libraries have no names.
    static test::TReachOptions WalkOptions()
    {
        return {.settle = [] { RecalcList.WaitFor(); },
                .movedOnly = {"camera", "view camera"},
                .checkMark = true,
                .skipUnnamed = true};
    }

    // What the entries can change, by name.
    test::TReachState State()
    {
        test::TReachState state;
        const auto flag = [](bool on) { return std::string(on ? "on" : "off"); };
        TForm2* window = Form().ProjectWindow();
        state["project"] = window ? "open" : "closed";
        state["main window"] = Form().isVisible() ? "shown" : "closed";
        if (window) {
            TElementHolder& holder = *window->Holder();
            state["elements"] = std::to_string(holder.Elements().size());
            state["selected"] = std::to_string(holder.SelectedCount());
            state["undo steps"] = std::to_string(holder.Undo() ? holder.Undo()->GetCount() : 0);
            state["paste"] = flag(holder.CanPaste());
        }
        state["filled"] = flag(DrawFilled);
        state["textures"] = flag(DrawTextures);
        const TSceneDrawSwitches& draw = SceneDrawSwitches();
        state["line mode"] = flag(draw.DrawLineMode);
        state["edges"] = flag(draw.DrawEdges);
        state["room"] = flag(draw.ShowRoom);
        state["appliances"] = flag(draw.ShowAppliances);
        state["hidden kinds"] = std::to_string(draw.HiddenElementTypes);
        state["wireframe"] = flag(draw.WireFrameView);
        state["collisions"] = flag(bool(ElementCollisionView()));
        state["PostaviDimenzije1"] = flag(Form().Command("PostaviDimenzije1")->isEnabled());
        state["cost choice"] = std::to_string(Form().KalkulacijeChoice);
        if (window) {
            // Both kinds of steering: the eye and centre of the walking camera and the
            // turned room's eye, target, turn and tilt.
            const CameraUnit::Tcamera& c = window->Scene().Camera;
            state["camera"] = Numbers({c.ex, c.ey, c.ez, c.cx, c.cy, c.cz, c.udaljenost, c.Kutxz, c.Kutyz, c.ax, c.ay,
                                       c.az, c.a1x, c.a1z, c.aa, c.aax});
            state["camera steering"] = std::to_string(c.CamType);
        }
        if (window) {
            std::string views;
            for (QWidget* panel : {window->Panel3, window->Panel4, window->Panel5, window->Panel6})
                views += panel->isVisibleTo(window) ? "1" : "0";
            state["views shown"] = views;
        }
        // The room view the camera commands address: where its camera stands and its
        // scale (the flat views zoom by the scale).
        if (auto* surface = dynamic_cast<TRenderSurfaceForm*>(CurrentRenderSurface)) {
            TGLCamera& c = surface->Camera();
            const Vec3f at = c.Position().Vektor();
            state["view camera"] = Numbers({at.x, at.y, at.z, c.SceneScale(), c.FocalLength()});
        }
        state["messages"] = std::to_string(messages.size());
        if (editor && editor->Edited()) {
            TElement& edited = *editor->Edited();
            state["boards"] = std::to_string(edited.ChildDaska().Count());
            state["parts"] = std::to_string(edited.ElmList().Count());
            state["editor undo"] = std::to_string(editor->Undo().GetCount());
            state["editor selected"] = std::to_string(editor->Selection().Count());
            state["editor shown"] = editor->isVisible() ? "yes" : "no";
            state["editor pick"] = std::to_string(EditCommandState);
        }
        // The view the camera tool bar shows for the active room view.
        if (auto* bar = Form().findChild<QToolBar*>("tbCameraToolbar"))
            if (auto* views = bar->findChild<QComboBox*>())
                state["room view"] = views->currentText().toStdString();
        return state;
    }

    static std::string Numbers(std::initializer_list<float> values)
    {
        QStringList texts;
        for (const float v : values)
            texts << QString::number(double(v));
        return texts.join(' ').toStdString();
    }

    fs::path folder;
    std::unique_ptr<TMainRoutine> routine;
    std::vector<std::string> messages;
    std::unique_ptr<TReachWalk> walk;
    Teditelement* editor = nullptr;
};

TEST_F(ReachTest, EveryMainWindowEntryOpensItsWindowRunsItsCommandOrIsOff)
{
    ASSERT_TRUE(routine->MainWindow());
    Prepare();
    test::TReachEntries entries;
    for (QAction* top : Form().menuBar()->actions())
        if (QMenu* menu = top->menu()) {
            top->setObjectName(menu->objectName());
            entries.emplace_back(top, std::vector<QMenu*>{});
            TReachWalk::Entries(menu, {}, entries);
        }
    for (QToolBar* bar : Form().findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && !action->objectName().isEmpty() && bar->isVisibleTo(&Form()))
                entries.emplace_back(action, std::vector<QMenu*>{});
    // The tool windows docked in the main window's tool bars: their buttons, through
    // the action a button carries or through the button itself. The camera and shape
    // tool bars act on a room view: the plan view is chosen and clicked first.
    TForm2& window = *Form().ProjectWindow();
    window.ShowPogled(0);
    QWidget* plan = window.Panel3->findChild<QWidget*>("GLPanel121");
    ASSERT_TRUE(plan) << "the plan view's drawing surface";
    QTest::mouseClick(plan, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    // The window keeps its first size: no docked tool bar hides a button behind its
    // overflow at that width.
    EXPECT_TRUE(SaveScreenshot(Form(), "reach_main_window.png"));
    for (const char* dock : {"tbViewManager", "tbCameraToolbar", "tbShapeToolBar"}) {
        auto* bar = Form().findChild<QToolBar*>(dock);
        if (!bar)
            continue;
        QList<QToolBar*> rows = bar->findChildren<QToolBar*>();
        rows.append(bar);
        for (QToolBar* row : rows)
            for (QToolButton* more : row->findChildren<QToolButton*>("qt_toolbar_ext_button", Qt::FindDirectChildrenOnly))
                EXPECT_FALSE(more->isVisible()) << dock << " overflows";
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (button->objectName().isEmpty() || button->objectName().startsWith("qt_"))
                continue;
            QAction* own = button->defaultAction();
            entries.emplace_back(own && !own->objectName().isEmpty() ? own : walk->StandIn(button),
                                 std::vector<QMenu*>{});
        }
    }
    // Closing the project and leaving the program come last.
    std::stable_partition(entries.begin(), entries.end(), [](const auto& e) {
        return e.first->objectName() != "Zatvori1" && e.first->objectName() != "Izlaz1";
    });
    walk->Walk(entries, kMainWindowRows, [this] {
        if (!Form().isVisible())
            return;
        Prepare();
        // Each entry finds the project camera turned away from its start and the room
        // view moved off its fit, so that going back to the start shows as a change too.
        if (TForm2* project = Form().ProjectWindow()) {
            CameraUnit::Tcamera& camera = project->Scene().Camera;
            camera.DoNulPos();
            camera.CamRotate(10, 1);
        }
        if (CurrentRenderSurface)
            CurrentRenderSurface->Move(100, 100);
    });
}

TEST_F(ReachTest, EveryProjectPopupEntryOpensItsWindowRunsItsCommandOrIsOff)
{
    ASSERT_TRUE(routine->MainWindow());
    Prepare();
    TForm2& window = *Form().ProjectWindow();
    test::TReachEntries entries;
    TReachWalk::Entries(window.PopupMenu1, {}, entries);
    walk->Walk(entries, kPopupRows, [this, &window] {
        Prepare();
        window.PopupMenu1Popup();
    });
}

TEST_F(ReachTest, EveryElementEditorEntryOpensItsWindowRunsItsCommandOrIsOff)
{
    ASSERT_TRUE(routine->MainWindow());
    Prepare();
    // The walk starts once the editor shows, from inside its modal loop.
    const auto walkEditor = [this](QWidget* shown) {
        editor = qobject_cast<Teditelement*>(shown);
        ASSERT_TRUE(editor);
        editor->resize(1400, 800);
        // The editor's own walk: a window it opens over itself is closed, not the editor.
        TReachWalk inside(editor, [this] { return State(); }, WalkOptions());
        test::TReachEntries entries;
        std::vector<std::unique_ptr<QAction>> escapes;
        for (QToolButton* button : editor->findChildren<QToolButton*>()) {
            if (button->objectName().isEmpty() || button->objectName().startsWith("qt_"))
                continue;
            entries.emplace_back(inside.StandIn(button, test::TButtonCheck::Carried), std::vector<QMenu*>{});
            if (QMenu* menu = button->menu())
                TReachWalk::Entries(menu, {}, entries);
        }
        // Choosing an area to print or save waits for two presses on the view: Esc,
        // as a user would give it, ends the wait.
        editor->UpdatePrintMenu();
        for (QAction* area : {editor->PrintSelectedAction(), editor->SaveImageAction()}) {
            auto escaping = std::make_unique<QAction>(area->objectName());
            escaping->setObjectName(area->objectName());
            escaping->setEnabled(area->isEnabled());
            QObject::connect(escaping.get(), &QAction::triggered, area, [this, area] {
                QTimer::singleShot(0, editor, [this] {
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(editor, &esc);
                });
                area->trigger();
            });
            for (auto& [action, path] : entries)
                if (action == area)
                    action = escaping.get();
            escapes.push_back(std::move(escaping));
        }
        // Accepting the changes closes the editor: it comes last.
        std::stable_partition(entries.begin(), entries.end(),
                              [](const auto& e) { return e.first->objectName() != "SpeedButton4"; });
        // "Rastavi" leaves the editor in its exploded view, where adding, editing and
        // accepting are off: each entry starts outside it.
        auto* explode = editor->findChild<QToolButton*>("SpeedButton2");
        ASSERT_TRUE(explode);
        inside.Walk(entries, kEditorRows, [this, explode] {
            if (!editor->isVisible())
                return;
            if (explode->isChecked())
                explode->click();
            // Nor does it find a pick that an earlier entry left waiting for a board.
            EditCommandState = 0;
            if (editor->Edited()->ChildDaska().Count() > 0)
                editor->Select(false, editor->Edited()->ChildDaska().Item(0));
        });
    };
    const bool opened =
        TReachWalk::InsideModal([this] { Form().Command("UrediElement1")->trigger(); }, "editelement", walkEditor);
    editor = nullptr;
    EXPECT_TRUE(opened) << "the editor opened";
}

// The views' hooks the start-up leaves: the project window holds the 3D mouse, a
// click in a room view takes it over, and the arrow keys step by the view manager.
TEST_F(ReachTest, TheViewsTakeThe3DMouseAndTheViewManagersSteps)
{
    ASSERT_TRUE(routine->MainWindow());
    Prepare();
    TForm2& window = *Form().ProjectWindow();
    ASSERT_TRUE(Mis3D().fOn3DSensor) << "the project window claims it when it opens";
    EXPECT_FALSE(Mis3D().fOnKeyUp);
    window.ShowPogled(0);
    QWidget* plan = window.Panel3->findChild<QWidget*>("GLPanel121");
    ASSERT_TRUE(plan);
    QTest::mouseClick(plan, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Mis3D().fOn3DSensor);
    EXPECT_TRUE(Mis3D().fOnKeyUp) << "the room view takes the device keys";
    EXPECT_EQ(dynamic_cast<QWidget*>(CurrentRenderSurface), plan->parentWidget());

    QWidget* dropDown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "DropDown" && top->findChild<QSpinBox*>("PomakStep"))
            dropDown = top;
    ASSERT_TRUE(dropDown) << "the view manager's steps";
    dropDown->findChild<QSpinBox*>("PomakStep")->setValue(125);
    dropDown->findChild<QSpinBox*>("RotStep")->setValue(15);
    EXPECT_EQ(ViewSteps.Move, 125);
    EXPECT_EQ(ViewSteps.Rotation, 15);
    ViewSteps = {};
}

} // namespace
} // namespace kastro
