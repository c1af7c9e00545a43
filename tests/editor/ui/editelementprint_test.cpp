// The element editor's images on its GL panel: a raster print of an area in tiles
// whose bitmap has the tiled size and shows the cabinet, the view given back to the
// panel afterwards, a vector picture and its metafile, and the print menu's rules.
#include "editor/ui/editelement.h"

#include "editor/ui/elementreport.h"

#include "foundation/tempdir.h"
#include "foundation/useralerts.h"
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

#include <array>
#include <limits>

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

    // The cabinet is drawn where the view shows it: its box projected by the view,
    // carried into the picture as the picture was made (from the drawing's least x
    // and y, ten times enlarged, then to the drawn width), lies on drawn lines along
    // the sides' outer edges and the bottom's front edge.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    for (int i = 0; i < drawing->Count(); ++i)
        for (int f = 0; f < drawing->GetFaceObject(i).Count(); ++f)
            for (const Vec4f& v : drawing->GetFaceObject(i).getFace(f).Vertices) {
                minX = std::min(minX, v.x);
                minY = std::min(minY, v.y);
            }
    std::array<Vec3f, 8> corners;
    const TElement& edited = *editor->Edited();
    for (int i = 0; i < 8; ++i)
        corners[std::size_t(i)] = {i & 1 ? float(edited.Sirina() / 1000) : 0.0f,
                                   i & 2 ? float(edited.Visina() / 1000) : 0.0f,
                                   i & 4 ? 0.0f : float(-edited.Dubina() / 1000)};
    const TPrintBox box = ProjectBoxToScreen(editor->Scene().Renderer(), corners);
    const float Q = float(editor->Panel()->height());
    const double toDrawn = 10.0 * drawn.width() / size.width();
    const auto at = [&](float x, float y) { return QPointF((x - minX) * toDrawn, (Q - y - minY) * toDrawn); };
    const QPointF topLeft = at(box.left, box.top), bottomRight = at(box.right, box.bottom);
    ASSERT_GT(bottomRight.x() - topLeft.x(), 20) << "the cabinet fills part of the picture";
    const auto lineNear = [&](QPointF p) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QPoint q = p.toPoint() + QPoint(dx, dy);
                if (drawn.rect().contains(q) && qGray(drawn.pixel(q)) < 240)
                    return true;
            }
        return false;
    };
    const struct {
        const char* edge;
        QPointF from, to;
    } edges[] = {{"left side", topLeft, {topLeft.x(), bottomRight.y()}},
                 {"right side", {bottomRight.x(), topLeft.y()}, bottomRight},
                 {"bottom", {topLeft.x(), bottomRight.y()}, bottomRight}};
    for (const auto& e : edges) {
        int drawnAlong = 0;
        for (int k = 1; k < 20; ++k)
            drawnAlong += lineNear(e.from + (e.to - e.from) * (k / 20.0));
        EXPECT_GE(drawnAlong, 17) << e.edge << " between " << e.from.x() << "," << e.from.y() << " and " << e.to.x()
                                  << "," << e.to.y();
    }
    // Nothing but the cabinet and the view's centre cross: the picture's corners are blank.
    const int w = drawn.width() / 5, h = drawn.height() / 5;
    for (const QPoint corner : {QPoint(0, 0), QPoint(drawn.width() - w, 0), QPoint(0, drawn.height() - h),
                                QPoint(drawn.width() - w, drawn.height() - h)})
        EXPECT_EQ(DarkPixels(drawn.copy(QRect(corner, QSize(w, h)))), 0) << corner.x() << "," << corner.y();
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

TEST_F(ElementEditorPrint, PrintWithoutAPictureSaysSoAndStillOpensTheReport)
{
    struct Report : IElementReport {
        void ElementPrint(QWidget*, TElement&, TElementHolder*, const QImage* picture, const QPicture* vector) override
        {
            ++prints;
            withPicture = picture || vector;
        }
        int prints = 0;
        bool withPicture = true;
    } report;
    SetElementReport(&report);
    std::vector<std::string> messages;
    SetMessageHandler([&messages](const std::string& m) { messages.push_back(m); });
    DrawFilled = true;
    // The cabinet drawn smaller than a pixel leaves nothing to picture.
    TGLCamera& camera = editor->Scene().Camera();
    const float scale = camera.SceneScale();
    camera.SetSceneScale(1e-6f);
    editor->Redraw();
    editor->PrintClick();
    camera.SetSceneScale(scale);
    SetMessageHandler({});
    SetElementReport(nullptr);
    EXPECT_EQ(report.prints, 1) << "the report opens without the picture";
    EXPECT_FALSE(report.withPicture);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("Slika elementa nije napravljena"), std::string::npos) << messages.back();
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
