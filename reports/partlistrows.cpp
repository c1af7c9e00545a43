/*
 * Turns the pieces of a board take-off into export records and the records into text rows.
 * FillExportFromTakeOff walks the material lists and builds a record per piece, with texts cut to
 * length and edge bands put in a fixed order. Texport1 owns the records, and MakeExportLines
 * renders them through ExportRowValues and ExportRowText. Column names and row values are two
 * separate lists tied only by position, so a column added, dropped or moved in one must change in
 * the other, along with kExportColumns.
 */
#include "reports/partlistrows.h"

#include "catalogues/materijal.h"
#include "catalogues/mattex.h"
#include "costing/edgebandcodes.h"
#include "costing/takeoff.h"
#include "foundation/numtext.h"
#include "foundation/stringlist.h"

#include <cmath>

namespace kastro {

namespace {

constexpr std::size_t kShortTextLimit = 255;

struct ExportColumnNames {
    std::string longName, plainName, shortName;
};

// "č", "ć", "š", "ž" (and upper case) as "c", "c", "s", "z"; columns 34 to 37 keep "Š".
std::string PlainColumnName(const std::string& name, bool keepS)
{
    static const std::pair<std::string_view, std::string_view> letters[] = {
        {"č", "c"}, {"ć", "c"}, {"š", "s"}, {"ž", "z"}, {"Č", "C"}, {"Ć", "C"}, {"Š", "S"}, {"Ž", "Z"}};
    std::string plain;
    // Matching works on UTF-8 bytes: each listed letter takes two, and a replacement skips both.
    // "Širina" gives "Sirina", while with keepS "DL Š1" stays as it is; only the upper-case letter
    // is kept.
    for (std::size_t i = 0; i < name.size();) {
        bool replaced = false;
        for (const auto& [from, to] : letters)
            if (name.compare(i, from.size(), from) == 0 && !(keepS && from == "Š")) {
                plain += to;
                i += from.size();
                replaced = true;
                break;
            }
        if (!replaced)
            plain += name[i++];
    }
    return plain;
}

std::vector<ExportColumnNames> MakeExportColumnNames()
{
    // The order fixes the index. These are columns 0 to 13; the bands' mark, type, name and
    // thickness follow at 14 to 29, codes at 30 to 33, entered codes at 34 to 37, the blank column
    // at 38, the first note and second program at 39 and 40, notes 2 to 10 at 41 to 49, the next
    // eight at 50 to 57 and band widths at 58 to 61.
    std::vector<std::pair<std::string, std::string>> names = {
        {"Naziv Elementa", "Naziv E."}, {"Naziv Daske", "Naziv D."}, {"Primjedba", "Primjedba"},
        {"Program", "Program"},         {"Šifra Materijala", "Šifra M."}, {"Šifra", "Šifra"},
        {"Naziv Materijala", "Naziv M."}, {"Količina", "Kol."},     {"Debljina", "Debljina"},
        {"Dužina", "Dužina"},           {"Širina", "Širina"},         {"Cijena", "Cijena"},
        {"Tip Materijala", "Tip M."},   {"God", "God"}};
    const char* bands[] = {"Duž L", "Duž D", "Šir Do", "Šir Go"};
    const char* bandShort[] = {"D.L.", "D.D.", "Š.D.", "Š.G."};
    for (int b = 0; b < kExportBands; ++b)
        for (const char* what : {" ozn.", " tip", " naziv", " deb."})
            names.emplace_back(std::string(bands[b]) + what, bandShort[b]);
    const char* codeShort[] = {"D.L.Š", "D.D.Š", "Š.D.Š", "Š.G.Š"};
    for (int b = 0; b < kExportBands; ++b)
        names.emplace_back(std::string(bands[b]) + " Šifra", codeShort[b]);
    for (const char* entered : {"DL Š1", "DD Š1", "ŠD Š1", "ŠG Š1"})
        names.emplace_back(entered, entered);
    names.emplace_back("Prazno", " ");
    names.emplace_back("Primjedba1", "Primjedba1");
    names.emplace_back("Program1", "Program1");
    for (int n = 2; n <= kExportNotes; ++n)
        names.emplace_back("Primjedba" + std::to_string(n), "Primjedba" + std::to_string(n));
    for (const auto& [longName, shortName] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Šifra Daske", "ŠifraD"},
                                                                    {"Šifra Elementa", "ŠifraEl"},
                                                                    {"Naziv Projekta", "NazivPr"},
                                                                    {"Opis elementa", "Opis elementa"},
                                                                    {"Napomena Elementa", "Napomena Elementa"},
                                                                    {"KMC", "KMC"},
                                                                    {"KMSO", "KMSO"},
                                                                    {"KMPO", "KMPO"}})
        names.emplace_back(longName, shortName);
    const char* widthShort[] = {"D.L.S", "D.D.S", "Š.D.S", "Š.G.S"};
    for (int b = 0; b < kExportBands; ++b)
        names.emplace_back(std::string(bands[b]) + " sir.", widthShort[b]);

