/*
 * Turns a binary defaults record into the current one and saves it as text. LoadLegacyDefaults
 * puts factory values into the target, then ReadLegacyFile takes a Tdefold seeded from them, lays
 * the file's bytes over it, looks up materials by name and converts back. Because of that seed, a
 * shared field the bytes do not reach returns with its factory value. RecordBytes checks each read
 * against the size given, so one table of offsets serves all versions. Problems travel as a
 * message text, and an empty one means success.
 */
#include "shell/legacydefaults.h"

#include "foundation/codepage.h"
#include "foundation/extended80.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace kastro {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t NameCapacity = 50;     // string[50]
constexpr std::size_t PotFileCapacity = 255; // string[255]

// Little-endian fields of the record; a field that lies beyond the bytes read is
// left as it is.
class RecordBytes {
public:
    RecordBytes(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    void Int(std::size_t at, std::int32_t& value) const
    {
        if (Has(at, 4))
            value = static_cast<std::int32_t>(Word(at));
    }
    void Single(std::size_t at, float& value) const
    {
        if (Has(at, 4)) {
            // The bits are put together as an integer first and then copied, so the byte order of
            // the machine does not matter.
            const std::uint32_t bits = Word(at);
            std::memcpy(&value, &bits, sizeof value);
        }
    }
    void Extended(std::size_t at, double& value) const
    {
        if (Has(at, 10))
            value = DecodeExtended(bytes_ + at);
    }
    void Bool(std::size_t at, bool& value) const
    {
        if (Has(at, 1))
            value = bytes_[at] != 0;
    }
    // A length byte, then `capacity` bytes of Windows-1250 text.
    void ShortString(std::size_t at, std::size_t capacity, std::string& value) const
    {
        if (!Has(at, 1))
            return;
        // A length byte of 200 in a 50-byte slot is cut to 50, so the read never runs into the
        // next field.
        const std::size_t length = std::min<std::size_t>(bytes_[at], capacity);
        // Text is taken whole or not at all. Version 2 ends at byte 406, inside the name whose
        // length byte is at 382: 383 + length must not pass 406, so up to 23 characters are read
        // and a longer name keeps the old value.
        if (Has(at + 1, length))
            value = Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes_ + at + 1), length));
    }

private:
    bool Has(std::size_t at, std::size_t count) const { return at + count <= size_; }
    std::uint32_t Word(std::size_t at) const
    {
        return std::uint32_t(bytes_[at]) | std::uint32_t(bytes_[at + 1]) << 8 | std::uint32_t(bytes_[at + 2]) << 16 |
               std::uint32_t(bytes_[at + 3]) << 24;
    }

    const unsigned char* bytes_;
    std::size_t size_;
};

void ReadCarcass(const RecordBytes& in, std::size_t at, TdefElm& c)
{
    in.Single(at, c.vis);
    in.Single(at + 4, c.sir);
    in.Single(at + 8, c.dub);
    in.Bool(at + 12, c.N);
    in.Bool(at + 13, c.U);
    in.Bool(at + 14, c.C);
}

void ReadBackPanel(const RecordBytes& in, std::size_t at, TDefLedja& b)
{
    in.Int(at, b.tip);
    in.Single(at + 4, b.deb);
    in.Single(at + 8, b.ure);
    in.Single(at + 12, b.uvu);
}

void ReadEdgeBand(const RecordBytes& in, std::size_t at, TDefKant& k)
{
    in.Int(at, k.traka);
    in.Int(at + 4, k.boja);
    in.Bool(at + 8, k.bojadaske);
}

void ReadHardware(const RecordBytes& in, std::size_t at, TdefPot& p)
{
    in.Int(at, p.tip);
    in.Int(at + 4, p.Komada);
}

// The numbers follow the flag with no gap, so a block is 13 bytes: from 1408 the next starts at
// 1421 and ends at 1434.
void ReadOversize(const RecordBytes& in, std::size_t at, TnadmjeraDasaka& n)
{
    in.Bool(at, n.Koristi);
    in.Int(at + 1, n.koliko);
    in.Int(at + 5, n.MinimalnaDimenzija);
    in.Int(at + 9, n.PovecajNa);
}

