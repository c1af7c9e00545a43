#pragma once
// The light editor: the grey levels (ambient, diffuse, specular) of one light source
// and its separate specular colour. Every change goes into the light at once and then
// to the opener's change event, which redraws.

#include <QDialog>

#include <functional>

class QCheckBox;

namespace kastro {

class TGLLightSource;
class TStepSlider;

class TSimpleLightEditForm : public QDialog {
public:
    using TLightChange = std::function<void(TGLLightSource&)>;

    explicit TSimpleLightEditForm(QWidget* parent = nullptr);
    // Shows aLight modally with aOnChange as the change event.
    static void EditLight(TGLLightSource& aLight, TLightChange aOnChange, QWidget* form = nullptr);

    // Fills the controls from the light; no change is raised.
    void SetLight(TGLLightSource* value);
    TGLLightSource* Light() const { return fLight; }
    void SetOnChange(TLightChange value) { fonChange = std::move(value); }

    TStepSlider* Ambient;
    TStepSlider* Diffuse;
    TStepSlider* Specular;
    QCheckBox* cbSpecular;

private:
    void Changed();

    TGLLightSource* fLight = nullptr;
    TLightChange fonChange;
};

} // namespace kastro
