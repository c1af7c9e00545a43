#pragma once
// The add-shelves dialog: the user sets the number, set-back, thickness and spacing
// of shelves (or partitions) added to an element and sees them live in it; a grid
// lists each shelf, where it can be switched off, fixed, set back, renamed or given
// a spacing variable. "Dodaj" keeps the used shelves, "Odustani" removes them all.

#include "construction/shelfwork.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace kastro {

class TElement;

class TDodavanjePoliceForm : public QDialog {
    Q_OBJECT
public:
    using TOnChange = std::function<void(TDodavanjePoliceForm&)>;

    explicit TDodavanjePoliceForm(QWidget* parent = nullptr);
    ~TDodavanjePoliceForm() override;

    void SetAddType(TRasporedAddType value);
    // Lays out the first shelf in the element and colours the opening's sides.
    void SetElement(TElement* element);
    void SetOnChange(TOnChange handler) { fOnchange = std::move(handler); }
    // The working model; none after "Dodaj".
    TDodavanjePoliceWork* Work() const { return FDodavanjePoliceWork.get(); }
    // Lists the shelves again, reports the change and shows the distances.
    void Refresh();

    QLineEdit *edBrojPolica, *edPolicaUvucena, *edDebljina, *edRaspored;
    QCheckBox *cbJednakiRazmak, *cbFixnaPolica, *cbRounded;
    std::array<QToolButton*, 9> tb;
    QLabel *labDistance, *Label4, *lbBrojPolica, *lbUvucena, *lbDebljina, *lbRaspored, *lbJednaki;
    QFrame *shLeft, *shRight, *shTop, *shBottom;
    QPushButton *btnOk, *btnCancel, *btnHelp;
    QTableWidget* VTS;

    // Grid columns.
    enum { colUse, colFixna, colUvucena, colNaziv, colY, colNazivVarijable };

    // Escape and the window's close button cancel like "Odustani".
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ColourShapes();
    void FillRow(int row);
    void VTSNewText(int row, int column, const QString& text);
    void VTSClick(int row, int column);
    void edBrojPolicaChange();
    void edPolicaUvucenaChange();
    void edDebljinaChange();
    void cbJednakiRazmakClick();
    void btnOkClick();
    void btnCancelClick();
    void Changed();

    std::unique_ptr<TDodavanjePoliceWork> FDodavanjePoliceWork;
    TRasporedAddType fAddType = atHorizontalne;
    TOnChange fOnchange;
    bool fFilling = false;
};

// The dialog on the element for shelves or for partitions, shown modally; the
// callback runs after every change.
void EditHorizontalnePolice(TElement* element, TDodavanjePoliceForm::TOnChange onChange);
void EditVertikalnePolice(TElement* element, TDodavanjePoliceForm::TOnChange onChange);

// The text a user gave as a board or variable name: "A" before a leading digit.
std::string NameWithLetterFirst(const std::string& text);

} // namespace kastro
