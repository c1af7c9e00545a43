#pragma once
// Which way a handle is turned at each face position of a front, per orientation and
// opening: the nine positions as pictures of the handle; a click turns the handle at
// that position for the opening edited, or for all openings together.

#include "construction/carcass/handletypes.h"

#include <QWidget>

#include <array>
#include <memory>

class QAction;

namespace kastro {

class TClickLabel;
class TRuckicaSetup;

class TOrjentacijeRuckiceEditForm : public QWidget {
    Q_OBJECT

public:
    explicit TOrjentacijeRuckiceEditForm(QWidget* parent = nullptr);
    ~TOrjentacijeRuckiceEditForm() override;

    // Opens the window as a pop-up at the point (it closes when it loses the focus).
    static TOrjentacijeRuckiceEditForm* Open(TRuckicaSetup* setup, const QPoint& at);

    TRuckicaSetup* RuckicaSetup() const { return fSetup; }
    void SetRuckicaSetup(TRuckicaSetup* value);

    // The image drawn at a position for the orientation shown and the opening edited.
    int ImageIndex(int position) const;
    // Whether the picture of a position is drawn grey (flags of openings 1 to 4 differ).
    bool IsGrey(int position) const;

    TorjntacijaRuckice OrjntacijaRuckice = roHorizontal;
    TotvaranjeFronte PrvoOtvaranje = otvDesno;
    bool fSvaOtvaranja = true;

    QAction *tbHorizontalne = nullptr, *tbVertikalne = nullptr, *tbSvaOtvaranja = nullptr;
    std::array<QAction*, 5> Otvaranja{};
    // im0..im8, then imv0..imv8.
    std::array<TClickLabel*, 18> ImgArr{};

private:
    void Draw();
    void PictureClicked(int position);
    void OrientationChosen(TorjntacijaRuckice orientation);
    void AllTogetherToggled(bool down);
    const std::array<TClickLabel*, 9> fImgs() const;

    std::unique_ptr<TRuckicaSetup> fOwnSetup;
    TRuckicaSetup* fSetup = nullptr;
};

} // namespace kastro
