#pragma once
// The side panel's light panel "Svjetlo": the sun, the scene light and the lamps of
// the elements through the scene's tool windows, the ambient level, and the sun's
// shadows with their darkness. Every control acts on the open project's scene.

#include <QWidget>

#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QToolBar;

namespace kastro {

class TColorSlider;
class TElement;
class TForm1;

class TLightPanel : public QWidget {
    Q_OBJECT
public:
    explicit TLightPanel(TForm1& form);

    // The ambient slider from the scene, the shadow slider at its start value.
    void UpdateFromScene();
    // With a project the sun, light and lamp buttons follow what is registered.
    void SetProjectOpen(bool open);
    // The lamp button: a lamp among the selection, or among all elements when nothing is selected.
    void UpdateLampButton();
    // Copies the scene light's colours into the settings and redraws.
    void LightChanged();

    QToolBar* ToolBar;
    QAction* SunButton;
    QAction* LightButton;
    QAction* LampButton;
    TColorSlider* AmbientSlider;
    QLabel* AmbientValue;
    QCheckBox* PokaziSjene;
    QLabel* ShadowCaption;
    TColorSlider* ShadowSlider;
    QLabel* ShadowValue;

private:
    void AmbientChanged();
    void ShadowsTicked(bool on);
    void ShadowIntensityChanged();
    void SunClick();
    void LightClick();
    void LampClick();
    // The elements the lamp editor works on.
    std::vector<TElement*> LampTarget() const;

    TForm1& form_;
};

} // namespace kastro
