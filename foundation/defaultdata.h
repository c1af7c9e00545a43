#pragma once
// The program defaults: one program-wide record of the start values that every
// builder reads at the moment it builds something (sizes, materials, edge bands,
// hardware, checks, cut-list and project options, labels, CNC options).
// Lengths are millimetres; colours are 24-bit RGB values (16777215 is white).

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

namespace kastro {

// Block and corner element sizes; kept in the record but stored nowhere.
struct Tdefkorpdim {
    float vis = 0, sir = 0, dub = 0;
    bool operator==(const Tdefkorpdim&) const = default;
};

// The room: lower and upper wall zone heights, width and length.
struct Tdefsobadim {
    float visd = 0, visg = 0, sir = 0, duz = 0;
    bool operator==(const Tdefsobadim&) const = default;
};

// A carcass kind: height, width, depth; on legs, with a bottom notch, with a plinth.
struct TdefElm {
    float vis = 0, sir = 0, dub = 0;
    bool N = false, U = false, C = false;
    bool operator==(const TdefElm&) const = default;
};

// Legs: height, thickness and the insets from left, right, front and back.
struct TdefNog {
    double vis = 0, deb = 0, L = 0, D = 0, P = 0, Z = 0;
    bool operator==(const TdefNog&) const = default;
};

struct TdefUrez {
    float vis = 0, dub = 0;
    bool operator==(const TdefUrez&) const = default;
};

// Back panel: kind (0 full, 1 rebate, 2 groove, 3 none), thickness, groove depth, inset.
struct TDefLedja {
    std::int32_t tip = 0;
    float deb = 0, ure = 0, uvu = 0;
    bool operator==(const TDefLedja&) const = default;
};

struct TDefOstalo {
    float visvis = 0, debda = 0, DebCokl = 0;
    bool operator==(const TDefOstalo&) const = default;
};

struct TDefGornja {
    std::int32_t tip = 0;
    float sir = 0;
    bool operator==(const TDefGornja&) const = default;
};

// Front gaps, handle on new fronts, largest front, and what a front replacement takes over.
struct TdefVrata {
    float l = 0, d = 0, g = 0, de = 0, FugaIzmedju = 0;
    bool ruckica = false;
    float maxsirina = 0, MaxVisina = 0;
    bool ZmFrNewVarMak = false, ZmFrNewSifre = false, ZmFrNewProg = false, ZmFrNewPrimjedbe = false,
         ZmFrNewRuckice = false;
    bool operator==(const TdefVrata&) const = default;
};

struct TDefRuckice {
    std::int32_t Model = 0, tipr = 0, smjerpodni = 0, smjerviseci = 0, polozajpodni = 0, polozajviseci = 0;
    float Duljina = 0, OdRuba = 0;
    std::int32_t boja = 0;
    bool operator==(const TDefRuckice&) const = default;
};

struct TDefKant {
    std::int32_t traka = 0, boja = 0;
    bool bojadaske = false;
    bool operator==(const TDefKant&) const = default;
};

// A hardware item (index in the catalogue's piece items) and its piece count.
struct TdefPot {
    std::int32_t tip = 0, Komada = 0;
    bool operator==(const TdefPot&) const = default;
};

// Shelves, partitions, worktops, floor and ceiling panels.
struct TdefPoliceRp {
    std::int32_t Policauvucena = 0, FiksnaUvucena = 0, VertikalnaUvucena = 0, PolicaUza = 0, RPizvucena = 0,
                 PodnaIzvucena = 0, StropnaIzvucena = 0, p4 = 0;
    float poldeb = 0, rpdeb = 0, podnadeb = 0, stdeb = 0;
    std::int32_t RpTipizracuna = 0, RpIzucenaNazad = 0, RpIzucenaBocno = 0, RpDoZidaManjeOd = 0, RpMinEH = 0,
                 RpMaxEH = 0, IzracunStropne = 0, IzracunPodne = 0;
    std::string SifraRP;
    bool operator==(const TdefPoliceRp&) const = default;
};

struct TnadmjeraDasaka {
    bool Koristi = false;
    std::int32_t koliko = 0, MinimalnaDimenzija = 0, PovecajNa = 0;
    bool operator==(const TnadmjeraDasaka&) const = default;
};

// Pre-milling before edge banding.
struct TFreza {
    bool Freza = false, FixnaFreza = false;
    float KolikoFrezaFixno = 0;
    bool operator==(const TFreza&) const = default;
};

// Panels of frame fronts: how much larger than the opening, and the corner joint kind.
struct TIspuna {
    std::int32_t DrvenaLD = 0, DrvenaGD = 0, StaklenaLD = 0, StaklenaGD = 0, Spoj = 0;
    bool operator==(const TIspuna&) const = default;
};

struct TDefuklada {
    std::int32_t sbl = 0, spl = 0, uvecana = 0, debd = 0, debs = 0;
    TIspuna Ispuna;
    bool operator==(const TDefuklada&) const = default;
};

struct TErrorChk {
    bool ErrorSystem = false, ChkDebljina = false, AskIfOnlyOne = false, TakeClosestOne = false,
         ChkDimenzije = false, TurnOfRotGod = false, ChkSirinaTrake = false, ChkMatNemaGod = false,
         ShowerrorMsg = false, SetNullMatOnError = false, TPromjeniDebljinu = false;
    bool operator==(const TErrorChk&) const = default;
};

struct TDefProjekt {
    bool OPP = false, KutniSkrece = false, KutniViseciSkrece = false, SlaganjePoredosljedu = false,
         UkljucenSnap = false, PromjenaBojeBoka = false;
    std::string RuckiceFolder, FronteFolder, NogiceFolder, LadiceFolder;
    std::int32_t ZamjenaNogica = 0, GeneriranjeCnCPrograma = 0, DuljinaPrograma = 0;
    bool ZbrojiDaske = false, GrupirajPoSifri = false, ZanemariIme = false, ZanemariImeE = false,
         ZanemariSifru = false, ZanemariPrimjedbu = false, UcitajMakro = false;
    std::int32_t BrojDecimala = 0;
    std::string VarFieldFileName;
    bool KoristiStandardnaPolja = false, IzbaciRupeIzvanDaske = false;
    bool operator==(const TDefProjekt&) const = default;
};

struct TDeflabele {
    bool Labele = false;
    std::bitset<256> Vidljivi; // element types (by ordinal) whose labels show
    std::int32_t TipPrikaza = 0, VelcinaFonta = 0;
    bool operator==(const TDeflabele&) const = default;
};

// Price-calculation kinds (1 to 3).
struct Tdefizracun {
    std::int32_t Element = 0, cokla = 0, alzatina = 0, ledjnamaska = 0;
    bool operator==(const Tdefizracun&) const = default;
};

struct TdefLjepljenje {
    bool ChangeEdgeCodeOnGluing = false, AddMessageOnGluing = false;
    std::int32_t GluingMessageNum = 0;
    bool AddMessageOnOversize = false;
    std::int32_t OversizeMessageNum = 0;
    bool operator==(const TdefLjepljenje&) const = default;
};

struct TdefCNC {
    bool CncOffsetAlata = false;
    std::string NestingAlat;
    bool NestingToolOnly = false;
    bool operator==(const TdefCNC&) const = default;
};

constexpr int BoardRoleCount = 16;      // DefElmTex / DefElmName
constexpr int RoomSurfaceRoleCount = 9; // DefWalTex / DefWalName
constexpr int PotFileCount = 11;

struct TdefTexNames {
    std::array<std::string, BoardRoleCount> DefElmName;
    std::array<std::string, RoomSurfaceRoleCount> DefWalName;
    bool operator==(const TdefTexNames&) const = default;
};

using TpotFiles = std::array<std::string, PotFileCount>;

// Board roles of DefElmTex / DefElmName: 1 carcass, 2 drawer carcass, 3 element
// fronts, 4 drawer fronts, 5 shelves, 6 worktop, 7 plinth, 8 back panel, 9 upstand.
// Room surface roles of DefWalTex / DefWalName: 1 lower wall zone, 2 upper wall zone,
// 3 floor, 4 ceiling.
struct Tdefaultdata {
    std::int32_t ver = 0;
    std::array<std::int32_t, BoardRoleCount> DefElmTex{};
    std::array<std::int32_t, RoomSurfaceRoleCount> DefWalTex{};
    TdefTexNames TexNames;
    Tdefkorpdim defkocka, defkut;
    Tdefsobadim defSobaDim;
    TdefElm PodniKO, PodniKU, ViseciKO, ViseciKU;
    TdefNog DefNogice;
    TdefUrez DefUrPO, DefUrVI;
    TDefLedja DefLedja;
    TDefOstalo DefOstalo;
    TDefGornja DefGornja;
    TdefVrata DefVrata;
    TDefRuckice DefRuckice;
    TDefKant DefKantKorpus, DefKantFronta;
    TdefPot DefPotRuckica, DefPotNogica, DefpotPant;
    TdefPoliceRp DefPolice;
    TnadmjeraDasaka NadmjeraDaske, NadmjeraTrake;
    std::int32_t TrakaMaxSira = 0;
    TFreza FrezaData;
    TDefLedja DefLedjaViseci;
    TDefuklada DefUklada;
    TpotFiles PotFileNames;
    std::string PotFileNamePPC;
    TErrorChk ErrorChk;
    TDefProjekt DefProjekt;
    TDeflabele Deflabele;
    bool ZabraniRotacijuGoda = false;
    Tdefizracun DefIzracun;
    TdefLjepljenje DefLjepljenje;
    TdefCNC defCNC;

    bool operator==(const Tdefaultdata&) const = default;
};

// The one program-wide record; all zero until the defaults are loaded.
extern Tdefaultdata ProgramDefaults;

// Looks up a material id by its name in the material catalogue.
using MaterialIdLookup = std::function<std::int32_t(const std::string& name)>;

// The upstand material that the factory values name.
inline constexpr const char* FactoryUpstandMaterial = "Zidna_Letva";

// Sets the factory values; fields without one keep what they hold. The upstand's
// material id is looked up by name only when a catalogue lookup is given.
void SetFactoryDefaults(Tdefaultdata& data, const MaterialIdLookup& materialIdFromName = {});

} // namespace kastro
