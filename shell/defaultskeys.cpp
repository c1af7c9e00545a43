/*
 * Ties the keys of the defaults file to fields of two records and converts single values to and
 * from text. BuildKeyTable lists each key with its value form and an accessor; given both records
 * and the key's index, the accessor returns a typed pointer, which FormatDefaultsValue reads and
 * StoreDefaultsValue writes. Form and pointer type must agree, because the converters take the
 * expected type out of the variant with std::get, which throws on a mismatch. The table is built
 * on first use and then stays fixed, as the name index points into it.
 */
#include "shell/defaultskeys.h"

#include "foundation/numtext.h"
#include "foundation/paths.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace kastro {
namespace {

using D = Tdefaultdata;
using O = OutlineFileValues;

// A field accessor; `i` is the role number of the per-role keys.
#define FIELD(expr) [](D& d, O& o, int i) -> FieldRef { return &(expr); }

// The order of the add calls is the order of the table and so of the written file; moving a line
// here moves its key there.
std::vector<DefaultsKey> BuildKeyTable()
{
    using enum ValueForm;
    std::vector<DefaultsKey> table;
    // The accessor is stored as a plain function pointer, so the FIELD lambdas cannot capture. The
    // i inside them is their own parameter, not the loop variable, and a key for an array element
    // must also pass its number as index, or the stored index stays 0.
    auto add = [&table](std::string key, ValueForm form, auto field, int index = 0) {
        table.push_back({std::move(key), form, field, index});
    };

    add("DEFVER", Int, FIELD(d.ver));
    // The four lines of each role are written together.
    for (int i = 0; i <= 8; ++i) {
        const std::string n = std::to_string(i);
        // For i = 3 this adds DELTEXI3 with index 3, and the accessor called with that index
        // returns the address of DefElmTex[3].
        add("DELTEXI" + n, Int, FIELD(d.DefElmTex[i]), i);
        add("DWATEXI" + n, Int, FIELD(d.DefWalTex[i]), i);
        add("DELTEXN" + n, Text, FIELD(d.TexNames.DefElmName[i]), i);
        add("DWATEXN" + n, Text, FIELD(d.TexNames.DefWalName[i]), i);
    }
    add("DNADAKO", Int, FIELD(d.NadmjeraDaske.koliko));
    add("DNADAMI", Int, FIELD(d.NadmjeraDaske.MinimalnaDimenzija));
    add("DNADAPO", Int, FIELD(d.NadmjeraDaske.PovecajNa));
    add("DNADAJE", Flag01, FIELD(d.NadmjeraDaske.Koristi));
    add("DNATRKO", Int, FIELD(d.NadmjeraTrake.koliko));
    add("DNATRJE", Flag01, FIELD(d.NadmjeraTrake.Koristi));
    add("DTRMXS", Int, FIELD(d.TrakaMaxSira));
    add("DEFFRE", Flag01, FIELD(d.FrezaData.Freza));
    add("DEFFRFIX", Flag01, FIELD(d.FrezaData.FixnaFreza));
    // Two decimals are all that survive a save: 3.456 is written as 3.46 and loads as that.
    add("DEFFRFK", Fixed2, FIELD(d.FrezaData.KolikoFrezaFixno));
    // Sizes in the Whole form lose their fraction on writing, so 600.4 comes back as 600. A field
    // whose fraction matters needs Real, as the DDENOL group below uses.
    add("DPOKOVI", Whole, FIELD(d.PodniKO.vis));
    add("DPOKODU", Whole, FIELD(d.PodniKO.dub));
    add("DPOKOSI", Whole, FIELD(d.PodniKO.sir));
    add("DPOKUVI", Whole, FIELD(d.PodniKU.vis));
    add("DPOKUDU", Whole, FIELD(d.PodniKU.dub));
    add("DPOKUSI", Whole, FIELD(d.PodniKU.sir));
    add("DVIKOVI", Whole, FIELD(d.ViseciKO.vis));
    add("DVIKODU", Whole, FIELD(d.ViseciKO.dub));
    add("DVIKOSI", Whole, FIELD(d.ViseciKO.sir));
    add("DVIKUVI", Whole, FIELD(d.ViseciKU.vis));
    add("DVIKUDU", Whole, FIELD(d.ViseciKU.dub));
    add("DVIKUSI", Whole, FIELD(d.ViseciKU.sir));
    add("DDENOVI", Whole, FIELD(d.DefNogice.vis));
    add("DDENODE", Whole, FIELD(d.DefNogice.deb));
    add("DDENOL", Real, FIELD(d.DefNogice.L));
    add("DDENOD", Real, FIELD(d.DefNogice.D));
    add("DDENOP", Real, FIELD(d.DefNogice.P));
    add("DDENOZ", Real, FIELD(d.DefNogice.Z));
    add("DUPOVI", Whole, FIELD(d.DefUrPO.vis));
    add("DUPODU", Whole, FIELD(d.DefUrPO.dub));
    add("DUVIVI", Whole, FIELD(d.DefUrVI.vis));
    add("DUVIDU", Whole, FIELD(d.DefUrVI.dub));
    add("DDEGORSI", Whole, FIELD(d.DefGornja.sir));
    add("DDEOSDE", Whole, FIELD(d.DefOstalo.debda));
    add("DDEOSDC", Whole, FIELD(d.DefOstalo.DebCokl));
    add("DDEOSVI", Whole, FIELD(d.DefOstalo.visvis));
    add("DDELEDE", Whole, FIELD(d.DefLedja.deb));
    add("DDELEUR", Whole, FIELD(d.DefLedja.ure));
    add("DDELEUV", Whole, FIELD(d.DefLedja.uvu));
    add("DDELETI", Int, FIELD(d.DefLedja.tip));
    add("DPOKON", Flag01, FIELD(d.PodniKO.N));
    add("DPOKOU", Flag01, FIELD(d.PodniKO.U));
    add("DPOKOC", Flag01, FIELD(d.PodniKO.C));
    add("DPOKUN", Flag01, FIELD(d.PodniKU.N));
    add("DPOKUU", Flag01, FIELD(d.PodniKU.U));
    add("DPOKUC", Flag01, FIELD(d.PodniKU.C));
    add("DVIKOU", Flag01, FIELD(d.ViseciKO.U));
    add("DVIKOC", Flag01, FIELD(d.ViseciKO.C));
    add("DVIKUU", Flag01, FIELD(d.ViseciKU.U));
    // The defaults window offers the plinth of every carcass kind: kept like the others.
    add("DVIKUC", Flag01, FIELD(d.ViseciKU.C));
    add("DSODISD", Whole, FIELD(d.defSobaDim.visd));
    add("DSODISG", Whole, FIELD(d.defSobaDim.visg));
    add("DSODISI", Whole, FIELD(d.defSobaDim.sir));
    add("DSODIDU", Whole, FIELD(d.defSobaDim.duz));
    add("DVRL", Real, FIELD(d.DefVrata.l));
    add("DVRD", Real, FIELD(d.DefVrata.d));
    add("DVRG", Real, FIELD(d.DefVrata.g));
    add("DVRDE", Real, FIELD(d.DefVrata.de));
    add("DVRFIZM", Real, FIELD(d.DefVrata.FugaIzmedju));
    add("DVRRU", Flag01, FIELD(d.DefVrata.ruckica));
    add("DVRMASI", Whole, FIELD(d.DefVrata.maxsirina));
    add("DVRMAVI", Whole, FIELD(d.DefVrata.MaxVisina));
    add("DRUTI", Int, FIELD(d.DefRuckice.tipr));
    add("DRUSMPO", Int, FIELD(d.DefRuckice.smjerpodni));
    add("DRUSMVI", Int, FIELD(d.DefRuckice.smjerviseci));
    add("DRUPOPO", Int, FIELD(d.DefRuckice.polozajpodni));
    add("DRUPOVI", Int, FIELD(d.DefRuckice.polozajviseci));
    add("DRUDUL", Whole, FIELD(d.DefRuckice.Duljina));
    add("DRUODRU", Whole, FIELD(d.DefRuckice.OdRuba));
    add("DRUBO", Int, FIELD(d.DefRuckice.boja));
    add("DKAKOTR", Int, FIELD(d.DefKantKorpus.traka));
    add("DKAKOBO", Int, FIELD(d.DefKantKorpus.boja));
    add("DKAKOBODA", Flag01, FIELD(d.DefKantKorpus.bojadaske));
    add("DKAFRTR", Int, FIELD(d.DefKantFronta.traka));
    add("DKAFRBO", Int, FIELD(d.DefKantFronta.boja));
    add("DKAFRBODA", Flag01, FIELD(d.DefKantFronta.bojadaske));
    add("DDEPORUTI", Int, FIELD(d.DefPotRuckica.tip));
    add("DDEPORUKO", Int, FIELD(d.DefPotRuckica.Komada));
    add("DDEPONOTI", Int, FIELD(d.DefPotNogica.tip));
    add("DDEPONOKO", Int, FIELD(d.DefPotNogica.Komada));
    add("DPOPOUV", Int, FIELD(d.DefPolice.Policauvucena));
    add("DPOFIUV", Int, FIELD(d.DefPolice.FiksnaUvucena));
    add("DPOVEUV", Int, FIELD(d.DefPolice.VertikalnaUvucena));
    add("DPOLUZA", Int, FIELD(d.DefPolice.PolicaUza));
    add("DPORPIZ", Int, FIELD(d.DefPolice.RPizvucena));
    add("DPOPOIZ", Int, FIELD(d.DefPolice.PodnaIzvucena));
    add("DPOSTIZ", Int, FIELD(d.DefPolice.StropnaIzvucena));
    add("DPOP4", Int, FIELD(d.DefPolice.p4));
    add("DPOPLODE", Whole, FIELD(d.DefPolice.poldeb));
    add("DPORPDE", Whole, FIELD(d.DefPolice.rpdeb));
    add("DPOPODDE", Whole, FIELD(d.DefPolice.podnadeb));
    add("DPOSTDE", Whole, FIELD(d.DefPolice.stdeb));
    add("DPRPTIZ", Int, FIELD(d.DefPolice.RpTipizracuna));
    add("DPRPIZN", Int, FIELD(d.DefPolice.RpIzucenaNazad));
    add("DPRPIZB", Int, FIELD(d.DefPolice.RpIzucenaBocno));
    add("DPRPPDZ", Int, FIELD(d.DefPolice.RpDoZidaManjeOd));
    add("DPRPMINEH", Int, FIELD(d.DefPolice.RpMinEH));
    add("DPRPMAXEH", Int, FIELD(d.DefPolice.RpMaxEH));
    add("DPIZRSTRP", Int, FIELD(d.DefPolice.IzracunStropne));
    add("DPIZRPODP", Int, FIELD(d.DefPolice.IzracunPodne));
    add("DPIZRPSIF", Text, FIELD(d.DefPolice.SifraRP));
    add("DLEVIDE", Whole, FIELD(d.DefLedjaViseci.deb));
    add("DLEVIUR", Whole, FIELD(d.DefLedjaViseci.ure));
    add("DLEVIUV", Whole, FIELD(d.DefLedjaViseci.uvu));
    add("DLEVITI", Int, FIELD(d.DefLedjaViseci.tip));
    add("DUKSB", Int, FIELD(d.DefUklada.sbl));
    add("DUKSP", Int, FIELD(d.DefUklada.spl));
    add("DUKUV", Int, FIELD(d.DefUklada.uvecana));
    add("DUKBD", Int, FIELD(d.DefUklada.debd));
    add("DUKBS", Int, FIELD(d.DefUklada.debs));
    add("DUKIDLD", Int, FIELD(d.DefUklada.Ispuna.DrvenaLD));
    add("DUKIDGD", Int, FIELD(d.DefUklada.Ispuna.DrvenaGD));
    add("DUKISLD", Int, FIELD(d.DefUklada.Ispuna.StaklenaLD));
    add("DUKISGD", Int, FIELD(d.DefUklada.Ispuna.StaklenaGD));
    add("DUKISSP", Int, FIELD(d.DefUklada.Ispuna.Spoj));
    add("DPOFINAPPC", Text, FIELD(d.PotFileNamePPC));
    // Bool and Flag01 both sit on bool fields but differ in the file: true is written as -1 here
    // and as 1 for Flag01. Changing the form of a key changes what other readers of the file find.
    add("ERRSYS", Bool, FIELD(d.ErrorChk.ErrorSystem));
    add("ERRCHKDE", Bool, FIELD(d.ErrorChk.ChkDebljina));
    add("ERRASK1", Bool, FIELD(d.ErrorChk.AskIfOnlyOne));
    add("ERRTCO1", Bool, FIELD(d.ErrorChk.TakeClosestOne));
    add("ERRCHKDIM", Bool, FIELD(d.ErrorChk.ChkDimenzije));
    add("ERRTOFFG", Bool, FIELD(d.ErrorChk.TurnOfRotGod));
    add("ERRCHKSIRTR", Bool, FIELD(d.ErrorChk.ChkSirinaTrake));
    add("ERRCHKMIGOD", Bool, FIELD(d.ErrorChk.ChkMatNemaGod));
    add("ERRSHOW", Bool, FIELD(d.ErrorChk.ShowerrorMsg));
    add("ERRSETNULL", Bool, FIELD(d.ErrorChk.SetNullMatOnError));
    add("ERRCHGDEB", Bool, FIELD(d.ErrorChk.TPromjeniDebljinu));
    add("DEFPROJOPP", Bool, FIELD(d.DefProjekt.OPP));
    add("DEFPROJRUF", Text, FIELD(d.DefProjekt.RuckiceFolder));
    add("DEFPROJFRF", Text, FIELD(d.DefProjekt.FronteFolder));
    add("DEFPROJNOF", Text, FIELD(d.DefProjekt.NogiceFolder));
    add("DEFPROJLAF", Text, FIELD(d.DefProjekt.LadiceFolder));
    add("DEFPROJKSS", Bool, FIELD(d.DefProjekt.KutniSkrece));
    // This key and the three after it carry the DEFPROJ prefix but fill DefVrata, so the prefix
    // does not tell which record a key belongs to.
    add("DEFPROJZFZVM", Bool, FIELD(d.DefVrata.ZmFrNewVarMak));
    add("DEFPROJZFZSF", Bool, FIELD(d.DefVrata.ZmFrNewSifre));
    add("DEFPROJZFZPR", Bool, FIELD(d.DefVrata.ZmFrNewProg));
    add("DEFPROJZFZPM", Bool, FIELD(d.DefVrata.ZmFrNewPrimjedbe));
    add("DPRZFNRU", Bool, FIELD(d.DefVrata.ZmFrNewRuckice));
    add("DEFPROJPBBK", Bool, FIELD(d.DefProjekt.PromjenaBojeBoka));
    add("DEFPRJZNO", Int, FIELD(d.DefProjekt.ZamjenaNogica));
    add("DEFPRJGCP", Int, FIELD(d.DefProjekt.GeneriranjeCnCPrograma));
    add("DEFPRJDPRG", Int, FIELD(d.DefProjekt.DuljinaPrograma));
    add("DEFLABELA", Bool, FIELD(d.Deflabele.Labele));
    add("DEFLABTIP", Int, FIELD(d.Deflabele.TipPrikaza));
    add("DEFLABFNT", Int, FIELD(d.Deflabele.VelcinaFonta));
    add("DEFPRZBID", Bool, FIELD(d.DefProjekt.ZbrojiDaske));
    add("DEFPRGPS", Bool, FIELD(d.DefProjekt.GrupirajPoSifri));
    add("DEFPRZNID", Bool, FIELD(d.DefProjekt.ZanemariIme));
    add("DEFPRZZIE", Bool, FIELD(d.DefProjekt.ZanemariImeE));
    add("DEFPRZNSF", Bool, FIELD(d.DefProjekt.ZanemariSifru));
    add("DEFPRZNPR", Bool, FIELD(d.DefProjekt.ZanemariPrimjedbu));
    add("DEFPRUCMA", Bool, FIELD(d.DefProjekt.UcitajMakro));
    add("DEFPRSLRP", Bool, FIELD(d.DefProjekt.SlaganjePoredosljedu));
    add("DEFPRKVSS", Bool, FIELD(d.DefProjekt.KutniViseciSkrece));
    add("DEFPRSNAP", Bool, FIELD(d.DefProjekt.UkljucenSnap));
    add("DEFPRVARF", Text, FIELD(d.DefProjekt.VarFieldFileName));
    add("DEFPRKSTP", Bool, FIELD(d.DefProjekt.KoristiStandardnaPolja));
    add("DEFPRIRID", Bool, FIELD(d.DefProjekt.IzbaciRupeIzvanDaske));
    add("DEFCNCOFF", Bool, FIELD(d.defCNC.CncOffsetAlata));
    add("DEFCNCNAL", Text, FIELD(d.defCNC.NestingAlat));
    add("DEFCNCNIT", Bool, FIELD(d.defCNC.NestingToolOnly));
    add("DEFZROGO", Bool, FIELD(d.ZabraniRotacijuGoda));
    add("DEFBRDEC", Int, FIELD(d.DefProjekt.BrojDecimala));
    add("DEFIZRCOK", Int, FIELD(d.DefIzracun.cokla));
    add("DEFIZRALZ", Int, FIELD(d.DefIzracun.alzatina));
    add("DEFIZRLEM", Int, FIELD(d.DefIzracun.ledjnamaska));
    add("DEFIZRELEMENT", Int, FIELD(d.DefIzracun.Element));
    // From here to INFSALL the accessors point into the outline values instead of the defaults
    // data, which is why every accessor takes both records.
    add("INFDEF", Bool, FIELD(o.UseThis));
    // The position in this list is the index into Color, so CLB fills Color[2]; reordering the
    // names would swap components.
    const char* const colourKeys[] = {"CLR", "CLG", "CLB", "CLA"};
    for (int i = 0; i < 4; ++i)
        add(colourKeys[i], Colour, FIELD(o.Color[i]), i);
    add("INFSUN", Bool, FIELD(o.ShowUnutarnje));
    add("INFSPOV", Bool, FIELD(o.ShowPovrsinske));
    add("INFSMAIN", Bool, FIELD(o.ShowMainSurfaceLines));
    add("INFSALL", Bool, FIELD(o.ShowAllSurfaceLines));
    add("GLADDEDGMSG", Bool, FIELD(d.DefLjepljenje.ChangeEdgeCodeOnGluing));
    add("GLADDPRMMSG", Bool, FIELD(d.DefLjepljenje.AddMessageOnGluing));
    add("GLADDOVSMSG", Bool, FIELD(d.DefLjepljenje.AddMessageOnOversize));
    add("GLPRMMSGID", Int, FIELD(d.DefLjepljenje.GluingMessageNum));
    add("GLOVSMSGID", Int, FIELD(d.DefLjepljenje.OversizeMessageNum));
    // The one key whose value is a whole set; its field must be a std::bitset<256>.
    add("DEFLABVID", List, FIELD(d.Deflabele.Vidljivi));

    // Hardware definition files of older versions: read, never written.
    for (int i = 0; i < PotFileCount; ++i) {
        add("DPOFINA" + std::to_string(i), Text, FIELD(d.PotFileNames[i]), i);
        // The add helper has no argument for this, so the flag is cleared on the entry just
        // appended. It must directly follow the add call, or another key would drop out of the
        // written file.
        table.back().written = false;
    }
    return table;
}

#undef FIELD

std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    // Parsed into a wider type first, so that a number too big for the field is refused instead of
    // wrapping: 3000000000 fits long long but gives no value here.
    long long v = 0;
    if (!TextToInt(text, v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::optional<double> ParseNumber(std::string_view text)
{
    double v = 0;
    if (!TextToFloat(text, v))
        return std::nullopt;
    return v;
}

std::optional<bool> ParseBool(std::string_view text)
{
    // The words are tried before numbers. Otherwise any number but zero is true, so -1 and 0.5
    // both count as true, and a text that is neither gives no value.
    if (SameTextAscii(text, "True"))
        return true;
    if (SameTextAscii(text, "False"))
        return false;
    if (auto number = ParseNumber(text))
        return *number != 0;
    return std::nullopt;
}

double GetNumber(const FieldRef& field)
{
    // The three numeric field types are widened to double, which holds each int32 and float
    // exactly. A field of another type ends at the last std::get and throws.
    if (auto* p = std::get_if<std::int32_t*>(&field))
        return **p;
    if (auto* p = std::get_if<float*>(&field))
        return **p;
    return *std::get<double*>(field);
}

// False when the value does not fit the field.
bool SetNumber(const FieldRef& field, double value)
{
    if (auto* p = std::get_if<float*>(&field)) {
        // Only finite values beyond the float range are refused: 1e39 fails for a float field but
        // is kept by a double one. Infinity and NaN have float forms and pass.
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
            return false;
        **p = static_cast<float>(value);
        return true;
    }
    // The cast drops a fraction. For the Int form there is none, since the value comes from
    // ParseInt32 and every int32 survives the trip through double unchanged.
    if (auto* p = std::get_if<std::int32_t*>(&field)) {
        **p = static_cast<std::int32_t>(value);
        return true;
    }
    *std::get<double*>(field) = value;
    return true;
}

// Puts the rejected text in quotes for the error messages, so that an empty value or stray blanks
// remain visible.
std::string Quoted(std::string_view text)
{
    // Built by appending: a literal in front of a temporary trips a false overlap
    // warning in GCC's release build.
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

} // namespace

const std::vector<DefaultsKey>& DefaultsKeyTable()
{
    // Built on the first call and const afterwards. The entries therefore never move, which
    // FindDefaultsKey needs for the pointers it hands out.
    static const std::vector<DefaultsKey> table = BuildKeyTable();
    return table;
}

const DefaultsKey* FindDefaultsKey(std::string_view name)
{
    // The map is keyed by views of the key strings inside the table, so a look-up copies no text.
    // It relies on the table living as long as the map and never being resized.
    static const auto index = [] {
        std::unordered_map<std::string_view, const DefaultsKey*> map;
        // emplace keeps the entry already present, so if two keys had the same name, the earlier
        // one in the table would be found.
        for (const DefaultsKey& key : DefaultsKeyTable())
            map.emplace(key.key, &key);
        return map;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

// Int reads the int32 pointer directly, while Whole, Real, Fixed2 and Colour go through GetNumber
// and so work on any of the three numeric field types.
std::string FormatDefaultsValue(ValueForm form, const FieldRef& field)
{
    switch (form) {
    case ValueForm::Int:
        return std::to_string(*std::get<std::int32_t*>(field));
    case ValueForm::Whole:
        // The reader takes whole numbers only, so a fraction (a size typed elsewhere)
        // is rounded here rather than written into a file that stops loading there.
        return FloatToText(std::nearbyint(GetNumber(field)));
    case ValueForm::Real:
        return FloatToText(GetNumber(field));
    case ValueForm::Fixed2:
        return FloatToFixed(GetNumber(field), 2);
    case ValueForm::Flag01:
        // Writes 1 for true, which the reader's low-byte test turns back into true.
        return *std::get<bool*>(field) ? "1" : "0";
    case ValueForm::Bool:
        return *std::get<bool*>(field) ? "-1" : "0";
    case ValueForm::Text: {
        // A line break would start a line of its own and set another key on reload:
        // the breaks are dropped, the rest of the text stays.
        std::string text = *std::get<std::string*>(field);
        std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
        return text;
    }
    case ValueForm::Colour:
        // Halves round to even, as the default rounding mode does.
        return std::to_string(static_cast<long long>(std::nearbyint(GetNumber(field) * 255.0)));
    case ValueForm::List: {
        const auto& set = *std::get<std::bitset<256>*>(field);
        std::string text;
        // Every number gets a comma, the last one too: members 0 and 3 give "0,3," and an empty
        // set gives an empty text.
        for (int member = 0; member <= 50; ++member)
            if (set.test(member))
                text += std::to_string(member) + ",";
        return text;
    }
    }
    // Each form returns inside the switch; this line serves only a value outside the enum.
    return {};
}

// An empty optional means success here, the opposite of the parse helpers above, where it means
// failure. Apart from List, which cannot fail, each form parses the text completely before it
// touches the field.
std::optional<std::string> StoreDefaultsValue(ValueForm form, const FieldRef& field, std::string_view text)
{
    switch (form) {
    case ValueForm::Int:
    case ValueForm::Whole:
    case ValueForm::Colour: {
        // All three forms accept integers only, also where the field behind them is a float, so
        // the formatter has to round Whole and Colour values before writing.
        const auto value = ParseInt32(text);
        if (!value)
            return Quoted(text) + " is not a valid integer value";
        // Only Colour is scaled: 128 becomes 128 / 255, about 0.502, so a component of 0.5,
        // written as 128, comes back slightly changed. The result of SetNumber needs no test,
        // since an int32 is within the range of each numeric field.
        SetNumber(field, form == ValueForm::Colour ? *value / 255.0 : *value);
        return std::nullopt;
    }
    case ValueForm::Real:
    case ValueForm::Fixed2: {
        const auto value = ParseNumber(text);
        // The order matters: SetNumber runs only when there is a value to read. A number too large
        // for a float field gets the same message as text that is no number.
        if (!value || !SetNumber(field, *value))
            return Quoted(text) + " is not a valid floating point value";
        return std::nullopt;
    }
    case ValueForm::Flag01: {
        // Only the low byte decides: 1 and -1 give true, while 256 is 0x100 with a low byte of 0
        // and gives false. The cast to unsigned keeps the mask well defined for negative numbers.
        const auto value = ParseInt32(text);
        if (!value)
            return Quoted(text) + " is not a valid integer value";
        *std::get<bool*>(field) = (static_cast<std::uint32_t>(*value) & 0xFF) != 0;
        return std::nullopt;
    }
    case ValueForm::Bool: {
        // Takes more than the formatter writes, so True and False typed by hand load as well as -1
        // and 0.
        const auto value = ParseBool(text);
        if (!value)
            return Quoted(text) + " is not a valid Boolean value";
        *std::get<bool*>(field) = *value;
        return std::nullopt;
    }
    // Any text is accepted and copied into the field's own string, so the caller's buffer may go
    // away afterwards.
    case ValueForm::Text:
        *std::get<std::string*>(field) = std::string(text);
        return std::nullopt;
    case ValueForm::List: {
        auto& set = *std::get<std::bitset<256>*>(field);
        // Cleared first so that the list replaces the old members instead of adding to them.
        set.reset();
        size_t start = 0;
        // The comparison includes the end position, so the piece after a closing comma is looked
        // at too. For "3,7," the pieces start at 0, 2 and 4, the last one empty, and start = 5
        // then ends the loop; substr permits a start equal to the size.
        while (start <= text.size()) {
            size_t end = text.find(',', start);
            // Without a further comma the piece runs to the end of the text, so a list that lacks
            // the closing comma still gives its last member.
            if (end == std::string_view::npos)
                end = text.size();
            const auto member = ParseInt32(text.substr(start, end - start));
            // A piece that is no number or lies outside 0 to 255 is skipped without an error, and
            // the others still count. The range test also keeps set.set from throwing on a
            // position the bitset does not have.
            if (member && *member >= 0 && *member <= 255)
                set.set(static_cast<size_t>(*member));
            // Steps over the comma. After the last piece this passes the text's size, which ends
            // the loop.
            start = end + 1;
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace kastro
