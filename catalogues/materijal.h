#pragma once
// One board material: its identity and commercial data, its look in the 3D view, its
// price rows by size, its own cutting set-up and its own price margins. It answers
// which row fits a board and what that board's material costs.

#include "catalogues/cjdimdata.h"
#include "catalogues/materialkinds.h"
#include "catalogues/optimizationsetup.h"
#include "catalogues/pricemargins.h"
#include "foundation/stringlist.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kastro {

// The texture entry that owns a material record (the material list's).
class TMatTex;

// The colours and texture filtering of a material in the 3D view: red, green, blue
// and alpha in 0..1, OpenGL enumerants for the filters and the texture mode.
struct TMatPropObj {
    std::array<float, 4> Ambient{0.5f, 0.5f, 0.5f, 1};
    std::array<float, 4> Diffuse{0.8f, 0.8f, 0.8f, 1};
    std::array<float, 4> Specular{0.5f, 0.5f, 0.5f, 1};
    std::array<float, 4> Emission{0, 0, 0, 1};
    std::int32_t Shininess = 20;
    bool TwoSided = true;
    std::uint32_t MinFilter = 0x2601;  // GL_LINEAR
    std::uint32_t MagFilter = 0x2601;
    std::uint32_t Mode = 0x2100;       // GL_MODULATE
    std::int32_t AlfaMode = 0;         // 0 blend by the diffuse alpha, 1 alpha test
};

// Reflection and blending of a material, and its normal map.
struct TKpcMat {
    bool Refleksija = false;
    std::int32_t Tiprefleksije = 0;  // reflection strength 0..255
    std::int32_t TipBlendanja = 0;   // blend mode 0..5
    std::string refpic;
};

class TMaterijalObj {
public:
    // A new UID, the default cutting set-up, margin 0 in group 0 and the group
    // defaults in the others, no rows.
    explicit TMaterijalObj(TMatTex* aparent);
    ~TMaterijalObj();
    TMaterijalObj(const TMaterijalObj&) = delete;
    TMaterijalObj& operator=(const TMaterijalObj&) = delete;

    // 32 lower-case hexadecimal digits.
    const std::string& UID() const { return fUID; }
    // An empty text keeps the UID.
    void SetUID(const std::string& Value);
    TOptimizationSetup* GetOptimizationSetup() { return &fOptimizationSetup; }
    const TOptimizationSetup* GetOptimizationSetup() const { return &fOptimizationSetup; }
    void SetOptimizationSetup(const TOptimizationSetup& Value) { fOptimizationSetup = Value; }

    TCjDimDataList& CijeneIDimenzije() { return *fCijeneIDimenzije; }
    const TCjDimDataList& CijeneIDimenzije() const { return *fCijeneIDimenzije; }
    // Null outside the rows.
    TCjDimData* GetCjDimData(int Index) const;

    // The row that takes a part of that width, length and thickness by the calculation
    // type's rule; -1 when none does.
    int GetBestFit(float Sirina, float duzina, float debljina) const;
    int GetIndexSifre(float Sirina, float duzina, float debljina) const { return GetBestFit(Sirina, duzina, debljina); }
    // The row nearest in thickness that still takes the part; -1 when none.
    int GetClosestFit(float Sirina, float duzina, float debljina) const;
    // The calculated price of the best-fitting row, else GetHighCijena.
    float GetCijena(float Sirina, float duzina, float debljina) const;
    // The highest calculated price among the rows of exactly the whole millimetres of
    // debljina; 0 when there is none.
    float GetHighCijena(float debljina) const;
    // The code of the best-fitting row; empty when none fits.
    std::string GetSifra(float Sirina, float duzina, float debljina) const;

    // A row's width and length: its own when given, else the nominal sheet size when
    // Koristi_MV_MS is set, else 0. An index outside the rows gives the nominal size.
    float GetW(int index) const;
    float GetH(int index) const;
    // The sheet a row is cut from: the row's size, or the nominal one for a row with a
    // normal map, a surface-treated material or an index outside the rows.
    float GetPlocaW(int index) const;
    float GetPlocaH(int index) const;

    // Some row's thickness rounds to Value.
    bool GetImaDebljina(std::int32_t Value) const;
    bool GetAktivan() const { return fCijeneIDimenzije->GetAktivan(); }
    void SetAktivan(bool Value) { fCijeneIDimenzije->SetAktivan(Value); }

    std::string Naziv;   // also the short name other objects find the material by
    std::string PicFile; // texture picture, relative to the group folder
    std::int32_t TexX = 2000, TexY = 2000, TexZ = 2000;
    TTipmaterijala Tip = Iveral;
    std::int32_t Mv = 2820, Ms = 2070;  // nominal sheet length and width, mm
    bool Koristi_MV_MS = true;          // rows without a size take the nominal one
    bool God = false;                   // grained: a part may not be turned to fit
    bool HorizontalniGod = false, VertikalniGod = false;
    std::uint32_t TipIzracuna = tiKvadratniMetri;
    std::int32_t KategorijaCijene = 0;
    std::int32_t KategorijaStrojneObrade = 0;
    std::int32_t KategorijaPovrsinskeObrade = 0;
    std::string PuniNazvMaterijala, Proizvodjac, Dobavljac, EANBarCode, KorisnickaSifra;
    std::string dodatnopolje1, dodatnopolje2;
    TMatPropObj MatProp;
    std::string FLuxMatName;  // render material for photo-realistic rendering
    TKpcMat AddonData;
    StringList Potrosni;      // codes of the hardware that goes with the material
    // The material's own margin per price group; -1 takes the group's default.
    TpriceArray priceArray{0, kDefaultMarginMark, kDefaultMarginMark, kDefaultMarginMark, kDefaultMarginMark,
                           kDefaultMarginMark};
    TMatTex* Parent;  // not owned

private:
    // The row's width (length) when it is given and index names a row.
    float RowSize(int index, float TCjDimData::*size, std::int32_t nominal) const;
    float SheetSize(int index, float (TMaterijalObj::*rowSize)(int) const, std::int32_t nominal) const;
    float Nominal(std::int32_t size) const { return Koristi_MV_MS ? float(size) : 0.0f; }
    // Running metres: the row is as wide as the part, exactly so for postformed boards.
    bool WideEnough(float rowWidth, float Sirina) const;

    std::string fUID;
    TOptimizationSetup fOptimizationSetup;
    std::unique_ptr<TCjDimDataList> fCijeneIDimenzije;
};

// The methods of the same meaning for a material that may be missing (-1, 0, empty).
int MaterijalBestFit(const TMaterijalObj* material, float Sirina, float duzina, float debljina);
int MaterijalClosestFit(const TMaterijalObj* material, float Sirina, float duzina, float debljina);
float MaterijalCijena(const TMaterijalObj* material, float Sirina, float duzina, float debljina);
std::string MaterijalSifra(const TMaterijalObj* material, float Sirina, float duzina, float debljina);

} // namespace kastro
