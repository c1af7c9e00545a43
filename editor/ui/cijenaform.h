#pragma once
// How a cabinet's price is computed, and for a fixed price the price itself. Kind and
// hybrid flag act on the cabinet while the dialog is open, so the price shown follows
// them; anything but OK puts the price, the kind and the hybrid flag back.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kastro {

class TElement;

class TForm6 : public QDialog {
    Q_OBJECT

public:
    explicit TForm6(QWidget* parent = nullptr);

    // Opens the dialog modally on the cabinet; nothing without one.
    static void EditCijena(TElement* element);
    // Shows the cabinet (what EditCijena does before showing the dialog).
    void Setup(TElement* element);

    TElement* VeL = nullptr;
    int OldTip = 0;
    float oldcj = 0;
    bool OldHibrid = false;

    QGroupBox* rgTip = nullptr;
    QButtonGroup* TipGroup = nullptr;
    QCheckBox* cbHibridno = nullptr;
    QLabel *lbCijena = nullptr, *lbKn = nullptr;
    QLineEdit* cj = nullptr;
    QPushButton *btnOdustani = nullptr, *btnOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void Refresh();
    void OkClicked();
    bool fEdited = false;
};

// A price as the price dialog shows it: thousands separators and two decimals.
QString GroupedPriceText(double price);

} // namespace kastro