    std::vector<ExportColumnNames> columns;
    for (std::size_t i = 0; i < names.size(); ++i)
        columns.push_back({names[i].first, PlainColumnName(names[i].first, i >= 34 && i <= 37), names[i].second});
    return columns;
}

const std::vector<ExportColumnNames>& ExportColumns()
{
    static const std::vector<ExportColumnNames> columns = MakeExportColumnNames();
    return columns;
}

const std::string& ColumnName(int index, std::string ExportColumnNames::*name)
{
    // Static, so that an index out of range can still return a valid reference.
    static const std::string none;
    if (index < 0 || index >= kExportColumns)
        return none;
    return ExportColumns()[std::size_t(index)].*name;
}

// Fixed with two decimals while the value has at most `digits` significant digits
// before the point; larger values in general notation.
std::string ExportNumber(double value, int digits)
{
    // The test uses the unrounded magnitude, so negative values follow the same limit. With digits
    // 8, 99999999 is still fixed and 100000000 takes the general form.
    if (std::fabs(value) >= PowerOfTen(digits))
        return FloatToText(value, digits);
    return FloatToFixed(value, 2);
}

// Within the row's quotes a quote is doubled, so the comma-text reading gives it back.
void AppendQuoted(std::string& row, const std::string& value)
{
    // The value 5"x goes into the row as "5""x", with the comma included, so the last value of a
    // row is followed by a comma too.
    row += '"';
    for (char c : value) {
        row += c;
        if (c == '"')
            row += '"';
    }
    row += "\",";
}

// The digit marking the slot's band among the bands of its kind on the piece: type 0
// from the kind-0 pattern of the edge pair, others from the kind-1 pattern.
std::string BandMark(const std::array<std::string, 6>& codes, int slot, std::int32_t type)
{
    // Slots 2 and 3 read codes 1 or 4, slots 0 and 1 read codes 2 or 5; within a pair the even
    // slot takes the first character and the odd slot the second. Slot 3 of type 0 with codes[1]
    // "12" gives "2"; slot 0 of type 1 with codes[5] "10/2" gives "1". The part from the slash on
    // is cut first so that it cannot be read as a mark. A pattern that is too short gives "0".
    const int pair = slot >= 2 ? 0 : 1;
    std::string pattern = type == 0 ? codes[std::size_t(1 + pair)] : codes[std::size_t(4 + pair)];
    if (type != 0)
        pattern = pattern.substr(0, pattern.find('/'));
    const std::size_t position = slot % 2;
    if (pattern.size() <= position)
        return "0";
    return std::string(1, pattern[position]);
}

void FillBand(TExportTraka& band, const Tpovrsina& piece, const std::array<std::string, 6>& codes, int slot)
{
    const TPodaciPovrsine& d = piece.Bdata();
    const auto s = std::size_t(slot);
    // Starting from a blank band clears whatever the record held. The two "0" texts are what a
    // slot without a band, known by index -1, keeps.
    band = TExportTraka{};
    band.mark = "0";
    band.enteredCode = "0";
    if (d.TrIndex[s] == -1)
        return;
    band.present = true;
    band.thickness = d.TrakaDeb[s];
    band.width = d.TrakaSirina[s];
    SetExportText(band.name, d.TrNaz[s]);
    band.type = d.TrTip[s];
    SetExportText(band.code, d.SifraTrake[s]);
    SetExportText(band.enteredCode, d.UpisanaSifraTrake[s]);
    band.mark = BandMark(codes, slot, band.type);
}

TDaskeDdata RecordOfPiece(const TpovList& group, const Tpovrsina& piece)
{
    TDaskeDdata r;
    const TPodaciPovrsine& d = piece.Bdata();
    SetExportText(r.ImeElementa, d.ImeE);
    SetExportText(r.Imedaske, d.Ime);
    SetExportText(r.Primjedba, d.Primjedba);
    for (int n = 0; n < kExportNotes; ++n)
        SetExportText(r.Primjedbaarray[std::size_t(n)], d.Primjedbaarray[std::size_t(n)]);
    SetExportText(r.SifraD, d.SifraD);
    SetExportText(r.SifraEl, d.SifraEl);
    SetExportText(r.Projekt, d.Projekt);
    SetExportText(r.OpisElementa, d.OpisElementa);
    SetExportText(r.NapomenaElementa, d.NapomenaElementa);
    SetExportText(r.programrupa, d.Bprogram);
    SetExportText(r.programrupa1, d.Bprogram1);
    r.Daska = piece.Daska();

    SetExportText(r.MatSif, group.SifraMaterijala);
    r.Debljina = group.Fd;
    // Without a material the names stay empty and the other material fields keep 0 or false, while
    // code and thickness still come from the list itself.
    if (group.Mat()) {
        const TMaterijalObj& m = group.Mat()->Materijal();
        SetExportText(r.ImeMaterijala, m.Naziv);
        SetExportText(r.LongMatName, m.PuniNazvMaterijala);
        r.MatTip = std::int32_t(m.Tip);
        r.MatGod = m.God;
        r.KMC = m.KategorijaCijene;
        r.KMSO = m.KategorijaStrojneObrade;
        r.KMPO = m.KategorijaPovrsinskeObrade;
    }

    r.Kom = float(piece.Kom);
    r.Duzina = piece.y;
    r.Sirina = piece.x;
    r.MatCj = float(piece.Vrijednost());

    // Slots 2 and 3 are the long edges (L, D), slots 0 and 1 the short ones (Do, Go).
    const std::array<std::string, 6> codes = GetEdgeBandCodes(piece);
    // The record stores bands as L, D, Do, Go, so band 0 reads slot 2 and band 2 reads slot 0.
    // FillBand needs the slot number, not the band number.
    const int slotOfBand[kExportBands] = {2, 3, 0, 1};
    for (int b = 0; b < kExportBands; ++b)
        FillBand(r.Trake[std::size_t(b)], piece, codes, slotOfBand[b]);
    return r;
}

} // namespace

