/*
 * Lays out the light controls and carries values both ways between them, the open project's scene
 * and the settings. A change by the user reaches a private handler, which asks the form for the
 * project window each time, writes the scene if there is one and redraws. The tool buttons go
 * through SceneToolWindows, whose entries may be unset; each editor gets a scene object or the
 * lamp elements, plus a callback that redraws. In the other direction SetProjectOpen and
 * UpdateFromScene bring the controls in line when a project changes, and UpdateLampButton does so
 * when the selection changes.
 */
#include "shell/ui/form1lightpanel.h"

#include "foundation/settings.h"
#include "model/element.h"
#include "model/selection.h"
#include "render/renderingobject.h"
#include "scene/lamps.h"
#include "scene/scenetools.h"
#include "shell/ui/colorslider.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace kastro {

namespace {

constexpr double kShadowStart = 0.2;

int GreyLevel(const TCOColor& colour)
{
    return int(std::lround(std::clamp(colour.R(), 0.0f, 1.0f) * 255));
}

// The slider comes back without a parent; the layout it is added to gives it one once that layout
// belongs to a widget.
TColorSlider* Slider(const char* name, double min, double max, double step, int decimals, QLabel* valueLabel)
{
    auto* slider = new TColorSlider;
    slider->setObjectName(name);
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetStep(step);
    slider->SetDecimalCount(decimals);
    slider->SetTextVisible(false);
    slider->SetTextLabel(valueLabel);
    return slider;
}

QLabel* Label(const char* name, const char* text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

} // namespace

TLightPanel::TLightPanel(TForm1& form) : form_(form)
{
    setObjectName("SvjetloBody");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    ToolBar = new QToolBar;
    ToolBar->setObjectName("SvjetloToolBar");
    SunButton = ToolBar->addAction("Sunce", this, [this] { SunClick(); });
    SunButton->setObjectName("SunButton");
    LightButton = ToolBar->addAction("Svjetlo", this, [this] { LightClick(); });
    LightButton->setObjectName("LightButton");
    LampButton = ToolBar->addAction("Lampe", this, [this] { LampClick(); });
    LampButton->setObjectName("LampButton");
    column->addWidget(ToolBar);

    auto* grid = new QGridLayout;
    grid->addWidget(Label("AmbientLabel", "Ambient"), 0, 0);
    AmbientValue = Label("AmbientValue", "0");
    grid->addWidget(AmbientValue, 0, 1, Qt::AlignRight);
    AmbientSlider = Slider("AmbientSlider", 0, 100, 1, 0, AmbientValue);
    grid->addWidget(AmbientSlider, 1, 0, 1, 2);
    PokaziSjene = new QCheckBox("Pokaži sjene");
    PokaziSjene->setObjectName("PokaziSjene");
    grid->addWidget(PokaziSjene, 2, 0, 1, 2);
    ShadowCaption = Label("ShadowCaption", "Intezitet sjene");
    grid->addWidget(ShadowCaption, 3, 0);
    ShadowValue = Label("ShadowValue", "");
    grid->addWidget(ShadowValue, 3, 1, Qt::AlignRight);
    ShadowSlider = Slider("ShadowSlider", 0.05, 0.9, 0.01, 2, ShadowValue);
    // Set before the handlers are connected, so the start value does not reach a scene as if the
    // user had moved the slider.
    ShadowSlider->SetValue(kShadowStart);
    grid->addWidget(ShadowSlider, 4, 0, 1, 2);
    column->addLayout(grid);

    connect(AmbientSlider, &TColorSlider::OnChange, this, [this] { AmbientChanged(); });
    connect(ShadowSlider, &TColorSlider::OnChange, this, [this] { ShadowIntensityChanged(); });
    connect(PokaziSjene, &QCheckBox::toggled, this, [this](bool on) { ShadowsTicked(on); });
    ShadowCaption->setEnabled(false);
    ShadowValue->setEnabled(false);
    SetProjectOpen(false);
}

void TLightPanel::SetProjectOpen(bool open)
{
    const TSceneToolWindows& tools = SceneToolWindows();
    SunButton->setEnabled(open && tools.ShowSunPosition);
    LightButton->setEnabled(open && tools.EditLight);
    setEnabled(open);
    // A new scene takes the shadows the box shows.
    if (TForm2* window = open ? form_.ProjectWindow() : nullptr)
        window->Scene().SjeneOn(PokaziSjene->isChecked());
    // The lamp button depends on the selection as well as on the open project, so its state is
    // worked out separately; without a project LampTarget gives an empty list.
    UpdateLampButton();
}

void TLightPanel::UpdateFromScene()
{
    TForm2* window = form_.ProjectWindow();
    if (!window)
        return;
    // The scene keeps a fraction and the slider shows a percentage: 0.25 becomes 25, and
    // AmbientChanged divides by 100 on the way back.
    AmbientSlider->SetValue(double(window->Scene().amb1) * 100);
    ShadowSlider->SetValue(kShadowStart);
}

std::vector<TElement*> TLightPanel::LampTarget() const
{
    TForm2* window = form_.ProjectWindow();
    if (!window)
        return {};
    TElementHolder& holder = *window->Holder();
    // Nothing selected means all elements. A selection holding only other kinds of objects gives
    // an empty list instead, because the cast below drops them.
    if (holder.SelectedCount() == 0)
        return holder.Elements();
    std::vector<TElement*> selected;
    for (TKastroObject* object : holder.Selekcija()->Items())
        if (auto* element = dynamic_cast<TElement*>(object))
            selected.push_back(element);
    return selected;
}

void TLightPanel::UpdateLampButton()
{
    LampButton->setEnabled(SceneToolWindows().EditLamps && HasLampInList(LampTarget()));
}

void TLightPanel::AmbientChanged()
{
    if (TForm2* window = form_.ProjectWindow()) {
        window->Scene().amb1 = float(AmbientSlider->Value() / 100);
        window->RedrawAll();
    }
}

void TLightPanel::ShadowsTicked(bool on)
{
    ShadowCaption->setEnabled(on);
    ShadowValue->setEnabled(on);
    // The form may have no such command. Setting a state the entry already has emits no toggled
    // signal, so box and menu entry cannot keep triggering each other.
    if (QAction* menuEntry = form_.Command("Sjene1"))
        menuEntry->setChecked(on);
    if (TForm2* window = form_.ProjectWindow()) {
        window->Scene().SjeneOn(on);
        window->RedrawAll();
    }
}

void TLightPanel::ShadowIntensityChanged()
{
    TForm2* window = form_.ProjectWindow();
    // While the scene's shadows are off, moving the slider leaves the scene untouched and causes
    // no redraw.
    if (!window || !window->Scene().Sjene())
        return;
    window->Scene().SetShadowIntensity(float(ShadowSlider->Value()));
    window->RedrawAll();
}

void TLightPanel::SunClick()
{
    TForm2* window = form_.ProjectWindow();
    if (window && SceneToolWindows().ShowSunPosition)
        SceneToolWindows().ShowSunPosition(*window->Scene().SunPosition, [this] { form_.RedrawIzVanjskeForme(); });
}

void TLightPanel::LightClick()
{
    TForm2* window = form_.ProjectWindow();
    if (window && SceneToolWindows().EditLight)
        SceneToolWindows().EditLight(*window->Scene().fLight, [this] { LightChanged(); });
}

void TLightPanel::LampClick()
{
    // The target is gathered at the click, so the editor gets the selection of that moment, and
    // the lamp test is made on the same list that is handed over.
    const std::vector<TElement*> target = LampTarget();
    if (SceneToolWindows().EditLamps && HasLampInList(target))
        SceneToolWindows().EditLamps(target, [this] { form_.RedrawIzVanjskeForme(); });
}

void TLightPanel::LightChanged()
{
    TForm2* window = form_.ProjectWindow();
    if (!window)
        return;
    TGLLightSource& light = *window->Scene().fLight;
    // Without settings the light change is still drawn, just not remembered.
    if (WConfig) {
        WConfig->EditorSeparateSpecular = light.SeparateSpecularCcolor();
        WConfig->EditorAmbient = GreyLevel(light.Ambient());
        WConfig->EditorDiffuse = GreyLevel(light.Diffuse());
        WConfig->EditorSpecular = GreyLevel(light.Specular());
    }
    window->RedrawAll();
}

} // namespace kastro
