// Off-screen cabinet pictures: tiles copied into bitmaps, refused tiles, and the
// report printer's four views of one cabinet, looked at as PNG files.
#include "scene/ui/imageprinter.h"
#include "scene/ui/tmpispisforma.h"

#include "model/daska.h"
#include "model/element.h"
#include "render/glcontext.h"
#include "render/materialcatalogue.h"
#include "scene/framebuffers.h"
#include "scene/scene.h"
#include "scene/scenetools.h"
#include "support/screenshot.h"

#include <QImage>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>

namespace kastro {
namespace {

// A 600 x 720 x 560 carcass of two sides, bottom, top, back and a door, placed as the
// carcass builder places them: a side runs back from its Z, the back and the door
// stand forward of theirs. Every board carries decor 1.
std::unique_ptr<TElement> NewPrintedCabinet()
{
    auto cabinet = std::make_unique<TElement>(nullptr);
    cabinet->Initialize(0, 0, 560, 720, 600, 560, 18);
    const struct {
        double x, y, z, v, s;
        TSmjerDaske way;
    } boards[] = {
        {0, 0, 0, 720, 560, VertBok},  {582, 0, 0, 720, 560, VertBok},   {18, 0, 0, 564, 560, Horiz},
        {18, 702, 0, 564, 560, Horiz}, {0, 0, -560, 720, 600, VertFront}, {0, 0, -18, 720, 600, VertFront},
    };
    for (const auto& b : boards) {
        Tdaska* board = Tdaska::CreateDaska(cabinet.get(), b.x, b.y, b.z, b.v, b.s, 18);
        board->SetSmjer(b.way);
        board->StoreTexIndex(1);
    }
    cabinet->TransformChanged();
    return cabinet;
}

// An oak decor for every material: white boards seen face on under the headlight
// would be white on the white background.
class PrintedDecors : public TMaterialCatalogue {
public:
    void GetTexRepeatFactor(int, float, float, float& tX, float& tY, bool& haveBump) const override
    {
        tX = tY = 1;
        haveBump = false;
    }
    std::string GetNormalMapName(int, float, float) const override { return {}; }
    void Render(TbaseRender*, int, float, float, bool) const override
    {
        // A surface as the catalogue sets one: a fifth ambient, the rest diffuse.
        const float ambient[] = {0.16f, 0.13f, 0.09f, 1}, diffuse[] = {0.64f, 0.52f, 0.36f, 1}, none[] = {0, 0, 0, 1};
        glDisable(GL_COLOR_MATERIAL);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    }
    void DrawMatProp(TbaseRender* rci, int index) const override { Render(rci, index, 1, 1, false); }
    int IndexOfName(const std::string&) const override { return -1; }
    std::string NameOfIndex(int) const override { return {}; }
    bool TexSize(int, float&, float&) const override { return false; }
    void DrawFaceTexture(TbaseRender* rci, int index) const override { DrawMatProp(rci, index); }
};

bool IsWhite(QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; }

// The bounds of the picture's non-white pixels: left, top, right, bottom.
QRect DrawnArea(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!IsWhite(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST(TmpIspisForma, TilesLandInTheirPlaceAndTilesOutsideAreRefused)
{
    TTmpIspisForma window;
    window.CreateKotext(64, 64);
    ASSERT_TRUE(window.KontextOk);
    struct Case {
        int width, height, x, y;
        QRect filled; // where the red tile must land
    };
    for (const Case& c : {Case{128, 64, 1, 0, QRect(64, 0, 64, 64)}, Case{64, 128, 0, 1, QRect(0, 0, 64, 64)},
                          Case{64, 64, 0, 0, QRect(0, 0, 64, 64)}}) {
        window.Bind();
        glViewport(0, 0, 64, 64);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.FilpPage();
        QImage bmp(c.width, c.height, QImage::Format_RGB888);
        bmp.fill(Qt::blue);
        ASSERT_TRUE(window.ReadBitmap(c.x, c.y, bmp));
        for (int y = 0; y < c.height; y += 7)
            for (int x = 0; x < c.width; x += 7)
                EXPECT_EQ(bmp.pixel(x, y), c.filled.contains(x, y) ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                    << c.width << " x " << c.height << " at " << x << ", " << y;
    }
    // Refused: nothing is written outside the bitmap, nor into one that is not 24-bit.
    QImage small(100, 64, QImage::Format_RGB888);
    small.fill(Qt::blue);
    EXPECT_FALSE(window.ReadBitmap(1, 0, small));
    EXPECT_FALSE(window.ReadBitmap(0, -1, small));
    EXPECT_EQ(small.pixel(99, 0), qRgb(0, 0, 255));
    QImage wide(64, 64, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    EXPECT_FALSE(window.ReadBitmap(0, 0, wide));
    EXPECT_EQ(wide.pixel(0, 0), qRgb(0, 0, 255));

    window.ShowProgress(3, 10);
    EXPECT_EQ(window.ProgressBar1->maximum(), 10);
    EXPECT_EQ(window.ProgressBar1->value(), 4);
}

TEST(ImagePrinter, FourViewsOfACabinetCentredOnWhiteEachPrintIndependent)
{
    auto cabinet = NewPrintedCabinet();
    PrintedDecors decors;
    const TMaterialCatalogue* savedCatalogue = MaterialCatalogue();
    SetMaterialCatalogue(&decors);
    TImagePrinter printer(512, 512);
    ASSERT_TRUE(printer.TmpIspisForma().KontextOk);
    // Frame buffers with as many samples as the driver offers, up to eight (the
    // software renderer of the test display offers four); only a driver without
    // frame buffers leaves the picture window a context of its own.
    EXPECT_EQ(printer.TmpIspisForma().fboOK, TMSAAFBO::isSupported() && TgeneralFBO::isSupported());
    if (!printer.TmpIspisForma().fboOK) {
        EXPECT_TRUE(printer.TmpIspisForma().isVisible());
        EXPECT_EQ(printer.TmpIspisForma().size(), QSize(512, 512));
    }
    const QStringList names = {"3d", "plan", "front", "side"};
    ASSERT_EQ(printer.ViewSetups().Count(), 4);
    EXPECT_EQ(printer.ViewSetups().ViewSetup(1)->Name, "Tlocrt");
    EXPECT_EQ(printer.ViewSetups().ViewSetup(3)->Name, "Bokocrt");
    printer.fElement = cabinet.get();
    // The fitted box is +-(0.31, 0.37, 0.29) m in the flat views and the largest side
    // fills 512 / (2 x 0.411) pixels per metre: 600 x 560 in the plan, 600 x 720 in the
    // front, 560 x 720 in the side view, less the box's margin of 10 mm each side.
    const float pxPerMetre = 512 / (2 * 0.37f / 0.9f);
    const QSize flat[] = {{}, {600, 560}, {600, 720}, {560, 720}};
    std::vector<QImage> first;
    for (int view = 0; view < 4; ++view) {
        QImage bmp;
        printer.Print(bmp, view);
        ASSERT_EQ(bmp.size(), QSize(512, 512));
        ASSERT_EQ(bmp.format(), QImage::Format_RGB888);
        EXPECT_TRUE(SaveScreenshot(bmp, QString("imageprinter-%1.png").arg(names[view])));
        first.push_back(bmp);
        // On white, whole (nothing touches the border) and centred.
        const QRect drawn = DrawnArea(bmp);
        ASSERT_FALSE(drawn.isNull()) << names[view].toStdString() << ": the cabinet is drawn";
        EXPECT_TRUE(QRect(1, 1, 510, 510).contains(drawn)) << names[view].toStdString() << ": cut at the border";
        EXPECT_NEAR(drawn.center().x(), 255.5, view == 0 ? 40 : 2) << names[view].toStdString();
        EXPECT_NEAR(drawn.center().y(), 255.5, view == 0 ? 40 : 2) << names[view].toStdString();
        if (view > 0) {
            EXPECT_NEAR(drawn.width(), flat[view].width() / 1000.0 * pxPerMetre, 3) << names[view].toStdString();
            EXPECT_NEAR(drawn.height(), flat[view].height() / 1000.0 * pxPerMetre, 3) << names[view].toStdString();
        }
    }
    // The same view again, after other views, is the same picture.
    QImage again;
    printer.Print(again, 2);
    EXPECT_EQ(again, first[2]);
    printer.Print(again, 0);
    EXPECT_EQ(again, first[0]);

    // Reports take their printer through the entry the start-up registers, one per run;
    // its pictures are the same, as packed rows top first. (Its context shares nothing
    // with this printer's, so the cabinet is a new one whose buffers are made there.)
    RegisterOffscreenPictures();
    std::unique_ptr<IElementImagePrinter> report = SceneToolWindows().NewImagePrinter(512, 512);
    auto reported = NewPrintedCabinet();
    report->SetElement(reported.get());
    report->ShowProgress(1, 3);
    TSceneBitmap plan;
    report->Print(plan, 1);
    ASSERT_EQ(plan.width, 512);
    ASSERT_EQ(plan.height, 512);
    EXPECT_EQ(QImage(plan.rgb.data(), 512, 512, 512 * 3, QImage::Format_RGB888), first[1]);
    report.reset();
    SetMaterialCatalogue(savedCatalogue);
}

} // namespace
} // namespace kastro
