/*
 * Runs the program's real start-up and shutdown inside the test process, on a temporary copy of
 * the shipped data folder, and checks what is loaded, registered, shown and written. The fixture
 * records the step ids the start-up trace reports and the messages meant for the user. A test can
 * hang code on a step id to look at the program halfway through its start. Each test prepares
 * files in the folder if it needs them, makes a routine, calls Start, works through the main
 * window and the program-wide services, and calls Finish. Those services are globals that outlive
 * a routine, so state must be put back by Finish, the test or the fixture's destructor.
 */
#include "uitest.h"
#include "support/filedialog.h"
#include "shell/fakeproject.h"

#include "catalogues/matcatalogue.h"
#include "catalogues/potrosnidata.h"
#include "catalogues/pricemargins.h"
#include "cnc/cncclass.h"
#include "costing/pricefiles.h"
#include "cnc/cncclasslist.h"
#include "cnc/cncmake.h"
#include "cnc/ncscripthost.h"
#include "costing/calcgroups.h"
#include "catalogues/ui/materialswindowhooks.h"
#include "costing/calcitems.h"
#include "costing/calcprogress.h"
#include "costing/ui/costingwindowhooks.h"
#include "drafting/tools/sketchtools.h"
#include "reports/zamjenaelementa.h"
#include "reports/zamjenauelementu.h"
#include "model/partreplacement.h"
#include "foundation/elementmenu.h"
#include "editor/ui/editorhooks.h"
#include "editor/ui/graphicsetupform.h"
#include "editor/ui/elementreport.h"
#include "foundation/activewall.h"
#include "foundation/elementpassword.h"
#include "foundation/failactionlist.h"
#include "foundation/folders.h"
#include "foundation/translator.h"
#include "foundation/ui/qttranslations.h"
#include "foundation/settings.h"
#include "foundation/useralerts.h"
#include "joints/defaulthardware.h"
#include "joints/holes.h"
#include "model/boardmaterials.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/formula.h"
#include "model/holder.h"
#include "model/materialpicker.h"
#include "catalogues/materijal.h"
#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "foundation/defaultdata.h"
#include "model/potrosni.h"
#include "model/modelservices.h"
#include "model/projectservices.h"
#include "projectfiles/elementfile.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/xmlboardnode.h"
#include "projectfiles/modelkinds.h"
#include "projectfiles/trellclient.h"
#include "projectfiles/ui/elmloader.h"
#include "projectfiles/webfile.h"
#include "model/elementreader.h"
#include "construction/openingservices.h"
#include "costing/izracuncijena.h"
#include "construction/ui/drawerpreview.h"
#include "construction/adderservices.h"
#include "scripting/pdf/pdfbindings.h"
#include "scripting/ui/scriptformroutines.h"
#include "scripting/scripthostservices.h"
#include "model/treeservices.h"
#include "reports/partlistexport.h"
#include "reports/reportservices.h"
#include "scripting/bindings/bindingservices.h"
#include "render/gl3dfile.h"
#include "scene/scenetools.h"
#include "scripting/ui/scriptactiveform.h"
#include "shell/librarypicker.h"
#include "model/mainwindowservices.h"
#include "shell/ui/form1tools.h"
#include "shell/quickelement.h"
#include "shell/startupsteps.h"
#include "shell/ui/brzodoavanje.h"
#include "shell/ui/dfaultform.h"
#include "shell/ui/form1.h"
#include "shell/ui/imagelistform.h"
#include "shell/ui/logoform.h"
#include "shell/ui/opanel.h"
#include "shell/ui/mainroutine.h"
#include "scene/ui/sunpositionform.h"
#include "catalogues/dodatnaprodaja.h"
#include "render/texturebumpmode.h"
#include "scene/ui/collisioneditor.h"
#include "scene/ui/collisionviewer.h"
#include "shell/ui/form2.h"
#include "shell/ui/form2roomproject.h"
#include "shell/ui/testform.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QAction>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// A program folder made from the shipped data, minus the files a test names.
class MainRoutineTest : public ::testing::Test {
protected:
    // Prepares the folder and the two listeners before the test body runs, so a test can still
    // change or delete files ahead of Start. Both listeners capture this fixture, which is why the
    // destructor has to take them out again.
    MainRoutineTest()
    {
        // The running test's name goes into the folder name, so tests with different names never
        // share a folder. For example, ModelFilesAreReadByTheirKindAfterStartUp works in
        // kastro_mainroutine_ModelFilesAreReadByTheirKindAfterStartUp under the system's temporary
        // folder.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("kastro_mainroutine_" + std::string(info->name()));
        // An aborted run can leave its folder behind. The copy on the next line has no overwrite
        // option and would throw on the first file already there, so the old folder goes first.
        fs::remove_all(folder);
        fs::copy(KASTRO_DATA_DIR, folder, fs::copy_options::recursive);
        // The id is recorded before the hook runs, so a hook already finds its own step at the end
        // of the list. The lookup with contains is needed: operator[] on an unknown id would add
        // an empty function to the map, and calling that throws.
        SetStartupTrace([this](const std::string& id) {
            steps.push_back(id);
            if (atStep.contains(id))
                atStep[id]();
        });
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    // Runs after the test body's locals, the routine among them, are gone, also when an ASSERT_
    // ended the body early. That makes it the place for clean-up that must not depend on the test
    // passing.
    ~MainRoutineTest() override
    {
        // The start-up's registrations go, so that later tests find the program as it starts.
        MainWindowServices() = {};
        LibraryElementPicker() = nullptr;
        TrellServices() = {};
        ProjectGenerationReaders().ModelFind = nullptr;
        TElmLoader::SetCalculatingNotice(nullptr);
        SetCalcProgressWindowFactory(nullptr);
        SetExportFormOpener(nullptr);
        SceneToolWindows() = {};
        // The trace and the message handler point into this fixture, so they are replaced by empty
        // ones before its members die. The folder is deleted last, when nothing registered here
        // can still be using it.
        SetStartupTrace({});
        SetMessageHandler({});
        fs::remove_all(folder);
    }

    // Builds a routine on the test's own folder, with the parameters as the command line would
    // deliver them, already split at blanks. The routine is returned as a fresh value and so is
    // constructed directly in the caller's variable. As a local of the test body it is destroyed
    // before the fixture removes the folder.
    TMainRoutine Routine(std::vector<std::string> parameters)
    {
        return TMainRoutine({std::move(parameters), folder.string(), {}, false});
    }

    // Root of the copied program data. It stands in for the program folder, so System, ELMsav,
    // Modeli, Config and Skripte are looked for below it.
    fs::path folder;
    // Step ids in the order they were reported, and message texts in the order they were shown.
    // Both cover start-up and shutdown together, so a test that wants only later messages has to
    // clear the list after Start.
    std::vector<std::string> steps, messages;
    // Code to run when a given step is reported, at most one function per id. It must be filled
    // before Start. The hooks may capture the test's locals by reference, because the steps run
    // while the test body is still active.
    std::map<std::string, std::function<void()>> atStep;
};

// The path is passed in two pieces, "/tmp/My" and "Projects/kitchen.S3D", as a shell would split
// it at the blank. The message expected at the end names "/tmp/My Projects/kitchen.S3D", which
// shows that the pieces are joined again with one blank.
TEST_F(MainRoutineTest, StartsInOrderShowsSplashThenMainWindowAndSavesSettingsOnce)
{
    TMainRoutine routine = Routine({"/tmp/My", "Projects/kitchen.S3D"});
    const fs::path ini = folder / "System" / "Kastro.ini";
    // Taken before Start and compared again before Finish, so the comparison covers the start-up
    // alone: coming up must not rewrite the settings file.
    const auto iniTime = fs::last_write_time(ini);
    // The splash can only be examined in mid-start, since it is already gone when Start returns. A
    // failed ASSERT_ in here leaves only this lambda; the start-up and the rest of the test go on.
    atStep["B17"] = [&] {
        TLogoForm* splash = routine.Splash();
        ASSERT_TRUE(splash);
        EXPECT_EQ(splash->objectName(), "LogoForm");
        EXPECT_EQ(splash->size(), QSize(562, 423));
        auto* label = splash->findChild<QLabel*>("Label1");
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->text().startsWith(">>>"));
        auto* image = splash->findChild<QLabel*>("Image1");
        ASSERT_TRUE(image);
        EXPECT_FALSE(image->pixmap().isNull());
        EXPECT_TRUE(SaveScreenshot(*splash, "splash.png"));
    };
    routine.Start();

