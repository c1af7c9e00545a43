// The element editor's 3D view: the preview scene on its panel, the seven views and
// the two view actions, one frame of the view, and what mouse presses, drags, clicks,
// double clicks and the wheel do to the edited element.

#include "editor/ui/editelement.h"

#include "editor/clickcommands.h"
#include "editor/editorfields.h"
#include "editor/editorview.h"
#include "editor/pickobjects.h"
#include "editor/ui/editorhooks.h"
#include "editor/ui/form11.h"
#include "foundation/settings.h"
#include "foundation/translator.h"
#include "foundation/undo.h"
#include "foundation/ui/hints.h"
#include "foundation/useralerts.h"
#include "model/basecurve.h"
#include "model/curvepick.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/innerbox.h"
#include "model/kastrokota.h"
#include "model/recalcqueue.h"
#include "model/scenedrawswitches.h"
#include "model/selection.h"
#include "model/tocka.h"
#include "model/tockesystem.h"
#include "render/boxobjects.h"
#include "render/camera.h"
#include "render/glhelpers.h"
#include "render/glscreensqurerenderer.h"
#include "render/renderer.h"
#include "render/originmarkers.h"
#include "render/renderingobject.h"
#include "render/ui/glpanel12.h"
#include "scene/camerasetups.h"
#include "scene/scenetools.h"
#include "scene/ui/simpleglscene.h"
#include "scene/viewactions.h"
#include "model/mainwindowservices.h"

#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kastro {

