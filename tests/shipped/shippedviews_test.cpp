// The shipped program's views of library cabinets as a user sees them: the plan,
// front and side views of the four-view layout fill the cabinets in neutral grey and
// are drawn as soon as F10 shows them; the project's collision display marks cabinets
// that overlap with their collision boxes, in the collision window's colour and
// transparency, and no other cabinet; the element editor opened by "Uredi element"
// draws the cabinet's boards, with the frame on or off, and a new front in front of the
// carcass, and marks the boards colliding inside it in its own view only.

#include "shippedprogram.h"

#include "drafting/sketch/plane.h"
#include "drafting/sketch/sketchshapes.h"
#include "drafting/ui/rendersurfaceform.h"
#include "editor/propertydata.h"
#include "editor/ui/cvirtualpropertytree.h"
#include "editor/ui/editelement.h"
#include "editor/ui/elementeditbasicform.h"
#include "foundation/settings.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/selection.h"
#include "projectfiles/elementfile.h"
#include "render/renderer.h"
#include "scene/scene.h"
#include "render/ui/glpanel12.h"
#include "scene/camerasetups.h"
#include "scene/ui/simpleglscene.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "shell/ui/opanel.h"
#include "support/screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <cmath>
#include <fstream>
#include <iterator>

namespace kastro::shipped {
namespace {

// The screen box (y from the top) of the element's box as the renderer drew it last;
// `toWorld` takes the element's local millimetres to the renderer's world.
template <class ToWorld>
QRect ScreenBoxOf(const TbaseRender& renderer, TElement& element, int height, ToWorld toWorld)
{
    const float w = float(element.Sirina()), h = float(element.Visina()), d = float(element.Dubina());
    QRect box;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3f p = renderer.WorldToScreen(toWorld(Vec3f{corner & 1 ? w : 0, corner & 2 ? h : 0, corner & 4 ? -d : 0}));
        const QPoint at(int(std::lround(p.x)), height - 1 - int(std::lround(p.y)));
        box = box.isNull() ? QRect(at, at) : box.united(QRect(at, at));
    }
    return box;
}

// Of the pixels inside the area: how many are neither the background nor near black,
// and how many of those are grey (no channel more than `tint` from the others).
struct TFill {
    int drawn = 0, grey = 0;
    QRgb sample = 0;
    long long red = 0, green = 0, blue = 0;
    QColor Mean() const
    {
        return drawn ? QColor(int(red / drawn), int(green / drawn), int(blue / drawn)) : QColor();
    }
};

TFill FillIn(const QImage& view, QRect area, QRgb background, int tint = 10)
{
    TFill fill;
    area &= view.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = view.pixelColor(x, y);
            if (c.rgb() == background || c.lightness() < 30)
                continue;
            ++fill.drawn;
            fill.sample = c.rgb();
            fill.red += c.red();
            fill.green += c.green();
            fill.blue += c.blue();
            const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            fill.grey += spread <= tint;
        }
    return fill;
}

// The plan, front and side views of the four-view layout fill each cabinet's face (its
// middle, clear of the outlines) in grey. The plan looks down on the worktop, whose wood
// decor is not grey: there each face keeps the mean colour `plan` gives, as the kitchen
// showed before any editor opened. Returns the plan's mean colours.
std::vector<QColor> ExpectGreyCabinets(TForm2& window, const std::vector<TElement*>& cabinets, const QString& when,
                                       const std::vector<QColor>& plan = {})
{
    std::vector<QColor> planColours;
    QWidget* hosts[] = {window.Panel3, window.Panel4, window.Panel5};
    const char* names[] = {"plan", "front", "side"};
    for (int i = 0; i < 3; ++i) {
        auto* surface = hosts[i]->findChild<TRenderSurfaceForm*>();
        if (!surface || !surface->isVisible()) {
            ADD_FAILURE() << names[i] << " view not shown";
            continue;
        }
        surface->ReDrawSurface();
        const QImage view = surface->GLPanel121->CreateSnapShotBitmap();
        EXPECT_TRUE(SaveScreenshot(view, QString("shipped_%1_%2.png").arg(when, names[i])));
        for (size_t j = 0; j < cabinets.size(); ++j) {
            TElement* cabinet = cabinets[j];
            const QRect box = ScreenBoxOf(*surface->Renderer(), *cabinet, view.height(),
                                          [cabinet](const Vec3f& mm) { return cabinet->LocalToAbsolute(mm * 0.001f); });
            const QRect face = box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4);
            const TFill fill = FillIn(view, face, qRgb(255, 255, 255));
            EXPECT_GT(fill.drawn, face.width() * face.height() / 2) << when.toStdString() << ", " << names[i] << " view: filled";
            if (i == 0) {
                planColours.push_back(fill.Mean());
                if (j < plan.size()) {
                    for (auto channel : {&QColor::red, &QColor::green, &QColor::blue})
                        EXPECT_NEAR((fill.Mean().*channel)(), (plan[j].*channel)(), 12)
                            << when.toStdString() << ", plan view: untinted; mean " << fill.Mean().name().toStdString()
                            << ", before " << plan[j].name().toStdString();
                }
                continue;
            }
            EXPECT_GT(fill.grey, fill.drawn * 9 / 10) << when.toStdString() << ", " << names[i]
                                                      << " view: grey, not tinted; a pixel: "
                                                      << QColor(fill.sample).name().toStdString();
        }
    }
    return planColours;
}

