/*
 * Tests how pictures, part-list lines and document files reach the plotnik editor window, first by
 * calling the module's functions directly and then through the built shared library. The placement
 * arithmetic is checked on its own, without a window. The fixture tests share one module-wide
 * window, so they read it back through EditorWindow() after each call that may create or close it,
 * and the fixture unloads the module between tests. The library test sees only exported symbols,
 * so it finds the window by object name among the application's top-level widgets.
 */
#include "plugins/plotnik/ui/plotnikmodule.h"

#include "../plotmessages.h"
#include "foundation/vectordrawing.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/plotnikentry.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"
#include "plugins/plotnik/ui/pageeditor.h"
#include "plugins/plotnik/ui/ploteditform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(PlotnikPlacing, SentPicturesShareTheAreaByKind)
{
    const TPlotRect area{0, 0, 600, 800};
    struct Case {
        int w, h, kind;
        int width, height, left, top;
    };
    // Kind -1 fits the picture into the whole area, kinds 0 to 3 into a quarter of it: bottom
    // left, top left, top right, bottom right. For 200x100 of kind 3 the quarter is 300x400, the
    // scale is min(300/200, 400/100) = 1.5, giving 300x150; centred in its quarter, the top is 400
    // + (400 - 150) / 2 = 525. A 0x0 picture is placed as a square, 600x600.
    const Case cases[] = {
        {200, 100, -1, 600, 300, 0, 250}, {200, 100, 2, 300, 150, 300, 125}, {100, 400, 0, 100, 400, 100, 400},
        {200, 100, 1, 300, 150, 0, 125},  {200, 100, 3, 300, 150, 300, 525}, {0, 0, -1, 600, 600, 0, 100},
    };
    for (const Case& c : cases) {
        const TSentPlace place = PlaceSent(area, c.w, c.h, c.kind);
        EXPECT_EQ(place.Width, c.width) << c.w << "x" << c.h << " kind " << c.kind;
        EXPECT_EQ(place.Height, c.height) << c.w << "x" << c.h << " kind " << c.kind;
        EXPECT_EQ(place.Left, c.left) << c.w << "x" << c.h << " kind " << c.kind;
        EXPECT_EQ(place.Top, c.top) << c.w << "x" << c.h << " kind " << c.kind;
    }
    // The last two numbers of the area are its right and bottom edges, not a size: half of 610 -
    // 10 gives the width 300 below, where half of 610 would give 305.
    const TSentPlace other = PlaceSent({10, 20, 610, 820}, 200, 100, 7);
    EXPECT_FALSE(other.Positioned);
    EXPECT_EQ(other.Width, 300); // still sized for a quarter
}