namespace {

// Pick names from 0 up to this value are pick numbers, which ObjectForPickNumber turns into an
// object of the element. The hover test takes 20000 to 20002 as the move arrows, and -1 stands for
// no hit.
constexpr int kFirstArrowName = 20000;
// The caption over the panel for each of the seven views.
constexpr const char* kViewCaptions[kEditorViewCount] = {"Perspektiva", "Tlocrt", "Nacrt", "Bokocrt",
                                                         "Donji", "Zadnji", "Lijevi"};

// Folds keyboard modifiers and held buttons into one bit set, so later tests such as shift &
// (ssLeft | ssRight) ask in one step whether a drag is going on.
TShiftState ToShift(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

// Every button other than the right and the middle one counts as the left.
TMouseButton ToButton(Qt::MouseButton button)
{
    return button == Qt::RightButton ? mbRight : button == Qt::MiddleButton ? mbMiddle : mbLeft;
}

} // namespace

// The order matters: the scene comes first because the views and actions below take its camera,
// renderer and dummy cube. Both actions must exist before fMouseAction is pointed at one of them,
// and before a view change can run EditorViewChanged.
void Teditelement::SetupEditorView()
{
    // 1. The preview scene with the editor's light.
    SimpleGlScene = std::make_unique<TSimpleGlScene>(GLPanel121, true);
    TGLLightSource& light = SimpleGlScene->Light();
    light.SetSeparateSpecularCcolor(WConfig && WConfig->EditorSeparateSpecular);
    // Turns a stored level of 0 to 255 into an opaque grey: the default 204 gives 0.8 and 51 gives
    // 0.2. LightClicked does the reverse when it stores the levels.
    auto grey = [](int level) {
        const float v = float(level) / 255;
        return Vec4f{v, v, v, 1};
    };
    light.Ambient().SetAsVector(grey(WConfig ? WConfig->EditorAmbient : 51));
    light.Diffuse().SetAsVector(grey(WConfig ? WConfig->EditorDiffuse : 204));
    light.Specular().SetAsVector(grey(WConfig ? WConfig->EditorSpecular : 51));
    // 2. The panel's input comes through the window's event filter.
    GLPanel121->OnGlMouseHit = nullptr;
    GLPanel121->DepthEnabled = true;
    // 3.
    TbaseRender& renderer = SimpleGlScene->Renderer();
    renderer.Dummy()->AxisFull = true;
    // 4.
    MakeEditorViews();
    // 5. The two view actions.
    fEditor3D = std::make_unique<TEditor3D>();
    fEditor2D = std::make_unique<TEditor2D>();
    for (TAbstractViewAction* action : {static_cast<TAbstractViewAction*>(fEditor3D.get()),
                                        static_cast<TAbstractViewAction*>(fEditor2D.get())}) {
        // Both actions work on the same camera and the same dummy cube, so changing from one to
        // the other carries on from the position the last one left.
        action->SetRender(&renderer);
        action->SetCamera(&SimpleGlScene->Camera());
        action->SetPositonObject(renderer.Dummy());
        action->OnVectorMouseMove = [this](TBasicRenderingObject* picked, TShiftState shift, const Vec4f& delta) {
            EditorVectorMouseMove(picked, shift, delta);
        };
        action->OnSelect = [this](TBasicRenderingObject* picked, TShiftState shift) { EditorSelect(picked, shift); };
    }
    fMouseAction = fEditor3D.get();
    // 6.
    renderer.ManualRender = [this](TbaseRender& rci) { EditorRender(rci); };
    // The viewport follows the panel's size at every draw. WorldAt relies on the height set here
    // to turn the mouse's y over.
    GLPanel121->OnDraw = [this](TGLPanel12& panel) {
        TbaseRender& rci = SimpleGlScene->Renderer();
        rci.FViewPort = {0, 0, panel.width(), panel.height()};
        rci.Render();
    };
    // 7.
    TGLCamera& camera = SimpleGlScene->Camera();
    camera.Position().SetVektor({0, 0, 5});
    camera.TransformationChanged();
}

void Teditelement::MakeEditorViews()
{
    fViewSetups = std::make_unique<TViewSetupList>();
    // The order is shared with EditorViewNames, kViewCaptions and ViewButtons, which are all read
    // with the same index. Index 0 must stay the perspective view, because SetEditorView and
    // CenterOnElement treat every index above 0 as a flat view.
    static const TViewType types[kEditorViewCount] = {vt3D, vtTlocrt, vtNacrt, vtBokocrt, vtBottom, vtBack, vtLeft};
    for (int i = 0; i < kEditorViewCount; ++i) {
        auto* setup = new TViewSetup(types[i], EditorViewNames[std::size_t(i)]);
        fViewSetups->Add(setup);
        setup->SetCamera(&SimpleGlScene->Camera());
        setup->SetPositonObject(SimpleGlScene->Renderer().Dummy());
    }
    // The first view is chosen before OnChange is set, so the handler cannot run while the two
    // view actions do not exist yet. SetupEditorView picks the starting action itself.
    fViewSetups->SetItemIndex(0);
    fViewSetups->OnChange = [this](TViewSetupList&) { EditorViewChanged(); };
}

// Chooses the mouse action by the camera style of the active view: the 3D action for a perspective
// camera, the 2D action for any other. Without an active view or camera the current action stays.
void Teditelement::EditorViewChanged()
{
    const TViewSetup* view = fViewSetups->ActiveView();
    if (!view || !view->Camera())
        return;
    if (view->Camera()->CameraStyle() == csPerspective)
        fMouseAction = fEditor3D.get();
    else
        fMouseAction = fEditor2D.get();
}

// Ignores an index outside the list, and any call made before the views are built. The steps are:
// make the view active, fit it if it is flat, animate if asked, then bring the button, the caption
// and the frame in line.
void Teditelement::SetEditorView(int index, bool animated)
{
    if (!fViewSetups || index < 0 || index >= fViewSetups->Count())
        return;
    // Taken before the index changes, since ActiveView() gives the new view afterwards and the
    // animation needs both ends.
    TViewSetup* from = fViewSetups->ActiveView();
    // Active first: the view left keeps the camera it had, not one fitted for the next.
    fViewSetups->SetItemIndex(index);
    TViewSetup* to = fViewSetups->ActiveView();
    // A flat view fits the element as it is now, which may have changed since the
    // opening, and looks at its centre.
    if (eedit && index > 0) {
        const auto [low, high] = ElementBox();
        to->SetCentar(low, high, false);
        LookAt((low + high) * 0.5f);
        to->RememberCamera();
    }
    // No animation starts when the chosen view is already active, as there is nothing to move
    // between.
    if (animated && from && to && from != to)
        to->AnimateFrom(from, [this](TViewSetup&) { Redraw(); });
    ViewButtons[index]->setChecked(true);
    StaticText1->setText(QString::fromStdString(TranslateText(kViewCaptions[index])));
    // While the element is shown exploded it also has to know which view it is seen from.
    if (fExploded && eedit)
        eedit->ExplodeKamera = index;
    Redraw();
}

// Gives the box in metres in the element's own frame: the back lies at negative z and the front at
// z = 0. An element 600 wide, 720 high and 560 deep gives (0, 0, -0.56) to (0.6, 0.72, 0). The
// caller must make sure that eedit is set.
std::pair<Vec3f, Vec3f> Teditelement::ElementBox() const
{
    return {{0, 0, float(-eedit->Dubina() / 1000)},
            {float(eedit->Sirina() / 1000), float(eedit->Visina() / 1000), 0}};
}

// Moves the dummy cube, which the views and both view actions hold as their position object.
// TransformationChanged has to follow, because the position is written in place.
void Teditelement::LookAt(const Vec3f& point)
{
    TdummyCube* dummy = SimpleGlScene->Renderer().Dummy();
    dummy->Position().SetVektor(point);
    dummy->TransformationChanged();
}

void Teditelement::CenterOnElement()
{
    if (!eedit)
        return;
    // The flat views fit the element's box; the perspective view looks at its centre.
    const auto [low, high] = ElementBox();
    for (int i = 1; i < fViewSetups->Count(); ++i)
        fViewSetups->ViewSetup(i)->SetCentar(low, high, true);
    const Vec3f centre = (low + high) * 0.5f;
    LookAt(centre);
    TGLCamera& camera = SimpleGlScene->Camera();
    camera.Position().SetVektor({centre.x, centre.y, 5});
    camera.TransformationChanged();
    // low.z is zero or negative, so its sign is turned to get the depth. The largest side sets the
    // scale: 0.9 m gives 0.45 / 0.9 = 0.5, while 0.2 m would give 2.25 and is held at 2. A box
    // with no size keeps the old scale, which also avoids dividing by zero.
    const float size = std::max({high.x, high.y, -low.z});
    if (size > 0)
        camera.SetSceneScale(std::min(2.0f, 0.45f / size));
    // Stored last, so that the active view remembers the camera with its new position and scale.
    fViewSetups->ActiveView()->RememberCamera();
}

// Does nothing while the panel is missing or hidden, so other methods can call it freely after any
// change.
void Teditelement::Redraw()
{
    if (GLPanel121 && GLPanel121->isVisible())
        GLPanel121->ReDraw();
}

// --- one frame ---

void Teditelement::EditorRender(TbaseRender& rci)
{
    // 1.
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_DEPTH_TEST);
    // 2.
    if (!eedit)
        return;
    // The same method draws the visible frame and the pick frame. Whatever should be clickable
    // must be drawn in both, and decoration is kept out of the pick frame by testing this flag.
    const bool picking = rci.GLStates.isPicking;
    // Formulas are not evaluated while a frame draws.
    TRecalcSwitch noFormulas(false);
    const Mat4f view = rci.ViewMatrix;
    // The inverse of the element's absolute placement is put in front of the camera's view, so the
    // element appears at the origin of the scene wherever it stands in the project. The untouched
    // view is kept for the handles and for the end of the frame.
    rci.ViewMatrix = eedit->InvAbsoluteMatrix() * view;
    rci.GLStates.SetGLModeViewMatrix(rci.ViewMatrix);
    // 3.
    if (picking) {
        // Pick numbers are written only for a press pick, where SelectTip is 1. They are switched
        // off again after the bodies are drawn, so later drawing does not carry them.
        eedit->Putnames = SelectTip == 1;
        glDisable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    } else {
        eedit->Putnames = false;
        SetLineSmoothing();
        glEnable(GL_LIGHTING);
        // As the project view draws: light and materials on (a pick pass turns them off).
        rci.GLStates.UseLight = true;
        rci.GLStates.UseMaterial = true;
        rci.GLStates.UseTexture = DrawTextures;
    }
    // 4.
    if (SceneDrawSwitches().DrawEdges && !picking)
        glEnable(GL_POLYGON_OFFSET_FILL), glPolygonOffset(1, 1);
    else
        glDisable(GL_POLYGON_OFFSET_FILL);
    // 5. A hover pick sees only the move handles.
    if (!picking || SelectTip == 1) {
        glPushMatrix();
        if (SceneDrawSwitches().DrawLineMode) {
            DrawLinePass(rci);
        } else if (DrawFilled) {
            // Filled mode draws the surfaces; the branch below draws the element as lines, with
            // lighting and textures off. In a pick frame those lines are 3 wide and not blended,
            // so a thin line is easier to hit.
            eedit->Redraw(&rci);
            if (btnShowSelectionBox->isChecked())
                DrawSelectionBoxes(rci);
        } else {
            if (picking) {
                glDisable(GL_BLEND);
                glDisable(GL_LINE_SMOOTH);
                glLineWidth(3);
            } else {
                glLineWidth(1);
            }
            glDisable(GL_LIGHTING);
            glDisable(GL_TEXTURE_2D);
            glEnable(GL_DEPTH_TEST);
            eedit->DoLineRender(&rci);
            if (btnShowSelectionBox->isChecked())
                DrawSelectionBoxes(rci);
        }
        if (!picking)
            DrawCollisionMarks(rci);
        glPopMatrix();
        if (!picking && SceneDrawSwitches().DrawEdges && DrawFilled && !SceneDrawSwitches().DrawLineMode) {
            // The enable bits are saved around the outline, so lighting and texturing return to
            // whatever the draw above left.
            glPushAttrib(GL_ENABLE_BIT);
            glDisable(GL_LIGHTING);
            glDisable(GL_TEXTURE_2D);
            eedit->OutlineDraw(&rci, SceneDrawSwitches().OutlineColour);
            glPopAttrib();
        }
    }
    eedit->Putnames = false;
    if (CrtaKote && (!picking || fPickRows))
        DrawElementDimensionsPass(rci);
    DrawLabelsPass(rci);
    // 6. The bounding box and the move handles of the selected child elements, in the
    // element's own frame: the camera's view, which the element's placement undoes.
    glPushMatrix();
    glLoadMatrixf(view.data());
    if (!picking && ShowBoundingBox)
        DrawElementWireBox(float(eedit->Sirina()), float(eedit->Visina()), float(-eedit->Dubina()));
    glPopMatrix();
    // Called in every frame, outside the SelectTip test, so a hover pick finds the arrows although
    // the bodies are left out.
    DrawMoveHandles(rci, view);
    // 8.
    first = false;
    glEnable(GL_DEPTH_TEST);
    eedit->DrawFaceWiev = false;
    // 9. The print area being chosen, over everything but the printed picture.
    if (fScreenRect && !fprinting && !picking)
        fScreenRect->Render();
    // Puts back the matrix the frame came with, as the passes above ran with the element's
    // placement undone.
    rci.ViewMatrix = view;
    rci.GLStates.SetGLModeViewMatrix(view);
}

