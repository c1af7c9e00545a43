/*
 * Maps INI keys to settings members through one table, kKeys, whose member pointers also tell the
 * value's type. The constructor fills the members from the table's defaults, ReadIniFile
 * overwrites them from the file, and SaveIniFile walks the same table to write the rows marked as
 * saved. Hole colours exist twice, as a packed integer and as a float vector, so loading ends with
 * the setters that bring the two into step. Whole sections are read into string lists apart from
 * the table and are not written back.
 */
#include "foundation/settings.h"

#include "foundation/inifile.h"

#include <variant>

namespace kastro {

// Owns the settings until program exit. The class has no destructor that saves, so SaveIniFile has
// to be called while the object still exists.
std::unique_ptr<TKastroSettings> WConfig;

using S = TKastroSettings;

// One INI key: where it lives, the member it fills, its default and whether
// SaveIniFile writes it (under `savedAs` when the written spelling differs).
struct TKastroSettings::Key {
    using Field = std::variant<int S::*, bool S::*, float S::*, std::string S::*, SharedText S::*>;
    // Part of the key's identity: "SidePanelWidth" stands under both "Main" and "Editor" and fills
    // a different member in each.
    const char* section;
    const char* key;
    // The alternative held here selects the conversion in ApplyDefaults, ReadIniFile and
    // SaveIniFile. A new alternative does not compile until all three visits handle it.
    Field field;
    // A double holds every 32-bit integer exactly, so colour defaults such as 8421504 survive the
    // cast back to int. For a bool, anything but 0 means true.
    double number; // default of Int, Bool and Float keys
    // Must not be null in a row for a std::string or SharedText member, since a string cannot be
    // built from a null pointer. Numeric rows leave it null because their visit branches do not
    // touch it.
    const char* text; // default of Str keys
    // Concerns writing only; rows that are not saved are still read from the file and still get
    // their default.
    bool saved;
    // Null means the key is written as it is read. The editor size rows use it: "feditorw" is read
    // and "FEditorW" written, a difference in case alone.
    const char* savedAs = nullptr;
};

namespace {
constexpr bool Saved = true;
constexpr bool NotSaved = false;
} // namespace

// In the order the file is read.
const TKastroSettings::Key TKastroSettings::kKeys[] = {
    {"Main", "System", &S::TranslateMode, 0, nullptr, NotSaved},
    {"Main", "DefaultLang", &S::DefaultLang, 0, "Hrvatski", NotSaved},
    {"Main", "CurrentLang", &S::CurrentLang, 0, "Hrvatski", Saved},
    {"Main", "TRANSLATEPARTS", &S::TRANSLATEPARTS, 0, nullptr, NotSaved},
    {"Main", "FvTop", &S::VarTop, -1, nullptr, Saved},
    {"Main", "FvLeft", &S::VarLeft, -1, nullptr, Saved},
    {"Main", "FvWidth", &S::VarWidth, 565, nullptr, Saved},
    {"Main", "FvHeight", &S::VarHeight, 289, nullptr, Saved},
    {"Main", "FVarColWidth", &S::VarColWidth, 400, nullptr, Saved},
    {"Main", "FmatWtop", &S::MatWtop, 10, nullptr, Saved},
    {"Main", "FmatWLeft", &S::MatWLeft, 10, nullptr, Saved},
    {"Main", "FmatWH", &S::MatWH, 318, nullptr, Saved},
    {"Main", "FmatWW", &S::MatWW, 800, nullptr, Saved},
    {"Main", "SidePanelWidth", &S::MaiWindowSidePanelWidth, 174, nullptr, Saved},
    {"Main", "FSkriptaPonude", &S::SkriptaPonude, 0, "", NotSaved},
    {"Main", "SudoFolderName", &S::SudoperFolder, 0, "", NotSaved},
    {"Main", "AparatFolderName", &S::AparatFolder, 0, "", NotSaved},
    {"Main", "WebUrl", &S::ServerUrl, 0, "", NotSaved},
    {"Main", "ServerType", &S::WebSetrverTip, 0, nullptr, NotSaved},
    {"Main", "Name", &S::ServerName, 0, "", NotSaved},
    {"Main", "HLPWEB", &S::HelpWeblink, 0, "", NotSaved},
    {"Main", "OnlineInfo", &S::OnlineInfo, 0, "", NotSaved},
    {"Main", "FDZA", &S::DozvoljenaZamjenaAparata, 0, "0", NotSaved},
    {"Main", "AboutName", &S::AboutName, 0, "", NotSaved},
    {"Main", "AboutScript", &S::AboutScript, 0, "", NotSaved},
    {"Main", "BumpMode", &S::BumpMode, 0, nullptr, NotSaved},
    {"Main", "FTCFIVD", &S::TipCjeneFronteIzVanjskeDat, 0, nullptr, NotSaved},
    {"Main", "ProjectToc", &S::ProjectToc, 0, nullptr, NotSaved},
    {"Main", "MakroEditNew", &S::MakroEditNew, 0, nullptr, NotSaved},
    {"Main", "Formuladebug", &S::Formuladebug, 0, nullptr, NotSaved},
    {"Main", "SaveMatV2", &S::SaveMatV2, 0, nullptr, NotSaved},
    {"Main", "ELoadTimer", &S::ELoadTimer, 0, nullptr, NotSaved},
    {"Main", "POTIMPORT", &S::Potimport, 0, nullptr, NotSaved},
    {"Main", "VNPICKER", &S::VisinaNogicaPick, 0, nullptr, NotSaved},
    {"Main", "ShowFullDepthVar", &S::ShowFullDepthVar, 0, nullptr, NotSaved},
    {"Main", "FreeMove", &S::Vrstaslaganja, 0, nullptr, Saved},
    {"Main", "ShowOutline", &S::ShowOutline, 0, nullptr, Saved},
    {"Main", "LoadOutline", &S::LoadOutline, 0, nullptr, NotSaved},
    {"Main", "InfoEnabled", &S::InfoEnabled, 0, nullptr, NotSaved},
    {"Main", "LimitSink", &S::LimitSink, 0, nullptr, NotSaved},
    {"Main", "LimitCaparat", &S::LimitCaparat, 0, nullptr, NotSaved},
    {"Main", "CJPINIMODE", &S::CjeneposifriUIniFile, 0, nullptr, NotSaved},
    {"Main", "PKFF", &S::PitajKojuFrontuFarbam, 1, nullptr, NotSaved},
    {"Main", "AutoMatRecalc", &S::AutoMatRecalc, 0, nullptr, NotSaved},
    {"Main", "SnapDistance", &S::SnapDistance, 50, nullptr, Saved},
    {"Main", "AutoSnapDistance", &S::AutoSnapDistance, 0, nullptr, NotSaved},
    {"Collision", "ShowCollisionBox", &S::ShowCollisionBox, 1, nullptr, Saved},
    {"Collision", "ShowCollisionBoxProject", &S::ShowCollisionBoxProject, 1, nullptr, Saved},
    {"Collision", "CollisionBoxColor", &S::CollisionBoxColor, 255, nullptr, Saved},
    {"Collision", "BlockCollision", &S::BlockCollision, 1, nullptr, Saved},
    {"Collision", "CollisionShowParts", &S::CollisionShowParts, 0, nullptr, Saved},
    {"Collision", "CollisionBoxTransparency", &S::CollisionBoxTransparency, 1.0, nullptr, Saved},
    {"Main", "PreviewCncMachine", &S::PreviewCncMachineIndex, 0, nullptr, Saved},
    {"Main", "ApplyOznMod", &S::DodajOznakuModelaUSifru, 0, nullptr, NotSaved},
    {"Main", "CanBeUsedVisibleInWire", &S::PokaziCanBeUsedULinijama, 0, nullptr, NotSaved},
    {"Main", "VarExpert", &S::VarExpert, 0, nullptr, NotSaved},
    {"Main", "WSCarousel", &S::WebSetupUseCarousel, 0, nullptr, NotSaved},
    {"Main", "FlipMouseX", &S::FlipMouseX, 0, nullptr, NotSaved},
    {"Main", "FlipMouseY", &S::FlipMouseY, 0, nullptr, NotSaved},
    {"Main", "FlipMouseZoom", &S::FlipMouseZoom, 0, nullptr, NotSaved},
    {"Main", "ReplaceElementShowType", &S::ReplaceElementShowType, 0, nullptr, NotSaved},
    {"Main", "ProjectQtyVisible", &S::ProjectQtyVisible, 1, nullptr, NotSaved},
    {"Main", "DisableUndo", &S::DisableUndo, 1, nullptr, NotSaved},
    {"UMM", "OnemoguciIzracunMarze", &S::OnemoguciIzracunMarze, 0, nullptr, Saved},
    {"UMM", "UtroseniMaterijalMoreVisible", &S::UtroseniMaterijalMoreVisible, 1, nullptr, Saved},
    {"ApplyMat", "UseForceMatThickness", &S::UseForceMatThickness, 1, nullptr, Saved},
    {"ApplyMat", "UsePDThickness", &S::UsePDThickness, 1, nullptr, Saved},
    {"ApplyMat", "ForceMatThicknessSetup", &S::ForceMatThicknessSetup, 1, nullptr, Saved},
    {"CPONUDA", "PDVTEXT", &S::Pdvtext, 0, "Pdv", NotSaved},
    {"CPONUDA", "PDV", &S::Pdv, 23.0, nullptr, NotSaved},
    {"CPONUDA", "MINR", &S::Minr, 0, nullptr, NotSaved},
    {"CPONUDA", "MAXR", &S::Maxr, 100, nullptr, NotSaved},
    {"CPONUDA", "OFR", &S::OwnerDiscount, 0.0, nullptr, NotSaved},
    {"CPONUDA", "PNBR", &S::PonudaBroj, 1, nullptr, Saved},
    {"CPONUDA", "TECAJ", &S::Tecaj, 1.0, nullptr, NotSaved},
    {"CPONUDA", "TMC", &S::TrgovackaMarza, 50.0, nullptr, NotSaved},
    {"CPONUDA", "SumRP", &S::PonudaSumRadnaPloca, 0, nullptr, Saved},
    {"CPONUDA", "SumCKL", &S::PonudaSumCokla, 0, nullptr, Saved},
    {"CPONUDA", "SumALZ", &S::PonudaSumAlzatina, 0, nullptr, Saved},
    {"ELOAD", "ELoadTop", &S::ELoadTop, 0, nullptr, Saved},
    {"ELOAD", "ELoadLeft", &S::ELoadLeft, 0, nullptr, Saved},
    {"ELOAD", "ELoadW", &S::EloadW, 0, nullptr, Saved},
    {"ELOAD", "ELoadH", &S::EloadH, 0, nullptr, Saved},
    {"SpojEdit", "SpojTop", &S::SpojTop, 0, nullptr, Saved},
    {"SpojEdit", "SpojLeft", &S::Spojleft, 0, nullptr, Saved},
    {"Preklop", "Left", &S::Leftpreklop, 1, nullptr, Saved},
    {"Preklop", "Right", &S::RightPreklop, 1, nullptr, Saved},
    {"Preklop", "Top", &S::TopPreklop, 1, nullptr, Saved},
    {"Preklop", "Bottom", &S::BottomPreklop, 1, nullptr, Saved},
    {"Preklop", "Dubina", &S::PreklopDubina, 0, nullptr, Saved},
    {"ProjectComp", "NacinIzracuna", &S::NacinIzracunaEnabled, 1, nullptr, NotSaved},
    {"ProjectComp", "ShowElementCijena", &S::ShowElementCijena, 1, nullptr, NotSaved},
    {"ProjectComp", "ZVSC", &S::ZavShowCjene, 1, nullptr, NotSaved},
    {"ProjectComp", "ZVSHOWDSC", &S::ZavShowRabat, 0, nullptr, NotSaved},
    {"ProjectComp", "ZVSHOWELM", &S::ZavShowElemente, 1, nullptr, NotSaved},
    {"ProjectComp", "EditElementOpis", &S::ZavEditElementOpis, 1, nullptr, NotSaved},
    {"ProjectComp", "EditElementNapomena", &S::ZavEditElementNapomena, 1, nullptr, NotSaved},
    {"ExtFunc", "ExtUseScriptName", &S::ExtUseScriptName, 0, "", NotSaved},
    {"ExtFunc", "ExtUseFunctionName", &S::ExtUseFunctionName, 0, "", NotSaved},
    {"Editor", "FeditorBckgClr", &S::EditorBckgClr, 8421504, nullptr, Saved},
    {"Editor", "FeditorFullscr", &S::EditorFullscr, 1, nullptr, Saved},
    {"Editor", "feditorw", &S::Editorw, 800, nullptr, Saved, "FEditorW"},
    {"Editor", "feditorH", &S::EditorH, 600, nullptr, Saved, "FEditorH"},
    {"Editor", "EditorEboxWidth", &S::EditorEboxWidth, 800, nullptr, Saved},
    {"Editor", "OnGrRemoveFormula", &S::RemoveFormulaOnGroup, 1, nullptr, NotSaved},
    {"Editor", "BoundingBox", &S::BoundingBox, 1, nullptr, Saved},
    {"Editor", "ActiveScript", &S::EditorRezidentScript, 0, "", NotSaved},
    // Red 255, green 255, blue 25.5 rounded half to even.
    {"Editor", "RLColor", &S::FRupaLineColor, 1769471, nullptr, Saved},
    {"Editor", "RFColor", &S::FRupaFillColor, 8355711, nullptr, Saved},
    {"Editor", "SidePanelWidth", &S::EditorSidePanelWidth, 200, nullptr, Saved},
    {"Editor", "ShowDrilDir", &S::ShowDrilDir, 1, nullptr, Saved},
    {"Editor", "DrilFill", &S::DrilFill, 1, nullptr, Saved},
    {"Editor", "ShowDrilCenter", &S::ShowDrilCenter, 1, nullptr, Saved},
    {"Editor", "AxisState", &S::EditorAxisState, 1, nullptr, Saved},
    {"Editor", "SeparateSpecular", &S::EditorSeparateSpecular, 1, nullptr, Saved},
    {"Editor", "Ambient", &S::EditorAmbient, 51, nullptr, Saved},
    {"Editor", "Diffuse", &S::EditorDiffuse, 204, nullptr, Saved},
    {"Editor", "Specular", &S::EditorSpecular, 51, nullptr, Saved},
    {"External", "PovRay", &S::PovRayExecutable, 0, "", Saved},
    {"External", "LuxRender", &S::LuxRenderExe, 0, "", Saved},
    {"External", "Default", &S::ExternalDefault, 0, nullptr, Saved},
    {"Opis", "Height", &S::OPisPHeight, 690, nullptr, Saved},
    {"View", "AAline", &S::AAline, 1, nullptr, NotSaved},
    {"View", "AAPoly", &S::AAPoly, 1, nullptr, NotSaved},
    {"View", "AAPersp", &S::AAPersp, 1, nullptr, NotSaved},
    {"GL3D", "FSAA", &S::FSAA, 8, nullptr, Saved},
    {"GL3D", "Vsync", &S::Vsync, 1, nullptr, Saved},
    {"GL3D", "Colorbit", &S::Colorbit, 32, nullptr, Saved},
    {"GL3D", "DepthBit", &S::DepthBit, 32, nullptr, Saved},
};

namespace {

// Splits a packed colour into red, green and blue fractions from 0 to 1, red coming from the
// lowest byte. The default line colour 1769471 is 0x1AFFFF, so it gives 255/255, 255/255 and
// 26/255, that is 1, 1 and about 0.102.
std::array<float, 3> ColourVector(int colour)
{
    // Masking after the shift discards the bits above the low 24, so they cannot push a fraction
    // past 1.
    return {static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
            static_cast<float>((colour >> 16) & 0xFF) / 255.0f};
}

// Merges several lambdas into one callable for std::visit. The using declaration puts their call
// operators into one overload set; without it a call would be ambiguous between the bases. Each
// lambda takes a different member pointer type, so the match is exact and an int row cannot land
// in the bool branch.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang 14, used for fuzzing).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

TKastroSettings::TKastroSettings(std::string fileName, std::string folder)
    : fileName_(std::move(fileName))
    , folder_(std::move(folder))
{
    // Many numeric members have no initialiser in the class, so they hold indeterminate values
    // until this call. It makes the object usable even when ReadIniFile is not called.
    ApplyDefaults();
}

// Walks kKeys and stores each row's default in its member, without touching the file. Members
// outside the table, such as the string lists and the optimiser values, keep what their
// declarations gave them.
void TKastroSettings::ApplyDefaults()
{
    for (const Key& k : kKeys) {
        std::visit(Overloaded{
                       [&](int S::*f) { this->*f = static_cast<int>(k.number); },
                       [&](bool S::*f) { this->*f = k.number != 0; },
                       [&](float S::*f) { this->*f = static_cast<float>(k.number); },
                       [&](std::string S::*f) { this->*f = k.text; },
                       [&](SharedText S::*f) { (this->*f).Set(k.text); },
                   },
                   k.field);
    }
    // The loop wrote only the packed integers through the member pointers, bypassing the setters.
    // Passing each value back through its setter computes the matching vector; without this the
    // vectors would stay at zero.
    SetRupaLineColor(FRupaLineColor);
    SetRupaFillColor(FRupaFillColor);
}

// Sets the packed colour and its vector together, which keeps the two getters in agreement. Code
// that assigns FRupaLineColor directly, as the table loops do, has to call this afterwards.
void TKastroSettings::SetRupaLineColor(int colour)
{
    FRupaLineColor = colour;
    FRupaLineColorVec = ColourVector(colour);
}

// The fill colour's counterpart, with the same rule: the default 8355711 is 0x7F7F7F and gives
// 127/255, about 0.498, for each of the three parts.
void TKastroSettings::SetRupaFillColor(int colour)
{
    FRupaFillColor = colour;
    FRupaFillColorVec = ColourVector(colour);
}

// Reads every table row, then brings the colour vectors up to date and loads the list sections.
// The fallback is the table's default and not the member's present value, so a second call drops
// changes made in memory to keys the file lacks.
void TKastroSettings::ReadIniFile()
{
    // The two parts are joined with nothing between them, which is why the folder has to end with
    // its separator.
    const IniFile ini(folder_ + fileName_);
    for (const Key& k : kKeys) {
        // CurrentLang takes the SharedText branch and is stored through Set, because other threads
        // may be reading it meanwhile.
        std::visit(Overloaded{
                       [&](int S::*f) { this->*f = ini.ReadInteger(k.section, k.key, static_cast<int>(k.number)); },
                       [&](bool S::*f) { this->*f = ini.ReadBool(k.section, k.key, k.number != 0); },
                       [&](float S::*f) {
                           // The INI value is read as a double and narrowed to the member's float.
                           this->*f = static_cast<float>(ini.ReadFloat(k.section, k.key, k.number));
                       },
                       [&](std::string S::*f) { this->*f = ini.ReadString(k.section, k.key, k.text); },
                       [&](SharedText S::*f) { (this->*f).Set(ini.ReadString(k.section, k.key, k.text)); },
                   },
                   k.field);
    }
    // The integers may have just changed in the loop, so the vectors still show the earlier
    // colours until these calls.
    SetRupaLineColor(FRupaLineColor);
    SetRupaFillColor(FRupaFillColor);
    // Not a key of the table: each read of the settings puts it back to 0, whatever it held.
    UserId = 0;

    // Pairs a section with the list that takes all its lines. SaveIniFile does not go through
    // these pairs, so changes made to the lists in memory are not written to the file.
    const std::pair<const char*, StringList S::*> lists[] = {
        {"ProjectT1", &S::PrjVisibleT1}, {"ProjectT3", &S::PrjVisibleT3}, {"ProjectMI", &S::PrjVisibleMI},
        {"EditorVisible", &S::EditorVisible}, {"DSFMI", &S::DrawSufrPopupVisible}, {"HLPFILE", &S::HelpFiles},
        {"LNG", &S::LangShortCuts}, {"EXECUTE", &S::RunnerFiles}, {"CXM", &S::CxmList}, {"CCF", &S::CcfList},
    };
    for (const auto& [section, list] : lists)
        ini.ReadSectionValues(section, this->*list);
}

// Writes the present member values of the saved rows, including those that still equal their
// defaults, so a key missing from the file appears there after the first save.
void TKastroSettings::SaveIniFile()
{
    // Leaves before the file is opened, so with the switch set the file is not touched.
    if (DisableSaveIni)
        return;
    IniFile ini(folder_ + fileName_);
    for (const Key& k : kKeys) {
        // A change made in memory to such a key, LimitSink for example, lasts only until the
        // program ends; the next start takes the file's value or the default again.
        if (!k.saved)
            continue;
        // The same section is used for reading and writing; only the key's spelling can differ.
        const char* key = k.savedAs ? k.savedAs : k.key;
        std::visit(Overloaded{
                       [&](int S::*f) { ini.WriteInteger(k.section, key, this->*f); },
                       [&](bool S::*f) { ini.WriteBool(k.section, key, this->*f); },
                       [&](float S::*f) { ini.WriteSingle(k.section, key, this->*f); },
                       [&](std::string S::*f) { ini.WriteString(k.section, key, this->*f); },
                       [&](SharedText S::*f) { ini.WriteString(k.section, key, (this->*f).Get()); },
                   },
                   k.field);
    }
    ini.UpdateFile();
}

} // namespace kastro