std::string CutExportText(std::string_view utf8)
{
    std::size_t characters = 0;
    // Only bytes that start a character are counted, so the limit does not depend on byte length.
    // The cut falls just before the 256th character: 300 two-byte letters leave 510 bytes.
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && ++characters > kShortTextLimit)
            return std::string(utf8.substr(0, i));
    return std::string(utf8);
}

void SetExportText(std::string& field, std::string_view utf8)
{
    field = CutExportText(utf8);
}

TDaskeClass* Texport1::MakeNewData()
{
    // Each item is allocated on its own, so pointers handed out earlier stay valid when the vector
    // grows.
    List.push_back(std::make_unique<TDaskeClass>());
    DaskeClass = List.back().get();
    return DaskeClass;
}

TDaskeClass* Texport1::AddFromData(const TDaskeDdata& data)
{
    // MakeNewData has pointed DaskeClass at the new item, so it can be returned below. The record
    // is copied as it is; its texts must already be cut.
    MakeNewData()->DaskeDdata = data;
    return DaskeClass;
}

const std::string& ExportColumnLongName(int index)
{
    return ColumnName(index, &ExportColumnNames::longName);
}

const std::string& ExportColumnPlainName(int index)
{
    return ColumnName(index, &ExportColumnNames::plainName);
}

