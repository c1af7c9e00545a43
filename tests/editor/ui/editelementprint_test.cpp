// The element editor's images on its GL panel: a raster print of an area in tiles
// whose bitmap has the tiled size and shows the cabinet, the view given back to the
// panel afterwards, a vector picture and its metafile, and the print menu's rules.
#include "editor/ui/editelement.h"

#include "editor/ui/elementreport.h"

#include "foundation/tempdir.h"
#include "foundation/vectordrawing.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/scenedrawswitches.h"
#include "render/camera.h"
#include "render/glhelpers.h"
#include "render/renderer.h"
#include "render/ui/glpanel12.h"
#include "scene/ui/simpleglscene.h"
#include "support/filedialog.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QProcess>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// An editor open on a cabinet of two sides and a bottom, shown on the X server.
class ElementEditorPrint : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "the GL panel needs a window system (ctest: editor_ui_gl_print)";
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        for (double x : {0.0, 582.0})
            Tdaska::CreateDaska(&element, x, 0, 0, 720, 560, 18)->SetSmjer(VertBok);
        Tdaska::CreateDaska(&element, 18, 0, 0, 564, 560, 18)->SetSmjer(Horiz);
        editor = std::make_unique<Teditelement>();
        editor->OpenOn(&element, true);
        editor->show();
        editor->resize(1100, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        QApplication::processEvents();
        editor->Redraw();
    }

    static int DarkPixels(const QImage& image)
    {
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 240;
        return dark;
    }

    TElement element;
    std::unique_ptr<Teditelement> editor;
};

TEST_F(ElementEditorPrint, AnAreaPrintsInTilesAndTheViewIsThePanelsAgain)
{
    const int P = editor->Panel()->width(), Q = editor->Panel()->height();
    ASSERT_GT(P, 600);
    ASSERT_GT(Q, 300);
    // The middle of the panel, 192 x 96 pixels at 300 dots per inch: 4 x 4 tiles.
    const QImage middle = editor->getPrintImage(192, 96, kPrintStartIndex, Q / 2 - 48, P / 2 - 96);
    EXPECT_EQ(middle.size(), QSize(600, 300));
    EXPECT_EQ(middle.format(), QImage::Format_RGB888);
    EXPECT_TRUE(SaveScreenshot(middle, "editor-print-area.png"));
    // The whole view shows the cabinet on white.
    QImage whole;
    editor->PrintImageGet(P, Q, whole);
    ASSERT_FALSE(whole.isNull());
    EXPECT_TRUE(SaveScreenshot(whole, "editor-print-whole.png"));
    EXPECT_GT(DarkPixels(whole), 1000);
    EXPECT_EQ(qGray(whole.pixel(2, 2)), 255) << "white around";

    // Half of the area lies left of the panel: only the rest is printed.
    const QImage clipped = editor->getPrintImage(192, 96, kPrintStartIndex, 10, -96);
    EXPECT_EQ(clipped.size(), QSize(300, 300)) << "96 x 96 pixels at 300 dots per inch";

    TbaseRender& renderer = editor->Scene().Renderer();
    TGLCamera& camera = editor->Scene().Camera();
    EXPECT_EQ(renderer.FViewPort.width, P);
    EXPECT_EQ(renderer.FViewPort.height, Q);
    EXPECT_EQ(renderer.PPI, 96);
    EXPECT_FALSE(renderer.GLStates.Printing);
    EXPECT_EQ(camera.Tilex, 0);
    EXPECT_EQ(camera.TileY, 0);
    EXPECT_FALSE(camera.OnBoxPrint);
}