// Lets the window system show what was drawn: pending events, the X server's
// answers and the frames drawn after them.
void Settle()
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QGuiApplication::sync();
        QThread::msleep(20);
    }
}

// What the screen shows over a widget, as the user sees it. Its window is raised
// first: the windows of other programs on the display may cover it.
QImage OnScreen(QWidget& widget)
{
    widget.window()->raise();
    QApplication::processEvents();
    QGuiApplication::sync();
    const QPoint at = widget.mapToGlobal(QPoint());
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), widget.width(), widget.height()).toImage();
}

// Pixels of a picture that are neither white nor the light grey of an empty pane.
int DrawnPixels(const QImage& picture)
{
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            drawn += QColor(picture.pixel(x, y)).lightness() < 235;
    return drawn;
}

// The cabinets of a pane, each box's middle on the screen filled: the pane drawn
// afresh shows them where its camera sees them.
void ExpectCabinetsOnScreen(TRenderSurfaceForm& pane, const std::vector<TElement*>& cabinets, const QString& name)
{
    // The three panes share one renderer: each box is taken from this pane's frame
    // before any other pane draws.
    pane.ReDrawSurface();
    std::vector<QRect> boxes;
    for (TElement* cabinet : cabinets)
        boxes.push_back(ScreenBoxOf(*pane.Renderer(), *cabinet, pane.GLPanel121->height(),
                                    [cabinet](const Vec3f& mm) { return cabinet->LocalToAbsolute(mm * 0.001f); }));
    Settle();
    const QImage view = OnScreen(*pane.GLPanel121);
    EXPECT_TRUE(SaveScreenshot(view, name));
    for (size_t i = 0; i < cabinets.size(); ++i) {
        TElement* cabinet = cabinets[i];
        const QRect& box = boxes[i];
        // The room toolbar's 3D view, from its start camera, shows the wall cabinets
        // partly above the pane.
        const QRect face =
            box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4) & view.rect();
        EXPECT_GT(face.width() * face.height(), 20) << name.toStdString() << ": " << cabinet->Naziv() << " in view";
        EXPECT_GT(FillIn(view, face, qRgb(255, 255, 255)).drawn, face.width() * face.height() / 2)
            << name.toStdString() << ": " << cabinet->Naziv() << " on the screen";
    }
}

constexpr const char* kProjectViewNames[] = {"plan", "front", "side", "3d"};

// The screen box (y from the top) of the room's rectangle on the plane of `view` (0
// plan, 1 front, 2 side) as the renderer drew it last.
QRect RoomRectangleOnScreen(const TbaseRender& renderer, int view, int height)
{
    auto* planes = dynamic_cast<TPlaneCollection*>(CurrentHolder->Planes());
    auto* square = planes && view < planes->Count() && planes->getPlane(view)->ShapeCollection().Count() > 0
                       ? dynamic_cast<TShapeSquare*>(planes->getPlane(view)->ShapeCollection().getShape(0))
                       : nullptr;
    QRect box;
    for (TShapePathPoint* corner : square ? square->Points() : std::vector<TShapePathPoint*>{}) {
        const Vec3f p = renderer.WorldToScreen(corner->AbsoluteAffinePosition());
        const QPoint at(int(std::lround(p.x)), height - 1 - int(std::lround(p.y)));
        box = box.isNull() ? QRect(at, at) : box.united(QRect(at, at));
    }
    return box;
}

// Each cabinet's box lies inside the room's rectangle as `pane` draws both, to a pixel.
void ExpectCabinetsInsideTheRoom(TRenderSurfaceForm& pane, int view, const std::vector<TElement*>& cabinets)
{
    pane.ReDrawSurface();
    const int height = pane.GLPanel121->height();
    const QRect room = RoomRectangleOnScreen(*pane.Renderer(), view, height).adjusted(-1, -1, 1, 1);
    ASSERT_FALSE(room.isNull()) << "the room's rectangle";
    for (TElement* cabinet : cabinets) {
        const QRect box = ScreenBoxOf(*pane.Renderer(), *cabinet, height,
                                      [cabinet](const Vec3f& mm) { return cabinet->LocalToAbsolute(mm * 0.001f); });
        EXPECT_TRUE(room.contains(box)) << kProjectViewNames[view] << ": " << cabinet->Naziv() << " at "
                                        << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
                                        << " outside the room at " << room.x() << "," << room.y() << " "
                                        << room.width() << "x" << room.height();
    }
}

