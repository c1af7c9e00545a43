#pragma once
// The program-wide material and hardware catalogues as the model reads them. The
// catalogue subsystem fills them when it loads its files; until then (and in tests)
// they hold what was put in.

#include "catalogues/materialkinds.h"
#include "model/potrosni.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

// One price row of a material: thickness, sheet size and price.
struct TCijenaIDimenzija {
    double debljina = 0;
    double PlocaW = 0, PlocaH = 0;
    double Cijena = 0;
};

struct TMatTex {
    std::string Naziv, ShortName, GUID;
    // The texture picture's file name.
    std::string TextureFile;
    int TipIzracuna = 0;  // 0 to 3: how the sheet sizes are checked
    int Tip = 0;
    bool God = true;  // has grain
    int KategorijaPovrsinskeObrade = 0;
    std::vector<TCijenaIDimenzija> CijeneIDimenzije;

    double GetPlocaW(int row) const { return CijeneIDimenzije[std::size_t(row)].PlocaW; }
    double GetPlocaH(int row) const { return CijeneIDimenzije[std::size_t(row)].PlocaH; }
};

class TMatTexList {
public:
    int Count() const { return int(List.size()); }
    // None for an index outside the list.
    const TMatTex* GetMatTex(int id) const;
    // "F101" for an index outside the list.
    const std::string& GetNameFromId(int id) const;
    const std::string& GetShortName(int id) const;
    // -1 for an unknown name or GUID (0 with preventNonZero).
    int GetIdFromName(std::string_view name, bool preventNonZero) const;
    int GetIdFromGuid(std::string_view guid) const;
    // The first material whose texture file, without folder and extension, has that
    // name (any letter case); -1 when none has.
    int GetMatFromMapName(const std::string& name) const;

    std::vector<std::shared_ptr<TMatTex>> List;
};

TMatTexList& Materijali();

// The row whose sheet takes a board of that length and width (either way round) at
// the thickness (whole millimetres), the smallest sheet first; -1 when none fits.
int MaterijalClosestFit(const TMatTex& material, double thickness, double length, double width);

class TPotrosniData {
public:
    int GetCount(TTipPotrosnog kind) const { return int(items_[kind].size()); }
    // None out of range.
    TPotDataRef GetData(TTipPotrosnog kind, int index) const;
    // The first entry of that name, GUID or code (letter case ignored); a null
    // reference when none has it. The reference is the catalogue's own: copy it to
    // keep it past a change of the catalogue.
    const TPotDataRef& GetDataByNaziv(std::string_view text, TTipPotrosnog kind) const;
    const TPotDataRef& GetDataByGUID(std::string_view text, TTipPotrosnog kind) const;
    const TPotDataRef& GetDataBySifra(const std::string& text, TTipPotrosnog kind) const;
    // Appends an entry, giving it its catalogue index.
    TPotDataRef Add(TTipPotrosnog kind, TPotDataObj entry);
    void Clear();

private:
    std::array<std::vector<TPotDataRef>, 2> items_;
};

TPotrosniData& PotrosniData();

} // namespace kastro
