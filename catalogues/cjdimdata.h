#pragma once
// The price rows of a board material: one row per thickness and size, with its price
// before margins, its order code and its normal map.

#include "foundation/childrenlist.h"

#include <cstdint>
#include <string>

namespace kastro {

class TMaterijalObj;
class TMatTex;

class TCjDimData : public TOwnedOnChangePersistent {
public:
    // Active, every number 0, every text empty; Aparent is the material holding the row.
    TCjDimData(TFileWorker* aowner, TMaterijalObj* Aparent);
    const char* ClassName() const override { return "TCjDimData"; }

    // Per unit of the material's calculation type, before margins.
    float cijena() const { return fcijena; }
    void SetCijena(float value);
    // The price with the material margin applied, when the row belongs to a material
    // and the program-wide material margins exist; the plain price otherwise.
    float GetCalculatedPrice() const;
    // The texture entry of the row's material; null without a material.
    TMatTex* GetMaterial() const;
    TMaterijalObj* Parent() const { return fParent; }

    float debljina = 0;    // thickness, mm
    std::string sifra;     // order code of this size
    float sirina = 0;      // width, mm; 0 = not given
    float duzina = 0;      // length, mm; 0 = not given
    std::string BumpImage; // normal map of this size; empty = none
    std::uint32_t FbumpHandle = 0;  // its texture name, 0 until loaded
    std::int32_t FBumpIndex = -1;   // its place among the loaded normal maps, -1 until loaded
    float Tezina = 0;      // weight
    bool Aktivan = true;   // offered to the user

private:
    float fcijena = 0;
    TMaterijalObj* fParent;
};

// The rows of one material, owned.
class TCjDimDataList : public TChildrenList {
public:
    explicit TCjDimDataList(TMaterijalObj* material) : fMaterial(material) {}
    const char* ClassName() const override { return "TCjDimDataList"; }

    // A new row of the list's material, appended.
    TCjDimData* AddNewCjDimData();
    // Null outside the list.
    TCjDimData* getCjDimData(std::size_t index) const;
    // The first row of exactly that code; null when none.
    TCjDimData* FindBySifra(const std::string& asifra) const;
    // The first row of that code whose thickness, width and length are each less than
    // 0.0001 above the given ones (a smaller row value also passes); null when none.
    TCjDimData* FindByDimenzije(float aDebljina, float Awidth, float aHeight, const std::string& asifra) const;
    // Some row's thickness is exactly the whole millimetres of aDeb.
    bool MatHaveDebljina(float aDeb) const;
    // At least one row is active.
    bool GetAktivan() const;
    void SetAktivan(bool Value);
    TMaterijalObj* Material() const { return fMaterial; }

private:
    TMaterijalObj* fMaterial;
};

} // namespace kastro