// Draws hidden-line style in two passes: the filled faces with colour writes off, then the edges
// with the depth test on, so edges behind a face disappear. A pick frame takes only the filled
// pass and leaves colour writes alone.
void Teditelement::DrawLinePass(TbaseRender& rci)
{
    // Faces fill the depth buffer only; the visible edges are drawn over them.
    TSceneDrawSwitches& switches = SceneDrawSwitches();
    const bool appliances = switches.ShowAppliances;
    const Vec4f lineColour = switches.ElementLineColour;
    // The drawing reads these switches from a shared object, so the old values are saved above and
    // put back at the end. A return added in between would leave appliances hidden and the lines
    // white.
    switches.ShowAppliances = false;
    switches.ElementLineColour = {1, 1, 1, 1};
    const bool picking = rci.GLStates.isPicking;
    if (!picking) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the faces slightly back in depth, so an edge lying exactly on its face passes the
        // depth test and is not broken up.
        glPolygonOffset(2, 1);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_DEPTH_TEST);
    eedit->Redraw(&rci);
    if (!picking) {
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_COLOR_MATERIAL);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        // Edges are forced on for the line pass only; afterwards the switch follows the toolbar
        // button again.
        switches.DrawEdges = true;
        eedit->LineDraw(&rci);
        switches.DrawEdges = ToolButton19->isChecked();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    switches.ElementLineColour = lineColour;
    switches.ShowAppliances = appliances;
}