    TForm1* form = routine.MainWindow();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), "Form1");
    // The named file opens in a project window, whose name the frame shows.
    EXPECT_TRUE(form->windowTitle().startsWith("Kastro"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(routine.Splash());
    // Both counts follow from the toolbar strips in the shipped data, so a strip with more or
    // fewer pictures needs a new number here. A strip that cannot be found gives a count of 0, as
    // the test of the missing strip shows.
    EXPECT_EQ(routine.ImageLists()->MainOn.Count(), 32);
    EXPECT_EQ(routine.ImageLists()->Tool1OffMain.Count(), 24);
    EXPECT_TRUE(SaveScreenshot(*form, "main_window.png"));
    EXPECT_EQ(fs::last_write_time(ini), iniTime);
    EXPECT_TRUE(GlobalVrstaList());
    ASSERT_TRUE(routine.TestForm());
    ASSERT_TRUE(routine.QuickInsert());
    // The developer window and the quick insert window are made at start-up but stay hidden until
    // they are asked for. The two assertions above must hold first, because these lines
    // dereference the pointers.
    EXPECT_FALSE(routine.TestForm()->isVisible());
    EXPECT_FALSE(routine.QuickInsert()->isVisible());

    routine.Finish();
    // The whole sequence is compared, so a step that is added, dropped, moved or reported twice
    // fails the test. The D steps run as one block between B9 and B10. The numbering has gaps,
    // such as B5, B15, B22 and F2, and an id from a gap would fail as well. The comparison waits
    // for Finish so that the shutdown steps are in the list too.
    const std::vector<std::string> expected = {
        "B1", "B2", "B3", "B4", "B6", "B7", "B8", "B9", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "D11", "D12", "D13", "D14",
        "B10", "B11", "B12", "B13", "B14", "B16", "B17", "B18", "B19", "B20", "B21", "B23", "F1", "F3", "F4", "F5", "F6", "F7", "F8"};
    EXPECT_EQ(steps, expected);
    // GlobalVrstaList was set after Start, so finding it empty here shows that the shutdown
    // released it, not that it was never made.
    EXPECT_FALSE(WConfig);
    EXPECT_FALSE(GlobalVrstaList());
    // The file named on the command line is not there.
    EXPECT_EQ(messages, std::vector<std::string>{"Nemogu otvoriti cijeli projekt !!!\n"
                                                 "/tmp/My Projects/kitchen.S3D: cannot open the file "
                                                 "(No such file or directory)"});
}

// "kastro <library element>.E3D": the element opens as the project's one element, a
// path with a blank split by the shell arriving whole; saving asks for a project name,
// as it does when the file is picked in the program.
TEST_F(MainRoutineTest, AnElementFileOnTheCommandLineOpensAsTheProjectsElement)
{
    const fs::path element = folder / "ELMsav" / "Gornji" / "Gornji 600.E3D";
    ASSERT_TRUE(fs::exists(element));
    // The library file is "Gornji 600.E3D". The first parameter is the full path up to the blank,
    // ending in "Gornji", and the second is "600.E3D". Joined with a blank they name the same file
    // as element above.
    TMainRoutine routine = Routine({(folder / "ELMsav" / "Gornji" / "Gornji").string(), "600.E3D"});
    routine.Start();
    // Compared with an empty list instead of asking for empty(), so that a failure prints the
    // messages that did appear.
    EXPECT_EQ(messages, std::vector<std::string>{});
    TForm2* project = routine.MainWindow()->ProjectWindow();
    ASSERT_TRUE(project);
    ASSERT_EQ(project->Holder()->Elements().size(), 1u);
    EXPECT_FALSE(project->Holder()->Elements()[0]->Naziv().empty());
    // Collects the boards from the element's whole content. More than three of them shows that the
    // cabinet itself was read, where a name alone could come from an otherwise empty element.
    std::vector<Tdaska*> boards;
    project->Holder()->Elements()[0]->CollectDaske(boards);
    EXPECT_GT(boards.size(), 3u);
    EXPECT_EQ(project->Filename, "");
    // Picked in "UČITAJ PROJEKT", the element file is no project to save back to either.
    OnNextModal([&element](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        test::SelectFileInDialog(*dialog, element.string());
        // QFileDialog declares accept as protected, while QDialog has it public. The cast makes
        // the call compile, and since accept is virtual the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    routine.MainWindow()->findChild<QAction*>("Open1")->trigger();
    // Fetched again after the load, so that the checks below look at the project window open now
    // and not at one the load may have replaced.
    project = routine.MainWindow()->ProjectWindow();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->Holder()->Elements().size(), 1u);
    EXPECT_EQ(project->Filename, "");
    routine.Finish();
}

TEST_F(MainRoutineTest, TheFileStoreLivesFromStartUpToShutdownAndWritesItsCacheFile)
{
    // Follows the store through one run: present at step D14, still without a cache file after
    // Start, gone by step F8, and its cache file on disk after Finish. The missing file after
    // Start and the present one after Finish show that shutdown is what writes it.
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    atStep["D14"] = [] {
        ASSERT_TRUE(WebFileStore);
        // The file name is appended directly to SystemFolder, which therefore has to end in a
        // separator. The last check of the test finds the file inside the System folder, which
        // confirms it.
        EXPECT_EQ(WebFileStore->CacheFileName(), SystemFolder + "Kocache.dat");
    };
    atStep["F8"] = [] { EXPECT_FALSE(WebFileStore); };
    routine.Start();
    EXPECT_FALSE(fs::exists(folder / "System" / "Kocache.dat"));
    routine.Finish();
    EXPECT_FALSE(WebFileStore);
    EXPECT_TRUE(fs::exists(folder / "System" / "Kocache.dat"));
}

TEST_F(MainRoutineTest, TheCostingGroupsLoadAtStartUpWithTheItemClassesAndGoAtShutdown)
{
    {
        // Lives in a block of its own, so that it is destroyed before the start-up. The group
        // "Radionica" can then reach the program's list only by way of the saved file.
        TcalcGroupList saved;
        saved.AddNewGroup()->SetName("Radionica");
        saved.SaveToFile((folder / "System" / "CalcTemplateList.dat").string());
    }
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    // By step D13 both halves of the costing data must be there: the groups read from the file and
    // the registered item classes. Exactly one group is expected, so the file's content must not
    // be added to a group already in the list.
    atStep["D13"] = [] {
        ASSERT_EQ(GetCalcGroupList().Count(), 1u);
        EXPECT_EQ(GetCalcGroupList().getCalcGroup(0)->Name(), "Radionica");
        EXPECT_TRUE(GetCalcItemClassList().FindClassName("TCalcCuting"));
    };
    routine.Start();
    // Costing runs show their optimisations in the program's progress window.
    EXPECT_TRUE(OpenCalcProgressWindow("Iveral", 3));
    routine.Finish();
    // Finish drops the item classes and empties the group list. The count on the next line asks
    // for the list once more after the shutdown, and the last line then releases it, so nothing is
    // left for the next test.
    EXPECT_FALSE(GetCalcItemClassList().FindClassName("TCalcCuting"));
    EXPECT_EQ(GetCalcGroupList().Count(), 0u);
    FreeCalcGroupList();
}

// Traces one value through a save and a reload. The active price is set to 2 and saved, changed to
// 4 in memory only, and reads 2 again after the reload, so the value can only have come from the
// file.
TEST_F(MainRoutineTest, TheDefaultsWindowSavesAndReloadsTheMarginsOfMaterialsAndFittings)
{
    // Without the shipped margin files: the window's saving alone makes them.
    for (const char* file : {"MtDefMar.cfg", "FitDefMar.cfg", "EdgeDefMar.cfg"})
        fs::remove(folder / "System" / file);
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    TPriceMarginDefault* materials = PriceMarginDefaults(pdtMaterial);
    ASSERT_TRUE(materials && PriceMarginDefaults(pdtRubneTrake));
    materials->SetActivePrice(2);
    DfaultformLinks().SavePriceMargins();
    EXPECT_TRUE(fs::exists(folder / "System" / "MtDefMar.cfg"));
    EXPECT_TRUE(fs::exists(folder / "System" / "FitDefMar.cfg"));
    // Saving writes the files for materials and fittings only. The edge-band margins exist in
    // memory, as the assertion on pdtRubneTrake shows, but this command makes no file for them.
    EXPECT_FALSE(fs::exists(folder / "System" / "EdgeDefMar.cfg"));
    materials->SetActivePrice(4);
    DfaultformLinks().ReloadPriceMargins();
    EXPECT_EQ(materials->ActivePrice(), 2);
    routine.Finish();
    // The margin objects are program-wide and still hold the price set here, so they are freed to
    // keep it out of the next test.
    FreePriceMarginDefaults();
}

TEST_F(MainRoutineTest, ModelFilesAreReadByTheirKindAfterStartUp)
{
    // A single triangle, 600 wide and 900 high, is enough to tell which reader was chosen and how
    // it scales. The height of 900 in the file comes back as 0.9, a thousandth of it.
    const fs::path obj = folder / "Modeli" / "startup_sink.obj";
    fs::create_directories(obj.parent_path());
    // The stream is a temporary that ends with this statement, so the file is written out and
    // closed before the model is loaded.
    std::ofstream(obj) << "v 0 0 0\nv 600 0 0\nv 0 900 0\nf 1 2 3\n";
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    const std::unique_ptr<TGl3DFile> model = Load3DFile(obj.string());
    ASSERT_TRUE(model);
    EXPECT_STREQ(model->ClassName(), "TGL3DOBJ");
    EXPECT_NEAR(model->Dimension().y, 0.9, 1e-6);
    routine.Finish();
}

// The program folder as it ships opens its material and hardware catalogues and the
// default hardware per board role that its defaults name.
TEST_F(MainRoutineTest, TheShippedCataloguesAndDefaultHardwareAreOpenAfterStartUp)
{
    // The numbers below describe the shipped data. The 5 material groups and the 2 items of kind
    // Duzni must match exactly and change along with the data. The 20 items of kind Komadni are a
    // lower limit, so the catalogue can grow without touching the test.
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    ASSERT_TRUE(ProgramMaterijal());
    EXPECT_EQ(ProgramMaterijal()->GroupCount(), 5);
    EXPECT_EQ(Materijali().GetNameFromId1(0), "Bijela");
    EXPECT_GE(PotrosniData().GetCount(Komadni), 20);
    EXPECT_EQ(PotrosniData().GetCount(Duzni), 2);
    ASSERT_TRUE(DefinicijaPotrosnog());
    // Set 0 is chosen explicitly before the current hardware is asked for, so the result for
    // PoFronta does not hang on whichever set the start-up left active.
    DefinicijaPotrosnog()->SetActivPotrosni(0);
    const Tpotrosni* front = DefinicijaPotrosnog()->GetTekPotrosni(PoFronta);
    ASSERT_TRUE(front);
    EXPECT_GT(front->Count(), 0);
    routine.Finish();
}

TEST_F(MainRoutineTest, WallElementsHangFromTheTopHeightOfTheProgramDefaults)
{
    // Changes one setting in the defaults file before the start-up reads it. The file is read and
    // written in binary, so its CR LF line ends and everything outside that one value stay byte
    // for byte as they were.
    const fs::path kpo = folder / "Default.KPO";
    std::ifstream in(kpo, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const auto at = text.find("DDEOSVI=");
    ASSERT_NE(at, std::string::npos);
    // Replaces from the key up to, but not including, the next carriage return, so the line end
    // survives whatever the length of the old value. Were no carriage return to follow, the count
    // would be cut off at the end of the text, as std::string::replace does.
    text.replace(at, text.find('\r', at) - at, "DDEOSVI=2150");
    std::ofstream(kpo, std::ios::binary) << text;

    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    EXPECT_EQ(UpperRowTopHeight, 2150);
    routine.Finish();
    // The height is a global that keeps its value after Finish, so it is set back to 2000 for
    // later tests.
    UpperRowTopHeight = 2000;
}

TEST_F(MainRoutineTest, MissingTopToolbarStripIsNamedOnceAndStartUpGoesOn)
{
    // Removing one strip must cost only the buttons drawn from it. MainOn ends up empty, KoteOn
    // still has its pictures and the main window still opens.
    fs::remove(folder / "System" / "K2OTG.bmp");
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "Nema datoteke K2OTG.bmp");
    // The first message and the number of repeats are checked, not the whole list, because the
    // start-up may also report the project file named on the command line, which this test does
    // not create.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Nema datoteke K2OTG.bmp"), 1);
    EXPECT_EQ(routine.ImageLists()->MainOn.Count(), 0);
    EXPECT_GT(routine.ImageLists()->KoteOn.Count(), 0);
    EXPECT_TRUE(routine.MainWindow()->isVisible());
    routine.Finish();
}

TEST_F(MainRoutineTest, CancelledStartQuestionLeavesProjectCommandsOff)
{
    // Declared before the routine and therefore destroyed after it, so the main window never holds
    // a pointer to a dead object while the routine lives.
    testing::FakeCommands commands;
    TMainRoutine routine = Routine({"KASTRO:http://h/e"});
    // At step B19 the main window already exists, so the fake commands can be put in, and the
    // start question has not been shown yet, so its handler can still be armed. Before Start there
    // would be no window; after Start the question would be over.
    atStep["B19"] = [&] {
        routine.MainWindow()->SetProjectCommands(&commands);
        uitest::OnNextModal([](QWidget* question) {
            EXPECT_EQ(question->objectName(), "Upitnik");
            SaveScreenshot(*question, "start_question.png");
            question->findChild<QPushButton*>("Button3")->click();
        });
    };
    routine.Start();
    EXPECT_FALSE(commands.commandsEnabled);
    EXPECT_TRUE(commands.calls.empty());
    // The fake is taken out before Finish, so that the shutdown cannot call into it.
    routine.MainWindow()->SetProjectCommands(nullptr);
    routine.Finish();
}

TEST_F(MainRoutineTest, TheStartUpRegistersEveryHookOfTheProjectReadersAndTheShell)
{
    // Emptied first, so that only the start-up can have filled them.
    ProjectGenerationReaders() = {};
    BoardEdgeProcessing() = nullptr;
    // ModelServices and ProjectServices are emptied one member at a time, so members not named in
    // this list keep what they hold. Structures assigned {} lose everything at once. A new hook in
    // the first two therefore needs its own line here as well as a row in the table below.
    ModelServices().RunScript = nullptr;
    ModelServices().ElementPrice = nullptr;
    ModelServices().GlobalVarsValue = nullptr;
    ModelServices().EdgeBandTakeOff = nullptr;
    ModelServices().ElementArea = nullptr;
    ProjectServices().RunScript = nullptr;
    ProjectServices().NewPlaneCollection = nullptr;
    ProjectServices().NewCameraPath = nullptr;
    TrellServices() = {};
    MainWindowServices() = {};
    MainWindowTools() = {};
    ElementEditorHooks() = {};
    SceneToolWindows().NewPictureTarget = nullptr;
    SceneToolWindows().NewImagePrinter = nullptr;
    LibraryElementPicker() = nullptr;
    DfaultformLinks() = {};
    SetElementReader(nullptr);
    SetQuickElementBuilder(nullptr);
    // The registry of CNC classes is emptied first, and then the Create function of the writers is
    // cleared by name. The table checks the two separately: the registry must hold 34 classes
    // again, and the writers must have their Create function back.
    GetCncClassList().Clear();
    CncClass("TDxfBoard").Create = nullptr;
    CncClass("TGeneral_NC_Exporter").Create = nullptr;
    SetNcScriptHostFactory({});
    ModelServices().NewLampLight = nullptr;
    SceneToolWindows().EditLight = nullptr;
    SceneToolWindows().ShowSunPosition = nullptr;
    SceneToolWindows().EditLamps = nullptr;
    CncClass("TWoodWoop").Create = nullptr;
    CncClass("TGannoMat").Create = nullptr;
    CncClass("TMasterWoodTLF").Create = nullptr;
    CncClass("TCNIXNC").Create = nullptr;
    for (const char* kind : {"TBuselato", "TBuselatoCNC", "TInfotecIso", "TInfotecExporter", "THolzherHOPS", "Tcid3",
                             "TBiesseCIX", "TBSolid_CIX", "TBSolid_CIX_Single_Part_Nest", "TXilog", "TXilogCNC",
                             "TMaestroCNC", "THomag_WW", "TWWABD264", "TImaWoop"})
        CncClass(kind).Create = nullptr;
    // The batch conversion is a hook of its own beside Create. The table accepts the Maestro row
    // only when both are filled, so both have to start out empty.
    CncClass("TMaestroCNC").DoConvertFiles = nullptr;
    OpeningServices().GetSvjetliOtvor = nullptr;
    ModelServices().FirstFrontElement = nullptr;
    TreeServices().ElementsUsingMacro = nullptr;
    TreeServices().ChooseElements = nullptr;
    ReportServices() = {};
    SetExportFormOpener(nullptr);
    SetElementReport(nullptr);
    CostingWindowHooks().PonudaPrint = nullptr;
    ScriptBindingServices().GetPotrosniFiltered = nullptr;
    ScriptActiveFormServices() = {};
    MaterialsWindowHooks() = {};
    CostingWindowHooks().BuildAcc = nullptr;
    CostingWindowHooks().ZamjenaPoModelu = nullptr;
    ReplacementBrowser() = nullptr;
    SetPartReplacement(nullptr);
    PartReplacementWindows() = {};
    ElementMenuModelSource() = nullptr;
    FlipPanelFactory() = nullptr;
    BoardMaterials() = {};
    ModelServices().ProjectPrice = nullptr;
    ModelServices().MaterialCategory = nullptr;
    ModelServices().CopyHardwareGroups = nullptr;
    ProjectServices().CopySingleSideJoints = nullptr;
    ProjectServices().DeleteJointsWith = nullptr;
    ProjectServices().MoveAllJoints = nullptr;
    ProjectServices().RegroupJoints = nullptr;
    TreeServices().DeleteJointsBetween = nullptr;
    TreeServices().HasSecondProgram = nullptr;
    ModelServices().ImportedModelMinZ = nullptr;
    ModelServices().ImportedModelTriangles = nullptr;
    ScriptHostServices() = {};
    ScriptWindowServices() = {};
    ScriptBindingServices() = {};
    PdfBitmapImage() = nullptr;
    AdderServices() = {};
    OpeningServices() = {};
    DrawerPreviewFactory() = nullptr;
    SceneToolWindows().NewVideoRecorder = nullptr;
    SceneToolWindows().EditVarCategory = nullptr;
    // This one is an owned object and not a function, so reset frees it. The start-up has to make
    // a new one for the table's check on the take-off price callbacks to pass.
    IzracunCijena().reset();
    MakeXncProgram = nullptr;

    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    // These three are references to the global structures and not copies. They are bound after
    // Start and read while the table is built; commands is used once more below to run the empty
    // export. Many rows join several hooks with &&, and such a row passes only if every one of
    // them is set.
    const TProjectGenerationReaders& readers = ProjectGenerationReaders();
    const TMainWindowServices& commands = MainWindowServices();
    const TDfaultformLinks& defaults = DfaultformLinks();
    // Hooks whose subsystem this build lacks stay empty and keep their commands off:
    // the order's material list (costing), the main window's editor, report, offer,
    // materials, hardware and graphics windows, and the defaults
    // dialog's materials window, field and variable editors, services, costing
    // templates and price margins.
    const std::pair<const char*, bool> hooks[] = {
        {"XML project reader", bool(readers.ReadProjectDocument)},
        {"XML element reader", bool(readers.ReadElementNode)},
        {"comma-record project reader", bool(readers.ReadProjectCommaRecords)},
        {"comma-record element reader", bool(readers.ReadElementCommaRecords)},
        {"text-record project reader", bool(readers.ReadProjectTextRecords)},
        {"text-record element reader", bool(readers.ReadElementTextRecords)},
        {"XML project writer", bool(readers.BuildProjectXml)},
        {"3D model import", bool(readers.CreateImport)},
        {"missing 3D model search", bool(readers.ModelFind)},
        {"project read progress", bool(readers.ReadProgress)},
        {"board edge processing", bool(BoardEdgeProcessing())},
        {"element event scripts", bool(ModelServices().RunScript)},
        {"hardware item scripts", bool(ProjectServices().RunScript)},
        {"order settings scripts", bool(TrellServices().RunProjectScript)},
        {"order replies log", bool(TrellServices().RawReplyLog)},
        {"element library browser", bool(commands.LoadElement)},
        {"appliance browser", bool(commands.LoadAppliance)},
        {"order service window", bool(commands.OrderService)},
        {"work surfaces", bool(commands.WorkSurface)},
        {"align tool", bool(commands.AlignTool)},
        {"visibility tool", bool(MainWindowTools().VisibilityTool)},
        {"view manager", bool(MainWindowTools().ViewManager)},
        {"camera toolbar", bool(MainWindowTools().CameraToolbar)},
        {"library element picker", bool(LibraryElementPicker())},
        {"shell element reader", ElementReader() != nullptr},
        {"quick element builder", QuickElementBuilder() != nullptr},
        {"defaults dialog file links", bool(defaults.FileLinks.loadHardwareDefinitions)},
        {"defaults dialog hardware save", bool(defaults.SaveHardwareDefinitions)},
        {"defaults dialog dynamic joints", bool(defaults.EditDynamicJoints)},
        {"CNC writer registry", GetCncClassList().Count() == 34},
        {"CNC job record", CncJobRecord() != nullptr},
        {"drawing writers", bool(CncClass("TDxfBoard").Create)},
        {"general NC exporter", bool(CncClass("TGeneral_NC_Exporter").Create)},
        {"Albatros, InfoTec and HOPS writers",
         bool(CncClass("TBuselato").Create && CncClass("TBuselatoCNC").Create && CncClass("TInfotecIso").Create &&
              CncClass("TInfotecExporter").Create && CncClass("THolzherHOPS").Create)},
        {"G-code script host", CreateNcScriptHost() != nullptr},
        {"element editor", bool(commands.EditElement)},
        {"element prices from the take-off", bool(ModelServices().ElementPrice)},
        {"take-off variables", bool(ModelServices().GlobalVarsValue)},
        {"edge-band take-off", bool(ModelServices().EdgeBandTakeOff)},
        {"element area", bool(ModelServices().ElementArea)},
        {"project drawing planes", bool(ProjectServices().NewPlaneCollection)},
        {"offer command", bool(commands.Offer)},
        {"spreadsheet price files", bool(ProjectServices().GetPriceValue) && PriceFiles() != nullptr},
        {"editor edge-band panel", bool(ElementEditorHooks().NewEdgeBandPanel && ElementEditorHooks().EdgeBandSelection)},
        {"editor sided-object editor",
         bool(ElementEditorHooks().NewSidedObjectEditor && ElementEditorHooks().EditSidedObject)},
        {"door dialog's defaults page", bool(ElementEditorHooks().DoorDefaults)},
        {"view picture window", bool(SceneToolWindows().NewPictureTarget)},
        {"report cabinet pictures", bool(SceneToolWindows().NewImagePrinter)},
        {"project camera path", bool(ProjectServices().NewCameraPath)},
        {"element dimensions", bool(ModelServices().NewKotaSystem)},
        {"element labels", bool(ModelServices().NewMark)},
        {"shape toolbar", bool(MainWindowTools().ShapeToolBar)},
        {"mirror tool's option panel", bool(FlipPanelFactory())},
        {"editor's produced-thickness window", bool(ElementEditorHooks().ProducedThickness)},
        {"room project views", bool(RoomProjectFactory())},
        {"lamp lights", bool(ModelServices().NewLampLight)},
        {"light, sun and lamp windows",
         bool(SceneToolWindows().EditLight && SceneToolWindows().ShowSunPosition && SceneToolWindows().EditLamps)},
        {"graphics set-up", bool(commands.GraphicsSetup)},
        {"element hardware window", bool(commands.ElementHardware)},
        {"defaults dialog hardware page", bool(defaults.HardwarePage)},
        {"woodWOP and GannoMat writers", CncClass("TWoodWoop").Create && CncClass("TGannoMat").Create},
        {"script forms in the element editor",
         bool(ScriptActiveFormServices().ActiveElementEditor && ScriptActiveFormServices().EditorPanel &&
              ScriptActiveFormServices().NewAlertForm)},
        {"materials window",
         bool(commands.MaterialsWindow && commands.RefreshMaterialList && commands.ArrangeMaterialsWindow &&
              commands.HideMaterialsWindow)},
        {"final window and project description", bool(commands.FinalWindow && commands.ProjectDescription)},
        {"hardware change", bool(commands.ChangeHardware)},
        {"element copy's accessory groups", bool(ModelServices().CopyHardwareGroups)},
        {"joints of clones, groups and dissolved groups",
         bool(ProjectServices().CopySingleSideJoints && ProjectServices().DeleteJointsWith &&
              ProjectServices().MoveAllJoints && ProjectServices().RegroupJoints)},
        {"deleting the joints between two objects", bool(TreeServices().DeleteJointsBetween)},
        {"boards' second machining program", bool(TreeServices().HasSecondProgram)},
        {"defaults dialog materials, services and costing templates",
         bool(defaults.MaterialsWindow && defaults.EditServices && defaults.EditCalcTemplates)},
        {"wall picker and wall list", bool(MainWindowTools().WallPanel && MainWindowTools().WallList)},
        {"Masterwood TLF and XNC writers", CncClass("TMasterWoodTLF").Create && CncClass("TCNIXNC").Create},
        {"Biesse CID, CIX and bSolid writers",
         bool(CncClass("Tcid3").Create && CncClass("TBiesseCIX").Create && CncClass("TBSolid_CIX").Create &&
              CncClass("TBSolid_CIX_Single_Part_Nest").Create)},
        {"Xilog and Maestro writers with the batch conversion",
         bool(CncClass("TXilog").Create && CncClass("TXilogCNC").Create && CncClass("TMaestroCNC").Create &&
              CncClass("TMaestroCNC").DoConvertFiles)},
        {"Homag woodWOP, Weeke ABD and IMA WOOP writers",
         bool(CncClass("THomag_WW").Create && CncClass("TWWABD264").Create && CncClass("TImaWoop").Create)},
        {"element searches and front openings",
         bool(OpeningServices().GetSvjetliOtvor && ModelServices().FirstFrontElement &&
              TreeServices().ElementsUsingMacro && commands.FrontOpenings && commands.SetFrontOpening)},
        {"report pictures and optimisation",
         bool(ReportServices().ActiveViewPicture && ReportServices().SaveCncPicture &&
              ReportServices().RunOptimisation && ReportServices().SaveSheetPicture)},
        {"scripts' filtered hardware pick", bool(ScriptBindingServices().GetPotrosniFiltered)},
        {"part-list export window and exports",
         bool(commands.EmptyExport && commands.MaterialExport && HaveExportForm())},
        {"report printing of elements, projects and offers",
         ElementReport() != nullptr && bool(commands.PrintProject) && bool(CostingWindowHooks().PonudaPrint)},
        {"view pictures to files and to the drawing program",
         bool(commands.SavePicture && commands.PrintToPlotnik && commands.PageLayout)},
        {"check lists of boards to paint and of a macro's elements",
         bool(MaterialsWindowHooks().ChooseBoards && TreeServices().ChooseElements)},
        {"materials window's kinds, current uses and room",
         bool(MaterialsWindowHooks().UsedKinds && MaterialsWindowHooks().AppliedMaterials &&
              MaterialsWindowHooks().Room)},
        {"offer button's spreadsheet part list", bool(CostingWindowHooks().BuildAcc)},
        {"element replacement by model and from the browser",
         bool(CostingWindowHooks().ZamjenaPoModelu && ReplacementBrowser())},
        {"part replacement inside elements with its choice window",
         PartReplacement() != nullptr && bool(PartReplacementWindows().ChooseParts && PartReplacementWindows().AskYesNo)},
        {"library menu models and joint-macro menus",
         bool(ElementMenuModelSource() && commands.JointMacroMenu)},
        {"board materials and their checks",
         bool(BoardMaterials().Count && BoardMaterials().Data && BoardMaterials().IndexOfUid &&
              BoardMaterials().CheckBoardMaterial && BoardMaterials().CheckThicknessAgainstMaterial &&
              BoardMaterials().AddHardwareByCode && ModelServices().MaterialCategory)},
        {"project prices of elements", bool(ModelServices().ProjectPrice)},
        {"imported models' lowest point and shadow outline",
         bool(ModelServices().ImportedModelMinZ && ModelServices().ImportedModelTriangles)},
        {"edge bands' catalogue colours", bool(ModelServices().BandColour)},
        {"work order materials from the take-offs", bool(TrellServices().WorkOrderMaterials)},
        {"script host's file store, scripts folder, element loader and message pump",
         bool(ScriptHostServices().IsInStore && ScriptHostServices().LoadFromStore &&
              ScriptHostServices().LoadToStringlist && ScriptHostServices().ScriptFolder &&
              ScriptHostServices().LoadParentedElement && ScriptHostServices().ProcessMessage)},
        {"scripts' windows, pictures, value entry, editor and room",
         bool(ScriptWindowServices().MainWindow && ScriptWindowServices().PreviewImage &&
              ScriptWindowServices().RenderImage && ScriptWindowServices().NewEdgeBandingEditor &&
              ScriptWindowServices().SetEdgeBandingList && ScriptBindingServices().EditVarList &&
              ScriptBindingServices().EditVarCategory && ScriptBindingServices().StartEditor &&
              ScriptBindingServices().RoomWidth && ScriptBindingServices().RoomLength &&
              ScriptBindingServices().CreateFreeForm && ScriptBindingServices().CreateEditorForm &&
              ScriptBindingServices().CreateParentedForm && ScriptBindingServices().GetPreviewImage &&
              ScriptBindingServices().GetRenderImage && PdfBitmapImage())},
        {"adders' room, material pieces and floor model; drawer preview",
         bool(AdderServices().ActiveRoom && AdderServices().LongestMaterialPiece && AdderServices().AssignFloorModel &&
              DrawerPreviewFactory())},
        {"openings' joints and edge position dialog",
         bool(OpeningServices().KillBoardLinks && OpeningServices().GetPolozajRuba)},
        {"flight video recorder and variable category entry",
         bool(SceneToolWindows().NewVideoRecorder && SceneToolWindows().EditVarCategory)},
        {"editor's toolbar images, CNC preview and collision set-up",
         bool(ElementEditorHooks().ToolbarImages && ElementEditorHooks().CncPreview &&
              ElementEditorHooks().CollisionSetup)},
        {"take-off price callbacks", IzracunCijena() != nullptr},
        {"collision window", bool(MainWindowTools().CollisionWindow)},
        {"XNC programs of the direct writers", bool(MakeXncProgram)},
        {"defaults dialog's project fields, macro variables, material names and price margins",
         bool(defaults.EditProjectFields && defaults.HasProject && defaults.EditMacroVariables && defaults.MaterialOf &&
              defaults.SetMaterialsMode && defaults.SavePriceMargins && defaults.ReloadPriceMargins)},
        {"developer window's project, catalogue, shader and shadow links",
         bool(routine.TestForm()->Links.HasProject && routine.TestForm()->Links.RedrawAll &&
              routine.TestForm()->Links.SetBumpMode && routine.TestForm()->Links.MakeRupaTest &&
              routine.TestForm()->Links.MakeShaderProgram &&
              routine.TestForm()->Links.ResetShader && routine.TestForm()->Links.ActivateShader &&
              routine.TestForm()->Links.LoadTemplate && routine.TestForm()->Links.ElementDestroyPass &&
              routine.TestForm()->Links.BoardPass && routine.TestForm()->Links.RecalcPass &&
              routine.TestForm()->Links.UserEditedRows &&
              routine.TestForm()->Links.ShadowsOn && routine.TestForm()->Links.ShowShadowVolumes &&
              routine.TestForm()->Links.SetShadowAlpha)},
    };
    // The flags were worked out when the table was built, so this loop only reports them. EXPECT_
    // rather than ASSERT_ lets one run name all the rows that fail. For a row that joins several
    // hooks the name gives the group, and the missing one has to be looked up in its condition.
    for (const auto& [name, registered] : hooks)
        EXPECT_TRUE(registered) << name;
    // The empty export opens the part-list export window.
    uitest::OnNextModal([](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), "Exportform");
        modal->close();
    });
    // Opens a modal window, and the handler armed above checks its name and closes it. Without
    // that handler this call would wait for a user.
    commands.EmptyExport();
    routine.Finish();
    // Both were present in the table above, so null here means that the shutdown released them.
    // Code that runs after Finish must not expect either.
    EXPECT_EQ(CncJobRecord(), nullptr);
    EXPECT_EQ(PriceFiles(), nullptr);
}

