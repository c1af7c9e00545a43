// The semicolon price list of the material catalogue: exported for editing in a
// spreadsheet and read back, keyed by each row's order code.

#include "catalogues/matcatalogue.h"
#include "foundation/numtext.h"
#include "foundation/texthelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kastro {

namespace {

constexpr int kPriceListDigits = 5;

std::string PriceListNumber(double value)
{
    return FloatToText(value, kPriceListDigits);
}

// Commas are thousands separators here; text that is no number, or a number no
// single float holds, keeps the value.
void PriceListRead(const std::string& text, float& value)
{
    // A copy is stripped because the caller's text stays as it was: "1,250.5" is parsed as
    // "1250.5".
    std::string plain = text;
    std::erase(plain, ',');
    double x = 0;
    // The range is tested on the double before the cast, since converting a double beyond the
    // float range is undefined behaviour.
    if (TextToFloat(plain, x) && !(std::fabs(x) > std::numeric_limits<float>::max()))
        value = float(x);
}

// Rows without a code are skipped because the code is the only key of a line. The visitor gets
// references to the stored material and row, so UpdateMat changes the catalogue in place.
template <class Visit>
void ForEachCodedRow(const TMatTexList& list, Visit visit)
{
    for (int id = 0; id < list.Count(); ++id) {
        TMaterijalObj& material = list.GetMatTex(id)->Materijal();
        const TCjDimDataList& rows = material.CijeneIDimenzije();
        for (std::size_t i = 0; i < rows.Count(); ++i)
            if (!rows.getCjDimData(i)->sifra.empty())
                visit(material, *rows.getCjDimData(i));
    }
}

} // namespace

// Lines are appended, so earlier content of ts stays. The code is written twice: the first is the
// key UpdateMat searches by, the second is the one to edit for a new code.
void Tmaterijal::ExportMat(std::vector<std::string>& ts) const
{
    ts.push_back("#Šifra;NovaŠifra;Cijena;Naziv;Debljina;Širina;Dužina;");
    ForEachCodedRow(*fMaterijali, [&ts](const TMaterijalObj& material, const TCjDimData& row) {
        ts.push_back(row.sifra + ";" + row.sifra + ";" + PriceListNumber(row.cijena()) + ";" + material.Naziv + ";" +
                     PriceListNumber(row.debljina) + ";" + PriceListNumber(row.sirina) + ";" +
                     PriceListNumber(row.duzina));
    });
}

// Consumes ts: each matched line is removed, so lines whose code met no row remain for the caller.
// With duplicate codes, the first row takes the first such line and the second row the next.
void Tmaterijal::UpdateMat(std::vector<std::string>& ts)
{
    ForEachCodedRow(*fMaterijali, [&ts](TMaterijalObj& material, TCjDimData& row) {
        const auto line = std::find_if(ts.begin(), ts.end(), [&row](const std::string& l) {
            return l.substr(0, l.find(';')) == row.sifra;
        });
        if (line == ts.end())
            return;
        const auto separator = line->find(';');
        std::vector<std::string> pieces;
        if (separator != std::string::npos)
            SplitByChar(';', std::string_view(*line).substr(separator + 1), pieces);
        // Erased only after the split, because it invalidates `line`; the pieces are copies and
        // outlive it.
        ts.erase(line);
        const std::size_t n = pieces.size();
        if (n > 0)
            row.sifra = pieces[0];
        if (n > 1) {
            // Seeded with the current price, so unreadable text writes the old value back.
            float price = row.cijena();
            PriceListRead(pieces[1], price);
            row.SetCijena(price);
        }
        // The name belongs to the material, so with several coded rows the last matched line
        // decides it.
        if (n > 2)
            material.Naziv = pieces[2];
        float* sizes[] = {&row.debljina, &row.sirina, &row.duzina};
        // Pieces 3, 4 and 5 are thickness, width and length. A line with five pieces stops after
        // the width and leaves the length as it was.
        for (std::size_t k = 0; k < 3 && k + 3 < n; ++k)
            PriceListRead(pieces[k + 3], *sizes[k]);
    });
}

} // namespace kastro
