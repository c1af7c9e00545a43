#pragma once
// The set-up of a front's handle placement: which of the 13 handle positions are
// allowed for horizontal and for vertical handles, which openings the front may be
// switched to, whether only the positions that suit the opening are offered, and the
// current opening. Changes act on the placement at once.

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kastro {

class TRuckicaNaFronti;

class TDozvoljeniPolozajiRuckiceEditForm : public QDialog {
    Q_OBJECT

public:
    explicit TDozvoljeniPolozajiRuckiceEditForm(QWidget* parent = nullptr);

    TRuckicaNaFronti* PolozajIOrjentacija() const { return fPlacement; }
    void SetPolozajIOrjentacija(TRuckicaNaFronti* value);

    QTabWidget* PageControl1 = nullptr;
    QWidget *tsHorizontalna = nullptr, *tsVertikalna = nullptr, *tsOtvaranja = nullptr;
    QCheckBox* HVskupa = nullptr;
    std::array<QCheckBox*, 13> H{};
    std::array<QCheckBox*, 9> V{};
    // Preset buttons per opening and "all" (index 5), on each position page.
    std::array<QToolButton*, 6> HPresets{}, VPresets{};
    std::array<QToolButton*, 5> Trenutno{}, Dozvoljeno{};
    QCheckBox* cbRestrict = nullptr;
    QPushButton* btnOK = nullptr;

private:
    void ApplyPageVisibility();
    void Load();
    void HorizontalClicked(int position);
    void VerticalClicked(int position);
    void Preset(bool horizontal, int preset);
    void HVskupaClicked();
    void CurrentOpeningClicked(int opening);

    TRuckicaNaFronti* fPlacement = nullptr;
};

} // namespace kastro
