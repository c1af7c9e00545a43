// The element editor's images: raster prints of an area of its panel rendered tile by
// tile through the picture window, vector pictures through an OpenGL feedback pass and
// the metafile drawn from them, and the enabled rules of the print menu.
#include "editor/ui/editelement.h"

#include "editor/ui/elementreport.h"
#include "editor/ui/picturesave.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/holder.h"
#include "foundation/vectordrawing.h"
#include "foundation/vectorpicture.h"
#include "model/scenedrawswitches.h"
#include "render/camera.h"
#include "render/glcontext.h"
#include "render/glscreensqurerenderer.h"
#include "render/glhelpers.h"
#include "render/renderer.h"
#include "render/ui/glpanel12.h"
#include "scene/ui/simpleglscene.h"
#include "scene/ui/tmpispisforma.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QPainter>
#include <QToolButton>

#include <GL/gl.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace kastro {

namespace {

// The feedback buffer grows by this many values until the frame fits.
constexpr int kFeedbackStep = 100000;
// The drawing's coordinates are multiplied by this, so an extent of 64 becomes a picture 641 wide,
// the last 1 being added in DrawMeta.
constexpr float kMetaScale = 10;

} // namespace

// Tries one resolution for the current print area. On false neither the bitmap nor the camera has
// been touched, so the caller can simply try the next one.
bool Teditelement::SetupTiles(int dpi, QImage& bitmap)
{
    const auto tiling = PrintTiling(fPrintArea.cw, fPrintArea.ch, dpi, GLPanel121->width(), GLPanel121->height());
    if (!tiling)
        return false;
    QImage sized(tiling->Width(), tiling->Height(), QImage::Format_RGB888);
    // A QImage that can't be allocated is null, which is how a picture too large for memory is
    // noticed.
    if (sized.isNull())
        return false;
    SimpleGlScene->Camera().Tiles = tiling->tiles;
    bitmap = std::move(sized);
    return true;
}

void Teditelement::GetPrintBox(float& left, float& right, float& bottom, float& top) const
{
    left = fPrintBox.left;
    right = fPrintBox.right;
    bottom = fPrintBox.bottom;
    top = fPrintBox.top;
}

// Renders an area of the panel at the highest resolution that works, tile by tile. Mind the order
// of the arguments: size first, then the starting resolution, then y before x.
QImage Teditelement::getPrintImage(int cw, int ch, int start, int cy, int cx)
{
    const int P = GLPanel121->width(), Q = GLPanel121->height();
    // 1.
    fPrintArea = ClipPrintArea({cx, cy, cw, ch}, P, Q);
    // 2. 96 dots per inch (index 0) is never tried.
    QImage bitmap(0, 0, QImage::Format_RGB888);
    int dpi = 0;
    // Goes down from the starting index and stops at the first resolution that fits: a start of 3
    // tries 3, 2 and 1. A start past the table's end is brought back to its last entry.
    for (int index = std::min(start, int(kPrintResolutions.size()) - 1); index >= 1 && !dpi; --index)
        if (SetupTiles(kPrintResolutions[std::size_t(index)], bitmap))
            dpi = kPrintResolutions[std::size_t(index)];
    if (!dpi) {
        ShowMessage("Nema dovoljno memorije");
        return bitmap;
    }
    TbaseRender& renderer = SimpleGlScene->Renderer();
    TGLCamera& camera = SimpleGlScene->Camera();
    const int tiles = camera.Tiles;
    // The grid has the same number of tiles both ways, so a bitmap 3000 wide in 3 tiles gives a
    // window 1000 wide.
    const int tw = bitmap.width() / tiles, th = bitmap.height() / tiles;
    // 3.
    if (fPrintArea.cw >= 1 && fPrintArea.ch >= 1) {
        // An area of less than one pixel either way gets no box, and the camera then has no
        // callback to ask.
        fPrintBox = PrintBoxFor(fPrintArea, P, Q, camera.CameraStyle() == csOrthogonal);
        camera.OnBoxPrint = [this](float& l, float& r, float& b, float& t) { GetPrintBox(l, r, b, t); };
    }
    fprinting = true;
    // 6. Whatever happens, the view is the panel's again afterwards.
    struct Restore {
        Teditelement& editor;
        TbaseRender& renderer;
        TGLCamera& camera;
        int P, Q;
        ~Restore()
        {
            // This runs on the early return for a failed context too. The callback holds the
            // editor's pointer and the tile numbers shift the view, so neither may outlive the
            // print.
            camera.OnBoxPrint = nullptr;
            renderer.OnBeforeRender = nullptr;
            renderer.GLStates.Printing = false;
            camera.Tilex = camera.TileY = 0;
            renderer.PPI = 96;
            renderer.FViewPort = {0, 0, P, Q};
            editor.fprinting = false;
        }
    } restore{*this, renderer, camera, P, Q};
    // 4.
    renderer.FViewPort = {0, 0, tw, th};
    // A tile covers only a part of the area in its own window, so the resolution is divided as
    // well: 300 dpi in 3 tiles gives 100.
    renderer.PPI = dpi / tiles;
    renderer.GLStates.Printing = true;
    // 5. The picture window shares the panel's lists, buffers and textures.
    TTmpIspisForma window;
    // The context to share with is set before CreateKotext, because the new context is made in
    // that call.
    if (TMyGLContext* own = GLPanel121->Context())
        window.ShareRC = own->NativeContext();
    window.CreateKotext(tw, th);
    if (!window.KontextOk)
        return bitmap;
    window.Bind();
    int k = 0;
    // The camera counts tiles from 1, as 0 is the value the restore uses for an ordinary view.
    // ReadBitmap counts from 0, hence the minus ones below.
    for (int row = 1; row <= tiles; ++row)
        for (int column = 1; column <= tiles; ++column) {
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            camera.Tilex = column;
            camera.TileY = row;
            renderer.Render();
            window.FilpPage();
            window.ReadBitmap(column - 1, row - 1, bitmap);
            window.ShowProgress(++k, tiles * tiles);
        }
    return bitmap;
}

