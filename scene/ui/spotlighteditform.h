#pragma once
// The lamp editor "SPOTEDIT": kind and on/off of one lamp light, its spot radius,
// colour and fade. Every change but the fade goes to the change event, which redraws;
// the fade is only stored (the view does not show it).

#include <QWidget>

#include <functional>

class QAction;
class QColor;
class QLabel;
class QPushButton;
class QToolBar;
class QToolButton;

namespace kastro {

class TEditableVarList;
class TGlLight;
class TStepSlider;

// The icon of a light of that kind (0 spot, 1 point, 3 area), on or off.
QIcon LightTypeIcon(int lightType, bool shining);

class TSimpleSpotLighrEditForm : public QWidget {
public:
    using TLampChange = std::function<void(TGlLight&)>;

    explicit TSimpleSpotLighrEditForm(QWidget* parent = nullptr);

    // Fills the controls; without a light every control is disabled.
    void SetGLLightSource(TGlLight* value);
    TGlLight* GLLightSource() const { return fGLLightSource; }
    void SetOnChange(TLampChange value) { fonChange = std::move(value); }
    // The owner cabinet's custom fields when they hold the category "POVRAY", else none.
    TEditableVarList* EditableVarList() const { return fEditableVarList; }

    // What the colour dialog's OK does with its colour.
    void TakeColour(const QColor& colour);
    void ToggleShining();
    // 0 spot, 1 point, 3 area.
    void ChooseType(int lightType);

    QToolBar* ToolBar;
    QToolButton* btnOnOff;
    QAction* acMoreEdit;
    QLabel* RadiusLabel;
    TStepSlider* Radius;
    QPushButton* btnBoja;
    TStepSlider* FadeDistance;
    TStepSlider* FadePower;

private:
    void Fill();
    void ShowState();
    void ShowSwatch(const QColor& colour);
    void Changed();

    TGlLight* fGLLightSource = nullptr;
    TEditableVarList* fEditableVarList = nullptr;
    TLampChange fonChange;
    bool filling_ = false;
};

} // namespace kastro
