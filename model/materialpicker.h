#pragma once
// Which price row of a material a board uses: taken on its own when there is nothing
// to choose or when the program defaults allow a choice by size, otherwise asked of
// the user in the thickness dialog.

#include <string>
#include <vector>

namespace kastro {

class TKastroObject;
class TMaterijalObj;

// One line of the dialog: a price row with a thickness.
struct TMatDebLine {
    int Row = 0;  // position in the material's price rows
    double Debljina = 0, Sirina = 0, Visina = 0, Cijena = 0;
};

// The dialog's part: shows the lines (none: the list and OK are disabled) under the
// caption with the material's name; the chosen line from 0, or -1 when cancelled.
class IThicknessChooser {
public:
    virtual ~IThicknessChooser() = default;
    virtual int ChooseLine(const std::string& caption, const std::string& material,
                           const std::vector<TMatDebLine>& lines) = 0;
};

// The window layer registers its dialog; without one nothing can be chosen.
void SetThicknessChooser(IThicknessChooser* chooser);

// The material's rows with a thickness above 0, in row order.
std::vector<TMatDebLine> MatDebLines(const TMaterijalObj& material);

// 0 when nothing was chosen (not a board, cancelled, no row fits by size), otherwise
// the chosen line from 1.
int GetMatDebList(TKastroObject* Aobj, const TMaterijalObj& Amat);

} // namespace kastro
