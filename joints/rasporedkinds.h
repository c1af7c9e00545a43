#pragma once
// The five layout kinds: free (holes placed one by one, turned by an angle), every n
// (a row of equally spaced holes), on a radius (holes on an arc), saw cut and pocket.

#include "joints/raspored.h"

#include <array>
#include <cstdint>

namespace kastro {

class TBrupa;

// A hole entry of a free or saw-cut text record: "RASRUFI" makes a new hole of its
// own mode, the others set the hole made last. False when the key is not one.
bool ReadHoleEntry(TgrupaRupa& group, TBrupa*& last, const std::string& key, const std::string& value);
// The angle text mirrored as text: axis 0 puts or takes a leading "-", axis 1 takes it
// and appends "+180".
std::string NegatedAngleText(const std::string& angle, int osa);

class TrasporedFree : public Traspored {
public:
    explicit TrasporedFree(TgrupaRupa* Aparent) : Traspored(Aparent, rtFree) {}
    float GetAngle() override { return float(GetNumAngle()); }
    void Rasporedi() override;
    void Kopiraj(const Traspored& source) override;
    std::string GetKastroSaveString() const override;
    void SetKastroLoadString(const std::string& text) override;
    void SaveToXML(pugi::xml_node node) const override;
    void LoadXmlRaspored(pugi::xml_node node) override;
    void MirrorAngle(int osa) override;

    const std::string& Angle() const { return fangle; }
    void SetAngle(const std::string& value);
    double GetNumAngle() const;
    // Stores the number and its text, without running.
    void SetNumAngle(float value);

private:
    float fNumAngle = 0;
    std::string fangle = "0";
};

class TRasporedSvakih : public Traspored {
public:
    explicit TRasporedSvakih(TgrupaRupa* Aparent) : Traspored(Aparent, rtSvakih) {}
    float GetAngle() override;
    void Rasporedi() override;
    void Kopiraj(const Traspored& source) override;
    std::string GetKastroSaveString() const override;
    void SetKastroLoadString(const std::string& text) override;
    void SaveToXML(pugi::xml_node node) const override;
    void LoadXmlRaspored(pugi::xml_node node) override;
    void MirrorAngle(int osa) override;
    std::unique_ptr<TgrupaRupa> KonvertToRasporedFree() override;

    const std::string& Angle() const { return FAngle; }
    const std::string& Svakih() const { return FSvakih; }
    const std::string& BrojRupa() const { return FBrojRupa; }
    void SetAngle(const std::string& value);
    void SetSvakih(const std::string& value);
    void SetBrojRupa(const std::string& value);
    // Stores the three texts without running.
    void SetData(const std::string& angle, const std::string& spacing, const std::string& count);
    // 0 angle, 1 spacing, 2 count (rounded; an out-of-date count runs the layout first).
    double GetByIndex(int index);
    void SetByIndex(int index, float value);

private:
    // Angle, spacing and count as the layout uses them.
    std::array<double, 3> Evaluate() const;

    float fNumAngle = 0, fNumSvakih = 32, fNumBrojRupa = 1;
    std::string FAngle = "0", FSvakih = "32", FBrojRupa = "1";
};

enum TTipRazmaka : std::uint8_t { TRdc, TRmm, TRang };

class TRasporedRadijus : public Traspored {
public:
    explicit TRasporedRadijus(TgrupaRupa* Aparent) : Traspored(Aparent, rtRadijus) {}
    void Rasporedi() override;
    void Kopiraj(const Traspored& source) override;
    std::string GetKastroSaveString() const override;
    void SetKastroLoadString(const std::string& text) override;
    void SaveToXML(pugi::xml_node node) const override;
    void LoadXmlRaspored(pugi::xml_node node) override;

    // 0 radius, 1 start angle, 2 end angle, 3 spacing, 4 count.
    const std::string& Formula(int index) const { return fFormulas[size_t(index)]; }
    void SetFormula(int index, const std::string& value);
    TTipRazmaka TipRazmaka() const { return FtipRazmaka; }
    void SetTipRazmaka(TTipRazmaka value);
    double GetByIndex(int index) const;

private:
    // The field the name stands for in a table of text keys or XML names.
    bool ReadField(const char* const* names, std::string_view name, std::string_view value);
    // Radius, start and end angle, spacing, count.
    std::array<std::string, 5> fFormulas{"50", "0", "360", "10", "10"};
    TTipRazmaka FtipRazmaka = TRdc;
};

class TrasporedPila : public Traspored {
public:
    explicit TrasporedPila(TgrupaRupa* Aparent) : Traspored(Aparent, rtPila) {}
    float GetAngle() override;
    void Rasporedi() override;
    void Kopiraj(const Traspored& source) override;
    std::string GetKastroSaveString() const override;
    void SetKastroLoadString(const std::string& text) override;
    void SaveToXML(pugi::xml_node node) const override;
    void LoadXmlRaspored(pugi::xml_node node) override;

    // 0 start X, 1 start Y, 2 end X, 3 end Y, 4 kerf width, 5 depth, 6 offset.
    const std::string& Formula(int index) const { return fFormulas[size_t(index)]; }
    void SetByIndex(int index, const std::string& value);
    // Stores a formula text without laying the holes out again (a writer's board
    // copy keeps its prepared holes).
    void SetFormulaText(int index, const std::string& value)
    {
        if (index >= 0 && index <= 6)
            fFormulas[size_t(index)] = value;
    }
    double GetByIndex(int index) const;
    int Strana() const { return Fstrana; }
    void SetStrana(int value);
    int Mode() const { return FMode; }
    void SetMode(int value);

    bool Fautomatic = true;
    std::array<float, 3> Fnormala{};

private:
    // The field the name stands for in a table of text keys or XML names.
    bool ReadField(const char* const* names, std::string_view name, std::string_view value);

    std::array<std::string, 7> fFormulas{"L-30", "0", "L-30", "B", "3.2", "5", "100"};
    int Fstrana = 1;
    int FMode = 0;
};

struct TPocketRect {
    double Angle = 0, Length = 0, Width = 0;
};

class TrasporedPocket : public Traspored {
public:
    explicit TrasporedPocket(TgrupaRupa* Aparent) : Traspored(Aparent, rtPocket) {}
    float GetAngle() override { return float(GetNumAngle()); }
    void Rasporedi() override;
    void Kopiraj(const Traspored& source) override;
    // A pocket writes no text entries and reads none.
    std::string GetKastroSaveString() const override { return {}; }
    void SetKastroLoadString(const std::string&) override {}
    void SaveToXML(pugi::xml_node node) const override;
    void LoadXmlRaspored(pugi::xml_node node) override;

    enum Field { fAngle, fLength, fWidth, fCornerrad, fStepDepth, fXyOverlap, fFeed, FieldCount };
    const std::string& Formula(Field field) const { return fFormulas[field]; }
    void SetFormula(Field field, const std::string& value);
    double GetNum(Field field) const { return ParseFormula(fFormulas[field]); }
    double GetNumAngle() const { return GetNum(fAngle); }
    double GetNumLength() const { return GetNum(fLength); }
    double GetNumWidth() const { return GetNum(fWidth); }
    void CalcPocketRect();
    const TPocketRect& PocketRect() const { return fPocketRect; }
    // A writer turns the rectangle with its board copy.
    TPocketRect& EditPocketRect() { return fPocketRect; }

    bool fCutThrough = false;

private:
    std::array<std::string, FieldCount> fFormulas{"0", "50", "20", "0", "0", "80", "5"};
    TPocketRect fPocketRect;
};

} // namespace kastro
