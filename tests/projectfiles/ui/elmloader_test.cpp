/*
 * Drives the element browser through its real widgets over a temporary folder tree, with a library
 * that builds cabinets in memory instead of parsing files. Rows are opened by their text, and
 * results are read from the window, from the library's record of loaded paths and from captured
 * messages. The window runs either beside the program, handing elements to callbacks, or in a
 * modal loop, for which the check must be queued before the blocking call. Library, catalogue,
 * settings and message handler are globals, cleared when a test is done. The last tests check the
 * limit, scale and path rules without a window.
 */
#include "projectfiles/ui/elmloader.h"

#include "projectfiles/ui/elmpreview.h"
#include "projectfiles/ui/libraryfolder.h"
#include "foundation/folders.h"
#include "foundation/tempdir.h"
#include "foundation/useralerts.h"
#include "foundation/ui/screenshot.h"
#include "model/daska.h"
#include "model/element.h"
#include "render/ui/glpanel12.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/modelcatalogue.h"
#include "foundation/settings.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QScreen>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

// The disk library over the fixture folders; an element file "sinkN" is a sink of
// kind N, "broken" cannot be read, any other file is a plain cabinet.
class FixtureLibrary : public TElement_LoadFromDisk {
public:
    // The path is recorded before anything else, so a failed read is in the record too. The name
    // alone decides the result; the file is not opened.
    std::unique_ptr<TElement> LoadFile(const std::string& fileName, const std::string& folder, int mode) override
    {
        loaded.push_back(fileName);
        // Paths reach this with either kind of slash, so both are searched for. Without a slash
        // the search gives npos, and adding 1 wraps to 0: the whole name is kept.
        std::string name = fileName.substr(fileName.find_last_of("\\/") + 1);
        name = name.substr(0, name.find('.'));
        if (name == "broken")
            return nullptr;
        auto e = std::make_unique<TElement>();
        e->Initialize(0, 0, 0, 720, 600, 560, 18);
        // Widths from 300 to 600 in steps of 100 give the four entries the first test counts in
        // the width box.
        e->MinSirina = 300;
        e->MaxSirina = 600;
        e->KorakS = 100;
        e->SKorakOn = true;
        // Two sides and a bottom to see in the preview.
        Tdaska::CreateDaska(e.get(), 0, 0, 0, 720, 560, 18);
        // 582 is 600 less one board of 18, which puts this side flush with the right edge. The
        // bottom fits between both sides: 600 - 2 * 18 = 564.
        Tdaska::CreateDaska(e.get(), 582, 0, 0, 720, 560, 18);
        Tdaska::CreateDaska(e.get(), 18, 0, 0, 564, 560, 18)->SetSmjer(Horiz);
        if (name.rfind("sink", 0) == 0) {
            e->TipElementa = Esudoper;
            // The name must go on with a number after "sink", as stoi throws otherwise.
            e->SetVrsta(std::stoi(name.substr(4)));
        }
        return e;
    }
    std::vector<std::string> loaded;
};

class ElmLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolders(dir.Folder());
        // The text files and scene.dae are there to be left out of the lists, so tests comparing
        // whole lists also check the file filters.
        for (const char* file : {"ELMsav/Sudoperi/sink3.e3d", "ELMsav/Sudoperi/sink5.e3d", "ELMsav/Sudoperi/sink7.e3d",
                                 "ELMsav/Sudoperi/broken.e3d", "ELMsav/Ormari/Donji/floor.e3d", "ELMsav/single.e3d",
                                 "ELMsav/notes.txt", "Modeli/Aparati/fridge.3d1", "Modeli/Aparati/oven.wrl",
                                 "Modeli/Aparati/hob.obj", "Modeli/Aparati/scene.dae", "Modeli/Aparati/notes.txt"}) {
            const std::filesystem::path path = dir.Folder() + file;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "x";
        }
        library = std::make_shared<FixtureLibrary>();
        ElementLibrary = library;
        SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
    }
    void TearDown() override
    {
        // The window goes before the library and the message handler it may still use. If it is
        // already gone the QPointer is null, and deleting null does nothing.
        delete browser.data();
        ElementLibrary.reset();
        SetMessageHandler({});
    }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < browser->FileList()->count(); ++i)
            rows.push_back(browser->FileList()->item(i)->text().toStdString());
        return rows;
    }
    // A failed ASSERT leaves just this helper; the calling test goes on with the row that was open
    // before.
    void OpenRowNamed(const std::string& name)
    {
        const auto rows = Rows();
        const auto at = std::find(rows.begin(), rows.end(), name);
        ASSERT_NE(at, rows.end()) << name;
        browser->OpenRow(int(at - rows.begin()));
    }
    template <class T>
    T* Child(const char* name)
    {
        T* child = browser->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Runs the check while the browser's modal loop runs, then leaves it.
    void WhileModal(std::function<void()> check, bool accept)
    {
        // A zero timer fires once an event loop runs, which here is the one inside the blocking
        // call, so this has to be set up before that call. The check is captured by value because
        // the parameters are gone by then. The click at the end is what lets the blocking call
        // return.
        QTimer::singleShot(0, [this, check, accept] {
            check();
            if (accept)
                Child<QPushButton>("btnUcitaj")->click();
            else
                Child<QPushButton>("btnOdustani")->click();
        });
    }

    test::TempDir dir;
    std::shared_ptr<FixtureLibrary> library;
    QPointer<TElmLoader> browser;
    std::vector<std::string> messages;
};

TEST_F(ElmLoaderTest, StartEloadBrowsesPreviewsAndAppliesTheSinkLimits)
{
    browser = new TElmLoader;
    // The fields are the type, the list of kinds and a bit mask of excluded types.
    browser->Limits = {Esudoper, "0", 0};
    std::vector<TElement*> handed;
    browser->StartEload([&](TElement* e, bool) { handed.push_back(e); }, nullptr);
    ASSERT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->windowTitle(), "Učitaj element...");
    for (const char* name : {"ListView1", "ListView2", "FilterEdit", "Cije"})
        Child<QWidget>(name);
    for (const char* name : {"GLPanel", "TrackBar1", "Panel2", "BottomPanel", "Image1"})
        Child<QWidget>(name);
    // The root's own file comes before the folders, extensions are dropped and notes.txt is
    // missing.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"single", "Ormari", "Sudoperi"}));
    EXPECT_EQ(library->Get_BaseFolder(), ProgramFolder + "ELMsav\\");

    OpenRowNamed("Sudoperi");
    // The unreadable file is listed like the others: a file is read when its row is opened, not
    // when its folder is.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"broken", "sink3", "sink5", "sink7"}));
    EXPECT_EQ(browser->PathList()->count(), 2);
    QPushButton* load = Child<QPushButton>("btnUcitaj");

    OpenRowNamed("sink7");
    ASSERT_NE(browser->LoadedE, nullptr);
    EXPECT_EQ(browser->Folder, "Sudoperi\\");
    EXPECT_EQ(browser->Filename, ProgramFolder + "ELMsav\\Sudoperi\\sink7.e3d");
    EXPECT_EQ(browser->LoadedE->Naziv(), "sink7");
    EXPECT_TRUE(load->isEnabled());  // "0" admits every sink
    QComboBox* widths = Child<QComboBox>("cbSirina");
    EXPECT_TRUE(widths->isEnabled());
    EXPECT_EQ(widths->count(), 4);  // 300 to 600 by 100
    EXPECT_EQ(widths->currentText(), "600");

    // A width between the steps is rounded by the element and shown as it became.
    widths->setEditText("1,234");
    // Setting the text from code does not emit this signal, so the test does it in place of the
    // user leaving the field.
    emit widths->lineEdit()->editingFinished();
    EXPECT_EQ(browser->LoadedE->Sirina(), 600);
    EXPECT_EQ(widths->currentText(), "600");

    // The limit now names two kinds. A sink of kind 7 can still be opened, but the load button
    // stays off; kind 5 turns it on.
    browser->SetLimitVrsta("3,5");
    OpenRowNamed("sink7");
    EXPECT_FALSE(load->isEnabled());
    OpenRowNamed("sink5");
    EXPECT_TRUE(load->isEnabled());
    load->click();
    ASSERT_EQ(handed.size(), 1u);
    // The callback gets a pointer to the element the browser still owns, so it must not delete it.
    EXPECT_EQ(handed[0], browser->LoadedE.get());
    EXPECT_TRUE(browser->isVisible());  // it stays open for the next element
    // Lets pending paint and layout events run before the window is captured.
    QApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(test::SaveScreenshot(*browser, "elmloader")));
    const QImage preview = browser->Preview().Panel()->CreateSnapShotBitmap();
    EXPECT_FALSE(preview.isNull());
    preview.save(QCoreApplication::applicationDirPath() + "/screenshots/elmloader_preview.png");

    // An unreadable file leaves no preview and nothing to load.
    OpenRowNamed("broken");
    EXPECT_EQ(browser->LoadedE, nullptr);
    EXPECT_FALSE(load->isEnabled());
}