// The project window's plan, front, side and 3D views, each drawn afresh and saved.
std::vector<QImage> ProjectViews(TForm2& window, const QString& when)
{
    std::vector<QImage> views;
    for (QWidget* host : {window.Panel3, window.Panel4, window.Panel5}) {
        auto* surface = host->findChild<TRenderSurfaceForm*>();
        EXPECT_TRUE(surface && surface->isVisible());
        views.push_back(surface ? surface->GLPanel121->CreateSnapShotBitmap() : QImage());
    }
    EXPECT_TRUE(window.Panel1->isVisible());
    views.push_back(window.Panel1->CreateSnapShotBitmap());
    for (size_t i = 0; i < views.size(); ++i)
        EXPECT_TRUE(SaveScreenshot(views[i], QString("shipped_%1_%2.png").arg(when, kProjectViewNames[i])));
    return views;
}

// The shipped program with a new project of "Novi Element" cabinets along the back
// wall under a worktop, shown in the four-view layout.
class ShippedViews : public ShippedProgram {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "the GL views need a window system";
        Start();
        ASSERT_TRUE(routine->MainWindow() && routine->MainWindow()->ProjectWindow());
        for (int i = 0; i < 3; ++i) {
            OnShippedModal([](QWidget* modal) { modal->findChild<QPushButton*>("BitBtn1")->click(); });
            Main().findChild<QAction*>("NoviElement1")->trigger();
            RecalcList.WaitFor();
        }
        cabinets = Window().Holder()->Elements();
        ASSERT_EQ(cabinets.size(), 3u);
        Main().findChild<QAction*>("RadnaPloha1")->trigger();
        RecalcList.WaitFor();
        Main().findChild<QAction*>("CetiriProzora1")->trigger();
        QApplication::processEvents();
    }
    std::vector<TElement*> cabinets;
};

TEST_F(ShippedViews, PlanFrontAndSideViewsFillTheCabinetsGrey)
{
    ExpectGreyCabinets(Window(), cabinets, "kitchen");
}

// The editor's view of its element in the element's own millimetres, drawn afresh.
QImage EditorView(Teditelement& editor, const QString& name)
{
    QApplication::processEvents();
    editor.Redraw();
    const QImage view = editor.Panel()->CreateSnapShotBitmap();
    EXPECT_TRUE(SaveScreenshot(view, name));
    return view;
}

QRect EditorBoxOf(Teditelement& editor, TElement& element, const QImage& view)
{
    TElement& edited = *editor.Edited();
    return ScreenBoxOf(editor.Scene().Renderer(), element, view.height(), [&](const Vec3f& mm) {
        return edited.AbsoluteToLocal(element.LocalToAbsolute(mm * 0.001f));
    });
}