void ReadCubeSize(const RecordBytes& in, std::size_t at, Tdefkorpdim& k)
{
    in.Single(at, k.vis);
    in.Single(at + 4, k.sir);
    in.Single(at + 8, k.dub);
}

// The fields that the legacy and the current record share and that a conversion
// copies, in either direction.
void CopyCarcass(TdefElm& to, const TdefElm& from, bool withLegs)
{
    to.vis = from.vis;
    to.sir = from.sir;
    to.dub = from.dub;
    // Skipped for ViseciKO and ViseciKU, where the target keeps its own N.
    if (withLegs)
        to.N = from.N;
    to.U = from.U;
    to.C = from.C;
}

// Works in both directions: LegacyRecordFrom fills a Tdefold with it and ConvertLegacyDefaults
// copies one into the current record. A member added here is thus both seeded and converted; one
// left out keeps what the target held.
template <class To, class From>
void CopySharedFields(To& to, const From& from)
{
    for (int i = 0; i < 9; ++i) {
        to.DefElmTex[i] = from.DefElmTex[i];
        to.DefWalTex[i] = from.DefWalTex[i];
        to.TexNames.DefElmName[i] = from.TexNames.DefElmName[i];
        to.TexNames.DefWalName[i] = from.TexNames.DefWalName[i];
    }
    to.PotFileNames = from.PotFileNames;
    to.defSobaDim = from.defSobaDim;
    CopyCarcass(to.PodniKO, from.PodniKO, true);
    CopyCarcass(to.PodniKU, from.PodniKU, true);
    CopyCarcass(to.ViseciKO, from.ViseciKO, false);
    CopyCarcass(to.ViseciKU, from.ViseciKU, false);
    to.DefNogice = from.DefNogice;
    to.DefUrPO = from.DefUrPO;
    to.DefUrVI = from.DefUrVI;
    to.DefLedja = from.DefLedja;
    to.DefLedjaViseci = from.DefLedjaViseci;
    to.DefGornja.sir = from.DefGornja.sir;
    to.DefOstalo.visvis = from.DefOstalo.visvis;
    to.DefOstalo.debda = from.DefOstalo.debda;

    to.DefVrata.l = from.DefVrata.l;
    to.DefVrata.d = from.DefVrata.d;
    to.DefVrata.g = from.DefVrata.g;
    to.DefVrata.de = from.DefVrata.de;
    to.DefVrata.ruckica = from.DefVrata.ruckica;
    to.DefVrata.maxsirina = from.DefVrata.maxsirina;
    to.DefVrata.MaxVisina = from.DefVrata.MaxVisina;

    // The whole struct is assigned, so the target's Model is set aside and put back; the Model of
    // the file never reaches the current record.
    const std::int32_t model = to.DefRuckice.Model;
    to.DefRuckice = from.DefRuckice;
    to.DefRuckice.Model = model;
    to.DefKantKorpus = from.DefKantKorpus;
    to.DefKantFronta = from.DefKantFronta;
    to.DefPotRuckica = from.DefPotRuckica;
    to.DefPotNogica = from.DefPotNogica;
    to.DefpotPant = from.DefpotPant;

    auto& tp = to.DefPolice;
    const auto& fp = from.DefPolice;
    tp.Policauvucena = fp.Policauvucena;
    tp.RPizvucena = fp.RPizvucena;
    tp.PodnaIzvucena = fp.PodnaIzvucena;
    tp.StropnaIzvucena = fp.StropnaIzvucena;
    tp.p4 = fp.p4;
    tp.poldeb = fp.poldeb;
    tp.rpdeb = fp.rpdeb;
    tp.podnadeb = fp.podnadeb;
    tp.stdeb = fp.stdeb;

    // Copied member by member, so MinimalnaDimenzija and PovecajNa stay as the target has them.
    to.NadmjeraDaske.Koristi = from.NadmjeraDaske.Koristi;
    to.NadmjeraDaske.koliko = from.NadmjeraDaske.koliko;
    to.NadmjeraTrake.Koristi = from.NadmjeraTrake.Koristi;
    to.NadmjeraTrake.koliko = from.NadmjeraTrake.koliko;

    const std::int32_t joint = to.DefUklada.Ispuna.Spoj;
    to.DefUklada = from.DefUklada;
    to.DefUklada.Ispuna.Spoj = joint;
}

