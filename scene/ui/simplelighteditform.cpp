/*
 * Edits one light through three sliders and a check box. SetLight copies the light's state into
 * the controls; from then on each control writes straight into the light and calls Changed, which
 * passes the light to the opener. The window does not own the light, which must stay alive while
 * it is being edited.
 */
#include "scene/ui/simplelighteditform.h"

#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "render/renderingobject.h"
#include "scene/ui/stepslider.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace kastro {

namespace {

// One level goes to all three channels with full alpha: 0.2 becomes {0.2, 0.2, 0.2, 1}.
void SetGrey(TCOColor& colour, double v)
{
    colour.SetAsVector({float(v), float(v), float(v), 1});
}

} // namespace

TSimpleLightEditForm::TSimpleLightEditForm(QWidget* parent)
    : QDialog(parent),
      Ambient(new TStepSlider("Ambient", 0, 1, 0.01, 2)),
      Diffuse(new TStepSlider("Diffuse", 0.3, 1, 0.01, 2)),
      Specular(new TStepSlider("Specular", 0, 1, 0.01, 2)),
      cbSpecular(new QCheckBox("Specular"))
{
    setObjectName("SimpleLightEditForm");
    setWindowTitle("Svjetlo");
    cbSpecular->setObjectName("cbSpecular");
    // These starting values are set before the change handlers are attached, so they reach no
    // light.
    Ambient->SetValue(0.2);
    Diffuse->SetValue(0.8);
    Specular->SetValue(0.2);
    auto* form = new QFormLayout(this);
    for (auto [slider, caption] : {std::pair{Ambient, "Ambient"}, {Diffuse, "Diffuse"}, {Specular, "Specular"}}) {
        auto* label = new QLabel(QString::fromStdString(TranslateText(caption)));
        label->setObjectName(QString(caption) + "Label");
        form->addRow(label, slider);
    }
    form->addRow(cbSpecular);
    Ambient->OnChange = [this](double v) {
        if (fLight)
            SetGrey(fLight->Ambient(), v);
        Changed();
    };
    Diffuse->OnChange = [this](double v) {
        if (fLight)
            SetGrey(fLight->Diffuse(), v);
        Changed();
    };
    Specular->OnChange = [this](double v) {
        if (fLight)
            SetGrey(fLight->Specular(), v);
        Changed();
    };
    connect(cbSpecular, &QCheckBox::clicked, this, [this](bool on) {
        if (fLight)
            fLight->SetSeparateSpecularCcolor(on);
        // The specular level can be moved only while the separate specular colour is on; SetLight
        // keeps the same rule.
        Specular->setEnabled(on);
        Changed();
    });
    TranslateForm(this, "SimpleLightEditForm");
}

void TSimpleLightEditForm::EditLight(TGLLightSource& aLight, TLightChange aOnChange, QWidget* form)
{
    TSimpleLightEditForm window(form);
    window.SetLight(&aLight);
    window.SetOnChange(std::move(aOnChange));
    window.exec();
}

void TSimpleLightEditForm::SetLight(TGLLightSource* value)
{
    fLight = value;
    // With no light the controls keep their last values, and moving them changes nothing and
    // notifies nobody.
    if (!fLight)
        return;
    // Only the red channel is read, as the editor deals in greys. A coloured light shows its red
    // level and turns grey in that component once the slider is moved.
    Ambient->SetValue(fLight->Ambient().R());
    Diffuse->SetValue(fLight->Diffuse().R());
    Specular->SetValue(fLight->Specular().R());
    // The handler listens to clicked, which setChecked does not emit, so filling the box does not
    // write back to the light.
    cbSpecular->setChecked(fLight->SeparateSpecularCcolor());
    Specular->setEnabled(fLight->SeparateSpecularCcolor());
}

void TSimpleLightEditForm::Changed()
{
    if (fLight && fonChange)
        fonChange(*fLight);
}

} // namespace kastro