// Opens the element editor on the cabinet through "Uredi element", checks its view
// with the frame on and off and after "Fronta", and the row's views behind it, then
// accepts the changes.
void CheckEditorOn(TForm1& main, TForm2& window, TElement* cabinet, const std::string& kind,
                   const std::vector<TElement*>& row, const std::vector<QColor>& plan)
{
    SCOPED_TRACE(kind);
    window.Holder()->Selekcija()->SelectOne(cabinet, nullptr);
    const std::vector<QImage> project = ProjectViews(window, QString::fromStdString("before_" + kind));
    bool opened = false;
    OnShippedModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<Teditelement*>(modal);
        ASSERT_TRUE(editor) << modal->metaObject()->className();
        opened = true;
        [&] {
            const QString name = QString::fromStdString("shipped_editor_" + kind);
            // The editor marks the boards that collide inside the cabinet (a back panel in
            // its grooves) in its own view only: the project's views are as they were.
            const std::vector<QImage> behind = ProjectViews(window, QString::fromStdString("behind_" + kind));
            for (size_t i = 0; i < behind.size(); ++i)
                EXPECT_EQ(ChangedPixels(behind[i], project[i]), 0)
                    << kProjectViewNames[i] << " view changed by the editor's collision marks";
            // Its own view shows them while its collision display is on.
            auto* collisions = editor->findChild<QToolButton*>("btnCollision");
            ASSERT_TRUE(collisions);
            ASSERT_TRUE(WConfig && WConfig->ShowCollisionBox);
            const QImage marked = EditorView(*editor, name + "_collisions_on.png");
            collisions->click();
            ASSERT_FALSE(WConfig->ShowCollisionBox);
            const QImage unmarked = EditorView(*editor, name + "_collisions_off.png");
            collisions->click();
            EXPECT_GT(ChangedPixels(marked, unmarked), 50) << "the editor's view marks the colliding boards";
            EXPECT_EQ(ChangedPixels(EditorView(*editor, name + "_collisions_again.png"), marked), 0);
            auto* frame = editor->findChild<QToolButton*>("ToolButton41");
            const auto frameOn = [&](bool on) {
                if (frame->isChecked() != on)
                    frame->click();
                ASSERT_EQ(frame->isChecked(), on);
            };
            frameOn(true);
            const QImage framed = EditorView(*editor, name + "_frame_on.png");
            frameOn(false);
            const QImage plain = EditorView(*editor, name + "_frame_off.png");
            const QRect carcass = EditorBoxOf(*editor, *editor->Edited(), plain);
            const QRgb background = plain.pixel(2, 2);
            // Without the frame the boards fill their box, lit, not black.
            const TFill boards = FillIn(plain, carcass, background, 255);
            EXPECT_GT(boards.drawn, carcass.width() * carcass.height() / 2)
                << "boards drawn without the frame; a pixel: " << QColor(boards.sample).name().toStdString();
            // The frame's green lines run along the carcass's box, not beside it.
            int green = 0, greenInside = 0;
            for (int y = 0; y < framed.height(); ++y)
                for (int x = 0; x < framed.width(); ++x) {
                    const QColor c = framed.pixelColor(x, y);
                    if (c.green() > 150 && c.red() < 100 && c.blue() < 120) {
                        ++green;
                        greenInside += carcass.adjusted(-12, -12, 12, 12).contains(x, y);
                    }
                }
            EXPECT_GT(green, 0) << "the frame is drawn";
            EXPECT_GT(greenInside, green * 9 / 10) << "the frame surrounds the boards";

            // "Fronta" adds a front: it stands before the carcass, over its width.
            const int before = editor->Edited()->ElmList().Count();
            editor->findChild<QToolButton*>("DodajBtn5")->click();
            QApplication::processEvents();
            ASSERT_EQ(editor->Edited()->ElmList().Count(), before + 1);
            TElement* front = editor->Edited()->ElmList().GetElement(before);
            const QImage withFront = EditorView(*editor, name + "_front.png");
            const QRect box = EditorBoxOf(*editor, *front, withFront);
            EXPECT_GE(front->ZPos(), 0) << "before the carcass, not inside it";
            EXPECT_NEAR(box.left(), carcass.left(), 6) << "over the carcass, not beside it";
            EXPECT_NEAR(box.right(), carcass.right(), 6);
            const QRect face = box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4);
            EXPECT_GT(FillIn(withFront, face, background, 255).drawn, face.width() * face.height() * 9 / 10)
                << "the front is drawn where it is";
            ExpectGreyCabinets(window, row, QString::fromStdString("behind_front_" + kind), plan);

        }();
        editor->findChild<QToolButton*>("SpeedButton4")->click();
    });
    main.findChild<QAction*>("UrediElement1")->trigger();
    EXPECT_TRUE(opened);
}

TEST_F(ShippedViews, TheEditorDrawsTheBoardsOfLibraryAndBuilderCabinetsAndANewFrontBeforeTheCarcass)
{
    // Clear of the row: cabinets that overlap are marked as colliding.
    TElement* library = Place("Donji/Donji 600.E3D", 2800);
    ASSERT_TRUE(library);
    const std::vector<QColor> plan = ExpectGreyCabinets(Window(), cabinets, "before_editor");
    CheckEditorOn(Main(), Window(), cabinets[1], "builder", cabinets, plan);
    CheckEditorOn(Main(), Window(), library, "library", cabinets, plan);
    // Closed, the editor leaves the views as they were: no marks of its own on the boards.
    ExpectGreyCabinets(Window(), cabinets, "after_editor", plan);
}

