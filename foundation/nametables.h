#pragma once
// The program's fixed vocabulary: board kinds, view names, text placeholders, folder
// and file names, default part names, material, board and element kind names, and
// the lists of edge-band types and element id kinds. The tables that are not const
// are renamed from the language files.

#include "foundation/stringlist.h"

#include <array>
#include <bitset>
#include <string>

namespace kastro {

extern const char* const VersionText;

// Board kinds 0 to 18 (kinds from 100 up are the lines of BoardTypeList).
extern const std::array<const char*, 19> BoardKindNames;
// Board kinds that carry machining (0 to 4, 8, 13, 15, 17, 18 and 101 to 255): the
// CNC preview and the reports' CNC part pictures draw only these.
extern const std::bitset<256> CncBoardTypes;
// The six standard views: plan, front, side, bottom, back, left.
extern std::array<std::string, 6> ViewNames;
// Tokens that board and CNC program texts may hold, replaced by the board's values.
extern const std::array<const char*, 40> TextPlaceholders;
extern const std::array<const char*, 25> FolderAndFileNames;
// Variable names of the sizes of an object's axis-aligned box.
extern const std::array<const char*, 3> BoxSizeAxisNames;
// Names used by the program-defaults window.
extern const std::array<const char*, 11> DefaultsWindowNames;

// Default names of new elements and of new boards by role, with their keys in the
// language files.
#define KASTRO_PART_NAMES(X)                                                                                        \
    X(ELEMENT, "Element") X(VNPODNI, "Podni") X(VNPODNIKUT, "Podni_Kutni") X(VNVISECI, "Viseci")                    \
    X(VNVISECIKUTNI, "Viseci_Kutni") X(VNBOK_DESNI, "BD") X(VNBOK_LIJEVI, "BL") X(VNPOD, "Podnica")                 \
    X(VNSTROP, "Plafon") X(VNPREDNJE_O, "P_O") X(VNZADNJE_O, "S_O") X(VNFRONTA, "FR") X(VNLFRONTA, "L_FR")          \
    X(VNDFRONTA, "D_FR") X(VNBLENDA, "BL") X(VNLEDJA, "LE") X(VNPREGRADA, "PR") X(VNPOLICA, "POL")                  \
    X(VNNOGICA, "NOG") X(VNRUCKICA, "RU") X(VNCOKLA, "CKL") X(VNFIKSNA_POLICA, "F_PO") X(VNRADNA_PLOHA, "RDN_P")   \
    X(VNSTROPNA_PLOHA, "STR_P") X(VNPODNA_PLOHA, "POD_P") X(VNLIJEVA_LETVICA, "L_L") X(VNDESNA_LETVICA, "DE_L")    \
    X(VNGORNJA_LETVICA, "G_L") X(VNDONJA_LETVICA, "DO_L") X(VNUKLADA, "UKL") X(VNLMASKA, "L_Maska")                \
    X(VNZLETVA, "Z_Letva") X(VNPREDNJA, "Prednja_Stranica") X(VNPD, "PD") X(VNPL, "PL") X(VNPD1, "PD1")             \
    X(VNPD2, "PD2") X(VNZL, "ZL") X(VNZD, "ZD") X(VNLADICA, "Ladica") X(VNL_LIJEVA, "L_Lijeva")                     \
    X(VNL_DESNA, "L_Desna") X(VNL_POD, "L_POd") X(VNL_LEDJA, "L_Ledja") X(VNL_UNUTARNJA, "L_Unutarnja")

#define KASTRO_PART_NAME_ENUM(key, name) key,
enum PartNameKey { KASTRO_PART_NAMES(KASTRO_PART_NAME_ENUM) PartNameCount };
#undef KASTRO_PART_NAME_ENUM

extern std::array<std::string, PartNameCount> DefaultPartNames;
extern const std::array<const char*, PartNameCount> DefaultPartNameKeys;

// Material kinds 1 to 28: number n is at index n - 1.
extern std::array<std::string, 28> MaterialKindNames;
// Board kinds of the model catalogue, 0 to 22.
extern std::array<std::string, 23> ModelBoardKindNames;
// Element kinds of the model catalogue, 0 to 13.
extern std::array<std::string, 14> ElementKindNames;

// Edge-band type names: empty until the language files fill them.
extern StringList EdgeBandTypeNames;
// Element id kinds: "Nedefinirano" at start; lines from the language files carry a
// Tinteger with the kind's number.
extern StringList ElementIdKinds;
// Board kinds from 100 up (line = kind - 100), read from TipDaske.dat.
extern StringList BoardTypeList;

} // namespace kastro
