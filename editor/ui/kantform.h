#pragma once
// The edge bands of one board, or of a hardware list given with an orientation (the
// default hardware of a board role has no board): each of the four sides switched on
// or off with its band from the catalogue; and, on a second page, the edge processing
// of the board's four edges. Works on the model directly.

#include "model/boardorientation.h"

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace kastro {

class TKastroObject;
class Tdaska;
class Tpotrosni;

class TKantForm : public QDialog {
    Q_OBJECT

public:
    explicit TKantForm(QWidget* parent = nullptr);

    // A board: its bands and edges, modally; the board is then marked changed. Any
    // other object: nothing.
    static void EditPot(TKastroObject* object);
    // A hardware list laid out for the orientation, under the caption, modally.
    static void EditPot1(Tpotrosni* list, TSmjerDaske orientation, const std::string& name);

    // Fills both pages for the list (and its board, when it belongs to one).
    void Setup(Tpotrosni* list, TSmjerDaske orientation, const std::string& caption);

    TKastroObject* OEdit = nullptr;
    Tdaska* Daska = nullptr;
    Tpotrosni* PotOb = nullptr;
    TSmjerDaske smd = VertFront;

    QTabWidget* PageControl1 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr;
    // Per screen position (above, right, below, left): the band page's boxes and lists
    // (CheckBox1/ComboBox1, CheckBox3/ComboBox3, CheckBox2/ComboBox2,
    // CheckBox4/ComboBox4), and the edge page's (5, 7, 6, 8).
    std::array<QCheckBox*, 4> BandBoxes{}, EdgeBoxes{};
    std::array<QComboBox*, 4> BandLists{}, EdgeLists{};

private:
    void FillBands();
    void FillEdges();
    void BandClicked(int position);
    void BandChosen(int position);
    void EdgeClicked(int position);
    void EdgeChosen(int position);
    int SideOf(int position) const;
    int EdgeOf(int position) const;
};

} // namespace kastro
