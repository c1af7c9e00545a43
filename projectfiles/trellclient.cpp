/*
 * Drives the order service for the Trell window: it turns the project into compressed text for
 * sending and turns a pulled order back into lines for the load callback. PrepareProject supplies
 * the project and both callbacks, and Connect creates the service port the other operations need;
 * without it they return at once, except SendProject, which throws. PrjId, the current order
 * number, is shared by sending and pulling. ESoapError from the port is turned into ETrellError,
 * and results reach the user through view_. Sending, pulling and opening a work order end by
 * refreshing the list.
 */
#include "projectfiles/trellclient.h"

#include "foundation/base64zlib.h"
#include "foundation/codepage.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/streams.h"
#include "foundation/textfile.h"
#include "foundation/utf8.h"
#include "joints/macropath.h"
#include "model/holder.h"
#include "projectfiles/projectservicesregistration.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/soaptransport.h"
#include "foundation/programfolders.h"

#include <algorithm>

namespace kastro {

namespace {

// The text users see when a call fails; the cause stays out of it.
constexpr const char* Unavailable = "Trell server nedostupan !!!";
// The most bytes a pulled order may inflate to.
constexpr std::size_t MaxOrderBytes = std::size_t(64) << 20;

// Windows-1250 bytes of the text; characters it cannot hold become character
// references, which the XML project text reads back as the same characters.
std::string AnsiWithReferences(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            out += utf8[i++];
            continue;
        }
        const std::size_t start = i;
        char32_t cp = 0;
        // The loop relies on DecodeUtf8 moving i forward on a bad sequence too; each such sequence
        // becomes one "?".
        if (!DecodeUtf8(utf8, i, cp)) {
            out += '?';
            continue;
        }
        const std::string ansi = Utf8ToCp1250(utf8.substr(start, i - start));
        // A real question mark is ASCII and was copied above, so "?" here can only mean that
        // Windows-1250 lacks the character. U+4E2D, for example, becomes "&#20013;", while U+010D
        // becomes a single byte.
        out += ansi == "?" ? "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";" : ansi;
    }
    return out;
}

// Null without an open project or when its description is of another class. The pointer leads into
// the holder's own data, so use it at once and do not keep it.
const TProjectOpisData* CurrentDescription()
{
    if (!CurrentHolder)
        return nullptr;
    auto* description = dynamic_cast<TProjectDescription*>(CurrentHolder->ProjectOpisData());
    return description ? &description->Record() : nullptr;
}

} // namespace

TTrellServices& TrellServices()
{
    static TTrellServices services;
    return services;
}

// Groups the digits by their distance to the decimal point, leaving a minus sign out of the count.
// For 1234.5 the fixed text is "1234.50" with the point at 4; at i = 1 the distance is 3, so a
// comma goes in and the result is "1,234.50". No comma is put before the first digit.
std::string FormatOrderAmount(double value)
{
    const std::string fixed = FloatToFixed(value, 2);
    const std::size_t digitsStart = fixed.starts_with('-') ? 1 : 0;
    const std::size_t point = std::min(fixed.find('.'), fixed.size());
    std::string out = fixed.substr(0, digitsStart);
    for (std::size_t i = digitsStart; i < point; ++i) {
        if (i > digitsStart && (point - i) % 3 == 0)
            out += ',';
        out += fixed[i];
    }
    return out + fixed.substr(point);
}

// Filters what FileNamePart leaves, because the name comes from the service and is handed on as a
// file name. A colon is dropped as well, so "a:b" becomes "ab".
std::string BareOrderFileName(const std::string& name)
{
    std::string bare;
    for (char c : FileNamePart(name))
        if (static_cast<unsigned char>(c) >= 32 && c != 127 && c != ':')
            bare += c;
    if (bare.empty() || bare == "." || bare == "..")
        return "narudzba.S3D";
    return bare;
}

TTrellClient::TTrellClient(ITrellView& view) : view_(view) {}

TTrellClient::~TTrellClient() = default;

// Only stores its arguments. An empty callback is allowed and switches its operation off:
// SendProject needs Sendclbk, while PullOrder and MakeWorkOrder need LoadCallBack.
void TTrellClient::PrepareProject(std::vector<std::string> lines, const std::string& fileName,
                                  const std::string& orderNumber, TSendNarCallback send, TLoadCallBack load)
{
    PrjData = std::move(lines);
    PrjName = fileName;
    PrjId = orderNumber;
    Sendclbk = std::move(send);
    LoadCallBack = std::move(load);
}

