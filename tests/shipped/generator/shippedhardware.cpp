/*
 * Turns the tables of pieces and bands into a hardware catalogue on disk, then loads that
 * catalogue again to fill the default hardware of the board roles. Table order carries meaning:
 * the enum values are positions in the lists that AddClassification fills, so it runs before the
 * items that take their Ids from there. Codes tie the rest together, as they yield each item's
 * GUID and are the key by which the group and the defaults find it. WriteDefaultHardware reads
 * what WriteHardwareCatalogue saved and has to run after it.
 */
#include "shippedhardware.h"

#include "shippedmaterials.h"
#include "shippedpictures.h"

#include "catalogues/potrosnidata.h"
#include "joints/defaulthardware.h"
#include "model/potrosni.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace kastro::shipped {

namespace {

// A stable braced GUID from an item's code, so regenerating keeps every identity that
// projects, equivalents and the default hardware refer to.
std::string GuidOfCode(const std::string& code)
{
    // Two 64-bit values run over the same bytes, wrapping on overflow; a takes the
    // xor-then-multiply step of FNV-1a. Changing a constant, the prefix or a code gives the item a
    // new identity and cuts stored references to it.
    std::uint64_t a = 1469598103934665603ull, b = 1099511628211ull * 31;
    for (const unsigned char c : "kastro:" + code) {
        a = (a ^ c) * 1099511628211ull;
        b = (b ^ c) * 14029467366897019727ull + 0x9e3779b97f4a7c15ull;
    }
    // Two braces, four hyphens and 32 hex digits make 38 characters, 39 with the terminator.
    char text[40];
    // a supplies the first 16 digits and b the last 16, so all 128 bits show in the text.
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%04X-%012llX}", unsigned(a >> 32), unsigned(a >> 16) & 0xffff,
                  unsigned(a) & 0xffff, unsigned(b >> 48), static_cast<unsigned long long>(b & 0xffffffffffffull));
    return text;
}

// Positions in the supplier list, in the order AddClassification makes it.
enum Supplier { kOkovi = 0, kDrvo = 1 };
// Each value is both a row of kCategories and a position in the saved category list, so a new
// category goes in at the same place in the enum and the table.
enum Category { cHinges, cHandles, cLegs, cRunners, cShelves, cConnectors, cBuiltIn, cHanging, cBands };

struct CategoryRow {
    const char* name;
    const char* group; // the group file
};
const CategoryRow kCategories[] = {
    {"Šarniri", "Sarniri"},          {"Ručkice", "Rucke"},          {"Nogice", "Nogice"},
    {"Vodilice", "Vodilice"},        {"Nosači polica", "Police"},   {"Spojni okov", "Spojni"},
    {"Ugradbeni elementi", "Ugradbeni"}, {"Ovjesni okov", "Ovjes"}, {"Rubne trake", "Trake"}};

// A row may stop after its category: the unit is then "kom" and there are no parameters. Codes
// must be unique, as two rows with one code would share a GUID.
struct PieceRow {
    const char* code;
    const char* name;
    double price;
    Category category;
    const char* unit = "kom";
    const char* parameters = ""; // name=value pairs
};

