#pragma once
// The part-list export rows: one record per cut piece, the list of records taken from
// a board take-off, and the text row of 62 quoted columns that setups, templates, the
// replacement table and the export window read.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class StringList;
class TUtrosak;
class Tdaska;

constexpr int kExportColumns = 62;
constexpr int kExportBands = 4;  // L, D, Do, Go
constexpr int kExportNotes = 10;

// One edge of a piece.
struct TExportTraka {
    bool present = false;
    float thickness = 0;
    std::int32_t width = 0;
    std::string name;
    std::string mark;
    std::string code;
    std::int32_t type = 0;
    std::string enteredCode;
    std::array<std::string, 5> spare;  // always empty
};

// One piece. Texts hold at most 255 characters (whole UTF-8 characters): set them
// through SetExportText.
struct TDaskeDdata {
    std::string ImeElementa, Imedaske, Primjedba, programrupa, programrupa1, ImeMaterijala, MatSif, LongMatName;
    std::array<std::string, kExportNotes> Primjedbaarray;
    float Kom = 0, Debljina = 0, Duzina = 0, Sirina = 0, MatCj = 0;
    std::int32_t MatTip = 0;
    bool MatGod = false;
    std::array<TExportTraka, kExportBands> Trake;  // L, D, Do, Go
    std::string SifraD, SifraEl, Projekt, OpisElementa, NapomenaElementa;
    std::int32_t KMC = 0, KMSO = 0, KMPO = 0;
    Tdaska* Daska = nullptr;  // not owned
};

// The text cut to 255 characters, never inside a character.
std::string CutExportText(std::string_view utf8);
void SetExportText(std::string& field, std::string_view utf8);

class TDaskeClass {
public:
    TDaskeDdata DaskeDdata;
};

class Texport1 {
public:
    // A new empty item at the end.
    TDaskeClass* MakeNewData();
    // A new item at the end holding a copy of the record.
    TDaskeClass* AddFromData(const TDaskeDdata& data);

    int Count() const { return static_cast<int>(List.size()); }
    std::vector<std::unique_ptr<TDaskeClass>> List;
    TDaskeClass* DaskeClass = nullptr;  // the item touched last
};

// Column names: long ("Šifra Materijala"), plain long ("Sifra Materijala") and short
// ("Šifra M."); empty outside 0..61. Callers translate them where users see them.
const std::string& ExportColumnLongName(int index);
const std::string& ExportColumnPlainName(int index);
const std::string& ExportColumnShortName(int index);

// The band type as its letter: 0 "M", 1 "A", 2 "K", 3..9 "U4".."U10", else " ".
std::string ExportBandTypeLetter(std::int32_t type);

// The 62 column values of a record.
std::vector<std::string> ExportRowValues(const TDaskeDdata& data);
// The row: every value as "value", then one closing quote.
std::string ExportRowText(const TDaskeDdata& data);
// Appends the row of every item, each with its board (Tdaska*) attached; nothing
// for a missing list.
void MakeExportLines(StringList& lines, const Texport1* list);

// One record per piece of the take-off, material lists and pieces in order.
void FillExportFromTakeOff(const TUtrosak& takeOff, Texport1& list);

} // namespace kastro
