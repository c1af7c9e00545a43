/*
 * Holds the default hardware lists for several kinds of cabinet and finds the list for a given
 * role. Construction fills the tables from built-in rows; LoadDefauts then reads one JSON file for
 * the whole set or an INI file per table. Role lookups and INI loading work on the active table,
 * so SetActivPotrosni has to come first. That call also moves the shared edit selection, which
 * points into the store's tables. One store at a time is installed for the program through
 * SetDefinicijaPotrosnog.
 */
#include "joints/defaulthardware.h"

#include "foundation/codepage.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "foundation/translator.h"
#include "joints/defaulthardwarejson.h"
#include "catalogues/potrosnidata.h"
#include "model/potrosni.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kastro {
namespace {

struct EntryRow {
    const char* name;
    std::int8_t code;
};

// Row order matters, because Mapings refer to rows by position: "Fiksna polica" is row 15 here and
// row 13 in WallEntries. Inserting a row means adjusting the numbers in the matching Build
// function.
const EntryRow FloorEntries[] = {
    {"Element", -1}, {"Bok desni", 0}, {"Bok lijevi", 0}, {"Pod", 2}, {"Strop", 2}, {"Prednje ojačanje", 2},
    {"Stražnje ojačanje", 2}, {"Fronta", 1}, {"Blenda", 1}, {"Leđa", 1}, {"Pregrada", 0}, {"Polica", 2},
    {"Nogica", -1}, {"Ručkica", -1}, {"Cokla", 1}, {"Fiksna polica", 2}};
const EntryRow WallEntries[] = {
    {"Element", -1}, {"Bok desni", 0}, {"Bok lijevi", 0}, {"Pod", 2}, {"Strop", 2}, {"Prednje ojačanje", 2},
    {"Stražnje ojačanje", 2}, {"Fronta", 1}, {"Blenda", 1}, {"Leđa", 1}, {"Pregrada", 0}, {"Polica", 2},
    {"Ručkica", -1}, {"Fiksna polica", 2}};
const EntryRow OtherEntries[] = {
    {"Radna Ploča", 2}, {"Stropna Ploča (Nebo)", 2}, {"Podna Ploča", 2}, {"Lijeva letvica", 1},
    {"Desna letvica", 1}, {"Gornja letvica", 1}, {"Donja letvica", 1}, {"Uklada", 1}, {"Ledjna Maska", 1},
    {"Zidna Letva", 1}, {"Top Kolone", 1}, {"Cokla", 1}};

// Fills the lists in step, so one index reaches the hardware, both names and the code of an entry.
// Rebuilding destroys the previous Tpotrosni objects, and pointers to them with it.
template <std::size_t N>
void Build(TStartpotrosniType& type, const EntryRow (&entries)[N])
{
    type.MyFileName.clear();
    type.MaxCount = std::int32_t(N);
    type.TekPotrosni.clear();
    type.TNazivDasaka.clear();
    type.TNazZaPotPoDaskama.clear();
    type.TSmZaPotPoDaskama.clear();
    for (const EntryRow& entry : entries) {
        type.TekPotrosni.push_back(std::make_unique<Tpotrosni>());
        type.TNazivDasaka.emplace_back(entry.name);
        // The translated names also serve as the section names that LoadActivFile looks up in an
        // INI file.
        type.TNazZaPotPoDaskama.push_back(TranslateText(entry.name));
        type.TSmZaPotPoDaskama.push_back(entry.code);
    }
}

void BuildFloor(TStartpotrosniType& type)
{
    Build(type, FloorEntries);
    for (int role = 0; role < RoleCount; ++role)
        type.Mapings[role] = role;
    type.Mapings[PoFixna] = 15;
}

void BuildWall(TStartpotrosniType& type)
{
    Build(type, WallEntries);
    for (int role = 0; role < RoleCount; ++role)
        type.Mapings[role] = role;
    type.Mapings[PoRuckica] = 12;
    // This table has no "Cokla" row, so the role falls back to entry 0.
    type.Mapings[PoCokla] = 0;
    type.Mapings[PoFixna] = 13;
}

void BuildOther(TStartpotrosniType& type)
{
    Build(type, OtherEntries);
    // Roles from PoRadna to PoFixna count from 0 and the others share entry 0. The assignments
    // after the loop override single roles, so they must follow it.
    for (int role = 0; role < RoleCount; ++role)
        type.Mapings[role] = role >= PoRadna && role <= PoFixna ? role - PoRadna : 0;
    type.Mapings[PoCokla] = 11;
    type.Mapings[PoLedjnaMaska] = 8;
    type.Mapings[PoZidnaLetva] = 9;
    type.Mapings[PoTopKolone] = 10;
}

// Reads one INI section into the list: "A0".."A3" are bands, other keys not starting
// with "A" are pieces with their quantity.
void ReadIniSection(const IniFile& ini, const std::string& section, Tpotrosni& list)
{
    StringList keys;
    ini.ReadSection(section, keys);
    for (int i = 0; i < keys.Count(); ++i) {
        const std::string& key = keys[i];
        const std::string value = ini.ReadString(section, key, "");
        // For a band the key gives the side and the value the GUID, so "A2" sets side 2. For a
        // piece the key is the GUID and the value the quantity.
        if (!key.empty() && key[0] == 'A') {
            if (key.size() != 2 || key[1] < '0' || key[1] > '3')
                continue;
            const int side = key[1] - '0';
            if (TPotDataRef band = RefOf(PotrosniData().GetDataByGUID(value, Duzni))) {
                list.SetTraka(side, band);
                if (TDuzni* item = list.GetTraka(side))
                    item->SetStranica(side, true);
            }
            continue;
        }
        const int quantity = ini.ReadInteger(section, key, 0);
        // A quantity of 0 passes and is still handed to the list.
        if (quantity < 0)
            continue;
        if (TPotDataRef piece = RefOf(PotrosniData().GetDataByGUID(key, Komadni)))
            list.AddKomadniByOznaka(piece, float(quantity), 0);
    }
}

std::unique_ptr<TDefinicijaPotrosnog>& StoreSlot()
{
    static std::unique_ptr<TDefinicijaPotrosnog> store;
    return store;
}

} // namespace