// The module's window over a PDF printer in an empty program folder.
struct PlotnikModuleFixture : ::testing::Test {
    PlotnikModuleFixture()
    {
        ResetPlotDefaults();
        PlotProgramFolder = dir.path().toStdString() + "/";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setFullPage(true);
        // Set before any test creates a window, so that the window is made over the PDF printer.
        plotnik::SetWindowPrinter(&printer);
        DocumentChangedFlag = false;
    }
    ~PlotnikModuleFixture() override
    {
        // The window goes first and the printer pointer after it, both while the printer member
        // still exists: members are destroyed only after this body has run.
        plotnik::Unload();
        plotnik::SetWindowPrinter(nullptr);
        PlotProgramFolder.clear();
        ResetPlotDefaults();
    }
    // Needs an existing window, since EditorWindow() is null before the first creation and after
    // ClosePlotnik().
    TPageSList& Document() { return plotnik::EditorWindow()->MyPages(); }
    QTemporaryDir dir;
    test::PlotMessages messages;
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(PlotnikModuleFixture, VisibilityAndPagesThroughTheEntryPoints)
{
    plotnik::PlotVisible(1);
    plotnik::PostavkePlot(1);
    EXPECT_EQ(plotnik::EditorWindow(), nullptr); // nothing without a window
    plotnik::InitPlotnikK4(qApp, "English\\");
    ASSERT_NE(plotnik::EditorWindow(), nullptr);
    EXPECT_FALSE(plotnik::EditorWindow()->isVisible());
    EXPECT_EQ(plotnik::EditorWindow()->CurrentLanguage(), "English\\");
    plotnik::PlotVisible(1);
    EXPECT_TRUE(plotnik::EditorWindow()->isVisible());
    plotnik::PlotVisible(2);
    EXPECT_FALSE(plotnik::EditorWindow()->isVisible());
    // 0x101 is 257, with 1 in its low byte, and shows the window as 1 does. As 2 hides it, the
    // argument is not simply tested for being nonzero.
    plotnik::PlotVisible(0x101);
    EXPECT_TRUE(plotnik::EditorWindow()->isVisible());

    plotnik::PostavkePlot(0);
    EXPECT_EQ(Document().Count(), 1);
    // 0 left the single page alone; 1 appends a page and makes it current, hence index 1.
    plotnik::PostavkePlot(1);
    EXPECT_EQ(Document().Count(), 2);
    EXPECT_EQ(plotnik::EditorWindow()->Editor().CurIndex(), 1);
    plotnik::ClosePlotnik();
    EXPECT_EQ(plotnik::EditorWindow(), nullptr);
}

TEST_F(PlotnikModuleFixture, SentPicturesLandOnPages)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // No Init call comes first: sending a picture creates the window and shows it.
    plotnik::SendBitmap(&picture, 3);
    ASSERT_NE(plotnik::EditorWindow(), nullptr);
    ASSERT_EQ(Document().Count(), 1); // a bitmap never appends a page
    TpageData& first = *Document().GetPageData(0);
    auto* sent = dynamic_cast<TPrintablePic*>(first.GetElement(first.Count() - 1));
    ASSERT_NE(sent, nullptr);
    // The 200:100 proportion is compared by cross-multiplying, which avoids rounding in an integer
    // division.
    EXPECT_EQ(sent->Width() * 100, sent->Height() * 200);
    EXPECT_EQ(static_cast<TAPic*>(sent->Picture())->Picture().size(), QSize(200, 100));
    EXPECT_TRUE(plotnik::EditorWindow()->isVisible());

    TVMObjects drawing;
    TVMFFaceList& faces = drawing.NewFaceObject();
    (void)faces;
    plotnik::SendVector(&drawing, -1);
    EXPECT_EQ(Document().Count(), 2);
    EXPECT_EQ(plotnik::EditorWindow()->Editor().CurIndex(), 1);
    EXPECT_EQ(plotnik::EditorWindow()->Editor().PagePrevList().size(), 2u);

    const int before = Document().Count();
    plotnik::SendVector(nullptr, 0);
    EXPECT_EQ(Document().Count(), before);
}

TEST_F(PlotnikModuleFixture, PartListLinesFillTheFirstTableOfTheCurrentPage)
{
    plotnik::InitPlotnik(qApp);
    TpageData& page = *Document().GetPageData(0);
    // Emptied so that the first send surely finds no table and returns false.
    while (page.Count() > 0)
        page.TakeChild(page.GetElement(0));
    EXPECT_FALSE(plotnik::SendSastavnica({"a;b"}));
    // Two identical tables, so that the checks can tell filling the first from filling both.
    for (int n = 0; n < 2; ++n) {
        auto table = std::make_unique<Tsastavnica>(&page);
        TSastRed& row = table->NewRed(-1);
        row.NewText(-1).SetText("%ENAZIV%"); // the first value
        page.Add(std::move(table));
    }
    EXPECT_TRUE(plotnik::SendSastavnica({"Ploca"}));
    EXPECT_EQ(static_cast<Tsastavnica*>(page.GetElement(0))->GetRed(0)->GetText(0)->Text(), "Ploca");
    EXPECT_EQ(static_cast<Tsastavnica*>(page.GetElement(1))->GetRed(0)->GetText(0)->Text(), "%ENAZIV%");
}