// The developer window made at start-up works on the program's own catalogues: the bump
// tip marks every material's texture for reloading, "Pot UserEdit" logs the user's
// edited sale rows and the hole test logs the holes alive after its layouts.
TEST_F(MainRoutineTest, TheDeveloperWindowWorksOnTheProgramsCatalogues)
{
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    // The window is the one the start-up made, not one built here, so the buttons below go through
    // the links the start-up gave it. With a window made by the test, those links would have to be
    // filled by hand.
    TTestForm& window = *routine.TestForm();
    ASSERT_GT(Materijali().Count(), 1);
    // Every flag is cleared first, so a flag found set afterwards can only come from the click.
    // The assertion on Count above keeps both loops from passing over an empty catalogue.
    for (int i = 0; i < Materijali().Count(); ++i)
        Materijali().GetMatTex(i)->Refresh = false;
    window.findChild<QRadioButton*>("RadioGroup1Item1")->click();
    EXPECT_EQ(BoardTextureBumpMode, 1);
    for (int i = 0; i < Materijali().Count(); ++i)
        EXPECT_TRUE(Materijali().GetMatTex(i)->Refresh) << i;
    // Checks the way back and also returns the global bump mode to 0 for later tests.
    window.findChild<QRadioButton*>("RadioGroup1Item0")->click();
    EXPECT_EQ(BoardTextureBumpMode, 0);

    PotrosniData().UserEditRedItemList().NoviRed()->Opis = "Montaža";
    // The memo collects the output of several buttons, so only its end is compared, here and in
    // the hole test below.
    window.findChild<QPushButton*>("Button10")->click();
    EXPECT_TRUE(window.Memo1->toPlainText().endsWith("0  Montaža"));
    // The hole test lays out and frees a group of holes: none of them stays alive.
    const int holes = LiveHoleCount();
    // The log line ends with the number of holes alive after the layouts. It has to equal the
    // count taken just before the click: with 0 holes alive beforehand, the text must end in "  /
    // 0". Comparing with that count and not with a fixed 0 allows for holes already there.
    window.findChild<QPushButton*>("Button1")->click();
    EXPECT_TRUE(window.Memo1->toPlainText().endsWith("  / " + QString::number(holes)))
        << window.Memo1->toPlainText().toStdString();
    window.show();
    EXPECT_TRUE(SaveScreenshot(window, "developer_window.png"));
    routine.Finish();
}