// Prices are purchase prices in kuna per unit.
const PieceRow kPieces[] = {
    {codes::kHinge, "Šarnir 110° s usporivačem", 19.90, cHinges},
    // A plate's screw holes: RUB from the side's front edge, RAZMAK apart.
    {codes::kHingePlate, "Podložna pločica ravna 0 mm", 3.40, cHinges, "kom", "RUB=37,RAZMAK=32"},
    {codes::kCornerHinge, "Šarnir 165° za kutne elemente", 44.00, cHinges},
    {codes::kCornerHingePlate, "Podložna pločica 3 mm", 3.90, cHinges, "kom", "RUB=37,RAZMAK=32"},
    {codes::kHandle, "Ručkica Linea 128 mm", 24.00, cHandles, "kom", "RAZMAK=128,DULJINA=148"},
    {"RU-192", "Ručkica Linea 192 mm", 29.00, cHandles, "kom", "RAZMAK=192,DULJINA=212"},
    {"RU-320", "Ručkica Bar 320 mm", 39.00, cHandles, "kom", "RAZMAK=320,DULJINA=350"},
    {codes::kLeg, "Nogica podesiva 100-150 mm", 6.50, cLegs, "kom", "VISINA=100,HOD=50"},
    {codes::kPlinthClip, "Kopča za coklu", 1.20, cLegs},
    {"VO-300", "Vodilica kuglična 300 mm", 38.00, cRunners, "par", "DULJINA=300"},
    {"VO-350", "Vodilica kuglična 350 mm", 41.00, cRunners, "par", "DULJINA=350"},
    {"VO-400", "Vodilica kuglična 400 mm", 44.00, cRunners, "par", "DULJINA=400"},
    {"VO-450", "Vodilica kuglična 450 mm", 47.00, cRunners, "par", "DULJINA=450"},
    {"VO-500", "Vodilica kuglična 500 mm", 52.00, cRunners, "par", "DULJINA=500"},
    {codes::kShelfSupport, "Nosač police 5 mm", 0.35, cShelves, "kom", "PROMJER=5"},
    {"EX-15", "Ekscentar 15 mm sa svornjakom", 1.50, cConnectors, "kom", "PROMJER=15"},
    {"TI-8", "Tipla 8x35 mm", 0.12, cConnectors, "kom", "PROMJER=8,DULJINA=35"},
    {codes::kBackPanelScrew, "Vijak 3,5x16 za leđa", 0.05, cConnectors},
    {"SU-860", "Sudoper inox 1 korito 860x500", 650.00, cBuiltIn, "kom", "IZREZX=840,IZREZY=480"},
    {"PL-IZ", "Izrez za ploču za kuhanje 560x490", 35.00, cBuiltIn, "kom", "IZREZX=560,IZREZY=490"},
    {"OV-SIN", "Ovjesna šina 2000 mm", 28.00, cHanging, "kom", "DULJINA=2000"},
    {codes::kWallHanger, "Ovjesni nosač elementa (par)", 12.00, cHanging, "par"},
};

struct BandRow {
    const char* code;
    const char* name;
    double thickness;
    // Price per metre of a uni decor by width; woods and gloss cost more.
    std::vector<std::pair<double, double>> widthPrices;
};
const BandRow kBands[] = {
    {codes::kBand045, "ABS traka 0,45 mm", 0.45, {{22, 0.90}, {28, 1.10}}},
    {codes::kBand2, "ABS traka 2 mm", 2.0, {{22, 3.20}, {28, 3.90}, {42, 6.50}}},
};

// Gloss is tested first, so the high-gloss white front, a Uni look, costs 1.6 times and not 1.0.
// Concrete and stone fall under 1.3 with the woods.
double DecorFactor(const ShippedDecor& decor)
{
    if (decor.gloss)
        return 1.6;
    return decor.look.kind == TextureKind::Uni ? 1.0 : 1.3;
}

void AddRow(TPotDatarecObj& record, double width, double price, const std::string& code, const std::string& decorKey)
{
    TCjPotobj& row = *record.NewItem();
    row.sirina = width;
    row.cijena = price;
    row.Sifra = code;
    row.dobavljac = "Drvocentar d.o.o.";
    row.ima = true;
    row.MatName = decorKey;
}

// The order of the names is bound to Supplier and Category, and to the positions 0 and 1 that
// pieces and bands use for their manufacturer.
void AddClassification(TDPKS& dpks)
{
    for (const char* name : {"Okovi Centar d.o.o.", "Drvocentar d.o.o."})
        dpks.Dobavljaci().Make()->SetName(name);
    for (const char* name : {"Kastro okovi", "Kastro dekori"})
        dpks.Proizvodjaci().Make()->SetName(name);
    for (const CategoryRow& category : kCategories)
        dpks.Categoryes().Make()->SetName(category.name);
}

// Items store the Id a list entry has, not its position. The index is not checked here.
std::int32_t IdAt(TBasicGroupList& list, int index)
{
    return list.getBasicGroup(index)->Id();
}