TEST_F(ShippedViews, TheProjectsCollisionDisplayMarksOverlappingCabinetsInItsViews)
{
    ASSERT_TRUE(WConfig);
    const bool shown = WConfig->ShowCollisionBoxProject;
    // Clear of the row, the second cabinet 300 mm into the first.
    TElement* first = Place("Donji/Donji 600.E3D", 2800);
    TElement* second = Place("Donji/Donji 600.E3D", 3100);
    // Placed after the pair, clear of it and nearest the side view: drawn after the
    // marks, and never marked.
    TElement* bystander = Place("Donji/Donji 600.E3D", 4000);
    ASSERT_TRUE(first && second && bystander);
    ASSERT_LT(second->XPos(), first->XPos() + first->Sirina()) << "the cabinets overlap";
    TElementHolder& holder = *Window().Holder();
    holder.Selekcija()->ClearList(nullptr);
    WConfig->ShowCollisionBoxProject = false;
    holder.RedoCollisionTest();
    const std::vector<QImage> plain = ProjectViews(Window(), "overlap_unmarked");
    WConfig->ShowCollisionBoxProject = true;
    holder.RedoCollisionTest();
    const std::vector<QImage> marked = ProjectViews(Window(), "overlap_marked");
    // The collision window's transparency reaches the shown boxes: the cabinets show
    // through them.
    auto* transparency = Main().findChild<QSlider*>("Prozirnost");
    ASSERT_TRUE(transparency);
    transparency->setValue(40);
    EXPECT_FLOAT_EQ(second->Box().LocalMaterial().FaceProperties().Diffuse().Color().w, 0.4f);
    const std::vector<QImage> seeThrough = ProjectViews(Window(), "overlap_see_through");
    transparency->setValue(100);
    // The project's boxes stay out of the element editor's view, and are back after it.
    holder.Selekcija()->SelectOne(second, nullptr);
    bool opened = false;
    OnShippedModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<Teditelement*>(modal);
        ASSERT_TRUE(editor);
        opened = true;
        const QImage view = EditorView(*editor, "shipped_editor_on_marked_cabinet.png");
        // Inside the cabinet's box, clear of the axis lines through its corner.
        const QRect face = EditorBoxOf(*editor, *editor->Edited(), view).adjusted(4, 4, -4, -4);
        int red = 0;
        for (int y = face.top(); y <= face.bottom(); ++y)
            for (int x = face.left(); x <= face.right(); ++x) {
                const QColor c = view.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 80 && c.blue() < 80;
            }
        EXPECT_LT(red, face.width() * face.height() / 20) << "no collision box over the edited cabinet";
        modal->close();
    });
    Main().findChild<QAction*>("UrediElement1")->trigger();
    EXPECT_TRUE(opened);
    holder.Selekcija()->ClearList(nullptr);
    const std::vector<QImage> after = ProjectViews(Window(), "overlap_after_editor");
    WConfig->ShowCollisionBoxProject = shown;
    for (size_t i = 0; i < marked.size(); ++i) {
        EXPECT_GT(ChangedPixels(marked[i], plain[i]), 20) << kProjectViewNames[i] << " view: the overlap is marked";
        EXPECT_GT(ChangedPixels(seeThrough[i], marked[i]), 20) << kProjectViewNames[i] << " view: see-through";
        EXPECT_GT(ChangedPixels(seeThrough[i], plain[i]), 20) << kProjectViewNames[i] << " view: still marked";
        EXPECT_EQ(ChangedPixels(after[i], marked[i]), 0) << kProjectViewNames[i] << " view: marked after the editor";
    }
    for (QWidget* host : {Window().Panel4, Window().Panel5}) {
        auto* surface = host->findChild<TRenderSurfaceForm*>();
        const QImage& view = marked[host == Window().Panel4 ? 1 : 2];
        const QRect box = ScreenBoxOf(*surface->Renderer(), *bystander, view.height(),
                                      [bystander](const Vec3f& mm) { return bystander->LocalToAbsolute(mm * 0.001f); });
        const QRect face = box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4);
        const TFill fill = FillIn(view, face, qRgb(255, 255, 255));
        EXPECT_GT(fill.grey, fill.drawn * 9 / 10)
            << host->objectName().toStdString() << ": the cabinet clear of the overlap keeps its grey; a pixel: "
            << QColor(fill.sample).name().toStdString();
    }

    // The boxes are the views', not the file's: the marked project saves, reopens with
    // the same cabinets marked and saves to the same bytes.
    const auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto markedCabinets = [](TElementHolder& project) {
        std::vector<std::string> shown;
        for (TElement* e : project.Elements())
            if (e->FindBox() && e->FindBox()->Visible())
                shown.push_back(e->Naziv() + " at " + std::to_string(e->XPos()));
        return shown;
    };
    const std::vector<std::string> markedBefore = markedCabinets(holder);
    EXPECT_GE(markedBefore.size(), 2u);
    const fs::path file = folder / "overlap.S3D";
    Window().Filename = file.string();
    ASSERT_TRUE(Main().SaveToFile());
    const std::string saved = bytes(file);
    Main().OpenProjectFile(file.string());
    RecalcList.WaitFor();
    TElementHolder& reopened = *Main().ProjectWindow()->Holder();
    reopened.RedoCollisionTest();
    EXPECT_EQ(markedCabinets(reopened), markedBefore);
    ASSERT_TRUE(Main().SaveToFile());
    EXPECT_EQ(bytes(file), saved);
}