const std::string& ExportColumnShortName(int index)
{
    return ColumnName(index, &ExportColumnNames::shortName);
}

std::string ExportBandTypeLetter(std::int32_t type)
{
    static const char* const letters[] = {"M", "A", "K", "U4", "U5", "U6", "U7", "U8", "U9", "U10"};
    if (type < 0 || type >= 10)
        return " ";
    return letters[type];
}

std::vector<std::string> ExportRowValues(const TDaskeDdata& r)
{
    std::vector<std::string> v = {r.ImeElementa,
                                  r.Imedaske,
                                  r.Primjedba,
                                  r.programrupa,
                                  r.ImeMaterijala,
                                  r.MatSif,
                                  r.LongMatName,
                                  ExportNumber(r.Kom, 8),
                                  ExportNumber(r.Debljina, 8),
                                  ExportNumber(r.Duzina, 8),
                                  ExportNumber(r.Sirina, 8),
                                  ExportNumber(r.MatCj, 8),
                                  std::to_string(r.MatTip),
                                  r.MatGod ? "true" : "false"};
    v.reserve(kExportColumns);
    for (const TExportTraka& band : r.Trake) {
        // An absent band still writes its four values, or every later column would shift away from
        // its name.
        if (!band.present) {
            v.insert(v.end(), {"0", "", "", "0"});
            continue;
        }
        v.insert(v.end(), {band.mark, ExportBandTypeLetter(band.type), band.name, ExportNumber(band.thickness, 5)});
    }
    // The blanks differ by group: an absent band gives an empty code here, but "0" as entered code
    // and 0 as width.
    for (const TExportTraka& band : r.Trake)
        v.push_back(band.present ? band.code : "");
    for (const TExportTraka& band : r.Trake)
        v.push_back(band.present ? band.enteredCode : "0");
    v.emplace_back();  // "Prazno"
    v.push_back(r.Primjedbaarray[0]);
    v.push_back(r.programrupa1);
    // Starts at 1 because note 0 went out at column 39, before the second program.
    for (int n = 1; n < kExportNotes; ++n)
        v.push_back(r.Primjedbaarray[std::size_t(n)]);
    v.insert(v.end(), {r.SifraD, r.SifraEl, r.Projekt, r.OpisElementa, r.NapomenaElementa, std::to_string(r.KMC),
                       std::to_string(r.KMSO), std::to_string(r.KMPO)});
    for (const TExportTraka& band : r.Trake)
        v.push_back(std::to_string(band.present ? band.width : 0));
    return v;
}

std::string ExportRowText(const TDaskeDdata& data)
{
    std::string row;
    for (const std::string& value : ExportRowValues(data))
        AppendQuoted(row, value);
    // The last value has left a comma behind, so values a and b give "a","b"," as the full row.
    row += '"';
    return row;
}

void MakeExportLines(StringList& lines, const Texport1* list)
{
    if (!list)
        return;
    // Lines are appended without clearing, so item and line numbers match only if lines was empty.
    // The attached board is null for an item whose record was never filled.
    for (const auto& item : list->List)
        lines.Add(ExportRowText(item->DaskeDdata), item->DaskeDdata.Daska);
}

void FillExportFromTakeOff(const TUtrosak& takeOff, Texport1& list)
{
    // Records go after those already in the list; nothing is cleared or merged here.
    for (int g = 0; g < takeOff.Count(); ++g) {
        const TpovList& group = *takeOff.ListaPovrsina(g);
        for (int i = 0; i < group.Count(); ++i)
            list.AddFromData(RecordOfPiece(group, *group.Povrsina(i)));
    }
}

} // namespace kastro