void AddPieces(TPotrosniData& catalogue)
{
    TDPKS& dpks = catalogue.DPKS();
    for (const PieceRow& row : kPieces) {
        TPotDataObj& item = *catalogue.MakeNewFromName(Komadni, GuidOfCode(row.code), 0, row.name);
        TPotDatarecObj& r = *item.data;
        item.SetNazivGrupe(kCategories[row.category].group);
        r.oznakaP = row.code;
        r.Fjmj = row.unit;
        // A new item has to come with one price row already, since front() needs an element; a
        // piece fills that row and adds no other.
        r.FCijene.front()->cijena = row.price;
        r.FCijene.front()->Sifra = row.code;
        r.FCijene.front()->ima = true;
        r.FParameterList.SetCommaText(row.parameters);
        r.fDPKSExtraData.Dobavljac = IdAt(dpks.Dobavljaci(), row.category == cBuiltIn ? kDrvo : kOkovi);
        r.fDPKSExtraData.Proizvodjac = IdAt(dpks.Proizvodjaci(), 0);
        r.fDPKSExtraData.Category = IdAt(dpks.Categoryes(), row.category);
        r.fDPKSExtraData.SifraDobavljaca = row.code;
    }
}

void AddBands(TPotrosniData& catalogue)
{
    TDPKS& dpks = catalogue.DPKS();
    for (const BandRow& band : kBands) {
        TPotDataObj& item = *catalogue.MakeNewFromName(Duzni, GuidOfCode(band.code), 1, band.name);
        TPotDatarecObj& r = *item.data;
        r.oznakaP = band.code;
        r.Fjmj = "m";
        r.debljina = band.thickness;
        // Bands come in every decor through their price rows; one item has one display
        // colour, so it takes the neutral white of most edges.
        r.Boja = 0x00FFFFFF;
        r.fDPKSExtraData.Dobavljac = IdAt(dpks.Dobavljaci(), kDrvo);
        r.fDPKSExtraData.Proizvodjac = IdAt(dpks.Proizvodjaci(), 1);
        r.fDPKSExtraData.Category = IdAt(dpks.Categoryes(), cBands);
        // Pieces keep the price row a new item starts with. A band gets its rows from the loops
        // below, so the record is cleared before the first of them is added.
        r.Clear();
        for (const ShippedDecor& decor : ShippedDecors()) {
            if (!decor.banded)
                continue;
            // One row per banded decor and width: RT-045 at 22 mm for the wood decor IV-HP costs
            // 0.90 * 1.3 = 1.17 and gets the code RT-045-IV-HP-22.
            for (const auto& [width, price] : band.widthPrices)
                AddRow(r, width, price * DecorFactor(decor),
                       std::string(band.code) + "-" + decor.code + "-" + std::to_string(int(width)), decor.uid);
        }
        // Rows for any decor, so boards of other decors still find a band and a price;
        // last, since their material index (0) is also the first decor's.
        for (const auto& [width, price] : band.widthPrices)
            AddRow(r, width, price, std::string(band.code) + "-" + std::to_string(int(width)), "");
    }
}

void AddGroups(TPotrosniData& catalogue)
{
    TGrupaPostrosnog* standard = catalogue.ListaGrupaPotrosnog().NapraviNovuGrupu("Kuhinja standard");
    // Elements keep the groups they use by UID: the shipped group keeps its own.
    pugi::xml_document identity;
    // A GRUPA node with nothing but the UID is loaded into the new group to give it an identity
    // derived from a fixed text, the same on each run. The pieces are added afterwards, so the
    // load cannot affect them.
    pugi::xml_node node = identity.append_child("GRUPA");
    node.append_attribute("UID").set_value(GuidOfCode("GRUPA-KUHINJA").c_str());
    standard->LoadFromXml(node, nullptr);
    // The codes are looked up among the pieces, so AddPieces must have run. The three written as
    // plain text have to follow a change of code in kPieces.
    for (const char* code : {codes::kHinge, codes::kHingePlate, codes::kHandle, codes::kLeg, codes::kPlinthClip,
                             codes::kShelfSupport, "EX-15", "TI-8", "VO-450", codes::kWallHanger})
        standard->AddNewPotrosni(catalogue.GetDataBySifra(code, Komadni));
}

} // namespace

void WriteHardwareCatalogue(const std::string& programFolder)
{
    const std::string folder = programFolder + "/Potrosni/";
    // Everything in the folder goes, hand edits included, so items dropped from the tables leave
    // no files behind.
    std::filesystem::remove_all(folder);
    // Made in the empty program folder: it reads nothing and writes an empty catalogue.
    TPotrosniData catalogue(programFolder + "/");
    AddClassification(catalogue.DPKS());
    AddPieces(catalogue);
    AddBands(catalogue);
    AddHardwarePictures(catalogue, programFolder);
    AddGroups(catalogue);
    catalogue.PisiPot();
    catalogue.DPKS().SaveToFile(folder + "TDPKS.dkps");
}