// F10 after each single view: the panes that were hidden are shown, the one that was
// full size shrinks to its quarter. Only the window system's events run then, all it
// has sent by now: each pane must have drawn a frame of its new size by itself (a pane
// left undrawn or drawn at its old size stays blank or stale on the screen), and that
// frame holds the cabinets.
// Every wall cabinet of the library, inserted into the new project as the browser
// inserts a chosen element, hangs inside the default room: its top under the ceiling,
// its bottom at least 450 mm above the worktop of the cabinets below.
TEST_F(ShippedViews, LibraryWallCabinetsHangUnderTheCeilingAndWellAboveTheWorktop)
{
    TElementHolder& holder = *Window().Holder();
    double worktop = 0;
    for (TElement* e : holder.Elements())
        if (e->TipElementa == RP)
            worktop = std::max(worktop, e->YPos() + e->Visina());
    ASSERT_GT(worktop, 800) << "no worktop on the cabinets";
    const Tsoba& room = Window().Scene().Soba;
    const double ceiling = (room.FHLow + room.FHeight) * 1000.0;
    EXPECT_NEAR(ceiling, 2500, 0.5) << "the default room";
    int hung = 0;
    double x = 0;
    for (const auto& file : fs::directory_iterator(folder / "ELMsav" / "Gornji")) {
        SCOPED_TRACE(file.path().filename().string());
        const std::unique_ptr<TElement> chosen = LoadElementFile(file.path().string(), "", 0);
        ASSERT_TRUE(chosen);
        const std::size_t before = holder.Elements().size();
        Window().OnInsertLoaded(chosen.get(), false);
        RecalcList.WaitFor();
        ASSERT_EQ(holder.Elements().size(), before + 1);
        TElement& cabinet = *holder.Elements().back();
        EXPECT_EQ(cabinet.TipElementa, VC);
        EXPECT_LE(cabinet.YPos() + cabinet.Visina(), ceiling) << "through the ceiling";
        EXPECT_GE(cabinet.YPos(), worktop + 450) << "too close above the worktop at " << worktop;
        // Side by side over the cabinets, for the front view.
        cabinet.SetXPos(x);
        x += cabinet.Sirina();
        ++hung;
    }
    EXPECT_EQ(hung, 3);
    RecalcList.WaitFor();
    Window().RedrawAll();
    QApplication::processEvents();
    ProjectViews(Window(), "wall_cabinets");
}

TEST_F(ShippedViews, AfterF10EveryFlatPaneDrawsAFrameOfItsQuarterUnasked)
{
    QAction* fourViews = Main().findChild<QAction*>("CetiriProzora1");
    std::vector<TRenderSurfaceForm*> panes;
    for (QWidget* host : {Window().Panel3, Window().Panel4, Window().Panel5})
        panes.push_back(host->findChild<TRenderSurfaceForm*>());
    std::vector<QSize> lastFrame(panes.size());
    for (size_t i = 0; i < panes.size(); ++i)
        panes[i]->GLPanel121->OnAfterDraw = [&lastFrame, i](TGLPanel12& panel) { lastFrame[i] = panel.size(); };
    for (const char* single : {"Perspektiva1", "Nacrt1", "Bokocrt1", "Tlocrt1"}) {
        SCOPED_TRACE(single);
        Main().findChild<QAction*>(single)->trigger();
        QApplication::processEvents();
        Main().raise();
        fourViews->trigger();
        std::fill(lastFrame.begin(), lastFrame.end(), QSize());
        std::vector<int> asked;
        for (TRenderSurfaceForm* pane : panes)
            asked.push_back(pane->RedrawCount);
        QApplication::processEvents();
        QGuiApplication::sync();
        QApplication::processEvents();
        for (size_t i = 0; i < panes.size(); ++i) {
            TRenderSurfaceForm& pane = *panes[i];
            ASSERT_TRUE(pane.isVisible());
            ASSERT_EQ(pane.RedrawCount, asked[i]) << "nothing but the window system drew the pane";
            EXPECT_EQ(lastFrame[i], pane.GLPanel121->size()) << kProjectViewNames[i] << " pane drew its quarter";
            const QImage view = pane.GLPanel121->CreateSnapShotBitmap();
            EXPECT_TRUE(SaveScreenshot(view, QString("shipped_f10_from_%1_%2.png").arg(single, kProjectViewNames[i])));
            for (TElement* cabinet : cabinets) {
                const QRect box = ScreenBoxOf(*pane.Renderer(), *cabinet, view.height(),
                                              [cabinet](const Vec3f& mm) { return cabinet->LocalToAbsolute(mm * 0.001f); });
                const QRect face = box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4);
                EXPECT_GT(FillIn(view, face, qRgb(255, 255, 255)).drawn, face.width() * face.height() / 2)
                    << kProjectViewNames[i] << " pane draws the cabinets";
            }
        }
    }
    for (TRenderSurfaceForm* pane : panes)
        pane->GLPanel121->OnAfterDraw = nullptr;
}

