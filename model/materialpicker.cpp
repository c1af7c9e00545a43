#include "model/materialpicker.h"

#include "catalogues/materijal.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/elementactions.h"

#include <algorithm>

namespace kastro {

namespace {
IThicknessChooser* thicknessChooser = nullptr;
}

void SetThicknessChooser(IThicknessChooser* chooser)
{
    thicknessChooser = chooser;
}

std::vector<TMatDebLine> MatDebLines(const TMaterijalObj& material)
{
    std::vector<TMatDebLine> lines;
    for (int i = 0; i < int(material.CijeneIDimenzije().Count()); ++i) {
        const TCjDimData& row = *material.GetCjDimData(i);
        if (row.debljina > 0)
            lines.push_back({i, row.debljina, material.GetW(i), material.GetH(i), row.cijena()});
    }
    return lines;
}

int GetMatDebList(TKastroObject* Aobj, const TMaterijalObj& Amat)
{
    auto* board = dynamic_cast<Tdaska*>(Aobj);
    if (!board)
        return 0;
    const TErrorChk& chk = ProgramDefaults.ErrorChk;
    const std::vector<TMatDebLine> lines = MatDebLines(Amat);
    // Nothing to choose: the only line (also when no row has a thickness). Rows of
    // different thicknesses are always asked: taking the first of them would give
    // the board a thickness nobody chose.
    if (lines.size() <= 1 && !chk.AskIfOnlyOne)
        return 1;
    if (chk.TakeClosestOne && chk.ChkDebljina && chk.TPromjeniDebljinu) {
        double length = board->Visina(), width = board->Sirina();
        if (board->RotiranGod)
            std::swap(length, width);
        // The best row as its line: rows without a thickness are not lines.
        const int row = Amat.GetClosestFit(float(width), float(length), float(board->GetDebljina()));
        const auto line = std::find_if(lines.begin(), lines.end(), [row](const TMatDebLine& l) { return l.Row == row; });
        return line == lines.end() ? 0 : int(line - lines.begin()) + 1;
    }
    if (!thicknessChooser)
        return 0;
    const int chosen = thicknessChooser->ChooseLine(GetDaskaNamePath(board, "/", 0), Amat.Naziv, lines);
    return chosen < 0 ? 0 : chosen + 1;
}

} // namespace kastro