// Gives none without an active table or when the index is outside its lists, so callers must test
// the result.
Tpotrosni* TPotrosniEditSelection::SelectedList() const
{
    if (!Active || SelectedIndex < 0 || SelectedIndex >= int(Active->TekPotrosni.size()))
        return nullptr;
    return Active->TekPotrosni[std::size_t(SelectedIndex)].get();
}

TPotrosniEditSelection& PotrosniEditSelection()
{
    static TPotrosniEditSelection selection;
    return selection;
}

TDefinicijaPotrosnog::TDefinicijaPotrosnog()
{
    INIt();
    SetActivPotrosni(0);
}

TDefinicijaPotrosnog::~TDefinicijaPotrosnog()
{
    // The selection must not outlive the tables it points into. It is cleared only if it points
    // into this store: when a new store replaces this one, the new constructor has already aimed
    // the selection at its own table.
    TPotrosniEditSelection& selection = PotrosniEditSelection();
    for (TStartpotrosniType& type : PotArrayData)
        if (selection.Active == &type)
            selection = {};
}

void TDefinicijaPotrosnog::INIt()
{
    // Tables of the same kind start with equal rows but own separate lists, so editing one leaves
    // the other as it was.
    BuildFloor(PotArrayData[0]);
    BuildFloor(PotArrayData[1]);
    BuildWall(PotArrayData[2]);
    BuildWall(PotArrayData[3]);
    BuildOther(PotArrayData[4]);
}

void TDefinicijaPotrosnog::SetActivPotrosni(std::uint8_t index)
{
    if (index >= StartTypeCount)
        return;
    fActive = index;
    // Switching tables restarts the selection at entry 0. An index out of range returns above and
    // changes neither the table nor the selection.
    PotrosniEditSelection() = {&PotArrayData[index], 0};
}