TEST_F(ElmLoaderTest, TheFilterSearchesOnlyFoldersAlreadyRead)
{
    browser = new TElmLoader;
    browser->StartEload(nullptr, nullptr);
    QLineEdit* filter = Child<QLineEdit>("FilterEdit");
    filter->setText("o");
    EXPECT_TRUE(Rows().empty()) << "no folder read yet";
    filter->clear();
    OpenRowNamed("Ormari");
    OpenRowNamed("Donji");
    browser->PathList()->itemClicked(browser->PathList()->item(0));  // back to Home
    // The capital finds "floor", so case does not count. The folders Ormari and Donji match as
    // well but are not listed, and "broken" is missing because Sudoperi has not been read.
    filter->setText("O");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"floor"}));
    filter->clear();
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(ElmLoaderTest, LoadOneOpensTheNamedFolderAndHandsTheElementOver)
{
    browser = new TElmLoader;
    WhileModal(
        [this] {
            EXPECT_EQ(Rows(), (std::vector<std::string>{"broken", "sink3", "sink5", "sink7"}));
            OpenRowNamed("sink3");
            // The size boxes stay off when one element is being picked, though this cabinet has a
            // range of widths.
            for (const char* box : {"cbVisina", "cbSirina", "cbDubina"})
                EXPECT_FALSE(Child<QComboBox>(box)->isEnabled()) << box;
        },
        true);
    std::unique_ptr<TElement> chosen = browser->LoadOne("Sudoperi");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Vrsta(), 3);
    // Ownership has moved to the caller, which leaves the browser without a loaded element.
    EXPECT_EQ(browser->LoadedE, nullptr);
    EXPECT_EQ(browser->Folder, "Sudoperi\\");
    EXPECT_EQ(ElementLibrary, library);  // put back on closing

    WhileModal([] {}, false);
    EXPECT_EQ(browser->LoadOne("Sudoperi"), nullptr);
}

TEST_F(ElmLoaderTest, ModelFindListsOnlyTheSearchedKindsOfModelFile)
{
    browser = new TElmLoader;
    WhileModal(
        [this] {
            EXPECT_EQ(browser->windowTitle(), "Tražim fridge.3d1");
            // The list starts at the model folder itself, even though the searched path names
            // Aparati.
            EXPECT_EQ(Rows(), (std::vector<std::string>{"Aparati"}));
            OpenRowNamed("Aparati");
            EXPECT_EQ(Rows(), (std::vector<std::string>{"fridge", "hob", "oven"}));
            OpenRowNamed("hob");
            for (const char* box : {"cbVisina", "cbSirina", "cbDubina"})
                EXPECT_FALSE(Child<QComboBox>(box)->isEnabled()) << box;
        },
        true);
    EXPECT_EQ(browser->ModelFind("Aparati\\fridge.3d1"), QDialog::Accepted);
    // The result is relative to the model folder and keeps its extension, while the library was
    // given the full path.
    EXPECT_EQ(browser->ChosenModelFile(), "Aparati\\hob.obj");
    EXPECT_EQ(library->loaded.back(), ProgramFolder + "Modeli\\Aparati\\hob.obj");
}