// The old port goes first, so a failed attempt leaves the client disconnected. The reply hook is
// copied from TrellServices at this moment; a RawReplyLog set later takes effect at the next
// Connect.
void TTrellClient::Connect(const std::string& key, const std::string& location, std::shared_ptr<TSoapRemote> remote)
{
    Disconnect();
    Fkey = key;
    if (!remote)
        remote = std::make_shared<TSoapRemote>();
    remote->OnAfterExecute = TrellServices().RawReplyLog;
    FKastroSoap_wsdlPortType = GetKastroSoap_wsdlPortType(false, location, std::move(remote));
    if (!FKastroSoap_wsdlPortType) {
        view_.SetStatus(0, "Nije spojen");
        return;
    }
    view_.SetStatus(0, "Spojen");
    RefreshOrders();
}

void TTrellClient::Disconnect()
{
    FKastroSoap_wsdlPortType.reset();
}

void TTrellClient::RefreshOrders()
{
    if (!FKastroSoap_wsdlPortType)
        return;
    std::optional<TKastroNarudzbeListaRezultat> result;
    std::optional<TKastroNarudzbeLista> list;
    try {
        FKastroSoap_wsdlPortType->dostupneNarudzbe(Fkey, result, list);
    } catch (const ESoapError&) {
        throw ETrellError("Trell Server nedostupan !!!");
    }
    if (!list || list->empty())
        return;
    orders_ = std::move(*list);
    view_.ShowOrders(orders_);
}

// Each line, the last included, ends in CR LF before the conversion to Windows-1250. The length is
// filled in by CompressToBase64 and travels beside the text as a decimal string.
std::string TTrellClient::CompressedProject(int& length) const
{
    std::string text;
    for (const std::string& line : PrjData)
        text += line + "\r\n";
    const std::string ansi = AnsiWithReferences(text);
    MemoryStream stream(std::vector<std::uint8_t>(ansi.begin(), ansi.end()));
    std::string encoded;
    length = 0;
    CompressToBase64(&stream, length, encoded);
    return encoded;
}

void TTrellClient::SendProject()
{
    if (!Sendclbk || !HasProjectLines())
        return;
    // Cleared before the first step that can fail, so SendOk never reports an earlier send.
    FsendOk = false;
    // Not connected: the send could only fail, and the click must say so.
    if (!FKastroSoap_wsdlPortType)
        throw ETrellError(Unavailable);
    std::string UserPass;
    if (!view_.AskPassword(UserPass))
        return;
    int length = 0;
    const std::string text = CompressedProject(length);
    if (text.empty())
        return;
    // Copied because PrjId is overwritten further down, while the choice of the new number still
    // needs the number that was sent.
    const std::string sentId = PrjId;
    std::optional<TZaprimanjeNarudzbeRez> result;
    try {
        result = FKastroSoap_wsdlPortType->zaprimiNarudzbu(Fkey, text, FileNamePart(PrjName), std::to_string(length),
                                                           UserPass, sentId);
    } catch (const ESoapError&) {
        std::fill(UserPass.begin(), UserPass.end(), '\0');
        throw ETrellError(Unavailable);
    }
    std::fill(UserPass.begin(), UserPass.end(), '\0');
    if (!result) {
        view_.SetStatus(0, "Neuspješno slanje projekta");
        return;
    }
    // "0" goes out for a project without an order number, and the service's poruka then supplies
    // one; any other number is kept.
    const std::string newId = sentId == "0" ? result->poruka : sentId;
    view_.SetStatus(0, result->rezultat + " , " + result->poruka + " , Poslano: " + std::to_string(length) +
                           " Primljeno :" + result->primljeno_len);
    FsendOk = result->rezultat == "1";
    PrjId = newId;
    // The project learns its order number before anything else can fail.
    if (FsendOk) {
        Sendclbk(PrjId);
        RunSettingsScript(WConfig ? WConfig->TrellNarSript : std::string());
    }
    RefreshOrders();
}