void WriteDefaultHardware(const std::string& programFolder)
{
    // Replaces the shared catalogue with one read from the program folder. The lookups below work
    // on it through a reference, so it has to stay in place until the definitions are saved.
    SetPotrosniData(std::make_unique<TPotrosniData>(programFolder + "/"));
    const TPotrosniData& catalogue = PotrosniData();
    const auto piece = [&catalogue](const char* code) { return RefOf(catalogue.GetDataBySifra(code, Komadni)); };
    const auto band = [&catalogue](const char* code) { return RefOf(catalogue.GetDataBySifra(code, Duzni)); };
    // Names and hardware lists run in parallel, one index for both. The match is exact, diacritics
    // included, and an unknown name throws, so a renamed role stops the run instead of losing its
    // hardware.
    const auto entry = [](TStartpotrosniType& type, const char* name) -> Tpotrosni& {
        for (std::size_t i = 0; i < type.TNazivDasaka.size(); ++i)
            if (type.TNazivDasaka[i] == name)
                return *type.TekPotrosni[i];
        throw std::runtime_error(std::string("no default-hardware entry ") + name);
    };
    // The band goes in first, because GetTraka then fetches the entry of that same side to switch
    // the side on.
    const auto edge = [&band](Tpotrosni& list, const char* code, std::initializer_list<int> sides) {
        for (const int side : sides) {
            list.SetTraka(side, band(code));
            list.GetTraka(side)->SetStranica(side, true);
        }
    };

    TDefinicijaPotrosnog definitions;
    // 0 floor, 1 floor corner, 2 wall, 3 wall corner: the carcass roles they share.
    for (int t = 0; t < 4; ++t) {
        TStartpotrosniType& type = definitions.PotArrayData[std::size_t(t)];
        const bool floor = t < 2;
        // Hinges and their plates come from the hinge joint, one of each per boring: a
        // role default would also fit them to drawer fronts and to both sides of a door.
        for (const char* side : {"Bok desni", "Bok lijevi"})
            edge(entry(type, side), codes::kBand045, {2});
        for (const char* horizontal : {"Pod", "Strop", "Prednje ojačanje", "Pregrada", "Fiksna polica"})
            edge(entry(type, horizontal), codes::kBand045, {2});
        Tpotrosni& shelf = entry(type, "Polica");
        shelf.AddKomadniByOznaka(piece(codes::kShelfSupport), 4, 0);
        edge(shelf, codes::kBand045, {2});
        // Fronts are banded on all four sides with the 2 mm band, while the carcass boards above
        // get the 0.45 mm one on side 2 alone.
        edge(entry(type, "Fronta"), codes::kBand2, {0, 1, 2, 3});
        edge(entry(type, "Blenda"), codes::kBand2, {0, 1, 2, 3});
        entry(type, "Leđa").AddKomadniByOznaka(piece(codes::kBackPanelScrew), 12, 0);
        entry(type, "Ručkica").AddKomadniByOznaka(piece(codes::kHandle), 1, 0);
        Tpotrosni& element = entry(type, "Element");
        if (floor) {
            element.AddKomadniByOznaka(piece(codes::kLeg), 4, 0);
            element.AddKomadniByOznaka(piece(codes::kPlinthClip), 2, 0);
            edge(entry(type, "Cokla"), codes::kBand045, {2});
        } else {
            // The hanger's unit is the pair, so 1 means one pair per element.
            element.AddKomadniByOznaka(piece(codes::kWallHanger), 1, 0);
        }
    }
    TStartpotrosniType& other = definitions.PotArrayData[4];
    edge(entry(other, "Radna Ploča"), codes::kBand2, {2});
    edge(entry(other, "Cokla"), codes::kBand045, {2});
    entry(other, "Cokla").AddKomadniByOznaka(piece(codes::kPlinthClip), 4, 0);
    for (const char* strip : {"Lijeva letvica", "Desna letvica", "Gornja letvica", "Donja letvica", "Uklada"})
        edge(entry(other, strip), codes::kBand045, {2});

    std::filesystem::create_directories(programFolder + "/System");
    definitions.SaveFile(programFolder + "/System/" + definitions.MyFileName);
    // Comes last, since catalogue refers to the object given up here.
    SetPotrosniData(nullptr);
}

} // namespace kastro::shipped