TEST_F(ElmLoaderTest, WithoutALibraryNothingOpens)
{
    ElementLibrary.reset();
    browser = new TElmLoader;
    browser->StartEload(nullptr, nullptr);
    EXPECT_FALSE(browser->isVisible());
    // The one message so far comes from StartEload, which reports the missing library and leaves
    // the window hidden. The modal calls below return null and 0 instead of waiting for input.
    EXPECT_EQ(messages, (std::vector<std::string>{"Error 712 !!!"}));
    EXPECT_EQ(browser->LoadOne("Sudoperi"), nullptr);
    EXPECT_EQ(browser->ElementLoad(), 0);
    EXPECT_EQ(messages.back(), "Error 716 !!!");
}

TEST_F(ElmLoaderTest, SeveralRowsGoToTheMultiLoadCallback)
{
    browser = new TElmLoader;
    std::vector<std::unique_ptr<TElement>> loaded;
    // The callback gets row numbers, not elements. It loads each through the window and owns what
    // it receives.
    browser->StartEload(nullptr, [&](TElmLoader& window, const std::vector<int>& rows) {
        for (int row : rows)
            loaded.push_back(window.GetLoadElm(row));
    });
    OpenRowNamed("Sudoperi");
    OpenRowNamed("sink3");
    // Rows 1 and 3 of broken, sink3, sink5, sink7 are the sinks of kind 3 and 7 expected below.
    browser->FileList()->item(1)->setSelected(true);
    browser->FileList()->item(3)->setSelected(true);
    Child<QPushButton>("btnUcitaj")->click();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->Vrsta(), 3);
    EXPECT_EQ(loaded[1]->Vrsta(), 7);
}

TEST_F(ElmLoaderTest, FilteredRowsOfSeveralFoldersAreEachReadFromTheirOwn)
{
    browser = new TElmLoader;
    browser->StartEload(nullptr, [](TElmLoader& window, const std::vector<int>& rows) {
        for (int row : rows)
            window.GetLoadElm(row);
    });
    OpenRowNamed("Sudoperi");
    browser->PathList()->itemClicked(browser->PathList()->item(0));
    OpenRowNamed("Ormari");
    OpenRowNamed("Donji");
    browser->PathList()->itemClicked(browser->PathList()->item(0));
    Child<QLineEdit>("FilterEdit")->setText("o");
    // Not sorted by name, and not in the order the folders were read, since Sudoperi was opened
    // first. Ormari simply comes before Sudoperi in the tree.
    ASSERT_EQ(Rows(), (std::vector<std::string>{"floor", "broken"}));
    OpenRowNamed("floor");
    browser->FileList()->selectAll();
    // Opening "floor" has already recorded a load; clearing leaves just the paths the button asks
    // for. Both are full paths into different folders, and the unreadable file is tried as well.
    library->loaded.clear();
    Child<QPushButton>("btnUcitaj")->click();
    EXPECT_EQ(library->loaded, (std::vector<std::string>{ProgramFolder + "ELMsav\\Ormari\\Donji\\floor.e3d",
                                                         ProgramFolder + "ELMsav\\Sudoperi\\broken.e3d"}));
}

TEST_F(ElmLoaderTest, TheChosenModelIsThePreviewedFileAfterBrowsingOn)
{
    std::filesystem::create_directories(dir.Folder() + "Modeli/Aparati/Ugradbeni");
    browser = new TElmLoader;
    WhileModal(
        [this] {
            OpenRowNamed("Aparati");
            OpenRowNamed("hob");
            // Going on into a subfolder must not change the choice: the result is the previewed
            // hob with its own folder, not the folder shown last.
            OpenRowNamed("Ugradbeni");
        },
        true);
    EXPECT_EQ(browser->ModelLoad(), QDialog::Accepted);
    EXPECT_EQ(browser->ChosenModelFile(), "Aparati\\hob.obj");
}