int TDefinicijaPotrosnog::GetMapIndex(TNazPotTip role) const
{
    if (role < 0 || role >= RoleCount)
        return 0;
    const TStartpotrosniType& type = PotArrayData[std::size_t(fActive)];
    const int entry = type.Mapings[std::size_t(role)];
    // Entry 0 stands in for a mapping outside the table. A wall table has 14 rows, so 13 is kept
    // and 14 becomes 0.
    return entry < 0 || entry >= type.MaxCount ? 0 : entry;
}

// The list stays owned by the active table, and the same role can lead to another list after a
// switch.
Tpotrosni* TDefinicijaPotrosnog::GetTekPotrosni(TNazPotTip role) const
{
    const TStartpotrosniType& type = PotArrayData[std::size_t(fActive)];
    const int entry = GetMapIndex(role);
    return entry < int(type.TekPotrosni.size()) ? type.TekPotrosni[std::size_t(entry)].get() : nullptr;
}

void TDefinicijaPotrosnog::LoadDefauts(const std::string& fn)
{
    if (!fn.empty() && std::filesystem::is_regular_file(SystemFolder + fn)) {
        LoadFile(SystemFolder + fn);
        return;
    }
    for (std::size_t t = 0; t < StartTypeCount && t < TPotArrayFN.size(); ++t) {
        // LoadActivFile writes into the active table, so the switch has to precede it. The last
        // table visited stays active after the loop.
        SetActivPotrosni(std::uint8_t(t));
        const std::string& name = TPotArrayFN[t];
        // Searching from position 1 demands at least one character before the extension, and an
        // empty name is skipped.
        if (LowerAscii(name).find(".ppm", 1) != std::string::npos)
            LoadActivFile(SystemFolder + name);
    }
}

void TDefinicijaPotrosnog::LoadFile(const std::string& fn)
{
    std::ifstream in(fn, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read " + fn);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file is stored in code page 1250, while the parser is given UTF-8.
    TDefaultPotrosniParser::FromJSON(Cp1250ToUtf8(bytes), PotArrayData);
    // Set last, so an exception above leaves the previous name in place.
    MyFileName = FileNamePart(fn);
}

void TDefinicijaPotrosnog::SaveFile(const std::string& fn)
{
    // The text is complete before the stream truncates the file, so a failure while building it
    // leaves the old contents untouched.
    const std::string bytes = Utf8ToCp1250(TDefaultPotrosniWriter::ToJSON(PotArrayData));
    std::ofstream out(fn, std::ios::binary | std::ios::trunc);
    // Flushing inside the test brings out write errors that buffering would otherwise hide until
    // the stream closes.
    if (!out || !out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush())
        throw std::runtime_error("Cannot write " + fn);
    MyFileName = FileNamePart(fn);
}

void TDefinicijaPotrosnog::SaveAll()
{
    if (MyFileName.empty())
        return;
    SaveFile(SystemFolder + MyFileName);
    // Reached only after a successful save, since SaveFile throws on failure.
    ProgramDefaults.PotFileNamePPC = MyFileName;
}

void TDefinicijaPotrosnog::LoadActivFile(const std::string& fn)
{
    try {
        const IniFile ini(fn);
        ini.ReadInteger("Ver", "V", 1);
        TStartpotrosniType& type = TPoActiv();
        type.MyFileName = FileNamePart(fn);
        for (std::size_t i = 0; i < type.TekPotrosni.size() && i < type.TNazZaPotPoDaskama.size(); ++i) {
            // Clearing first makes the file's section replace the entry's hardware instead of
            // adding to it.
            type.TekPotrosni[i]->ClearAll();
            ReadIniSection(ini, type.TNazZaPotPoDaskama[i], *type.TekPotrosni[i]);
        }
    } catch (const std::exception&) {
        // What was read stays.
    }
}

// Null until a store has been installed; ownership stays with the slot.
TDefinicijaPotrosnog* DefinicijaPotrosnog()
{
    return StoreSlot().get();
}

void SetDefinicijaPotrosnog(std::unique_ptr<TDefinicijaPotrosnog> store)
{
    // The previous store is destroyed here, which invalidates pointers to it and to its lists.
    StoreSlot() = std::move(store);
}

} // namespace kastro