// A legacy record whose every field starts from the current record, so that what a
// short file lacks converts to the value already there (the factory value).
Tdefold LegacyRecordFrom(const Tdefaultdata& data)
{
    Tdefold record;
    CopySharedFields(record, data);
    record.Freza = data.FrezaData.Freza;
    return record;
}

// Counts below the minimum are lifted, larger ones stay: a stored 0 becomes 1, 1 and 2, while 5
// stays 5.
void RaisePieceCounts(Tdefold& r)
{
    r.DefPotRuckica.Komada = std::max(r.DefPotRuckica.Komada, 1);
    r.DefPotNogica.Komada = std::max(r.DefPotNogica.Komada, 1);
    r.DefpotPant.Komada = std::max(r.DefpotPant.Komada, 2);
}

// Reads the file into the record. Returns what was wrong with it, if anything;
// the record is converted whenever a known version was found.
std::string ReadLegacyFile(const std::string& path, Tdefaultdata& data, const DefaultsLinks& links)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "the file cannot be opened";
    // The buffer fits the longest record. A shorter file fills only its start, and gcount tells
    // how many bytes are real.
    std::vector<unsigned char> bytes(LegacyRecordSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    if (got < 4)
        return "the file is too short to hold a version";

    const std::int32_t version = static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                                           std::uint32_t(bytes[3]) << 24);
    const auto length = LegacyRecordLength(version);
    if (!length)
        return "unknown version " + std::to_string(version) + "; the factory values stand";

    Tdefold record = LegacyRecordFrom(data);
    // Takes the smaller length: a version 2 file of 1000 bytes gives 406, so the rest is not
    // mistaken for fields, and one of 300 bytes gives 300.
    ReadLegacyRecord(bytes.data(), std::min(got, *length), record);
    // The version 6 record ends at 1471, just where these four fields start, so they cannot come
    // from the file and take the value of uvecana.
    if (version == 6) {
        auto& panel = record.DefUklada.Ispuna;
        panel.DrvenaLD = panel.DrvenaGD = panel.StaklenaLD = panel.StaklenaGD = record.DefUklada.uvecana;
    }
    RaisePieceCounts(record);

    // Ids are looked up again from the names; the numbers in the file count only when no lookup is
    // given, and for DefWalTex 5 to 8. This has to come before the conversion, which copies the
    // ids.
    if (links.materialIdFromName) {
        for (int i = 0; i <= 4; ++i)
            record.DefWalTex[i] = links.materialIdFromName(record.TexNames.DefWalName[i]);
        for (int i = 0; i <= 8; ++i)
            record.DefElmTex[i] = links.materialIdFromName(record.TexNames.DefElmName[i]);
    }
    links.LoadHardware(record.PotFileNames, std::string());
    ConvertLegacyDefaults(record, data);

    // The length is judged only after the conversion, so a file of wrong length gives both
    // converted values and a message. The buffer stops at 4307 bytes, so the excess is found from
    // the size on disk; if that cannot be read, the check for excess is skipped.
    std::error_code ec;
    const auto fileSize = fs::file_size(path, ec);
    const std::string expected = "version " + std::to_string(version) + " holds " + std::to_string(*length) + " bytes";
    if (got < *length)
        return "the file is cut short (" + std::to_string(got) + " bytes, " + expected +
               "); the missing values keep their factory values";
    if (!ec && fileSize > *length)
        return "the file is longer than its record (" + std::to_string(fileSize) + " bytes, " + expected +
               "); the rest was ignored";
    return {};
}

} // namespace

std::optional<std::size_t> LegacyRecordLength(std::int32_t version)
{
    // Lengths do not rise with the version, 5 being longer than 6 and 7, so they are looked up and
    // not compared.
    switch (version) {
    case 2: return 406;
    case 3: return 490;
    case 4: return 1408;
    case 5: return 4207;
    case 6: return 1471;
    case 7: return 1491;
    case 8: return LegacyRecordSize;
    default: return std::nullopt;
    }
}