TEST_F(ElmLoaderTest, TheApplianceBrowserLeavesAnOpenElementBrowserOnItsOwnLibrary)
{
    browser = new TElmLoader;
    browser->StartEload(nullptr, nullptr);
    // Both windows use the one global library. The modal call points it at the model folder and
    // has to put the base folder back, or the open browser would list Ormari from the wrong place.
    TElmLoader appliances;
    QTimer::singleShot(0, [&appliances] { appliances.findChild<QPushButton*>("btnOdustani")->click(); });
    appliances.ModelLoad();
    EXPECT_EQ(library->Get_BaseFolder(), ProgramFolder + "ELMsav\\");
    OpenRowNamed("Ormari");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Donji"}));
}

TEST_F(ElmLoaderTest, AnActiveCatalogueShowsModelsKindsAndTagsTheElement)
{
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "/nonexistent/");
    // With this on, a loaded element's code gets the model's mark in front, which the last
    // expectation compares with the code of a fresh element.
    WConfig->DodajOznakuModelaUSifru = true;
    TmodelList catalogue;
    catalogue.SistemActive = true;
    Tmodel* line = catalogue.NewModel("Linija A");
    line->Active = true;
    line->Oznaka = "LA-";
    TVrsta* sinks = line->ElementFolderList().isTipVrsteExist(17);
    ASSERT_NE(sinks, nullptr);
    sinks->Used = true;
    sinks->NewVrstaItem("Sudoperi");
    sinks->NewVrstaItem("Nema ga");  // not in the library: left out
    SetModelCatalogue(&catalogue);

    browser = new TElmLoader;
    browser->StartEload(nullptr, nullptr);
    // With an active catalogue the first level lists models instead of disk folders; below come
    // the kinds in use, then their library folders, then the files.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Linija A"}));
    EXPECT_EQ(browser->ActiveGuid(), line->GUid);
    OpenRowNamed("Linija A");
    EXPECT_EQ(Rows(), (std::vector<std::string>{sinks->Naziv()}));
    OpenRowNamed(sinks->Naziv());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Sudoperi"}));
    OpenRowNamed("Sudoperi");
    OpenRowNamed("sink3");
    ASSERT_NE(browser->LoadedE, nullptr);
    // The folder is the one in the library; the model and kind levels passed on the way do not
    // appear in it.
    EXPECT_EQ(browser->Folder, "Sudoperi\\");
    EXPECT_EQ(browser->LoadedE->Model, line->GUid);
    EXPECT_EQ(browser->LoadedE->CleanSifra(), "LA-" + TElement().CleanSifra());

    // The catalogue is a local variable, so the global pointer is dropped before it goes out of
    // scope.
    SetModelCatalogue(nullptr);
    WConfig.reset();
}

TEST_F(ElmLoaderTest, WheelTurnsZoomThePreviewAndComeBack)
{
    browser = new TElmLoader;
    browser->StartEload(nullptr, nullptr);
    OpenRowNamed("single");
    const float before = browser->Preview().SceneScale();
    auto turn = [&](int delta) {
        // A delta of 120 is one notch of an ordinary wheel. Turning it forward lowers the scale.
        QWheelEvent wheel(QPointF(5, 5), browser->mapToGlobal(QPointF(5, 5)), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(browser, &wheel);
    };
    for (int delta : {120, 120, 120})
        turn(delta);
    EXPECT_LT(browser->Preview().SceneScale(), before);
    for (int delta : {-120, -120, -120})
        turn(delta);
    // The tolerance is relative because float steps up and back down need not cancel to the last
    // bit.
    EXPECT_NEAR(browser->Preview().SceneScale(), before, before * 1e-5);
}

TEST_F(ElmLoaderTest, AStoredPlaceAtTheDesktopsEdgeCentresTheWindow)
{
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "/nonexistent/");
    browser = new TElmLoader;
    const QRect desktop = browser->screen()->availableGeometry();
    // Just 50 pixels from the right edge, most of the window would be off the desktop, so the
    // stored place is not used. The two pixels allowed below cover rounding of odd sizes.
    WConfig->ELoadLeft = desktop.width() - 50;
    WConfig->ELoadTop = 10;
    browser->StartEload(nullptr, nullptr);
    EXPECT_NEAR(browser->geometry().center().x(), desktop.center().x(), 2);
    browser->move(30, 40);
    // Closing writes the window's place back to the settings, so the move before it is what gets
    // stored.
    browser->close();
    EXPECT_EQ(WConfig->ELoadLeft, 30);
    EXPECT_EQ(WConfig->ELoadTop, 40);
    WConfig.reset();
}