// The questions a read element can raise reach the user once the program has started:
// a hardware item the catalogue does not hold asks what to do and offers the shipped
// catalogue's items; a locked element asks its password.
TEST_F(MainRoutineTest, AReadElementAsksAboutUnknownHardwareAndItsLockPassword)
{
    // Both ways of asking the user are emptied first, so the questions further down can only work
    // if the start-up has installed them again.
    FailActionList.reset();
    SetPasswordPromptHandler({});
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    const fs::path file = folder / "zakljucan.e3d";
    // The element carries both triggers at once: a lock, and one hardware item whose UID the
    // shipped catalogue does not know. The item raises its question while the file is read; the
    // lock is asked about only when CheckElementPassword is called.
    std::ofstream(file) << "<!-- Ver=16-->\r\n<ELEMENTFILE VER=\"16\"><ELEMENT ECLAS=\"TElement\" ENAME=\"ormar\" "
                           "ELPWD=\"tajna\"><POTROSNI><POTITEM TIP=\"1\" KOMADA=\"1\" UID=\"NEPOZNAT-1\" "
                           "NAZIV=\"Nepoznata spojnica\"/></POTROSNI></ELEMENT></ELEMENTFILE>";
    std::vector<QString> asked;
    // The offered list must be exactly as long as the catalogue's set of Komadni items. The extra
    // check that this number is above 0 keeps two empty lists from counting as a match. Button3
    // answers without choosing an item, and the element then comes out with no hardware at all.
    uitest::OnNextModal([&](QWidget* modal) {
        asked.push_back(modal->objectName());
        EXPECT_EQ(modal->findChild<QLineEdit*>("Edit1")->text(), "Nepoznata spojnica");
        EXPECT_EQ(modal->findChild<QListWidget*>("ListBox1")->count(), PotrosniData().GetCount(Komadni));
        EXPECT_GT(PotrosniData().GetCount(Komadni), 0);
        EXPECT_TRUE(SaveScreenshot(*modal, "unknown_hardware.png"));
        modal->findChild<QPushButton*>("Button3")->click();
    });
    TElement parent;
    TElement* read = LoadParentedElement(&parent, file.string());
    ASSERT_NE(read, nullptr);
    // Comparing the whole list shows that the question came exactly once for the one unknown item.
    EXPECT_EQ(asked, std::vector<QString>{"FailActionForm"});
    EXPECT_EQ(read->Potrosni()->Count(), 0);

    // The cache is emptied beforehand so that the question is really asked and not answered from
    // an earlier entry. It is emptied again after the check, so the password entered here spares
    // no later test its question.
    ElementPasswordCache.clear();
    uitest::OnNextModal([](QWidget* modal) {
        // The entry is in capitals while the file stores the password in small letters, so the
        // check has to pass without regard to case.
        modal->findChild<QLineEdit*>("Edit")->setText("TAJNA");
        modal->findChild<QPushButton*>("OK")->click();
    });
    EXPECT_TRUE(CheckElementPassword(*read));
    ElementPasswordCache.clear();
    routine.Finish();
    // The list of answers was made by the start-up and must go with the shutdown. The password
    // prompt is a separate handler, which the test removes itself on the next line.
    EXPECT_EQ(FailActionList, nullptr);
    SetPasswordPromptHandler({});
}

