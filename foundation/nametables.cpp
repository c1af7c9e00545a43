/*
 * Defines the lookup tables whose position is the number or enum value they are read with, so
 * moving an entry changes what stored numbers mean. Part names and their keys are expanded from
 * the same macro list as the enum that indexes them, which keeps the three in step. The non-const
 * tables hold start values that can be replaced at run time.
 */
#include "foundation/nametables.h"

namespace kastro {

const char* const VersionText = "v 3.0.00.05102009L";

namespace {

std::bitset<256> MakeCncBoardTypes()
{
    std::bitset<256> kinds;
    for (int kind : {0, 1, 2, 3, 4, 8, 13, 15, 17, 18})
        kinds.set(std::size_t(kind));
    // Kind 100 stays clear. 255 is the last bit of the set, and set() throws std::out_of_range
    // beyond it.
    for (int kind = 101; kind <= 255; ++kind)
        kinds.set(std::size_t(kind));
    return kinds;
}

} // namespace

const std::bitset<256> CncBoardTypes = MakeCncBoardTypes();

// Kinds 6 and 7 keep filler texts so that the later names stay at their numbers, as Ledja at 8.
const std::array<const char*, 19> BoardKindNames = {
    "Korpus", "Fronta", "Polica", "Cokla", "Radna ploča", "Nogica", "ne koristi se", "ne koristi se", "Ledja", "ZidD",
    "ZidG", "Pod", "Strop", "Okvir", "Proizvoljni", "Bok", "Zidna letva", "Stropna ploha", "Podna ploha"};

std::array<std::string, 6> ViewNames = {"Tlocrt", "Nacrt", "Bokocrt", "Donji", "Zadnji", "Lijevi"};

const std::array<const char*, 40> TextPlaceholders = {
    "%V%",   "%Š%",   "%D%",   "%O%",    "%VM%",   "%ŠM%",   "%DM%",   "%NE%",  "%ND%",  "%ZD%",
    "%ER%",  "%DR%",  "%NP%",  "%SD%",   "%SE%",   "%SP%",   "%TP%",   "%SM%",  "%GD%",  "%ST0%",
    "%ST1%", "%ST2%", "%ST3%", "%TM%",   "%TT0%",  "%TT1%",  "%TT2%",  "%TT3%", "%TKC0%", "%TKC1%",
    "%TKC2%", "%TKC3%", "%KMC%", "%KMSO%", "%KMPO%", "%W%", "%WM%", "%TPSE%", "%TPNE%", "%FRSE%"};

// Some texts occur twice, as at positions 6 and 7, so a position cannot be found by searching for
// its text.
const std::array<const char*, 25> FolderAndFileNames = {
    "SobaSav\\", "User",       "Narudba\\", "LNG\\",  "Makro\\",          "Media\\",      "Potrosni\\",
    "Potrosni\\", "Forms",     "Names",     "Message", "Croatian\\",      "Kanterica\\",  "Tool\\",
    "Help\\",    "info\\",     "Crv\\",     "Cjeneposifri.dat", "GridPr.dat", "Cjeneposifri.dat", "Model.dat",
    "Model.dat", "Editor.toc", "Editor.toc", ""};

const std::array<const char*, 3> BoxSizeAxisNames = {"ABX", "ABY", "ABZ"};

const std::array<const char*, 11> DefaultsWindowNames = {
    "Default.kpo", "visina_nogica", "Polica_uza", "RPS", "BOKOVI", "BOKL", "BOKR", "COKLA",
    "INSERTLIMIT", "REPLACELIMIT", "DELETELIMIT"};

#define KASTRO_PART_NAME_DEFAULT(key, name) name,
// Names are not unique: VNBOK_LIJEVI and VNBLENDA both start as BL, so only the key identifies a
// part.
std::array<std::string, PartNameCount> DefaultPartNames = {KASTRO_PART_NAMES(KASTRO_PART_NAME_DEFAULT)};
#undef KASTRO_PART_NAME_DEFAULT

// The # operator makes the enum identifier itself the text, so renaming a key in the list also
// changes the key text.
#define KASTRO_PART_NAME_KEY(key, name) #key,
const std::array<const char*, PartNameCount> DefaultPartNameKeys = {KASTRO_PART_NAMES(KASTRO_PART_NAME_KEY)};
#undef KASTRO_PART_NAME_KEY

std::array<std::string, 28> MaterialKindNames = {
    "Iveral", "RadnaPloha", "Zid",   "Metal", "Staklo", "Plastika", "Fronte", "Postforming", "MAT1",  "MAT2",
    "MAT3",   "MAT4",       "MAT5",  "MAT6",  "MAT7",   "MAT8",     "MAT9",   "MAT10",       "MAT11", "MAT12",
    "MAT13",  "MAT14",      "MAT15", "MAT16", "MAT17",  "MAT18",    "MAT19",  "MAT20"};

// This numbering is not that of BoardKindNames: Ledja is 9 here and 8 there.
std::array<std::string, 23> ModelBoardKindNames = {
    "nema",          "Korpus",        "Korpus Elementa", "Korpus Ladice", "Fronta",     "Fronta Elementa",
    "Fronta Ladice", "Horizontalna Polica", "Vertikalna Polica", "Ledja", "Radna Ploča", "Cokla",
    "Uklada",        "Okviri",        "Custom",          "Bok",           "Zidna letva", "Stropna ploha",
    "Podna ploha",   "Zid Dolje",     "Zid Gore",        "Pod",           "Strop"};

std::array<std::string, 14> ElementKindNames = {
    "MojElement", "Podni",   "Podni Kutni", "Viseći", "Viseći Kutni", "Ladica", "Vrata elementa",
    "Radna Ploča", "Zid",    "Aparat",      "Ručkica", "Kolona",      "Nogica", "Sudoper"};

StringList EdgeBandTypeNames;

StringList ElementIdKinds = [] {
    StringList list;
    list.Add("Nedefinirano");
    return list;
}();

StringList BoardTypeList;

} // namespace kastro