TEST_F(ElementEditorPrint, TheWireViewGivesAVectorPictureSavedAsSvg)
{
    const bool filled = DrawFilled;
    DrawFilled = false;
    editor->Redraw();
    const std::unique_ptr<TVMObjects> drawing = editor->getVectorPic();
    ASSERT_TRUE(drawing);
    EXPECT_GT(drawing->Count(), 0);
    const QPicture meta = editor->DrawMeta();
    EXPECT_FALSE(meta.boundingRect().isEmpty());
    EXPECT_GT(meta.size(), 0u);

    // "Spremi sliku" writes the picture as SVG, which an outside reader draws.
    const test::TempDir scratch;
    QString filter;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filter = dialog->nameFilters().join(";;");
        test::SelectFileInDialog(*dialog, scratch.File("wire"));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    editor->SaveImageAction()->trigger();
    DrawFilled = filled;
    EXPECT_EQ(filter, "SVG (*.svg)");
    const QString svg = QString::fromStdString(scratch.File("wire.svg"));
    ASSERT_TRUE(QFile::exists(svg));
    const QString png = QString::fromStdString(scratch.File("wire.png"));
    QProcess reader;
    // Drawn 800 pixels wide: the picture itself is ten times the view's size.
    reader.start("rsvg-convert", {"-b", "white", "-w", "800", "-a", "-o", png, svg});
    ASSERT_TRUE(reader.waitForFinished(20000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QImage drawn(png);
    ASSERT_FALSE(drawn.isNull());
    const QSize size = meta.boundingRect().size();
    EXPECT_EQ(drawn.width(), 800);
    EXPECT_NEAR(drawn.height(), 800.0 * size.height() / size.width(), 1.0) << size.width() << " x " << size.height();
    EXPECT_GT(DarkPixels(drawn), 100) << "the cabinet's lines";
    EXPECT_TRUE(SaveScreenshot(drawn, "editor-wire-view.png"));
}

// Keeps what the editor hands to the report window.
struct RecordingElementReport : IElementReport {
    void ElementPrint(QWidget*, TElement&, TElementHolder*, const QImage* picture, const QPicture*) override
    {
        ++prints;
        if (picture)
            last = *picture;
    }
    int prints = 0;
    QImage last;
};

TEST_F(ElementEditorPrint, TwoPressesChooseTheAreaThatPrintsAndEscCancels)
{
    DrawFilled = true;
    RecordingElementReport report;
    SetElementReport(&report);
    QWidget* panel = editor->Panel();
    const int P = panel->width(), Q = panel->height();
    // A right press starts over, then two presses fix 192 x 96 panel pixels.
    QTimer::singleShot(0, [&] {
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mousePress(panel, Qt::RightButton, {}, QPoint(P / 2 + 96, Q / 2 - 48));
        QTest::mouseMove(panel, QPoint(P / 2, Q / 2));
        // While the second corner follows the mouse the view shows the overlay.
        const QImage choosing = editor->Panel()->GetBufferBitmap();
        EXPECT_TRUE(SaveScreenshot(choosing, "editor-choosing-area.png"));
        EXPECT_LT(qGray(choosing.pixel(5, 5)), 160) << "the view around the area is darkened";
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(P / 2 - 96, Q / 2 + 48));
    });
    editor->miPrintSelectedClick();
    ASSERT_EQ(report.prints, 1);
    EXPECT_EQ(report.last.size(), QSize(600, 300)) << "the area at 300 dots per inch";
    EXPECT_TRUE(SaveScreenshot(report.last, "editor-print-chosen-area.png"));

    // Esc before the second corner: nothing prints and the editor takes presses again.
    QTimer::singleShot(0, [&] {
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClick(editor.get(), Qt::Key_Escape);
    });
    editor->miPrintSelectedClick();
    EXPECT_EQ(report.prints, 1);
    SetElementReport(nullptr);
}

TEST_F(ElementEditorPrint, AnAreaIsPrintedOnlyWithFilledFacesOutsideTheLineView)
{
    const bool filled = DrawFilled, lines = SceneDrawSwitches().DrawLineMode;
    const struct {
        bool filled, lines, printSelected;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        DrawFilled = c.filled;
        SceneDrawSwitches().DrawLineMode = c.lines;
        editor->UpdatePrintMenu();
        EXPECT_EQ(editor->PrintSelectedAction()->isEnabled(), c.printSelected) << c.filled << c.lines;
        EXPECT_TRUE(editor->SaveImageAction()->isEnabled());
    }
    DrawFilled = filled;
    SceneDrawSwitches().DrawLineMode = lines;
}

} // namespace
} // namespace kastro
