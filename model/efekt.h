#pragma once
// An edge effect of a board: a radius, a straight cut or a trapezoid at one of its
// four corners or along one of its four edges. The element editor checks the values
// with ProvjeriPocetak_i_Kraj before it stores them.

#include <cstdint>
#include <string>

namespace kastro {

class Tdaska;

enum TTipEfekta : std::uint8_t { Radijus, Rez, Trapez };

// The values of an effect, millimetres; kept in this order and size in files.
struct TEfektData {
    std::int32_t Smjer = 0;  // the sign of the offset
    float Pocinje = 0;       // start
    float Zavrsava = 0;      // end
    float DubinaP = 0;       // depth at the start
    float DubinaK = 0;       // depth at the end
    float radijus = 0;
    bool operator==(const TEfektData&) const = default;
};
static_assert(sizeof(TEfektData) == 24);

class Tefekt {
public:
    // Appends a new effect to the board's effects: a radius at position 1, all
    // values 0. The board owns it.
    static Tefekt& Create(Tdaska& aparent);
    // Marks the board changed; its owner takes it out of the board's list first.
    ~Tefekt();
    Tefekt(const Tefekt&) = delete;
    Tefekt& operator=(const Tefekt&) = delete;

    Tdaska* Parent() const { return FParent; }
    TTipEfekta TipEfekta() const { return FTipEfekta; }
    const TEfektData& Data() const { return FData; }
    // Positions 0 to 7 around the board: even ones are corners, odd ones edges
    // (1 and 5 along the length, 3 and 7 along the width).
    int Polozaj() const { return FPolozaj; }
    void SetTipEfekta(TTipEfekta value);
    void SetData(const TEfektData& value);
    void SetPolozaj(int value);
    // Position, kind and values of the source.
    void Kopiraj(const Tefekt& source);

    // 0 when the values suit the effect's kind, position and the board's length and
    // width; otherwise the code of the last failed test, with the offending value in
    // value replaced by the nearest acceptable one.
    int ProvjeriPocetak_i_Kraj(TEfektData& value) const;

private:
    explicit Tefekt(Tdaska* aparent) : FParent(aparent) {}
    friend class Tdaska;  // forgets its board when the board goes first
    void Changed() const;

    Tdaska* FParent;
    TTipEfekta FTipEfekta = Radijus;
    TEfektData FData;
    int FPolozaj = 1;
};

// The message of an effect check code; empty for any other code.
std::string EFGetErrorString(int error);

} // namespace kastro
