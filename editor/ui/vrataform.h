#pragma once
// The doors dialog: straight doors in the opening of the selected boards, built by the
// carcass construction, or one slanted door (or a slanted pair) across the four
// picked bounds of an opening. The user chooses the door kind, the opening side, the
// number of doors and the frame sizes, and may set the edge positions and the
// program defaults from here.

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kastro {

class TElement;

class TVrataForm : public QDialog {
    Q_OBJECT

public:
    explicit TVrataForm(QWidget* parent = nullptr);

    // Straight doors; true when the dialog was accepted.
    static bool addVrata(TElement* element);
    // A slanted door across the bound slots; true when the dialog was accepted.
    static bool AddKosaVrata(TElement* element);
    // Builds the slanted door from the dialog's choice; the user is told when the
    // bounds give none.
    void SetSecDaska(TElement& element);

    int DoorCount() const;

    QButtonGroup* KindGroup = nullptr;    // tip: 0 plain, 1 framed solid, 2 framed glass
    QButtonGroup* OpeningGroup = nullptr; // sm: 0 left, 1 right, 2 double
    QLineEdit* edGornja = nullptr;        // rails (dg)
    QLineEdit* edLijeva = nullptr;        // stiles (ld)
    QSpinBox* BrojVrata = nullptr;
    QPushButton *btnPrihvati = nullptr, *btnOdustani = nullptr, *btnPostavke = nullptr, *btnRub = nullptr;

    TElement* e = nullptr;
    int tip = 0, sm = 0, dg = 50, ld = 50;

private:
    void FrameEdited(int tag, const QString& text);
    // The edge choices back to the outer faces, no depth offset.
    static void ResetEdgeChoices();
    QLabel *lbGornja = nullptr, *lbGornjaMm = nullptr;
};

} // namespace kastro
