// The element editor's labels of boards and child elements: the label-adding mode
// (a press on an object labels it at the pressed point, or moves the anchor of its
// label there; a press on a label drags it along the element's outline), the label
// distance slider, labelling all objects and placing all labels again, and drawing
// the labels with the outline they are placed on.

#include "editor/ui/editelement.h"

#include "drafting/dimensions/kastromark.h"
#include "drafting/dimensions/markfactory.h"
#include "foundation/undo.h"
#include "model/element.h"
#include "render/camera.h"
#include "render/renderer.h"
#include "scene/ui/simpleglscene.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <GL/gl.h>

namespace kastro {

namespace {

TKastroMark* LabelOf(TKastroObject& object)
{
    return dynamic_cast<TKastroMark*>(object.ExistingMark());
}

// The camera's view as a frame of the editor draws it: the element's frame is the
// view's world, so projections of absolute points match the drawing.
class TElementFrameView {
public:
    TElementFrameView(TbaseRender& rci, TElement& element) : fCamera(rci.Camera)
    {
        if (!fCamera)
            return;
        fView = fCamera->ViewMatrix;
        fCamera->ViewMatrix = element.InvAbsoluteMatrix() * fView;
    }
    ~TElementFrameView()
    {
        if (fCamera)
            fCamera->ViewMatrix = fView;
    }

private:
    TGLCamera* fCamera;
    Mat4f fView;
};

// The boards and child elements that carry labels, in drawing order.
std::vector<TKastroObject*> LabelledParts(TElement& element)
{
    std::vector<TKastroObject*> parts;
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        parts.push_back(element.ChildDaska().Item(i));
    for (int i = 0; i < element.ElmList().Count(); ++i)
        parts.push_back(element.ElmList().Item(i));
    return parts;
}

} // namespace

void Teditelement::BuildLabelCommands(QWidget* page)
{
    btnDodajOznaku = AddButton(page, "btnDodajOznaku", "Dodaj oznaku");
    btnDodajOznaku->setCheckable(true);
    QToolButton* all = AddButton(page, "btnOznakeSvima", "Označi sve");
    QToolButton* again = AddButton(page, "btnPostaviOznake", "Postavi oznake");
    page->layout()->addWidget(new QLabel(QString::fromUtf8("Udaljenost oznaka"), page));
    tbUdaljenostOznaka = new QSlider(Qt::Horizontal, page);
    tbUdaljenostOznaka->setObjectName("tbUdaljenostOznaka");
    tbUdaljenostOznaka->setRange(0, 50);  // centimetres
    tbUdaljenostOznaka->setValue(5);
    tbUdaljenostOznaka->setFixedWidth(120);
    page->layout()->addWidget(tbUdaljenostOznaka);
    connect(btnDodajOznaku, &QToolButton::toggled, this, [this](bool on) {
        if (on && btnDodajKotu)
            btnDodajKotu->setChecked(false);
        Redraw();
    });
    connect(all, &QToolButton::clicked, this, [this] { PlaceLabels(false); });
    connect(again, &QToolButton::clicked, this, [this] { PlaceLabels(true); });
}

float Teditelement::LabelDistance() const
{
    return tbUdaljenostOznaka ? float(tbUdaljenostOznaka->value()) / 100 : 0.05f;
}

void Teditelement::PlaceLabels(bool again)
{
    if (!eedit)
        return;
    UndoSystem->Add(eedit, eedit);
    TbaseRender& rci = SimpleGlScene->Renderer();
    TElementFrameView frame(rci, *eedit);
    for (TKastroObject* part : LabelledParts(*eedit)) {
        TKastroMark* label = LabelOf(*part);
        if (again && label)
            TMarkFactory::Initialize(eedit, label, label->StartV(), LabelDistance(), &rci);
        else if (!again && !label)
            TMarkFactory::Initialize(eedit, dynamic_cast<TKastroMark*>(part->MArk()),
                                     part->AxisAlignedBoundingBoxUnscaled(false, false).min, LabelDistance(), &rci);
    }
    Redraw();
}

bool Teditelement::LabelMouseDown(Qt::MouseButton button, int x, int y)
{
    if (!btnDodajOznaku || !btnDodajOznaku->isChecked() || button != Qt::LeftButton || !eedit)
        return false;
    fLabelDragAt = ViewPointAt(x, y);
    // A label under the press is dragged.
    fPickLabels = true;
    int name = -1;
    TPickTarget* hit = SimpleGlScene->Renderer().GlGetHitTarget(x, y, name);
    fPickLabels = false;
    if (auto* owner = dynamic_cast<TKastroObject*>(hit); owner && LabelOf(*owner)) {
        UndoSystem->Add(eedit, eedit);
        fDraggedLabel = owner;
        return true;
    }
    TKastroObject* part = ObjectAt(x, y);
    if (!part || part == eedit)
        return true;
    UndoSystem->Add(eedit, eedit);
    const Vec3f anchor = part->AbsoluteToLocal(eedit->LocalToAbsolute(fLabelDragAt));
    if (TKastroMark* label = LabelOf(*part)) {
        label->SetStartV(anchor);
        return true;
    }
    TbaseRender& rci = SimpleGlScene->Renderer();
    TElementFrameView frame(rci, *eedit);
    TMarkFactory::Initialize(eedit, dynamic_cast<TKastroMark*>(part->MArk()), anchor, LabelDistance(), &rci);
    return true;
}

bool Teditelement::LabelMouseMove(TShiftState shift, int x, int y)
{
    if (!fDraggedLabel || !(shift & ssLeft))
        return false;
    const Vec3f at = ViewPointAt(x, y);
    const Vec3f delta = fDraggedLabel->AbsoluteToLocal(eedit->LocalToAbsolute(at)) -
                        fDraggedLabel->AbsoluteToLocal(eedit->LocalToAbsolute(fLabelDragAt));
    fLabelDragAt = at;
    TbaseRender& rci = SimpleGlScene->Renderer();
    TElementFrameView frame(rci, *eedit);
    TMarkFactory::MoveMark(eedit, LabelOf(*fDraggedLabel), LabelDistance(), delta, &rci);
    return true;
}

void Teditelement::LabelMouseUp()
{
    fDraggedLabel = nullptr;
    TMarkFactory::SetStartPoint({});
}

void Teditelement::DrawLabelsPass(TbaseRender& rci)
{
    const bool picking = rci.GLStates.isPicking;
    if (picking && !fPickLabels)
        return;
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    DrawElementMarks(&rci, mode, eedit);
    if (btnDodajOznaku && btnDodajOznaku->isChecked() && !picking && !fprinting)
        TMarkFactory::RenderCVH(eedit, LabelDistance(), &rci);
}

} // namespace kastro
