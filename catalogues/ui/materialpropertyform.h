#pragma once
// The material property pop-up: transparency, reflection, colours, shininess and the
// render material of one board material, each edit written into the material at once.
// One window exists program-wide; it belongs to one owner at a time.

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace kastro {

class TMatTex;

class TMaterialPropertyEditForm : public QWidget {
    Q_OBJECT
public:
    using TChange = std::function<void(TMatTex*)>;

    explicit TMaterialPropertyEditForm(QWidget* owner);
    ~TMaterialPropertyEditForm() override;

    // Shows the program-wide window for the material at the screen point; a window of
    // another owner is freed first.
    static TMaterialPropertyEditForm* PopUpMaterijal(QPoint point, TMatTex* material, QWidget* owner,
                                                     TChange onChange);
    static TMaterialPropertyEditForm* Instance();
    // Shows the material's values; none disables every control.
    void SetMaterial(TMatTex* material);
    TMatTex* Material() const { return fMaterial; }
    QWidget* Owner() const { return fOwner; }
    // Where a window of that size opens for the point on a screen of that width.
    static QPoint PopUpPlace(QPoint point, QSize window, int screenWidth);
    // The colour dialog's answer for a swatch (by tag 0 to 3); none: cancelled.
    std::function<std::optional<QColor>(const QColor& current)> ChooseColor;
    void SwatchClicked(int tag);

    QSpinBox* edTranparecy;
    QButtonGroup* rgBlendType;
    QCheckBox* Reflekt;
    QSpinBox* edFacinaRefleksije;
    QButtonGroup* rgTipRefleksije;
    std::array<QPushButton*, 4> Swatches{};  // shpAmbient, shpDiffuse, shpSpecular, shpEmmision
    QSpinBox* edShininess;
    QToolBar* ToolBar2;
    QToolButton* ToolButton7;
    QGroupBox* LuxBox;
    QLineEdit* LuxEdit;
    QPushButton* Button1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Changed();
    void ApplyToGroup();
    void ChooseLuxMaterial();

    TMatTex* fMaterial = nullptr;
    QPointer<QWidget> fOwner;
    TChange fOnChange;
    bool fFilling = false;
};

} // namespace kastro
