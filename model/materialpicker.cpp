#include "model/materialpicker.h"

#include "foundation/defaultdata.h"
#include "model/catalogues.h"
#include "model/daska.h"
#include "model/elementactions.h"

namespace kastro {

namespace {
IThicknessChooser* thicknessChooser = nullptr;
}

void SetThicknessChooser(IThicknessChooser* chooser)
{
    thicknessChooser = chooser;
}

std::vector<TMatDebLine> MatDebLines(const TMatTex& material)
{
    std::vector<TMatDebLine> lines;
    for (int i = 0; i < int(material.CijeneIDimenzije.size()); ++i) {
        const TCijenaIDimenzija& row = material.CijeneIDimenzije[std::size_t(i)];
        if (row.debljina > 0)
            lines.push_back({i, row.debljina, row.PlocaW, row.PlocaH, row.Cijena});
    }
    return lines;
}

int GetMatDebList(TKastroObject* Aobj, const TMatTex& Amat)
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
        return 1 + MaterijalClosestFit(Amat, board->GetDebljina(), length, width);
    }
    if (!thicknessChooser)
        return 0;
    const int chosen = thicknessChooser->ChooseLine(GetDaskaNamePath(board, "/", 0), Amat.Naziv, lines);
    return chosen < 0 ? 0 : chosen + 1;
}

} // namespace kastro