// Every early return before the callback leaves the open project untouched. The index refers to
// orders_ as last shown, so it has to be used before the next refresh.
void TTrellClient::PullOrder(int index)
{
    if (!FKastroSoap_wsdlPortType || !LoadCallBack || index < 0 || index >= static_cast<int>(orders_.size()))
        return;
    const std::string narudzba_id = orders_[index].id_nar;
    std::optional<TIzdavanjeNarudzbeRez> result;
    try {
        result = FKastroSoap_wsdlPortType->izdajNarudzbu(Fkey, narudzba_id);
    } catch (const ESoapError&) {
        throw ETrellError(Unavailable);
    }
    if (!result)
        return;
    PrjId = narudzba_id;
    FgetName = BareOrderFileName(result->fajl_ime);
    view_.SetStatus(1, "File: " + FgetName + " Dužina: " + result->fajl_len + " Rez: " + result->rezultat);
    long long length = 0;
    // A length that is no number, zero or negative means no file came along; the service's poruka
    // then tells the user why.
    if (!TextToInt(result->fajl_len, length) || length <= 0) {
        view_.ShowMessage(result->poruka);
        return;
    }
    std::vector<std::string> FgetData;
    try {
        // The limit applies to the inflated data, so a small reply cannot grow beyond 64 MiB in
        // memory.
        const auto data = DecodeBase64Text(result->fajl_var, MaxOrderBytes);
        const auto& bytes = data->Bytes();
        FgetData = SplitLines(DecodeText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    } catch (const CompressedTextError& e) {
        LogWarning(std::string("Pulled order is not readable: ") + e.what());
        throw ETrellError(Unavailable);
    }
    if (FgetData.empty())
        return;
    LoadCallBack(FgetName, FgetData, PrjId);
    FgetData.clear();
    RunSettingsScript(WConfig ? WConfig->TrellPreuzmiScript : std::string());
    RefreshOrders();
    view_.ShowMessage("Preuzeta naruđba br.: " + PrjId);
}

std::optional<std::string> TTrellClient::ChooseCategory()
{
    std::optional<TkategorijeListaRezultat> result;
    std::optional<TkategorijeLista> list;
    try {
        FKastroSoap_wsdlPortType->dajKategorijeRN(Fkey, result, list);
    } catch (const ESoapError&) {
        throw ETrellError(Unavailable);
    }
    if (!list)
        return std::nullopt;
    if (list->empty()) {
        view_.ShowMessage("Nema kategorija");
        return std::nullopt;
    }
    return view_.ChooseCategory(*list);
}

// Opens a work order from three sources: the category the user picks, the offer and work order
// numbers of the current project's description, and the materials from the take-offs. Without
// project lines it still goes out, with empty text and length "0".
void TTrellClient::MakeWorkOrder()
{
    if (!FKastroSoap_wsdlPortType || !LoadCallBack)
        return;
    const std::optional<std::string> category = ChooseCategory();
    if (!category) {
        view_.ShowMessage("Nema kategorija !!!");
        return;
    }
    const TProjectOpisData* description = CurrentDescription();
    const std::string offer = description ? description->BrojPonude() : std::string();
    const std::string workOrder = description ? description->BrojRadnogNaloga() : std::string();

    TSMatList materijali;
    // The hook is optional; when it is not registered the order is sent with an empty material
    // list.
    if (TrellServices().WorkOrderMaterials)
        for (const TWorkOrderAmount& amount : TrellServices().WorkOrderMaterials())
            materijali.push_back({amount.sifra, FormatOrderAmount(amount.kol)});

    int length = 0;
    const std::string text = HasProjectLines() ? CompressedProject(length) : std::string();
    std::optional<TotvaranjeRNrez> result;
    try {
        result = FKastroSoap_wsdlPortType->otvoriRN(Fkey, materijali, offer, *category, workOrder, " ", text,
                                                    FileNamePart(PrjName), std::to_string(length));
    } catch (const ESoapError&) {
        throw ETrellError(Unavailable);
    }
    if (result)
        view_.ShowMessage("Napravljen novi radni nalog br.: " + result->poruka);
    RefreshOrders();
}

void TTrellClient::RunSettingsScript(const std::string& scriptName) const
{
    if (scriptName.empty() || !TrellServices().RunProjectScript)
        return;
    // The name comes from the settings and counts only if it leads to an existing file inside
    // ScriptFolder; otherwise nothing runs.
    if (const auto path = ExistingFileInsideFolder(ScriptFolder, scriptName))
        TrellServices().RunProjectScript(*path);
}

} // namespace kastro
