#pragma once
// What the materials window lists, without the window: the group tabs, the thickness
// buttons of a group, the materials a group shows under a thickness filter, the
// search over the shown groups, the place of each thumbnail, and whether a group's
// thumbnail strip "KImage.bmp" still covers the group.

#include <functional>
#include <string>
#include <vector>

namespace kastro {

class TCjDimData;
class TMatTex;
class Tmatdata;
class Tmaterijal;
class TMaterijalObj;

// A material may be shown (the group's model kind allows it); empty: every material.
using TMaterialShowRule = std::function<bool(const TMaterijalObj&)>;

// The group names offered as tabs: all but those that begin with "$".
std::vector<std::string> MaterialGroupTabNames(const Tmaterijal& catalogue);

// The thicknesses of the group's active rows of shown materials, rounded, as sorted
// three-digit texts without repeats ("018"); `acceptsThickness` may narrow them.
std::vector<std::string> GroupThicknessTexts(const Tmatdata& group, const TMaterialShowRule& show = {},
                                             const std::function<bool(int)>& acceptsThickness = {});
// A thickness button's caption: the whole number with one blank either side (" 18 ").
std::string ThicknessButtonCaption(int thickness);

// The group's materials in group order that are shown, have an active row and, with a
// thickness filter (mm, 0 none), a row of that thickness.
std::vector<TMatTex*> ListedGroupMaterials(const Tmatdata& group, int thicknessFilter,
                                           const TMaterialShowRule& show = {});

// One search hit: a material, or a price row of it whose code matched.
struct TMaterialSearchHit {
    TMatTex* Material = nullptr;
    TCjDimData* Row = nullptr;
    std::string Caption;  // the name, or "name/code/thickness" for a row
};

enum class TMaterialSearchLook { Inactive, Hits, NoHits };

constexpr std::size_t kMaterialSearchMinChars = 3;
// Whether a search text runs a search (3 characters or more).
bool MaterialSearchActive(const std::string& text);
// The materials of the groups that pass the search text (the search filter's rules).
std::vector<TMaterialSearchHit> SearchMaterials(const std::vector<const Tmatdata*>& groups, const std::string& text);
// How the search field shows: grey while inactive, black with hits, red without.
TMaterialSearchLook MaterialSearchLook(const std::string& text, std::size_t hitCount);

// The hint over a listed material: its name, each filled extra field (full name, user
// code, producer, EAN code, extra fields 1 and 2) on its own line, the group folder and
// an empty line, then under a "Šifra, Debljina:" header one line per price row with its
// code and rounded thickness.
std::string MaterialHintText(const TMatTex& material);

// Top-left corner of thumbnail `index` in a list of that client size; the columns are
// the client width / 110 rounded. False when the list is too small or empty.
bool MaterialItemPosition(int index, int count, int clientWidth, int clientHeight, int& x, int& y);

// The number of 64-pixel tiles of a thumbnail strip file; 0 when it is no strip.
int ThumbnailStripTiles(const std::string& stripFile);
// The group's strip exists and has a tile for every position of the group.
bool ThumbnailStripCoversGroup(const Tmatdata& group);
// The group's strip file (where it is or would be).
std::string ThumbnailStripFile(const Tmatdata& group);

} // namespace kastro