void ReadLegacyRecord(const unsigned char* bytes, std::size_t size, Tdefold& r)
{
    const RecordBytes in(bytes, size);
    in.Int(0, r.ver);
    // The blocks follow each other: 9 ids of 4 bytes lead from 4 to 40 and on to 76, then 9 names
    // of 51 bytes (length byte and 50 characters) lead to 535 and on to 994, where the sizes
    // start.
    for (std::size_t i = 0; i < 9; ++i) {
        in.Int(4 + 4 * i, r.DefElmTex[i]);
        in.Int(40 + 4 * i, r.DefWalTex[i]);
        in.ShortString(76 + 51 * i, NameCapacity, r.TexNames.DefElmName[i]);
        in.ShortString(535 + 51 * i, NameCapacity, r.TexNames.DefWalName[i]);
    }
    ReadCubeSize(in, 994, r.defkocka);
    ReadCubeSize(in, 1006, r.defkut);
    in.Single(1018, r.defSobaDim.visd);
    in.Single(1022, r.defSobaDim.visg);
    in.Single(1026, r.defSobaDim.sir);
    in.Single(1030, r.defSobaDim.duz);
    ReadCarcass(in, 1034, r.PodniKO);
    ReadCarcass(in, 1049, r.PodniKU);
    ReadCarcass(in, 1064, r.ViseciKO);
    ReadCarcass(in, 1079, r.ViseciKU);
    TdefNog& leg = r.DefNogice;
    // Six values of 10 bytes each, from 1094 to 1154. The first pair is spelled out because the
    // list takes its type from it.
    for (auto [at, field] : {std::pair{1094, &leg.vis}, {1104, &leg.deb}, {1114, &leg.L}, {1124, &leg.D},
                             {1134, &leg.P}, {1144, &leg.Z}})
        in.Extended(at, *field);
    in.Single(1154, r.DefUrPO.vis);
    in.Single(1158, r.DefUrPO.dub);
    in.Single(1162, r.DefUrVI.vis);
    in.Single(1166, r.DefUrVI.dub);
    ReadBackPanel(in, 1170, r.DefLedja);
    in.Single(1186, r.DefOstalo.visvis);
    in.Single(1190, r.DefOstalo.debda);
    in.Single(1194, r.DefOstalo.DebCokl);
    in.Int(1198, r.DefGornja.tip);
    in.Single(1202, r.DefGornja.sir);

    TdefVrata& v = r.DefVrata;
    in.Single(1206, v.l);
    in.Single(1210, v.d);
    in.Single(1214, v.g);
    in.Single(1218, v.de);
    in.Single(1222, v.FugaIzmedju);
    in.Bool(1226, v.ruckica);
    // Bytes 1227 to 1229 are skipped here and 1243 to 1245 after the flags below, so an offset is
    // not always the previous one plus its size.
    in.Single(1230, v.maxsirina);
    in.Single(1234, v.MaxVisina);
    in.Bool(1238, v.ZmFrNewVarMak);
    in.Bool(1239, v.ZmFrNewSifre);
    in.Bool(1240, v.ZmFrNewProg);
    in.Bool(1241, v.ZmFrNewPrimjedbe);
    in.Bool(1242, v.ZmFrNewRuckice);

    TDefRuckice& h = r.DefRuckice;
    in.Int(1246, h.Model);
    in.Int(1250, h.tipr);
    in.Int(1254, h.smjerpodni);
    in.Int(1258, h.smjerviseci);
    in.Int(1262, h.polozajpodni);
    in.Int(1266, h.polozajviseci);
    in.Single(1270, h.Duljina);
    in.Single(1274, h.OdRuba);
    in.Int(1278, h.boja);
    ReadEdgeBand(in, 1282, r.DefKantKorpus);
    ReadEdgeBand(in, 1291, r.DefKantFronta);
    ReadHardware(in, 1300, r.DefPotRuckica);
    ReadHardware(in, 1308, r.DefPotNogica);
    ReadHardware(in, 1316, r.DefpotPant);

    TdefPoliceRp& p = r.DefPolice;
    // The whole numbers lie in two runs, 1324 to 1355 and 1372 to 1403, around the four Single
    // values read below. Bytes 1404 to 1407 are not read.
    for (auto [at, field] : {std::pair{1324, &p.Policauvucena}, {1328, &p.FiksnaUvucena},
                             {1332, &p.VertikalnaUvucena}, {1336, &p.PolicaUza}, {1340, &p.RPizvucena},
                             {1344, &p.PodnaIzvucena}, {1348, &p.StropnaIzvucena}, {1352, &p.p4},
                             {1372, &p.RpTipizracuna}, {1376, &p.RpIzucenaNazad}, {1380, &p.RpIzucenaBocno},
                             {1384, &p.RpDoZidaManjeOd}, {1388, &p.RpMinEH}, {1392, &p.RpMaxEH},
                             {1396, &p.IzracunStropne}, {1400, &p.IzracunPodne}})
        in.Int(at, *field);
    in.Single(1356, p.poldeb);
    in.Single(1360, p.rpdeb);
    in.Single(1364, p.podnadeb);
    in.Single(1368, p.stdeb);

    ReadOversize(in, 1408, r.NadmjeraDaske);
    ReadOversize(in, 1421, r.NadmjeraTrake);
    in.Bool(1434, r.Freza);
    ReadBackPanel(in, 1435, r.DefLedjaViseci);

    TDefuklada& u = r.DefUklada;
    for (auto [at, field] : {std::pair{1451, &u.sbl}, {1455, &u.spl}, {1459, &u.uvecana}, {1463, &u.debd},
                             {1467, &u.debs}, {1471, &u.Ispuna.DrvenaLD}, {1475, &u.Ispuna.DrvenaGD},
                             {1479, &u.Ispuna.StaklenaLD}, {1483, &u.Ispuna.StaklenaGD}, {1487, &u.Ispuna.Spoj}})
        in.Int(at, *field);
    // A slot is 256 bytes, the length byte and 255 characters; from 1491 to the end at 4307 there
    // is room for 11.
    for (std::size_t i = 0; i < r.PotFileNames.size(); ++i)
        in.ShortString(1491 + 256 * i, PotFileCapacity, r.PotFileNames[i]);
}