// With the thickness check on (and always asking), a board given a shipped material
// that is not made in the board's thickness asks which of its thicknesses to take.
TEST_F(MainRoutineTest, AMaterialNotMadeInTheBoardsThicknessAsksForOneOfItsThicknesses)
{
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    int id = -1;
    std::vector<TMatDebLine> lines;
    // Looks for the first material from index 1 on that is made in at least two thicknesses. The
    // size is tested after each pass, and lines and id are set together, so at the end id names
    // the material the lines belong to. Indexes without material data are skipped.
    for (int i = 1; i < Materijali().Count() && lines.size() < 2; ++i)
        if (const TMaterijalObj* material = Materijali().GetMatData(i)) {
            lines = MatDebLines(*material);
            id = i;
        }
    ASSERT_GE(lines.size(), 2u) << "a shipped material with two thicknesses";
    // The check settings are program-wide, so they are kept and put back. They are reset to their
    // defaults before the four needed ones are switched on, so that the settings read from the
    // shipped files have no say in which question comes up.
    const TErrorChk saved = ProgramDefaults.ErrorChk;
    ProgramDefaults.ErrorChk = {};
    ProgramDefaults.ErrorChk.ErrorSystem = ProgramDefaults.ErrorChk.ChkDebljina = true;
    ProgramDefaults.ErrorChk.TPromjeniDebljinu = ProgramDefaults.ErrorChk.AskIfOnlyOne = true;
    TElement cabinet;
    Tdaska* board = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 100, 100, 1);
    board->SetTipDaske(0);
    QString asked;
    // The dialog's rows must follow the order of the material's thickness lines. Row 1 is chosen,
    // the second one, and the board must then have the thickness of lines[1]. Taking the second
    // row also tells a real choice apart from a default that falls on the first.
    uitest::OnNextModal([&](QWidget* modal) {
        asked = modal->objectName();
        auto* list = modal->findChild<QTreeWidget*>("ListView1");
        ASSERT_EQ(list->topLevelItemCount(), int(lines.size()));
        list->setCurrentItem(list->topLevelItem(1));
        EXPECT_TRUE(SaveScreenshot(*modal, "material_thickness.png"));
        modal->findChild<QPushButton*>("Button1")->click();
    });
    // Assigning the material is what raises the question, so the settings and the handler have to
    // be ready by now. The call returns after the dialog is answered, with the new thickness
    // already on the board.
    board->SetTexIndex(id);
    ProgramDefaults.ErrorChk = saved;
    EXPECT_EQ(asked, "GetMatDebForm");
    EXPECT_EQ(board->GetTexIndex(), id);
    EXPECT_DOUBLE_EQ(board->GetDebljina(), lines[1].Debljina);
    // The board's formulas read its material's categories.
    Materijali().GetMatData(id)->KategorijaStrojneObrade = 5;
    bool found = false;
    // The formula gets from the board to its material and from there to the category. The value 5
    // was written to the catalogue entry after the board had taken that material, so it is read at
    // this moment and not kept from the assignment.
    EXPECT_EQ(ProgramFormula().TranslateSub("KMSO", board, found), 5);
    routine.Finish();
    SetPasswordPromptHandler({});
}