// Answers every message box shown while it lives, keeping its text.
class MessageBoxes {
public:
    MessageBoxes()
    {
        // A modal message box runs its own event loop, in which this timer still fires. That lets
        // the box be answered while the code that opened it is blocked waiting.
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            }
        });
        watch_.start(5);
    }
    std::vector<std::string> texts;

private:
    QTimer watch_;
};

// The built library bound by file name, as a host binds it.
// The plotnik program's command line: a document file opens in a new window as
// "Učitaj..." opens it, and the caption names it.
TEST_F(PlotnikModuleFixture, ADocumentFileOpensInTheWindow)
{
    TPlotEditForm& made = plotnik::EnsureEditorWindow();
    Document().NewPage(-1);
    Document().GetPageData(1)->NewText().SetText("Kuhinja Horvat");
    const std::string file = dir.filePath("kuhinja.pkp").toStdString();
    ASSERT_TRUE(made.SaveAs(file));
    plotnik::ClosePlotnik();
    ASSERT_EQ(plotnik::EditorWindow(), nullptr);

    plotnik::OtvoriDokument(file);
    ASSERT_NE(plotnik::EditorWindow(), nullptr);
    EXPECT_EQ(plotnik::EditorWindow()->windowTitle().toStdString(), "Kastro Plotniker: " + file);
    ASSERT_EQ(Document().Count(), 2);
    auto* text = dynamic_cast<Ttext*>(Document().GetPageData(1)->GetElement(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "Kuhinja Horvat");
    EXPECT_FALSE(DocumentChangedFlag);
}

TEST(PlotnikLibrary, EntryPointsAreExportedAndDriveTheWindow)
{
    // Must exist before the library is called: creating the window reports a missing image in a
    // modal box, and init would wait there for an answer.
    MessageBoxes boxes;
    void* module = dlopen(PLOTNIK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const char* names[] = {"SendSastavnica", "PostavkePlot", "SendPogledi", "SendVector", "SendBitmap",
                           "ClosePlotnik",   "PlotVisible",  "InitPlotnik", "InitPlotnikK4", "OtvoriPlotnik"};
    for (const char* name : names)
        EXPECT_NE(dlsym(module, name), nullptr) << name;
    // The mangled name of kastro::plotnik::Unload().
    EXPECT_EQ(dlsym(module, "_ZN6kastro7plotnik6UnloadEv"), nullptr); // nothing else leaks out
    auto init = reinterpret_cast<TInitPlotnikK4>(dlsym(module, "InitPlotnikK4"));
    auto visible = reinterpret_cast<TPlotVisible>(dlsym(module, "PlotVisible"));
    auto close = reinterpret_cast<TClosePlotnik>(dlsym(module, "ClosePlotnik"));
    auto lines = reinterpret_cast<TSendSastavnica>(dlsym(module, "SendSastavnica"));
    // A length-prefixed string: the byte 8 counts the characters of "English\". The literal is
    // split because a hex escape takes every hex digit that follows, so "\x08E" would swallow the
    // E.
    const unsigned char language[] = "\x08" "English\\";
    init(reinterpret_cast<std::intptr_t>(qApp), language);
    visible(1);
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "PlotEditForm" && top->isVisible())
            window = top;
    ASSERT_NE(window, nullptr);
    // The library's own messages reach the user in a message box.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(boxes.texts[0].starts_with("Nema datoteke \"/")) << boxes.texts[0];
    EXPECT_TRUE(boxes.texts[0].ends_with("/PKP_tb.bmp\"!")) << boxes.texts[0];
    // Lines end in CR LF and values are separated by semicolons; the text's address is passed as
    // an integer.
    const char* text = "x;y\r\nz\r\n";
    lines(reinterpret_cast<std::intptr_t>(text)); // the default page may or may not hold a table
    close();
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_NE(top->objectName(), "PlotEditForm");
    // Unloaded only after the window is closed and pending events are handled, as the library's
    // code must stay mapped while anything can still call it.
    dlclose(module);
}

} // namespace
} // namespace kastro