TEST(ElmLoaderRules, LimitsAdmitByTypeKindAndExcludedTypes)
{
    TElement sink, cabinet;
    sink.TipElementa = Esudoper;
    sink.SetVrsta(5);
    cabinet.TipElementa = PC;
    struct Case {
        TElmLoadLimits limits;
        bool sinkLoads, cabinetLoads;
    };
    // A type of -1 sets no limit on the type, so "5" alone admits the sink by its kind. The mask
    // has one bit per type, at the position given by the type's number.
    const Case cases[] = {
        {{}, true, true},
        {{Esudoper, "0", 0}, true, false},
        {{Esudoper, "3,5", 0}, true, false},
        {{Esudoper, "3", 0}, false, false},
        {{-1, "5", 0}, true, false},
        {{-1, "", 1u << PC}, true, false},
        // An excluded type stays excluded whatever its kind.
        {{-1, "0", 1u << Esudoper}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanLoadElement(&sink, c.limits), c.sinkLoads) << c.limits.FlimitType << c.limits.FlimitVrsta;
        EXPECT_EQ(CanLoadElement(&cabinet, c.limits), c.cabinetLoads) << c.limits.FlimitType << c.limits.FlimitVrsta;
    }
    EXPECT_FALSE(CanLoadElement(nullptr, {}));
}

TEST(ElmLoaderRules, AFlatElementKeepsTheLastPreviewScale)
{
    float scale = 2.5f;
    // A measure of zero would mean dividing by zero. The function returns false and leaves the
    // caller's scale at 2.5.
    EXPECT_FALSE(PreviewSceneScale(400, 400, 0, 720, 0, 1, scale));
    EXPECT_FALSE(PreviewSceneScale(400, 400, 600, 0, 560, 1, scale));
    EXPECT_EQ(scale, 2.5f);
    ASSERT_TRUE(PreviewSceneScale(400, 400, 600, 720, 560, 1, scale));
    // The smaller of two fits wins. By width it is 360 / 168, about 2.14, and by height 560 / 396,
    // about 1.41, so the height decides here.
    EXPECT_FLOAT_EQ(scale, std::min(400 * 0.9f / (600 * 0.28f), 400 * 1.4f / (720 * 0.55f)));
}

TEST(LibraryFolder, NamesPathsAndInfoKeys)
{
    Tfld root(nullptr, flHome, nullptr);
    Tfld* folder = root.AddChild(flFolder, "Ormari", nullptr);
    Tfld* sub = folder->AddChild(flFolder, "Donji.v2", nullptr);
    // One extension is taken off a file, leaving a.e3d, while the folder Donji.v2 keeps its dot
    // because folders have no extension to lose.
    Tfld* file = sub->AddChild(flFile, "a.e3d.e3d", nullptr);
    EXPECT_EQ(sub->Name(), "Donji.v2");
    EXPECT_EQ(file->Name(), "a.e3d");
    EXPECT_EQ(file->FileName(), "a.e3d.e3d");
    EXPECT_EQ(file->Path(true), "Ormari\\Donji.v2\\a.e3d");
    EXPECT_EQ(file->Path(false), "a.e3d");
    // The key is the path with an underscore before each part, so files of the same name in
    // different folders get different keys.
    EXPECT_EQ(file->InfoFileName(), "_Ormari_Donji.v2_a.e3d");
    EXPECT_EQ(root.FindChild("Ormari"), folder);
}

} // namespace
} // namespace kastro
