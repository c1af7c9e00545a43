#pragma once
// The board take-off as the optimiser reads it: pieces (one board size with its count)
// grouped per material, thickness and sheet size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class ITakeOffBoard;
class ITakeOffMaterial;
class TpovList;

class Tpovrsina {
public:
    // Computes Prevelik and premali against the group's sheet when the group is given.
    Tpovrsina(TpovList* parent, float fx, float fy, int32_t kom, const ITakeOffBoard* board, int32_t index);

    // The piece does not fit a sheet of length H and width W (turned only without grain,
    // and then strictly smaller).
    bool CheckPrevelik(float H, float W) const;

    int32_t index = 0;       // 1-based running number in its group
    float x = 0;             // cut width
    float y = 0;             // cut length, along the sheet's length
    int32_t Kom = 0;
    bool Prevelik = false;   // does not fit the sheet
    bool premali = false;    // smaller than the sheet in length or width
    TpovList* Parent = nullptr;
    const ITakeOffBoard* Daska = nullptr;
    std::string ImeE;        // element name
    std::string Ime;         // board name
};

class TpovList {
public:
    TpovList(const ITakeOffMaterial* material, float thickness);

    // Appends a piece (numbered in order) and returns it.
    Tpovrsina& PovAdd(float x, float y, int32_t kom, const ITakeOffBoard* board = nullptr);

    int Count() const { return static_cast<int>(pieces_.size()); }
    // The piece at index, null out of range.
    Tpovrsina* Povrsina(int index) const;
    const ITakeOffMaterial* Mat() const { return Fmat; }

    const ITakeOffMaterial* Fmat = nullptr;
    float Fd = 0;       // thickness in whole millimetres
    float sirina = 0;   // sheet width
    float duzina = 0;   // sheet length
    std::string SifraMaterijala;

private:
    std::vector<std::unique_ptr<Tpovrsina>> pieces_;
};

class TUtrosak {
public:
    TpovList& PvLAdd(const ITakeOffMaterial* material, float thickness, float sirina, float duzina);

    int Count() const { return static_cast<int>(groups_.size()); }
    TpovList* ListaPovrsina(int index) const;

    std::string fProjectRNBR;  // work-order number

private:
    std::vector<std::unique_ptr<TpovList>> groups_;
};

} // namespace kastro
