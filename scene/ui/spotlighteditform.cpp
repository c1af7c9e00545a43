/*
 * Edits one lamp light through a column of controls. SetGLLightSource stores a light that the form
 * never deletes, and Fill copies the light's values into the controls; from then on the handlers
 * write user input straight into that light. Type, on/off, radius and colour then go through
 * Changed to the callback, while the two fade handlers stop at the light. Radius and colour belong
 * to the object returned by Light(), which may be null, so those paths test for it as well.
 */
#include "scene/ui/spotlighteditform.h"

#include "foundation/editablevarlist.h"
#include "foundation/ui/formtranslator.h"
#include "model/element.h"
#include "scene/renderablelightsources.h"
#include "scene/scenetools.h"
#include "scene/ui/stepslider.h"

#include <QAction>
#include <QColorDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kastro {

namespace {

constexpr const char* kPovray = "POVRAY";

int Byte(float component)
{
    // Rounds to the nearest step instead of truncating: 0.5 gives 127.5 and so 128. Nothing is
    // clamped, so a component above 1 gives more than 255.
    return int(std::lround(component * 255));
}

} // namespace

QIcon LightTypeIcon(int lightType, bool shining)
{
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor glow = shining ? QColor(255, 210, 40) : QColor(150, 150, 150);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(glow);
    // Spot is a triangle and area a rectangle; any other value, point included, falls through to
    // the circle.
    if (lightType == ltSpot)
        painter.drawPolygon(QPolygon({QPoint(12, 2), QPoint(3, 21), QPoint(21, 21)}));
    else if (lightType == ltArea)
        painter.drawRect(3, 7, 18, 10);
    else
        painter.drawEllipse(QPoint(12, 12), 9, 9);
    return QIcon(picture);
}

TSimpleSpotLighrEditForm::TSimpleSpotLighrEditForm(QWidget* parent)
    : QWidget(parent),
      ToolBar(new QToolBar),
      btnOnOff(new QToolButton),
      RadiusLabel(new QLabel("Radius")),
      Radius(new TStepSlider("Radius", 5, 90, 1, 0)),
      btnBoja(new QPushButton),
      FadeDistance(new TStepSlider("FadeDistance", 0.1, 10, 0.1, 1)),
      FadePower(new TStepSlider("FadePower", 1, 10, 0.1, 1))
{
    setObjectName("SimpleSpotLighrEditForm");
    setAttribute(Qt::WA_DeleteOnClose);
    ToolBar->setObjectName("ToolBar1");
    btnOnOff->setObjectName("btnOnOff");
    // Splits the button: its main part toggles the light through clicked, and its arrow opens the
    // type menu.
    btnOnOff->setPopupMode(QToolButton::MenuButtonPopup);
    auto* types = new QMenu(btnOnOff);
    types->setObjectName("pmTip");
    for (auto [name, caption, type] : {std::tuple{"miSpot", "Spot", int(ltSpot)}, {"miPoint", "Point", int(ltPoint)},
                                       {"miArea", "Area", int(ltArea)}}) {
        QAction* entry = types->addAction(caption);
        entry->setObjectName(name);
        // The init capture copies the type into each handler, so it outlives the loop variable.
        connect(entry, &QAction::triggered, this, [this, type = type] { ChooseType(type); });
    }
    btnOnOff->setMenu(types);
    connect(btnOnOff, &QToolButton::clicked, this, [this] { ToggleShining(); });
    ToolBar->addWidget(btnOnOff);
    acMoreEdit = ToolBar->addAction("POV-Ray");
    acMoreEdit->setObjectName("acMoreEdit");
    connect(acMoreEdit, &QAction::triggered, this, [this] {
        // Both conditions are tested at the click, because the variable list changes with the
        // light and the program-wide hook may be unset.
        if (fEditableVarList && SceneToolWindows().EditVarCategory)
            SceneToolWindows().EditVarCategory(*fEditableVarList, kPovray);
    });
    RadiusLabel->setObjectName("RadiusLabel");
    Radius->SetValue(90);
    btnBoja->setObjectName("btnBoja");
    btnBoja->setFixedSize(48, 20);
    FadeDistance->SetValue(1);
    FadePower->SetValue(1);

    auto* column = new QVBoxLayout(this);
    column->addWidget(ToolBar);
    auto* form = new QFormLayout;
    form->addRow(RadiusLabel, Radius);
    auto* colourLabel = new QLabel("Boja");
    colourLabel->setObjectName("BojaLabel");
    form->addRow(colourLabel, btnBoja);
    auto* fadeStart = new QLabel("Početak slabljenja");
    fadeStart->setObjectName("FadeDistanceLabel");
    form->addRow(fadeStart, FadeDistance);
    auto* fadeSpeed = new QLabel("Brzina slabljenja");
    fadeSpeed->setObjectName("FadePowerLabel");
    form->addRow(fadeSpeed, FadePower);
    column->addLayout(form);
    column->addStretch();

    Radius->OnChange = [this](double v) {
        if (filling_ || !fGLLightSource || !fGLLightSource->Light())
            return;
        fGLLightSource->Light()->SetSpotCutOff(float(v));
        Changed();
    };
    connect(btnBoja, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(btnBoja->palette().button().color(), this);
        if (chosen.isValid())
            TakeColour(chosen);
    });
    FadeDistance->OnChange = [this](double v) {
        if (!filling_ && fGLLightSource)
            fGLLightSource->SetFadeDistance(float(v));
    };
    FadePower->OnChange = [this](double v) {
        if (!filling_ && fGLLightSource)
            fGLLightSource->SetFadePower(float(v));
    };
    // Runs after the layout has given the controls their parent, since it disables the form's
    // direct children.
    SetGLLightSource(nullptr);
    TranslateForm(this, "SPOTEDIT");
}

