#pragma once
// Choosing one piece item of the hardware catalogue through the catalogue filter: with
// a quantity in the search window (one per program run, the filter docked above the
// quantity field and the accept and cancel buttons), or by its code in the filter
// window alone, kept on top, with only its accept and cancel buttons below the list.

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

namespace kastro {

class TGeneralFilterEditorForm;
class TPotDataObj;

// The quantity field's keys: digits, Backspace and Enter pass; "," and "." become the
// decimal separator "." and are dropped when the field holds one; none: dropped.
std::optional<char> KolEditKey(const std::string& current, char key);

class TPotrosniSearchForm : public QDialog {
public:
    // True with the chosen item (none when no row was focused) and the quantity field's
    // number (0 when it is none); false, no item and 0 when the user cancels. The
    // window starts from the given item's name and the given quantity.
    static bool OdaberiPotrosni(TPotDataObj*& item, float& quantity);
    // True with the chosen article's code and the quantity 1; false, an empty code
    // and 0 when the user cancels or accepts without a chosen row.
    static bool OdaberiPotrosniPoSifri(std::string& code, double& quantity);
    // The program's search window, made on first use.
    static TPotrosniSearchForm& Instance();
    // Frees the search window (at the end of the program).
    static void FreeInstance();

    TGeneralFilterEditorForm* fGeneralFilterEditorForm = nullptr;
    QLineEdit* kolEdit;
    QPushButton* btnOdustani;
    QPushButton* btnPrihvati;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TPotrosniSearchForm();
    void PrepareFilter();
};

} // namespace kastro
