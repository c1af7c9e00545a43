#pragma once
// Where the handle of a front sits: the front's opening, the handle's position on the
// 3 x 3 grid of the face or on an edge (surface-mounted handles), horizontal or
// vertical, and its distances from the edges. Works on the front's handle placement
// directly; the front's opening changes through the front.

#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolBar;

namespace kastro {

class TClickLabel;
class TRuckicaNaFronti;
class TfrontaElement;

class TFrontaPolozajRuckicaForm : public QWidget {
    Q_OBJECT

public:
    explicit TFrontaPolozajRuckicaForm(QWidget* parent = nullptr);

    // Opens the window as a pop-up at the point (it closes when it loses the focus).
    static TFrontaPolozajRuckicaForm* Open(TRuckicaNaFronti* placement, TfrontaElement* front, const QPoint& at);

    TRuckicaNaFronti* RuckicaNaFronti() const { return fRuckicaNaFronti; }
    // Refreshes everything.
    void SetRuckicaNaFronti(TRuckicaNaFronti* value);
    TfrontaElement* Fronta() const { return fFronta; }
    // Lists the front's handles (none: clears the placement too).
    void SetFronta(TfrontaElement* value);

    QAction *acHorizontal = nullptr, *acVertical = nullptr;
    // acLijevo, acdesno, acGore, acDolje, acIzvlacenje.
    std::array<QAction*, 5> Otvaranja{};
    std::array<QCheckBox*, 13> cb{};
    std::array<TClickLabel*, 9> im{}, imv{};
    QLineEdit *edOffsetX = nullptr, *edOffsetY = nullptr, *edMiddleYoffset = nullptr;
    QComboBox* RuckicaKombo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    void ShowOpenings();
    void ShowPictures();
    void ShowBoxes();
    void ShowMarks();
    void ShowDistances();
    void PositionClicked(int position);
    void PictureClicked(bool vertical);
    void OrientationChosen(int orientation);
    void OpeningChosen(int opening);
    void DistanceEdited(QLineEdit* field);
    void HandleChosen(int index);
    int CurrentPosition() const;
    bool FrontalSetup() const;

    TRuckicaNaFronti* fRuckicaNaFronti = nullptr;
    TfrontaElement* fFronta = nullptr;
    bool fShowing = false;
};

} // namespace kastro