// The library kitchen in the main window as large as a 1366 x 768 screen allows.
class ShippedKitchenViews : public ShippedProgram {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "the GL views need a window system";
        Start();
        Main().resize(1366, 768);
        Main().showMaximized();
        BuildLibraryKitchen();
        for (TElement* e : CurrentHolder->Elements())
            if (e->Visina() > 300)
                cabinets.push_back(e);
        ASSERT_EQ(cabinets.size(), 6u);
        // Shown on the screen before the user turns to the views.
        Settle();
    }
    std::vector<TRenderSurfaceForm*> Panes()
    {
        std::vector<TRenderSurfaceForm*> panes;
        for (QWidget* host : {Window().Panel3, Window().Panel4, Window().Panel5})
            panes.push_back(host->findChild<TRenderSurfaceForm*>());
        return panes;
    }
    std::vector<TElement*> cabinets;
};

// F10 on the kitchen and again on the kitchen read back: the screen shows all four
// panes drawn at once (the flat panes were made hidden and moved into the main window
// before they were first shown), each with the cabinets where its camera sees them.
TEST_F(ShippedKitchenViews, F10DrawsAllFourPanesOnTheScreenAndAgainAfterAReopen)
{
    QAction* fourViews = Main().findChild<QAction*>("CetiriProzora1");
    for (const QString when : {"built", "reopened"}) {
        SCOPED_TRACE(when.toStdString());
        if (when == "reopened") {
            fourViews->trigger();
            cabinets.clear();
            for (TElement* e : SaveAndReopen("kuhinja.S3D"))
                if (e->Visina() > 300)
                    cabinets.push_back(e);
        }
        fourViews->trigger();
        Settle();
        const std::vector<TRenderSurfaceForm*> panes = Panes();
        QWidget* views[] = {panes[0]->GLPanel121, panes[1]->GLPanel121, panes[2]->GLPanel121, Window().Panel1};
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(views[i]->isVisible()) << kProjectViewNames[i];
            const QImage shown = OnScreen(*views[i]);
            EXPECT_TRUE(SaveScreenshot(shown, QString("shipped_f10_%1_%2.png").arg(when, kProjectViewNames[i])));
            EXPECT_GT(DrawnPixels(shown), shown.width() * shown.height() / 50) << kProjectViewNames[i] << " pane is empty";
        }
        for (int i = 0; i < 3; ++i)
            ExpectCabinetsOnScreen(*panes[size_t(i)], cabinets,
                                   QString("shipped_f10_%1_%2_cabinets.png").arg(when, kProjectViewNames[i]));
        for (int i = 0; i < 3; ++i)
            ExpectCabinetsInsideTheRoom(*panes[size_t(i)], i, cabinets);
    }
}

// A flat pane chosen with the mouse and switched to "3D" on the room toolbar shows
// the room's floor and wall cabinets in perspective.
TEST_F(ShippedKitchenViews, TheRoomToolbarsThreeDViewDrawsTheRoomAndItsCabinets)
{
    Main().findChild<QAction*>("CetiriProzora1")->trigger();
    Settle();
    TRenderSurfaceForm& plan = *Panes()[0];
    QTest::mouseClick(plan.GLPanel121, Qt::LeftButton, {}, QPoint(4, 4));
    auto* threeD = Main().findChild<QToolButton*>("Pogled3D");
    ASSERT_TRUE(threeD && threeD->isEnabled());
    threeD->click();
    Settle();
    ASSERT_EQ(plan.ViewSetups().ItemIndex(), 0);
    const QImage shown = OnScreen(*plan.GLPanel121);
    EXPECT_GT(DrawnPixels(shown), shown.width() * shown.height() / 50) << "the 3D view is empty";
    ExpectCabinetsOnScreen(plan, cabinets, "shipped_room_toolbar_3d.png");
}

// The basic element editor's grid row of a size: 2 height, 3 width, 4 depth.
TPropertyDataBase* SizeRow(Teditelement& editor, int tag)
{
    auto* basic = editor.findChild<TElementEditBasicForm*>();
    for (TPropertyDataBase* row : basic ? basic->Grid()->AllRows() : std::vector<TPropertyDataBase*>{})
        if (row->Ftag == tag)
            return row;
    return nullptr;
}