void ConvertLegacyDefaults(const Tdefold& record, Tdefaultdata& data)
{
    CopySharedFields(data, record);
    data.FrezaData.Freza = record.Freza;
    // Set alike for every file, even where the record holds a value under the same name, such as
    // FugaIzmedju, which CopySharedFields leaves out.
    data.DefVrata.FugaIzmedju = 2;
    data.DefPolice.RpTipizracuna = 1;
    data.DefPolice.RpIzucenaNazad = 0;
    data.DefPolice.RpIzucenaBocno = 0;
    data.DefPolice.RpDoZidaManjeOd = 0;
    data.DefPolice.RpMinEH = 400;
    data.DefPolice.RpMaxEH = 1000;
    data.TrakaMaxSira = 10;
}

DefaultsLoadResult LoadLegacyDefaults(const std::string& fileName, Tdefaultdata& data,
                                      const TOutlineInfo& outline, const DefaultsLinks& links)
{
    // Has to come first: the legacy record is seeded from data, and these values are also what
    // remains when the file is missing or unreadable.
    SetFactoryDefaults(data, links.materialIdFromName);
    DefaultsLoadResult result;
    result.file = ResolveDefaultsFileName(fileName);
    // A missing file is no error: the factory values are written out.
    if (fs::exists(result.file))
        result.message = ReadLegacyFile(result.file, data, links);
    // A cut or overlong file leaves a message, so ok is false although its values are already in
    // data.
    result.ok = result.message.empty();

    // Written whatever the read gave. The name is fileName with its extension replaced, so
    // "Default.set" gives "Default.KPO".
    result.savedAs = SaveDefaults(fs::path(fileName).replace_extension(".KPO").string(), data, outline);
    if (result.savedAs.empty()) {
        result.ok = false;
        result.message += std::string(result.message.empty() ? "" : "; ") + "the .KPO file cannot be written";
    }
    return result;
}

} // namespace kastro