// The light must outlive its stay here, or be replaced with null first, because later handlers
// dereference the stored pointer.
void TSimpleSpotLighrEditForm::SetGLLightSource(TGlLight* value)
{
    fGLLightSource = value;
    fEditableVarList = nullptr;
    if (value)
        if (auto* owner = dynamic_cast<TElement*>(value->Parent()); owner && owner->HaveCustomFielsds())
            if (owner->CustomFields().getHaveCategory(kPovray))
                fEditableVarList = &owner->CustomFields();
    // Direct children are enough, as Qt passes the disabled state down to their own children. Fill
    // has to follow: it narrows this blanket enabling, for example by disabling the radius again
    // for a point light.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(value != nullptr);
    Fill();
}

void TSimpleSpotLighrEditForm::Fill()
{
    // Stands before the early return so that the action is also disabled when there is no light.
    acMoreEdit->setEnabled(fEditableVarList != nullptr);
    if (!fGLLightSource)
        return;
    filling_ = true;
    ShowState();
    if (const TGLLightSource* light = fGLLightSource->Light()) {
        // The slider moves in whole degrees from 5 to 90, so 45.4 shows as 45 and 180 as 90. The
        // light keeps its exact value until the user moves the slider.
        Radius->SetValue(std::round(light->SpotCutOff()));
        const TCOColor& diffuse = const_cast<TGLLightSource*>(light)->Diffuse();
        ShowSwatch(QColor(Byte(diffuse.R()), Byte(diffuse.G()), Byte(diffuse.B())));
    }
    FadeDistance->SetValue(fGLLightSource->FadeDistance());
    FadePower->SetValue(fGLLightSource->FadePower());
    filling_ = false;
}

// Callers must have checked that a light is set. The cutoff is read again here so that switching
// to spot shows the light's current angle, not the slider's last position.
void TSimpleSpotLighrEditForm::ShowState()
{
    const int type = fGLLightSource->LightType();
    btnOnOff->setIcon(LightTypeIcon(type, fGLLightSource->Shining()));
    const bool spot = type == ltSpot;
    Radius->setEnabled(spot);
    RadiusLabel->setEnabled(spot);
    if (spot && fGLLightSource->Light()) {
        filling_ = true;
        Radius->SetValue(std::round(fGLLightSource->Light()->SpotCutOff()));
        filling_ = false;
    }
}

void TSimpleSpotLighrEditForm::ShowSwatch(const QColor& colour)
{
    QPalette palette = btnBoja->palette();
    // The colour button's click handler reads this palette entry back as the dialog's starting
    // colour, so it must be kept in step with the style sheet.
    palette.setColor(QPalette::Button, colour);
    btnBoja->setPalette(palette);
    btnBoja->setStyleSheet(QString("background-color: %1").arg(colour.name()));
}

void TSimpleSpotLighrEditForm::TakeColour(const QColor& colour)
{
    if (!fGLLightSource || !fGLLightSource->Light())
        return;
    ShowSwatch(colour);
    // Reverses Byte: 128 is stored as about 0.502, which Byte turns back into 128. The fourth
    // component is set to 1 whatever the chosen colour's alpha.
    fGLLightSource->Light()->Diffuse().SetAsVector(
        {float(colour.red()) / 255, float(colour.green()) / 255, float(colour.blue()) / 255, 1});
    Changed();
}

void TSimpleSpotLighrEditForm::ToggleShining()
{
    if (!fGLLightSource)
        return;
    // The state is written before ShowState, which reads it back from the light to pick the icon
    // colour.
    fGLLightSource->SetShining(!fGLLightSource->Shining());
    ShowState();
    Changed();
}

void TSimpleSpotLighrEditForm::ChooseType(int lightType)
{
    if (!fGLLightSource)
        return;
    // The cast checks nothing, so the caller has to pass one of the light type values.
    fGLLightSource->SetLightType(TltType(lightType));
    ShowState();
    Changed();
}

void TSimpleSpotLighrEditForm::Changed()
{
    if (fonChange && fGLLightSource)
        fonChange(*fGLLightSource);
}

} // namespace kastro