// An element priced from the project's price list takes the price of its code there.
TEST_F(MainRoutineTest, AnElementPricedByCodeTakesThePriceListsPrice)
{
    fs::create_directories(folder / "Config");
    // One code and its price per line, in the form code=price. The file is written before Start,
    // so it is there whenever the program reads its price list.
    std::ofstream(folder / "Config" / "Cjeneposifri.dat") << "ORM60=250\r\n";
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    ASSERT_NE(CurrentHolder, nullptr);
    TElement element;
    element.SetCleanSifra("ORM60");
    // Type 3 takes the price from the list by the element's code. The element has no boards or
    // hardware of its own here, so 250 can only come from the line for ORM60.
    element.TipIzracunaCijene = 3;
    EXPECT_FLOAT_EQ(element.GetCijenaE(), 250);
    routine.Finish();
}

// The defaults dialog's own buttons after the program's start-up, with the project
// the start-up opened: each opens its window (by object name).
TEST_F(MainRoutineTest, TheDefaultsDialogsButtonsReachTheirWindows)
{
    // One case of the table: the object name of a button in the defaults dialog, and the object
    // name the opened window must have. Two buttons may lead to windows of the same name, as the
    // first two rows do.
    struct Row {
        const char* button;
        const char* window;  // object name of the window it opens
    };
    const Row rows[] = {
        {"btnEditPolja", "CustomVariableCreateForm"},
        {"btnMakroVarijable", "CustomVariableCreateForm"},
        {"btnDinamickiSpojevi", "TDinamickiSpojeviEditForm"},
        {"btnObradaRubova", "ObradaRubaForm"},
        {"btnUsluge", "UslugeEditForm"},
        {"btnPredlosci", "CalcTemplateEditForm"},
        {"saveas", "QFileDialog"},
        {"loadbut", "QFileDialog"},
    };
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    ASSERT_NE(CurrentHolder, nullptr);
    TDfaultform dialog(routine.MainWindow());
    dialog.show();
    for (const Row& row : rows) {
        // Starts empty for every row, so a button that opens nothing compares an empty name with
        // the expected one and fails, instead of passing on the result of the row before.
        QString opened;
        uitest::OnNextModal([&opened](QWidget* modal) {
            opened = modal->objectName();
            // Closing the window lets the click return. For the two file dialogs it also means
            // that no file is chosen, so nothing is saved or loaded.
            modal->close();
        });
        auto* button = dialog.findChild<QPushButton*>(row.button);
        ASSERT_NE(button, nullptr) << row.button;
        EXPECT_TRUE(button->isEnabled()) << row.button;
        button->click();
        EXPECT_EQ(opened, row.window) << row.button;
    }
    dialog.close();
    routine.Finish();
}