void Teditelement::PrintImageGet(int cw, int ch, QImage& bmp)
{
    // The area starts at the panel's origin, so only its size is the caller's choice.
    bmp = getPrintImage(cw, ch, kPrintStartIndex, 0, 0);
}

// Renders the scene in OpenGL's feedback mode, which returns the transformed vertices instead of
// pixels, and builds the vector picture from them.
std::unique_ptr<TVMObjects> Teditelement::getVectorPic()
{
    // 1.
    GLPanel121->AktivirajGl();
    glEnable(GL_STENCIL_TEST);
    // 2. Rendered again with a larger buffer until the frame fits.
    std::vector<float> buffer;
    int count = -1;
    // The first pass already has 300000 values. glRenderMode answers with a negative count when
    // the buffer was too small, so the frame is rendered again with more; the size limit keeps the
    // int from overflowing.
    for (int size = 200000; count == -1 && size < std::numeric_limits<int>::max() - kFeedbackStep;) {
        size += kFeedbackStep;
        buffer.assign(std::size_t(size), 0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // x, y, z per vertex, the layout BuildVectorPicture reads; a colour per vertex
        // would shift every vertex after the first onto colour values.
        glFeedbackBuffer(size, GL_3D, buffer.data());
        // The buffer must be given before this call, since OpenGL refuses feedback mode without
        // one.
        glRenderMode(GL_FEEDBACK);
        SimpleGlScene->Renderer().Render();
        // Going back to render mode is what returns the number of values written, so it can't be
        // moved ahead of Render.
        count = glRenderMode(GL_RENDER);
    }
    // 3.
    GLPanel121->DeAktivirajGl();
    return BuildVectorPicture(GLPanel121->width(), GLPanel121->height(), count, buffer.data());
}

// Turns the vector drawing into a QPicture moved to start at 0,0. A drawing without vertices gives
// an empty picture, which PrintClick recognises by its empty bounding box.
QPicture Teditelement::DrawMeta()
{
    const std::unique_ptr<TVMObjects> drawing = getVectorPic();
    drawing->scale = kMetaScale;
    // The drawing's extent gives the picture's size.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (int i = 0; i < drawing->Count(); ++i)
        for (int f = 0; f < drawing->GetFaceObject(i).Count(); ++f)
            for (const Vec4f& v : drawing->GetFaceObject(i).getFace(f).Vertices) {
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
    QPicture picture;
    // The limits start reversed, so they are still reversed if no vertex was found.
    if (maxX < minX)
        return picture;
    // The cast cuts the fraction, so 1 is added to keep the far edge inside: an extent of 12.34
    // becomes 123.4 and then 124.
    picture.setBoundingRect(QRect(0, 0, int((maxX - minX) * drawing->scale) + 1, int((maxY - minY) * drawing->scale) + 1));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.setFont(QFont("Arial"));
    for (int i = 0; i < drawing->Count(); ++i)
        for (int f = 0; f < drawing->GetFaceObject(i).Count(); ++f) {
            const TVMFface& face = drawing->GetFaceObject(i).getFace(f);
            QPolygonF polygon;
            for (const Vec4f& v : face.Vertices)
                polygon << QPointF((v.x - minX) * drawing->scale, (v.y - minY) * drawing->scale);
            // Two points or fewer make no area, so such a face is drawn as an open line.
            if (polygon.size() > 2)
                painter.drawPolygon(polygon);
            else
                painter.drawPolyline(polygon);
            if (!face.text.empty() && !polygon.isEmpty())
                painter.drawText(polygon.front(), QString::fromStdString(face.text));
        }
    return picture;
}

void Teditelement::UpdatePrintMenu()
{
    // The actions are tested because they exist only after BuildPrintMenu has made them. Printing
    // a chosen area needs the filled view without line mode.
    if (acPrintSelected)
        acPrintSelected->setEnabled(DrawFilled && !SceneDrawSwitches().DrawLineMode);
    if (acSaveImage)
        acSaveImage->setEnabled(true);
}

// Finds the smallest upright rectangle round the projected corners, in pixels of the renderer's
// viewport. The viewport must therefore be set before the call.
TPrintBox ProjectBoxToScreen(const TbaseRender& renderer, const std::array<Vec3f, 8>& corners)
{
    TPrintBox box{9999, -9999, 9999, -9999};
    const Mat4f transform = renderer.ViewProjectionMatrix();
    for (const Vec3f& corner : corners) {
        Vec4f c = Vec4f{corner.x, corner.y, corner.z, 1} * transform;
        // Dividing by w gives coordinates where -1 to 1 spans the view; a w of 0 is left
        // undivided.
        if (c.w != 0)
            c = c * (1 / c.w);
        // Maps -1..1 to the viewport: in a width of 800, -1 gives 0, 0 gives 400 and 1 gives 800.
        const float x = (c.x * 0.5f + 0.5f) * float(renderer.FViewPort.width);
        const float y = (c.y * 0.5f + 0.5f) * float(renderer.FViewPort.height);
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.bottom = std::min(box.bottom, y);
        box.top = std::max(box.top, y);
    }
    return box;
}

QImage Teditelement::ElementPicture(int startFactor)
{
    // The element's box, 0.01 larger in every axis, in the element's own frame, which
    // the editor's frames draw in (metres).
    const Vec3f low{-0.01f, -0.01f, float(-eedit->Dubina() / 1000) - 0.01f};
    // Sizes are in millimetres and depth runs towards negative z: a width of 600 gives 0.61 here,
    // and a depth of 560 gives -0.57 above.
    const Vec3f high{float(eedit->Sirina() / 1000) + 0.01f, float(eedit->Visina() / 1000) + 0.01f, 0.01f};
    std::array<Vec3f, 8> corners;
    // Each bit of i picks low or high for one axis, so 0 to 7 cover all corners: 5 is high x, low
    // y, high z.
    for (int i = 0; i < 8; ++i)
        corners[std::size_t(i)] = {i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z};
    TbaseRender& renderer = SimpleGlScene->Renderer();
    renderer.FViewPort = {0, 0, GLPanel121->width(), GLPanel121->height()};
    const TPrintBox box = ProjectBoxToScreen(renderer, corners);
    // A box that begins outside the panel is cut at 0, and the size is taken from the cut start so
    // the far edge stays put: left -20 and right 300 give x 0 and width 300.
    const int x = std::max(0, int(box.left)), y = std::max(0, int(box.bottom));
    return getPrintImage(int(box.right) - x, int(box.top) - y, startFactor, y, x);
}

// Makes the picture that fits the current view and opens the report with it. Dimension lines are
// off meanwhile, and their setting is put back at the end.
void Teditelement::PrintClick()
{
    fprinting = true;
    const bool dimensions = CrtaKote;
    CrtaKote = false;
    IElementReport* report = ElementReport();
    if (!report) {
        ShowMessage(TranslateText("Ispis izvještaja nije dostupan, ništa nije spremljeno !!!"));
    } else {
        // Wire model: a vector picture; otherwise the element's box (or the chosen area).
        QPicture meta;
        QImage picture;
        if (!DrawFilled)
            meta = DrawMeta();
        else
            picture = fScreenRect && fScreenRect->GetIsSet() ? ScreenAreaPicture(kPrintStartIndex)
                                                             : ElementPicture(kPrintStartIndex);
        const bool drawn = DrawFilled ? !picture.isNull() : !meta.boundingRect().isEmpty();
        // The sheet's parts and sizes are worth having even when the view gave no picture.
        if (!drawn)
            ShowMessage(TranslateText("Slika elementa nije napravljena, izvještaj se otvara bez nje !!!"));
        // The report gets at most one of the two pictures, and null for the other. Both are locals
        // here, so the pointers are good only during this call.
        report->ElementPrint(this, *eedit, CurrentHolder, DrawFilled && drawn ? &picture : nullptr,
                             !DrawFilled && drawn ? &meta : nullptr);
    }
    CrtaKote = dimensions;
    fprinting = fprintSelection = false;
    // A chosen area serves one print only; the next plain print takes the element's box again.
    fScreenRect.reset();
    Redraw();
    first = true;
    eedit->SetChanged(true);
}

void Teditelement::miSaveImageClick()
{
    if (!DrawFilled) {
        fprinting = true;
        QPicture meta = DrawMeta();
        fprinting = false;
        const QString chosen = QFileDialog::getSaveFileName(this, {}, {}, "SVG (*.svg)");
        // The file name is worked out the same way for the message, so it names the file that was
        // really tried.
        if (!chosen.isEmpty() && !SaveWirePicture(meta, WirePictureFileName(chosen)))
            ShowMessage(TranslateText("Greška kod spremanja slike !!!") + "\n" + WirePictureFileName(chosen).toStdString());
        Redraw();
        return;
    }
    if (!ChooseScreenArea())
        return;
    // The picture is taken while fScreenRect still exists, as ScreenAreaPicture reads the area
    // from it; only then is the choice dropped and the name asked for.
    const QImage picture = ScreenAreaPicture(kSaveImageStartIndex);
    fprintSelection = false;
    fScreenRect.reset();
    const QString file = QFileDialog::getSaveFileName(
        this, {}, {}, "All (*.jpg *.jpeg *.bmp);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp)");
    if (!file.isEmpty())
        SaveEditorPictureTo(picture, file);
    Redraw();
}

// Lets the user drag an area and waits for it in a nested event loop. On true the area and
// fprintSelection stay set for the caller, who must clear them after use; on false they are
// already cleared.
bool Teditelement::ChooseScreenArea()
{
    fprintSelection = true;
    fScreenRect = std::make_unique<TGLScreenSqureRenderer>(SimpleGlScene->Renderer());
    Redraw();
    GLPanel121->setFocus();
    // The presses arrive through the panel's mouse handlers; Esc switches the choice off.
    const QPointer<Teditelement> alive(this);
    // The editor can be destroyed while events are processed, so alive is tested before any member
    // is read.
    while (alive && fprintSelection && fScreenRect && !fScreenRect->GetIsSet())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!alive)
        return false;
    if (fprintSelection && fScreenRect && fScreenRect->GetIsSet())
        return true;
    fprintSelection = false;
    fScreenRect.reset();
    Redraw();
    return false;
}

QImage Teditelement::ScreenAreaPicture(int startFactor)
{
    // The area must have been chosen already. Corners (100,50) and (400,250) ask for a picture of
    // 300 by 200 starting at x 100, y 50.
    const TScreenBox box = fScreenRect->WorldToScreen();
    return getPrintImage(int(box.x1 - box.x0), int(box.y1 - box.y0), startFactor, int(box.y0), int(box.x0));
}

void Teditelement::miPrintSelectedClick()
{
    if (ChooseScreenArea())
        PrintClick();
}

// Returns true only when the file was written; each other result shows its own message first.
bool Teditelement::SaveEditorPictureTo(const QImage& picture, const QString& file)
{
    switch (SaveEditorPicture(picture, file)) {
    case TPictureSave::Written: return true;
    case TPictureSave::UnknownExtension:
        ShowMessage(TranslateText("Slika se sprema samo kao .jpg, .jpeg ili .bmp !!!"));
        return false;
    case TPictureSave::Failed:
        ShowMessage(TranslateText("Greška kod spremanja slike !!!") + "\n" + file.toStdString());
        return false;
    }
    return false;
}

// Builds the menu once and ties it to the button, which owns it. The states of the actions are
// refreshed each time the menu is about to open, since the view may have changed since.
void Teditelement::BuildPrintMenu()
{
    auto* menu = new QMenu(ToolButton34);
    menu->setObjectName("PrintMenu");
    acPrintSelected = menu->addAction(QString::fromUtf8("Printaj označeni prostor"));
    acPrintSelected->setObjectName("acPrintSelected");
    acSaveImage = menu->addAction(QString::fromUtf8("Spremi sliku"));
    acSaveImage->setObjectName("acSaveImage");
    ToolButton34->setMenu(menu);
    // In this mode only the arrow opens the menu, so a click on the button itself still prints at
    // once.
    ToolButton34->setPopupMode(QToolButton::MenuButtonPopup);
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdatePrintMenu(); });
    connect(ToolButton34, &QToolButton::clicked, this, [this] { PrintClick(); });
    connect(acPrintSelected, &QAction::triggered, this, [this] { miPrintSelectedClick(); });
    connect(acSaveImage, &QAction::triggered, this, [this] { miSaveImageClick(); });
    UpdatePrintMenu();
}

} // namespace kastro
