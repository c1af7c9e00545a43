#pragma once
// Plotnik's page records. Positions and sizes are in thirds of a millimetre, frame
// widths in tenths, margins and paper sizes in millimetres, printer papers in tenths
// of a millimetre; colours are 0x00BBGGRR. Files hold them packed, byte by byte,
// little-endian, at the sizes below.

#include <cstdint>
#include <string>

namespace kastro {

class TPkpReader;
class TPkpWriter;

// Frame sides (`FFrame`).
enum Tframe : std::uint8_t { FrLeft = 1, FrRight = 2, FrTop = 4, FrBottom = 8, FrAll = 15 };

struct TCoordinates {
    static constexpr std::uint32_t kSize = 27;
    std::int32_t XTop = 0, YTop = 0, Width = 0, Height = 0;
    std::uint32_t Shading = 0, LineColor = 0;
    std::uint16_t LineWidth = 0; // 0: no frame
    std::uint8_t FFrame = 0;
    bool operator==(const TCoordinates&) const = default;
};

struct TFontRec {
    static constexpr std::uint32_t kSize = 165;
    std::string Name = "Arial"; // up to 150 characters
    std::int32_t Charset = 1;
    std::uint32_t Color = 0;
    std::uint8_t Pitch = 0;  // 0 default, 1 variable, 2 fixed
    std::int32_t Size = 10;  // points
    std::uint8_t Style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    bool operator==(const TFontRec&) const = default;
};

struct TTextRec {
    std::string Text;
    TFontRec Font;
    bool Singleline = false;
    std::uint8_t Align = 0; // 0 left, 1 right, 2 centre
    bool operator==(const TTextRec&) const = default;
};

struct TmarginDef {
    float lijevo = 0, desno = 0, Gore = 0, dolje = 0;
    bool operator==(const TmarginDef&) const = default;
};

struct TPaperdef {
    std::string Name; // up to 65 characters
    std::uint16_t Paper = 0;
    std::int32_t SizeX = 0, SizeY = 0; // tenths of a millimetre
    bool operator==(const TPaperdef&) const = default;
};

struct TPapirDef {
    std::uint8_t Orjentacija = 0; // 0 portrait, 1 landscape
    float visina = 0, sirina = 0;
    TPaperdef APaper;
    bool operator==(const TPapirDef&) const = default;
};

struct TPagedef {
    static constexpr std::uint32_t kSize = 103;
    TmarginDef Margine;
    TPapirDef Papir;
    bool ImaZaglavlje = false;
    bool ImaPodnozje = false;
    bool operator==(const TPagedef&) const = default;
};

struct TNumeracija {
    static constexpr std::uint32_t kSize = 328;
    bool Dane = false, NaZag = false, NaPod = false;
    std::uint8_t Align = 0;
    TFontRec Font;
    std::int32_t OdStrane = 1, OdBroja = 1;
    std::string Formula; // up to 150 characters; "%bs%" page number, "%us%" page count
    bool operator==(const TNumeracija&) const = default;
};

struct TzglDefault {
    std::string HeaderFile, FooterFile;
};

struct TsastDefault {
    std::string SastFile;
    bool SvakaNova = false;
    std::int32_t x = 0, y = 0;
};

void Put(TPkpWriter& w, const TCoordinates& r);
void Put(TPkpWriter& w, const TFontRec& r);
void Put(TPkpWriter& w, const TPagedef& r);
void Put(TPkpWriter& w, const TNumeracija& r);
void Get(TPkpReader& r, TCoordinates& out);
void Get(TPkpReader& r, TFontRec& out);
void Get(TPkpReader& r, TPagedef& out);
void Get(TPkpReader& r, TNumeracija& out);

// A record behind its 32-bit length, which must be the record's size.
template <class Record>
void GetSized(TPkpReader& r, Record& out);

} // namespace kastro