// "Uredi element" on a cabinet of the kitchen: a width typed into the element panel
// and a depth accepted in the basic editor's grid each show at once in the preview on
// the screen and in every panel, without another click.
TEST_F(ShippedKitchenViews, AnEditorSizeEditRedrawsThePreviewAndEveryPanelAtOnce)
{
    TElement* cabinet = cabinets[0];
    Window().Holder()->Selekcija()->SelectOne(cabinet, nullptr);
    bool opened = false;
    OnShippedModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<Teditelement*>(modal);
        ASSERT_TRUE(editor);
        opened = true;
        [&] {
            Settle();
            TElement& edited = *editor->Edited();
            editor->Select(false, &edited);
            QLineEdit* width = editor->Field("sedite");
            QLineEdit* depth = editor->Field("duedite");
            ASSERT_TRUE(width && width->isVisible() && depth);
            ASSERT_EQ(width->text(), "600");
            width->setFocus();
            width->selectAll();
            QTest::keyClicks(width, "800");
            QTest::keyClick(width, Qt::Key_Return);
            Settle();
            EXPECT_EQ(edited.Sirina(), 800);
            // The frame on the screen is the one drawn after the edit: the board at the
            // new right end is there.
            const QImage wide = OnScreen(*editor->Panel());
            EXPECT_TRUE(SaveScreenshot(wide, "shipped_editor_width_800.png"));
            const QRect box = EditorBoxOf(*editor, edited, wide);
            const QRgb background = wide.pixel(2, 2);
            const QRect rightEnd(box.right() - 6, box.top() + box.height() / 4, 4, box.height() / 2);
            EXPECT_GT(FillIn(wide, rightEnd, background, 255).drawn, rightEnd.width() * rightEnd.height() * 9 / 10)
                << "the preview draws the new width";
            EXPECT_EQ(SizeRow(*editor, 3)->Fvalue, "800") << "the grid's width";

            TPropertyDataBase* depthRow = SizeRow(*editor, 4);
            ASSERT_TRUE(depthRow);
            editor->findChild<TElementEditBasicForm*>()->Grid()->AcceptText(*depthRow, 1, "560");
            Settle();
            EXPECT_EQ(edited.Dubina(), 560);
            EXPECT_EQ(depth->text().toStdString(), "560") << "the element panel's depth";
            EXPECT_EQ(width->text().toStdString(), "800");
            EXPECT_EQ(SizeRow(*editor, 4)->Fvalue, "560");
            EXPECT_TRUE(SaveScreenshot(OnScreen(*editor), "shipped_editor_depth_560.png"));
        }();
        editor->findChild<QToolButton*>("SpeedButton4")->click();
    });
    Main().findChild<QAction*>("UrediElement1")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(cabinet->Sirina(), 800);
}

// Every board of every cabinet of the kitchen chosen in the element editor: its board
// panel, the edge bands' decors among it, names materials and bands by name, never by
// the catalogue's 32-digit key.
TEST_F(ShippedKitchenViews, TheEditorsBoardPanelNamesEveryMaterialAndBand)
{
    const QRegularExpression key("[0-9a-fA-F]{32}");
    int boards = 0, bandNames = 0;
    for (TElement* cabinet : std::vector<TElement*>(CurrentHolder->Elements())) {
        SCOPED_TRACE(cabinet->Naziv());
        Window().Holder()->Selekcija()->SelectOne(cabinet, nullptr);
        OnShippedModal([&](QWidget* modal) {
            auto* editor = dynamic_cast<Teditelement*>(modal);
            ASSERT_TRUE(editor);
            auto* panel = editor->findChild<QWidget*>("KantiranjeEdit");
            [&] {
                ASSERT_TRUE(panel);
                TElement& edited = *editor->Edited();
                for (int i = 0; i < edited.ChildDaska().Count(); ++i) {
                    Tdaska* board = edited.ChildDaska().GetDaska(i);
                    editor->Select(false, board);
                    ++boards;
                    for (const QLabel* label : panel->parentWidget()->findChildren<QLabel*>()) {
                        EXPECT_FALSE(key.match(label->text()).hasMatch())
                            << board->Naziv() << ": " << label->objectName().toStdString() << " shows "
                            << label->text().toStdString();
                        bandNames += label->parentWidget() != panel->parentWidget() && !label->text().isEmpty() &&
                                     panel->isAncestorOf(label);
                    }
                }
            }();
            modal->close();
        });
        Main().findChild<QAction*>("UrediElement1")->trigger();
    }
    EXPECT_GT(boards, 50);
    EXPECT_GT(bandNames, 0) << "the edge-band panel names the bands' decors";
}

} // namespace
} // namespace kastro::shipped
