#pragma once
// The cutting data of a take-off piece: the texts and band slots as the take-off keeps
// them, and their fixed record in the binary take-off file, where every text is a
// short string (a length byte and up to 255 bytes in Windows-1250).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kastro {

// A length byte and up to 255 single-byte characters.
struct TShortString {
    std::uint8_t len = 0;
    char chars[255] = {};

    // UTF-8 in and out; characters outside the code page become "?", and text past
    // 255 bytes is cut.
    std::string Get() const;
    void Set(std::string_view utf8);
    std::string_view Bytes() const { return {chars, len}; }
    bool Empty() const { return len == 0; }
    bool operator==(const TShortString& o) const { return Bytes() == o.Bytes(); }
};
static_assert(sizeof(TShortString) == 256);

// Edge-band slots: 0 left, 1 right, 2 front, 3 back.
constexpr int kBandSlots = 4;
constexpr int kRemarkLines = 10;

#pragma pack(push, 1)
struct TBasedataPovrsine {
    TShortString ImeE;     // element name
    TShortString Ime;      // board name
    TShortString SifraD;   // board code
    TShortString SifraEl;  // element code
    TShortString Projekt;  // work-order number
    std::int32_t ElementId = -1;  // index of the top element among the project's; -1 unknown
    std::array<TShortString, kBandSlots> TrakaNaziv;
    std::array<float, kBandSlots> TrakaDeb{};          // band thickness, 0 = none
    std::array<std::int32_t, kBandSlots> TrakaSirina{}; // band width, whole mm
    std::array<TShortString, kBandSlots> TrNaz;
    std::array<TShortString, kBandSlots> NazMatTrake;
    std::array<std::int32_t, kBandSlots> TrTip{};
    std::array<std::int32_t, kBandSlots> TrIndex{-1, -1, -1, -1};  // catalogue length item; -1 none
    std::array<std::int32_t, kBandSlots> MatIndex{-1, -1, -1, -1}; // band decor; -1 none
    std::array<TShortString, kBandSlots> UpisanaSifraTrake;
    std::array<TShortString, kBandSlots> SifraTrake;
    std::array<std::int32_t, kBandSlots> TrakaColor{};
    TShortString Primjedba;
    TShortString Bprogram;
    TShortString Bprogram1;
    std::array<TShortString, kRemarkLines> Primjedbaarray;
    TShortString OpisElementa;
    TShortString NapomenaElementa;
};

// One piece of the take-off file.
struct PotIvRec {
    std::int32_t matid = -1;
    float deb = 0;
    float v = 0;
    float s = 0;
    std::int32_t kom = 0;
    TBasedataPovrsine Bdata;
};
#pragma pack(pop)

static_assert(sizeof(TBasedataPovrsine) == 10340);
static_assert(offsetof(TBasedataPovrsine, ElementId) == 1280);
static_assert(offsetof(TBasedataPovrsine, TrakaDeb) == 2308);
static_assert(offsetof(TBasedataPovrsine, TrTip) == 4388);
static_assert(offsetof(TBasedataPovrsine, UpisanaSifraTrake) == 4436);
static_assert(offsetof(TBasedataPovrsine, TrakaColor) == 6484);
static_assert(offsetof(TBasedataPovrsine, Primjedbaarray) == 7268);
static_assert(offsetof(TBasedataPovrsine, NapomenaElementa) == 10084);
static_assert(sizeof(PotIvRec) == 10360);
static_assert(offsetof(PotIvRec, Bdata) == 20);

// The same data in memory, texts in UTF-8: a piece keeps this, not the 10 KB record.
struct TPodaciPovrsine {
    std::string ImeE, Ime, SifraD, SifraEl, Projekt;
    std::int32_t ElementId = -1;
    std::array<std::string, kBandSlots> TrakaNaziv;
    std::array<float, kBandSlots> TrakaDeb{};
    std::array<std::int32_t, kBandSlots> TrakaSirina{};
    std::array<std::string, kBandSlots> TrNaz, NazMatTrake;
    std::array<std::int32_t, kBandSlots> TrTip{};
    std::array<std::int32_t, kBandSlots> TrIndex{-1, -1, -1, -1};
    std::array<std::int32_t, kBandSlots> MatIndex{-1, -1, -1, -1};
    std::array<std::string, kBandSlots> UpisanaSifraTrake, SifraTrake;
    std::array<std::int32_t, kBandSlots> TrakaColor{};
    std::string Primjedba, Bprogram, Bprogram1;
    std::array<std::string, kRemarkLines> Primjedbaarray;
    std::string OpisElementa, NapomenaElementa;

    // The file record (texts cut to 255 bytes of Windows-1250), and back.
    void ToRecord(TBasedataPovrsine& record) const;
    static TPodaciPovrsine FromRecord(const TBasedataPovrsine& record);
};

// One outline point of a piece: x, depth and z of the curve point.
using TPovTocke = std::array<double, 3>;

} // namespace kastro
