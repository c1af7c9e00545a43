#pragma once
// The edge position dialog: for each of the four boundaries of an opening, how a
// front placed in it meets the boundary board (1 stops at it, 2 covers half its
// thickness, 3 covers it), and the front's depth offset. The choice is kept in the
// program settings, so the dialog opens with it next time.

#include <QDialog>

#include <array>

class QRadioButton;

namespace kastro {

class TIntegerEdit;

class TRubForm : public QDialog {
    Q_OBJECT
public:
    enum TSide { Top, Bottom, Left, Right };

    explicit TRubForm(QWidget* parent = nullptr);

    // Shows the dialog modally; however it closes, each side with a checked kind
    // writes it into its argument and setting, and the depth into Z and the setting.
    // A side without a checked kind keeps the caller's value.
    static void GetPolozajRuba(int& Left, int& Right, int& Top, int& Bottom, int& Z);

    // The checked kind of a side, 0 when none is.
    int CheckedKind(TSide side) const;

private:
    void CheckKind(TSide side, int kind);
    // Per side, the buttons of kinds 1, 2 and 3.
    std::array<std::array<QRadioButton*, 3>, 4> fKinds{};
    TIntegerEdit* IntegerEdit1 = nullptr;
};

// Fills the openings' edge position entry with this dialog.
void RegisterRubForm();

} // namespace kastro