TEST_F(MainRoutineTest, AnElementAScriptLoadsRunsItsInsertEventOnce)
{
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    const fs::path runs = folder / "runs.txt";
    // The script begins by loading this file, so it has to exist, empty, before the first run.
    std::ofstream(runs).close();
    fs::create_directories(folder / "Skripte");
    // Each run of the script loads the file, adds one line and saves it again, so the number of
    // lines equals the number of runs. Two runs would leave "OnInsert" twice and fail the
    // comparison below.
    std::ofstream(folder / "Skripte" / "umetni.kps")
        << "var L: TStringList;\nbegin\n  L := TStringList.Create;\n  L.LoadFromFile('" << runs.string()
        << "');\n  L.Add('OnInsert');\n  L.SaveToFile('" << runs.string() << "');\n  L.Free;\nend.\n";
    const fs::path file = folder / "ormar.e3d";
    // Only the insert event names a script; the other events are left blank. The test never fires
    // the event itself, so a line in the file shows that loading the element did it.
    std::ofstream(file) << "<!-- Ver=16-->\r\n<ELEMENTFILE VER=\"16\"><ELEMENT ECLAS=\"TElement\" ENAME=\"ormar\" "
                           "EEVENT=\"OnChange=,OnInsert=umetni.kps,OnLoad=,OnSelect=,OnGetPrice=\"/></ELEMENTFILE>";
    // Drops what the start-up reported, so that the check at the end sees only messages from the
    // load and the script.
    messages.clear();

    TElement parent;
    ASSERT_TRUE(LoadParentedElement(&parent, file.string()));
    std::ifstream in(runs);
    std::vector<std::string> lines;
    // Cuts a carriage return off the end, so "OnInsert\r" and "OnInsert" compare equal. Without
    // one, find gives npos and substr keeps the whole line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find('\r')));
    EXPECT_EQ(lines, std::vector<std::string>{"OnInsert"});
    // The streamed part is evaluated only when the check fails, that is when there is at least one
    // message, so front is never called on an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
    routine.Finish();
}

// The collision list of the main window's control bar outlives the project it lists:
// when the project closes, the pairs of its boards go with it.
TEST_F(MainRoutineTest, TheCollisionListLetsGoOfTheBoardsOfAClosedProject)
{
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    TForm1* form = routine.MainWindow();
    ASSERT_TRUE(form->ProjectWindow());
    TElementHolder& holder = *form->ProjectWindow()->Holder();
    // Each new element asks a question first, and the handler answers it with BitBtn1. Waiting for
    // the recalculation before the next round makes sure the elements have their final boards when
    // they are moved and tested.
    for (int i = 0; i < 2; ++i) {
        uitest::OnNextModal([](QWidget* modal) { modal->findChild<QPushButton*>("BitBtn1")->click(); });
        form->Command("NoviElement1")->trigger();
        RecalcList.WaitFor();
    }
    ASSERT_EQ(holder.Elements().size(), 2u);
    // The second element starts only 200 to the right of the first, so that the two bodies overlap
    // and the collision list has pairs to show.
    holder.Elements()[1]->SetXPos(holder.Elements()[0]->XPos() + 200);

    auto* editor = form->findChild<TCollisionEditorForm*>("CollisionEditorForm");
    ASSERT_TRUE(editor);
    // Opens the drop-down of the collision editor, which is where the button for the list is
    // found.
    editor->SetupButton->click();
    auto* listButton = editor->DropDown()->findChild<QToolButton*>("Lista");
    ASSERT_TRUE(listButton);
    listButton->click();
    TCollisionViewerForm* list = editor->CollisionList();
    ASSERT_TRUE(list);
    auto* rows = list->findChild<QTableWidget*>("List");
    ASSERT_TRUE(rows);
    EXPECT_GT(rows->rowCount(), 0) << "opening the list tests the project";
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(*editor->DropDown(), "collision_list_open_project.png"));

    // Marked as saved so that closing raises no question, for which no handler is armed. The
    // holder belongs to the project, so this reference must not be used after the next line.
    holder.Saved = true;
    form->Command("Zatvori1")->trigger();
    // Windows given up with deleteLater are destroyed only when such events are delivered. No
    // event loop runs in the test, so they are sent by hand, and the checks below see the state
    // after the destruction.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form->ProjectWindow());
    // An ASSERT_, so that the test stops here before anything draws or reads rows that refer to
    // boards no longer there. The list window itself is still alive, which is why it can be
    // examined after the close.
    ASSERT_EQ(rows->rowCount(), 0) << "a row would name a freed board";
    EXPECT_FALSE(list->acView->isEnabled());
    EXPECT_TRUE(SaveScreenshot(*editor->DropDown(), "collision_list_closed_project.png"));
    routine.Finish();
}