// Only draws dimensions that already exist: an element without a dimension system is left as it
// is, and none is created by drawing.
void Teditelement::DrawElementDimensionsPass(TbaseRender& rci)
{
    IKotaSystem* dimensions = eedit->ExistingKotaSystem();
    if (!dimensions)
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glColor4f(0, 0, 0, 0.9f);
    glLineWidth(1);
    const TViewSetup* view = fViewSetups->ActiveView();
    // Number 0 means the perspective view or no active view. A flat view gets its enum value plus
    // one, so it never shares 0 with the perspective.
    const int number = !view || view->ViewType() == vt3D ? 0 : int(view->ViewType()) + 1;
    dimensions->DrawKoteElementa(number, &rci);
    glEnable(GL_CULL_FACE);
}

// Draws arrows only for selected objects that are elements directly under the edited one. Boards
// and deeper descendants get none, because the position used here is relative to the edited
// element.
void Teditelement::DrawMoveHandles(TbaseRender& rci, const Mat4f& elementFrame)
{
    for (TKastroObject* object : selekcija->Items()) {
        auto* child = dynamic_cast<TElement*>(object);
        if (!child || child->ParentObject() != eedit)
            continue;
        // The arrows sit at half the child's height, still in millimetres; the translation below
        // divides by 1000. A child at y = 100 with a height of 720 gets them at 460, drawn at
        // 0.46.
        Vec3f at{float(child->XPos()), float(child->YPos() + child->Visina() / 2), float(child->ZPos())};
        // In an exploded display the child is drawn away from its true place, and the handles move
        // with it.
        if (child->ShowExploded())
            at = at + child->ExplodeDaska();
        glPushMatrix();
        glLoadMatrixf(elementFrame.data());
        glTranslatef(at.x / 1000, at.y / 1000, at.z / 1000);
        DrawAxisArrows(false, rci.GLStates.isPicking);
        glPopMatrix();
    }
}

namespace {

// Draws the object's selection box for this frame only: whether the project's views
// show it stays as it was.
void DrawBoxOnce(TbaseObject& object, TbaseRender& rci)
{
    TselectionBox& box = object.SelectionBox();
    const bool shown = box.Visible();
    box.SetVisible(true);
    box.Render(&rci);
    box.SetVisible(shown);
}

} // namespace

void Teditelement::DrawSelectionBoxes(TbaseRender& rci)
{
    for (TKastroObject* object : selekcija->Items())
        DrawBoxOnce(*object, rci);
}

// The old marks are cleared first in both directions, so nothing from an earlier test stays on
// screen. Switching on only installs the callback; the marks arrive with the next collision check.
void Teditelement::ShowCollisionMarks(bool on)
{
    fCollisionMarks.clear();
    if (!on) {
        ElementCollisionView() = nullptr;
        return;
    }
    // The callback holds this window, so it is valid only as long as the window lives. There is a
    // single callback, and setting it replaces the one that was there.
    ElementCollisionView() = [this](TElement& tested, const std::vector<Tdaska*>& colliding) {
        // A nested editor shows the marks its part of the top element's test found.
        for (TKastroObject* e = eedit; e; e = e->ParentObject())
            if (e == &tested) {
                fCollisionMarks.assign(colliding.begin(), colliding.end());
                return;
            }
    };
}

void Teditelement::DrawCollisionMarks(TbaseRender& rci)
{
    if (fCollisionMarks.empty())
        return;
    // Only boards still in the element: a deleted one is never touched.
    std::vector<Tdaska*> boards;
    // The stored marks are only compared by address with the boards found now, and drawing goes
    // through the found boards.
    CollectVisibleDaske(eedit, &boards, 0);
    for (Tdaska* board : boards)
        if (std::find(fCollisionMarks.begin(), fCollisionMarks.end(), board) != fCollisionMarks.end())
            DrawBoxOnce(*board, rci);
}

// --- mouse ---

