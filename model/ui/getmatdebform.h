#pragma once
// The thickness dialog: the price rows of a material (thickness, sheet width and
// height, price), one of which the user picks for a board.

#include "model/materialpicker.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kastro {

class TGetMatDebForm : public QDialog {
    Q_OBJECT
public:
    explicit TGetMatDebForm(QWidget* parent = nullptr);
    // Shows the lines under the caption with the material's name; without lines the
    // list and the OK button are disabled.
    void Fill(const std::string& caption, const std::string& material, const std::vector<TMatDebLine>& lines);
    // The selected line from 0, or -1.
    int SelectedLine() const;

    QPushButton* Button1;
    QPushButton* Button2;
    QTreeWidget* ListView1;
    QLabel* Panel1;
};

// The price in the list: two decimals, "," between thousands, at most ten digits.
QString FormatListPrice(double price);

// Asks through the dialog, modally.
class TGetMatDebChooser : public IThicknessChooser {
public:
    int ChooseLine(const std::string& caption, const std::string& material,
                   const std::vector<TMatDebLine>& lines) override;
};

} // namespace kastro