// "Postavke grafike" sets the project view's context; the view goes with its project,
// and so does the window.
TEST_F(MainRoutineTest, TheGraphicsSetUpClosesWithTheProjectWhoseViewItSets)
{
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    TForm1* form = routine.MainWindow();
    ASSERT_TRUE(form->ProjectWindow());
    form->Command("PostavkeGrafike1")->trigger();
    // A QPointer turns null when its object is destroyed, so the test can later ask whether the
    // window is gone. A plain pointer would dangle and could not tell.
    QPointer<TGraphicSetupForm> setup = GraphicSetupForm();
    ASSERT_TRUE(setup);
    // Addresses are compared, so the window must work on the project view's own buffer and not on
    // a copy. That is also why it cannot outlive the view.
    EXPECT_EQ(setup->ContextBuffer(), &form->ProjectWindow()->Panel1->Buffer());
    EXPECT_TRUE(setup->isVisible());
    EXPECT_TRUE(setup->findChild<QWidget*>("VTS"));
    EXPECT_TRUE(setup->findChild<QPushButton*>("btnOK"));
    EXPECT_EQ(setup->PropCount(), 3);
    EXPECT_TRUE(SaveScreenshot(*setup, "graphic_setup_open_project.png"));

    form->ProjectWindow()->Holder()->Saved = true;
    form->Command("Zatvori1")->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form->ProjectWindow());
    EXPECT_TRUE(setup.isNull()) << "its buffer went with the project's view";
    EXPECT_EQ(GraphicSetupForm(), nullptr);

    // The next project's view gets a window of its own.
    form->Command("New1")->trigger();
    ASSERT_TRUE(form->ProjectWindow());
    form->Command("PostavkeGrafike1")->trigger();
    ASSERT_TRUE(GraphicSetupForm());
    EXPECT_EQ(GraphicSetupForm()->ContextBuffer(), &form->ProjectWindow()->Panel1->Buffer());
    // This time the project stays open until the shutdown, so the window is deleted by hand first
    // and holds no buffer when Finish takes the view away.
    delete GraphicSetupForm();
    routine.Finish();
}

// "Sunce" shows the project's sun; the sun goes with its project, and so does the window.
TEST_F(MainRoutineTest, TheSunWindowClosesWithTheProjectWhoseSunItShows)
{
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    TForm1* form = routine.MainWindow();
    ASSERT_TRUE(form->ProjectWindow());
    auto* sun = form->findChild<QAction*>("SunButton");
    ASSERT_TRUE(sun);
    // Asserted before the trigger, so that a button left off after the start-up is told apart from
    // a window that fails to open.
    ASSERT_TRUE(sun->isEnabled());
    sun->trigger();
    QPointer<TSunPositionForm> window = SunPositionForm();
    ASSERT_TRUE(window);
    // The window must show the very sun object the project's scene owns. That object dies with the
    // scene, so the window has to close along with the project.
    EXPECT_EQ(window->SunPosition(), form->ProjectWindow()->Scene().SunPosition.get());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(SaveScreenshot(*window, "sun_window_open_project.png"));

    form->ProjectWindow()->Holder()->Saved = true;
    form->Command("Zatvori1")->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form->ProjectWindow());
    EXPECT_TRUE(window.isNull()) << "its sun went with the project";
    EXPECT_EQ(SunPositionForm(), nullptr);
    routine.Finish();
}

// "Jezik" with translated windows: the chosen language reaches the main window, the
// project window and the tool windows in the control bar and under the tree, and the
// next start comes up in it, the side panel's tree tabs and leg-height picker too.
TEST_F(MainRoutineTest, AChosenLanguageReachesEveryToolWindowAndStaysForTheNextStart)
{
    const fs::path ini = folder / "System" / "Kastro.ini";
    {
        std::ifstream in(ini, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto mode = text.find("System=0");
        ASSERT_NE(mode, std::string::npos);
        // "System=" is seven characters long, so mode + 7 is the position of the digit. Only that
        // character is exchanged; the length and the rest of the settings file stay as they were.
        text[mode + 7] = '1';
        std::ofstream(ini, std::ios::binary) << text;
    }
    const fs::path english = folder / "System" / "LNG" / "English";
    fs::create_directories(english);
    // Each line names a window, a control and a property, followed by the text. CAPTION ends up in
    // the visible text and HINT in the tool tip: SHPTLB.acKotaSetup.HINT is later read back as the
    // tool tip of acKotaSetup. The menu entry looked for below bears the name of the folder,
    // English.
    std::ofstream(english / "Forms.lng") << "Main.New1.CAPTION=&New\n"
                                            "Main.Svi.CAPTION=All\n"
                                            "Main.VisinaNogicaLabel.CAPTION=Leg height\n"
                                            "DrawSurf.StaticText2.CAPTION=Perspective\n"
                                            "SHPTLB.acDimParalel.CAPTION=Parallel\n"
                                            "SHPTLB.acKotaSetup.HINT=Dimension style\n"
                                            "VISTOOL.PokaziSve.HINT=Show all\n"
                                            "COLEDIT.SetupButton.HINT=Collision settings\n"
                                            "COLEDIT.acBlokiraj.CAPTION=Block passing\n"
                                            "EDCOLIS.LabelProzirnost.CAPTION=Transparency\n";
    // The language folder and the translator's mode are globals that the test changes through the
    // program, so both are noted here and put back at the end.
    const std::string folderName = LanguageFolderName();
    const std::uint8_t translatorMode = Translator->Mode;
    // Reads ten texts spread over the main window, the project window and the tool windows, in a
    // fixed order. The two lists below match it by position, so a text added here needs an entry
    // at the same place in both.
    const auto texts = [](TForm1& form) {
        const auto action = [&form](const char* name) { return form.findChild<QAction*>(name); };
        return QStringList{action("New1")->text(),
                           form.findChild<QTabWidget*>("StabloTabs")->tabText(0),
                           form.VisinaNogicaLabel->text(),
                           form.ProjectWindow()->StaticText2->text(),
                           action("acDimParalel")->text(),
                           action("acKotaSetup")->toolTip(),
                           form.findChild<QToolButton*>("PokaziSve")->toolTip(),
                           form.findChild<QToolButton*>("SetupButton")->toolTip(),
                           action("acBlokiraj")->text(),
                           form.findChild<QLabel*>("LabelProzirnost")->text()};
    };
    const QStringList croatian{"&Novi", "Svi", "Visina nogica", "Perspektiva", "Paralelna", "Postava kota",
                               "Pokaži sve", "Postavke sudara", "Blokiraj prolaz", "Prozirnost"};
    const QStringList translated{"&New", "All", "Leg height", "Perspective", "Parallel", "Dimension style",
                                 "Show all", "Collision settings", "Block passing", "Transparency"};
    {
        TMainRoutine routine = Routine({"/tmp/k.S3D"});
        routine.Start();
        TForm1& form = *routine.MainWindow();
        ASSERT_TRUE(form.ProjectWindow());
        auto* editor = form.findChild<TCollisionEditorForm*>("CollisionEditorForm");
        ASSERT_TRUE(editor);
        // Opened before the language is changed, so the switch has to reach a drop-down that is
        // already showing. The second start below reads the same texts without opening it.
        editor->SetupButton->click();
        // The Croatian texts are checked first, which shows that the switch made the difference
        // and that the English file was not already in use at the start.
        EXPECT_EQ(texts(form), croatian);
        QAction* entry = nullptr;
        for (QAction* language : form.Jezik->actions())
            if (language->text() == "English")
                entry = language;
        ASSERT_TRUE(entry);
        entry->trigger();
        EXPECT_EQ(texts(form), translated);
        // Lets the windows handle their pending layout and paint events, so the pictures show the
        // new texts.
        QApplication::processEvents();
        EXPECT_TRUE(SaveScreenshot(form, "language_switched_main.png"));
        EXPECT_TRUE(SaveScreenshot(*editor->DropDown(), "language_switched_collision.png"));
        EXPECT_TRUE(SaveScreenshot(*form.findChild<QWidget*>("VisibiltiToolForm"), "language_switched_visibility.png"));
        form.ProjectWindow()->Holder()->Saved = true;
        routine.Finish();
    }
    {
        // A second routine on the same folder, without touching the language menu. Whatever it
        // shows has to come from the choice made in the first run.
        TMainRoutine routine = Routine({"/tmp/k.S3D"});
        routine.Start();
        TForm1& form = *routine.MainWindow();
        ASSERT_TRUE(form.ProjectWindow());
        // Gathers every entry with a check mark, so the comparison fails both when English is not
        // marked and when a second language is marked beside it.
        QStringList checked;
        for (QAction* language : form.Jezik->actions())
            if (language->isChecked())
                checked << language->text();
        EXPECT_EQ(checked, QStringList{"English"});
        EXPECT_EQ(texts(form), translated);
        form.ProjectWindow()->Holder()->Saved = true;
        routine.Finish();
    }
    // Puts the program's language back for later tests. Qt's own translations are loaded last,
    // after the mode and the folder have their old values again.
    Translator->Mode = translatorMode;
    SetLanguageFolderName(folderName);
    LoadProgramQtTranslations();
}

} // namespace
} // namespace kastro