bool Teditelement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GLPanel121) {
        switch (event->type()) {
        // Qt sends a double click in place of the second press, so both go through MyMouseDown and
        // the flag tells them apart. The release that follows clears what the double click set.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            const bool twice = event->type() == QEvent::MouseButtonDblClick;
            MyMouseDown(e->button(), ToShift(e->modifiers(), e->buttons()), int(e->position().x()),
                        int(e->position().y()), twice);
            if (twice && e->button() == Qt::LeftButton)
                GLPanel121DblClick();
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            MyMouseMove(ToShift(e->modifiers(), e->buttons()), int(e->position().x()), int(e->position().y()));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Qt leaves the released button out of buttons() on a release. It is added back so
            // that EditorSelect and the actions can still see which button the click was made
            // with.
            MyMouseUp(e->button(), ToShift(e->modifiers(), e->buttons() | e->button()), int(e->position().x()),
                      int(e->position().y()));
            return true;
        }
        case QEvent::Wheel: {
            auto* e = static_cast<QWheelEvent*>(event);
            MyMouseWheel(ToShift(e->modifiers(), e->buttons()), e->angleDelta().y(), int(e->position().x()),
                         int(e->position().y()));
            return true;
        }
        case QEvent::KeyPress: {
            auto* e = static_cast<QKeyEvent*>(event);
            // The window's own keys come first, and the panel's keys are tried only if those did
            // not take it. A key neither wants goes on to the panel widget.
            return FormKeyDown(e->key(), e->modifiers()) || GLPanel121KeyDown(GLPanel121, e->key(), e->modifiers());
        }
        default: return false;
        }
    }
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        return GLPanel121KeyDown(TreeView1, e->key(), e->modifiers());
    }
    // A left press on the tree is handled completely by TreeClicked and kept from the widget;
    // other buttons take the usual way.
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton)
            TreeClicked(TreeView1->itemAt(e->position().toPoint()), e->position().toPoint());
        return e->button() == Qt::LeftButton;
    }
    if (auto* field = qobject_cast<QLineEdit*>(watched); field && fTags.count(field)) {
        // Leaving a field applies its value. The event is not swallowed, so the field still does
        // its own focus handling.
        if (event->type() == QEvent::FocusOut) {
            imeeChange(field);
            Redraw();
        } else if (event->type() == QEvent::MouseButtonPress &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            FieldRightClick(field);
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (field->property("numeric").toBool())
                return NumberKey(field, key);
            // Only a key that yields exactly one character is tested against the allowed ones.
            // Keys without text, such as the arrows, pass through to the field.
            if (fTags[field] == tagElementName && key->text().size() == 1 &&
                !ElementNameKeyAllowed(key->text()[0].toLatin1()))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gives the point under the mouse in metres, on the plane z = 0 where the element's front lies. If
// the view ray does not meet that plane, the renderer's own conversion is used.
Vec3f Teditelement::WorldAt(int x, int y) const
{
    TbaseRender& rci = SimpleGlScene->Renderer();
    Vec4f p{};
    // The widget counts y from the top and the viewport from the bottom: with a height of 400, a
    // mouse y of 100 becomes 300.
    const Vec3f screen{float(x), float(rci.FViewPort.height - y), 0};
    if (rci.Camera && rci.ScreenVectorIntersectWithPlaneXY(screen, 0, p))
        return p.xyz();
    return rci.ScreenToWorld(x, y);
}

// Offers the press first to the print area, then to the dimension and label modes, and last to the
// view action. The first one that takes it ends the handling, so a press in a mode neither picks
// nor selects.
void Teditelement::MyMouseDown(Qt::MouseButton button, TShiftState shift, int x, int y, bool doubleClick)
{
    // 1.
    loading = false;
    // A double click leaves the pick of the first press in place, which GLPanel121DblClick then
    // opens. The flag holds back moves and swallows the next release.
    if (doubleClick) {
        fDoubleClick = true;
        return;
    }
    // 2. Choosing a print area: a press fixes a corner, a right press starts over.
    if (fprintSelection && fScreenRect) {
        if (button == Qt::RightButton)
            fScreenRect->Reset();
        fScreenRect->SetPoint({float(x), float(GLPanel121->height() - y), 0});
        Redraw();
        return;
    }
    // The dimension and label modes take the presses on the view.
    if (DimensionMouseDown(button, x, y) || LabelMouseDown(button, x, y)) {
        // Lets MyMouseUp skip the view action, which never saw this press.
        fModePress = true;
        Redraw();
        return;
    }
    // 3.
    GLPanel121->setFocus();
    StatusPanels[0]->setText("CTRL + P, N, B, T = pogledi");
    // Arms one undo step for a possible drag. The first move that reaches a board or element uses
    // it up, so a whole drag is undone at once and a plain click adds nothing.
    AddMoveUndo = true;
    // Set to 1 around the action's press so that its pick frame contains the bodies too, then back
    // to 0, the state in which hover picks see only the handles.
    SelectTip = 1;
    MouseDownPos = WorldAt(x, y);
    if (fMouseAction) {
        fMouseAction->MouseDown(nullptr, ToButton(button), shift, x, y);
        fLastHitName = fMouseAction->Hitted();
    }
    SelectTip = 0;
    Redraw();
}

void Teditelement::MyMouseMove(TShiftState shift, int x, int y)
{
    // Moves are ignored until the first press on the panel clears the flag.
    if (loading)
        return;
    // 1.
    if (fprintSelection && fScreenRect) {
        fScreenRect->PointMove({float(x), float(GLPanel121->height() - y), 0});
        Redraw();
        return;
    }
    if (DimensionMouseMove(shift, x, y) || LabelMouseMove(shift, x, y)) {
        Redraw();
        return;
    }
    // 2.
    if (!fDoubleClick && fMouseAction)
        fMouseAction->MouseMove(nullptr, shift, x, y);
    // With a button held the action has already moved something and a redraw is enough. The hover
    // pick costs an extra frame, so it runs only when neither the left nor the right button is
    // down.
    if (shift & (ssLeft | ssRight)) {
        Redraw();
    } else {
        // 4. The hover pick: only the move handles are in the pick frame.
        int name = -1;
        fMouseOverObject = Pick(x, y, false, name);
        fLastHitName = name;
        if (name >= kFirstArrowName && name <= kFirstArrowName + 2)
            GLPanel121->setCursor(Qt::CrossCursor);
        else if (EditCommandState == 0)
            GLPanel121->setCursor(Qt::ArrowCursor);
        // WorldAt works in metres and the status bar shows millimetres, so 0.6 is shown as 600.00.
        const Vec3f p = WorldAt(x, y) * 1000.0f;
        char text[96];
        std::snprintf(text, sizeof text, "X: %6.2f, Y: %6.2f, Z: %6.2f", p.x, p.y, p.z);
        StatusPanels[2]->setText(text);
        Redraw();
    }
    // 5.
    if (MHint)
        MHint->ShowMyHint();
}

// Runs one pick frame and returns the object hit, with its pick name in name. SelectTip is raised
// only for the length of the call, because EditorRender reads it to decide what goes into the
// frame.
TBasicRenderingObject* Teditelement::Pick(int x, int y, bool press, int& name)
{
    SelectTip = press ? 1 : 0;
    name = -1;
    TBasicRenderingObject* object = SimpleGlScene->Renderer().GlGetHit(x, y, name);
    SelectTip = 0;
    return object;
}

// Tries the picked object itself and then its pick number, since some drawn parts report only a
// number. Arrow names are left out, so a handle gives null, as does a hit that is no board,
// element or other model object.
TKastroObject* Teditelement::ObjectAt(int x, int y)
{
    int name = -1;
    TFileWorker* picked = Pick(x, y, true, name);
    if (!picked && name >= 0 && name < kFirstArrowName && eedit)
        picked = ObjectForPickNumber(*eedit, name);
    return dynamic_cast<TKastroObject*>(picked);
}

void Teditelement::MyMouseUp(Qt::MouseButton button, TShiftState shift, int x, int y)
{
    if (loading)
        return;
    // Ends the double click without passing the release on, as the action was not given that
    // press.
    if (fDoubleClick) {
        fDoubleClick = false;
        return;
    }
    // Disarmed with each ordinary release, so a later move without a new press cannot add an undo
    // step.
    AddMoveUndo = false;
    LabelMouseUp();
    GLPanel121->unsetCursor();
    if (fModePress) {
        fModePress = false;
        Redraw();
        return;
    }
    if (fMouseAction)
        fMouseAction->MouseUp(nullptr, ToButton(button), shift, x, y);
    Redraw();
}

// A movement with no vertical part is ignored. Shift or the right button sets one modifier of the
// zoom step and Ctrl or the left button the other, so the step can be changed with the mouse
// alone.
void Teditelement::MyMouseWheel(TShiftState shift, int delta, int x, int y)
{
    if (!fMouseAction || delta == 0)
        return;
    const float value = EditorWheelZoom(delta, shift & (ssShift | ssRight), shift & (ssCtrl | ssLeft),
                                        WConfig && WConfig->FlipMouseZoom);
    fMouseAction->Zoom(x, y, value);
    Redraw();
}

// Opens what the first press of the double click picked. If that is not an element the cast gives
// null, and EditChild returns at once.
void Teditelement::GLPanel121DblClick()
{
    if (!fMouseAction || !Ulaznipassword)
        return;
    EditChild(dynamic_cast<TElement*>(fMouseAction->Picked()));
}

// Opens a child element in an editor of its own on top of this one. The result of the password
// check is passed on to the nested window and does not stop it from opening.
void Teditelement::EditChild(TElement* child)
{
    if (!child || child == eedit || !Ulaznipassword)
        return;
    const bool passwordOk = CheckElementPassword(*child);
    {
        // The nested window adds no step to the project's undo list and removes none.
        Teditelement nested(this);
        nested.GetElement(child, passwordOk);
    }
    // The nested editor is gone by now, since its block has ended. The child may have changed, so
    // the tree is built again, and this window puts its own editor context back in place of the
    // nested one's.
    first = true;
    settree(eedit);
    InstallEditorContext();
    Redraw();
}

// Carries out one step of a drag. What was picked decides what moves: a curve's control point, the
// selected curve of the selected board, or the whole current selection. The delta is in metres.
void Teditelement::EditorVectorMouseMove(TBasicRenderingObject* picked, TShiftState shift, const Vec4f& delta)
{
    // 1.
    if (!(shift & (ssLeft | ssRight)))
        return;
    // Curves keep metres, like the delta; boards and elements move in millimetres.
    if (auto* piece = dynamic_cast<TCurvePickTarget*>(picked)) {
        // 2. A control point of a curve follows the mouse.
        if (piece->Handle) {
            // An exception from the curve is caught here and reported, so it does not travel out
            // through the mouse event.
            try {
                piece->Handle->Move(delta.xyz());
            } catch (const std::exception&) {
                ShowMessage("a1");
            }
            return;
        }
        // 3. An outline curve or one of its segments moves the selected curve of the
        // selected board as a whole.
        TBaseCurve* curve = dsel ? dsel->TockeIRupe().SelectedCurve() : nullptr;
        // The curve that moves is the board's selected one, which need not be the one under the
        // mouse. Without a selected board or curve the step does nothing.
        if ((piece->Curve || piece->Segment) && curve) {
            try {
                curve->DeltaMoveLine(delta.xyz());
                dsel->SetChanged(true);
            } catch (const std::exception&) {
                ShowMessage("aaaa");
            }
            if (fMouseAction)
                fMouseAction->SetPicked(nullptr);
        }
        return;
    }
    // 4. A board or an element: one undo step before the first move of the drag.
    auto* object = dynamic_cast<TKastroObject*>(picked);
    if (!object)
        return;
    // The step must be stored before Movaj below, otherwise it would hold the state after the
    // first move.
    if (AddMoveUndo) {
        UndoSystem->Add(eedit, eedit);
        AddMoveUndo = false;
    }
    // In this mode a drag on the body itself moves nothing; only a drag that began on an arrow
    // does.
    if (Freestyle && fLastHitName < kFirstArrowName)
        return;
    // Moves every selected object, not only the picked one. Metres become millimetres, so a delta
    // of 0.01 moves them by 10.
    selekcija->Movaj(nullptr, delta.x * 1000, delta.y * 1000, delta.z * 1000);
    if (esel)
        setedata(esel);
}

// Handles a click in falling order of priority: formula picking, right button, snap point, side
// marker, then selection and the pending edit command. The early returns keep a click meant for
// one of the first from changing the selection.
void Teditelement::EditorSelect(TBasicRenderingObject* picked, TShiftState shift)
{
    // 1., 2.
    fLastHitName = fMouseAction ? fMouseAction->Hitted() : -1;
    TFileWorker* clicked = picked;
    // A part that reports only a number is turned into its object here, the same way as in
    // ObjectAt.
    if (!clicked && fLastHitName >= 0 && fLastHitName < kFirstArrowName && eedit)
        clicked = ObjectForPickNumber(*eedit, fLastHitName);
    auto* object = dynamic_cast<TKastroObject*>(clicked);
    auto* board = dynamic_cast<Tdaska*>(object);
    const bool boardOrElement = board || dynamic_cast<TElement*>(object);
    // 3. Formula-pick mode hands the name to the formula editor.
    if (fKlikFormula && boardOrElement) {
        // The click only supplies a name to the formula, so the selection stays as it was.
        fFormulaForm->AddConst(object->Naziv());
        return;
    }
    // 4.
    if (shift & ssRight)
        return;
    // 5. A snap point of a selection box is switched on or off.
    if (auto* grip = dynamic_cast<TGLElementObjectPoint*>(clicked)) {
        grip->Active = !grip->Active;
        Redraw();
        return;
    }
    // A side marker (a fitting on a board) opens the sided-object editor.
    if (auto* marker = dynamic_cast<TSideRenderingObject*>(clicked); marker && !fKlikFormula) {
        SelectSideMarker(*marker);
        Redraw();
        return;
    }
    // 6.
    if (!fKlikFormula && fLastHitName < kFirstArrowName)
        Select((shift & ssShift) != 0, boardOrElement ? object : nullptr);
    // The bound-picking commands take any board or element and go to PickBound, which is left to
    // handle the command state. Other commands last for one click and are reset, even when an
    // element was clicked and nothing ran.
    if (boardOrElement && EditCommandState != 0) {
        if (board)
            EditCommandClick(board, shift);
        if (EditCommandState >= eccPickLeft && EditCommandState <= eccPickTop) {
            PickBound(object);
        } else {
            EditCommandState = 0;
        }
    }
    // 7.
    if (const auto& refresh = MainWindowServices().RefreshMaterialList)
        refresh();
    Redraw();
}

// Runs only commands 20, 21, 23 and 24 and leaves the rest to the caller. The undo step is stored
// before the command changes anything.
void Teditelement::EditCommandClick(Tdaska* board, TShiftState shift)
{
    const int command = EditCommandState;
    if (!board || (command != 20 && command != 21 && command != 23 && command != 24))
        return;
    UndoSystem->Add(eedit, eedit);
    // Bounds picked for an earlier command are dropped first, so they cannot limit this one.
    MinMaxObj.Left = MinMaxObj.Right = MinMaxObj.Bottom = MinMaxObj.Top = nullptr;
    // The press point is kept in metres and the command works in millimetres.
    RunClickCommand(command, *board, shift, MouseDownPos * 1000.0f);
}

// --- view switches ---

void Teditelement::ApplyAxisState(int row)
{
    if (WConfig)
        WConfig->EditorAxisState = row;
    // The same row gives both whether the cross is shown and its size. The length is set only for
    // a visible cross, so a hidden one keeps the last length.
    TdummyCube* dummy = SimpleGlScene->Renderer().Dummy();
    dummy->SetAxisVisible(AxisCrossShown(row));
    if (AxisCrossShown(row))
        dummy->AxisLength = TaxisLength(AxisCrossSize(row));
    Redraw();
}

void Teditelement::CollisionClicked()
{
    if (WConfig)
        WConfig->ShowCollisionBox = !WConfig->ShowCollisionBox;
    // The callback has to be in place before DoCollisionCheck below, because the marks are filled
    // only while that check runs. Without a configuration the marks are switched off.
    ShowCollisionMarks(WConfig && WConfig->ShowCollisionBox);
    // The collision flag is added to the operations already waiting, so none of those is lost.
    eedit->SetNeedOperations(eedit->NeedOperations() | noCollision);
    eedit->DoCollisionCheck();
    Redraw();
}

// Opens the collision settings 5 pixels under the current toolbar page. Each change goes to the
// configuration and to the current holder at once and is redrawn.
void Teditelement::CollisionSetupClicked()
{
    const auto& popup = ElementEditorHooks().CollisionSetup;
    if (!popup)
        return;
    auto* bar = PageControl1->currentWidget();
    const QPoint below = bar->mapToGlobal(QPoint(0, bar->height() + 5));
    const int colour = WConfig ? WConfig->CollisionBoxColor : 255;
    const float transparency = WConfig ? WConfig->CollisionBoxTransparency : 1.0f;
    popup(this, below.x(), below.y(), colour, transparency, [this](int rgb, float alpha) {
        if (WConfig) {
            WConfig->CollisionBoxColor = rgb;
            WConfig->CollisionBoxTransparency = alpha;
        }
        // The colour is packed with red in the lowest byte, then green, then blue. The default 255
        // unpacks to (1, 0, 0), full red.
        if (CurrentHolder)
            CurrentHolder->SetCollisionColor({float(rgb & 0xFF) / 255, float((rgb >> 8) & 0xFF) / 255,
                                              float((rgb >> 16) & 0xFF) / 255, alpha});
        Redraw();
    });
}

void Teditelement::BackgroundColourClicked()
{
    const QColor colour = QColorDialog::getColor(GLPanel121->BackgroundColor(), this);
    // Cancelling the dialog gives an invalid colour, and both the panel and the setting stay as
    // they were.
    if (!colour.isValid())
        return;
    GLPanel121->SetBackgroundColor(colour);
    // Red goes into the lowest byte, as with the collision colour: (10, 20, 30) is stored as 10 +
    // 20 * 256 + 30 * 65536 = 1971210.
    if (WConfig)
        WConfig->EditorBckgClr = colour.red() | (colour.green() << 8) | (colour.blue() << 16);
    Redraw();
}

void Teditelement::LightClicked()
{
    const auto& edit = SceneToolWindows().EditLight;
    if (!edit)
        return;
    TGLLightSource& light = SimpleGlScene->Light();
    edit(light, [this, &light] {
        if (WConfig) {
            WConfig->EditorSeparateSpecular = light.SeparateSpecularCcolor();
            // Only the red part is stored, as SetupEditorView builds each light colour from a
            // single grey level. Rounding matters because level / 255 * 255 can come out just
            // under the whole number in floating point.
            WConfig->EditorAmbient = int(std::lround(light.Ambient().R() * 255));
            WConfig->EditorDiffuse = int(std::lround(light.Diffuse().R() * 255));
            WConfig->EditorSpecular = int(std::lround(light.Specular().R() * 255));
        }
        Redraw();
    });
}

void Teditelement::IgnoreCollisionClicked(bool on)
{
    // The function captures itself by reference to call itself for child elements, which works
    // because it is used only inside this method. It marks the element, then its boards, then each
    // child element with everything in it.
    std::function<void(TElement&, bool)> mark = [&mark](TElement& element, bool value) {
        element.SetIgnoreCollision(value);
        for (int i = 0; i < element.ChildDaska().Count(); ++i)
            element.ChildDaska().Item(i)->SetIgnoreCollision(value);
        for (int i = 0; i < element.ElmList().Count(); ++i)
            if (TElement* child = element.ElmList().GetElement(i))
                mark(*child, value);
    };
    for (TKastroObject* object : selekcija->Items()) {
        if (auto* element = dynamic_cast<TElement*>(object))
            mark(*element, cbIgnoreElementCollision->isChecked());
        else
            object->SetIgnoreCollision(on);
    }
    // The collision check runs again at once, so the marks on screen already follow the changed
    // flags when the view is redrawn.
    eedit->SetNeedOperations(eedit->NeedOperations() | noCollision);
    eedit->DoCollisionCheck();
    Redraw();
}

} // namespace kastro
