// The order-service client against a SOAP server on 127.0.0.1: what a send, a pull and
// a work order put on the wire, what they hand to the callbacks, and how a dead, a
// garbage or an untrusted https server ends.

#include "projectfiles/trellclient.h"

#include "foundation/base64zlib.h"
#include "foundation/log.h"
#include "foundation/settings.h"
#include "foundation/streams.h"
#include "projectfiles/soaptransport.h"
#include "foundation/programfolders.h"
#include "projectfiles_support.h"
#include "support/faketrell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <functional>

namespace kastro {
namespace {

using ::testing::ElementsAre;

// What the window would show, recorded.
class RecordingView : public ITrellView {
public:
    // The panel indexes a two-element array, so 0 and 1 are the valid values. The tests read
    // connection and send results from panel 0 and pull results from panel 1.
    void SetStatus(int panel, const std::string& text) override { status[panel] = text; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowOrders(const TKastroNarudzbeLista& orders) override { shownOrders = orders.size(); }
    // A refusal empties the password and returns false. The password given otherwise is a fixed
    // word that the tests look for on the wire and, in the last client test, in the log.
    bool AskPassword(std::string& password) override
    {
        password = givesPassword ? "tajna" : "";
        return givesPassword;
    }
    // Records how many categories were offered even when nothing is chosen, so a test can tell a
    // dismissed question from one that was not asked.
    std::optional<std::string> ChooseCategory(const TkategorijeLista& categories) override
    {
        offered = categories.size();
        return chosenCategory;
    }

    std::string status[2];
    std::vector<std::string> messages;
    std::size_t shownOrders = 0, offered = 0;
    std::optional<std::string> chosenCategory;
    bool givesPassword = true;
};

using testing::Call;
using testing::Envelope;
using testing::FakeTrell;
using testing::Received;

class TrellClientTest : public ::testing::Test {
protected:
    // The service hooks are global. They are cleared before a test as well as after it, because
    // the hooks a test installs capture its local variables.
    TrellClientTest() { TrellServices() = {}; }
    ~TrellClientTest() override
    {
        TrellServices() = {};
        WConfig.reset();
    }

    // Hands the client a two-line project, its path and its order number, with two callbacks that
    // record into the fixture: one for the number after a send, one for a pulled order. Both
    // capture the fixture, which therefore has to outlive the client's calls.
    void Prepare(const std::string& orderNumber)
    {
        client.PrepareProject({"<!-- Ver=16-->", "<PROJECTFILE Naziv=\"Ж kuhinja\"/>"}, "/home/ana/projekti/kuhinja.S3D",
                              orderNumber, [this](const std::string& id) { sentIds.push_back(id); },
                              [this](const std::string& name, const std::vector<std::string>& lines,
                                     const std::string& id) { loaded.push_back({name, lines, id}); });
    }

    struct Loaded {
        std::string name;
        std::vector<std::string> lines;
        std::string id;
    };

    FakeTrell trell;
    RecordingView view;
    // Holds on to the view given here, so the view is declared first and is destroyed after the
    // client.
    TTrellClient client{view};
    std::vector<std::string> sentIds;
    std::vector<Loaded> loaded;
};

TEST_F(TrellClientTest, AFirstSendTakesTheServicesNumberAndALaterSendKeepsIt)
{
    Prepare("0");
    client.Connect("KLJUC-1", trell.Location());
    EXPECT_EQ(view.status[0], "Spojen");
    EXPECT_EQ(view.shownOrders, 1u);

    // The three values come back in this order in the status text below: result, order number,
    // received length.
    trell.replies["zaprimiNarudzbu"] = Received("1", "555", "60");
    client.SendProject();
    ASSERT_EQ(trell.CallsOf("zaprimiNarudzbu").size(), 1u);
    const Call first = trell.CallsOf("zaprimiNarudzbu")[0];
    EXPECT_EQ(first.action, "\"KastroSoap_wsdl#zaprimiNarudzbu\"");
    EXPECT_EQ(first.Part("kljuc"), "KLJUC-1");
    EXPECT_EQ(first.Part("fajl_ime"), "kuhinja.S3D");
    EXPECT_EQ(first.Part("trgovac"), "tajna");
    EXPECT_EQ(first.Part("c_narudzba_id"), "0");
    // The project travels as Base64 text, and the length sent with it is that of the text, not of
    // the project before packing.
    const std::string text = first.Part("fajl_var");
    EXPECT_EQ(first.Part("fajl_duljina"), std::to_string(text.size()));
    // Unpacking shows how the lines were joined: CR LF after each, the last one included. The
    // letter outside ASCII becomes a numeric reference, U+0416 being 1046 in decimal.
    const auto sent = DecodeBase64Text(text);
    EXPECT_EQ(std::string(sent->Bytes().begin(), sent->Bytes().end()),
              "<!-- Ver=16-->\r\n<PROJECTFILE Naziv=\"&#1046; kuhinja\"/>\r\n");
    EXPECT_THAT(sentIds, ElementsAre("555"));
    EXPECT_EQ(view.status[0], "1 , 555 , Poslano: " + std::to_string(text.size()) + " Primljeno :60");
    EXPECT_TRUE(client.SendOk());

    // This time the reply holds a word where the number was. The client sends the 555 it already
    // has, keeps it, and reports it to the callback again.
    trell.replies["zaprimiNarudzbu"] = Received("1", "Zaprimljeno", "60");
    client.SendProject();
    EXPECT_EQ(trell.CallsOf("zaprimiNarudzbu")[1].Part("c_narudzba_id"), "555");
    EXPECT_THAT(sentIds, ElementsAre("555", "555"));

    // An answer without a return value ends in a status text, not an exception, and leaves the
    // number as it was.
    trell.replies["zaprimiNarudzbu"] = Envelope("zaprimiNarudzbu", "");
    client.SendProject();
    EXPECT_EQ(view.status[0], "Neuspješno slanje projekta");
    EXPECT_EQ(client.OrderNumber(), "555");

    // A list that cannot be refreshed after a send does not cost the project its number.
    Prepare("0");
    trell.replies["zaprimiNarudzbu"] = Received("1", "556", "60");
    trell.replies["dostupneNarudzbe"] = "Service Unavailable";
    // The exception comes from refreshing the order list. The callback has to run before that
    // refresh, or 556 would be lost to the project.
    EXPECT_THROW(client.SendProject(), ETrellError);
    EXPECT_THAT(sentIds, ElementsAre("555", "555", "556"));
}

TEST_F(TrellClientTest, ACancelledPasswordQuestionSendsNothing)
{
    Prepare("0");
    client.Connect("KLJUC-1", trell.Location());
    // Refusing has to stop the send before anything reaches the server: no call, no callback, and
    // the number stays "0".
    view.givesPassword = false;
    client.SendProject();
    EXPECT_TRUE(trell.CallsOf("zaprimiNarudzbu").empty());
    EXPECT_TRUE(sentIds.empty());
    EXPECT_FALSE(client.SendOk());
    EXPECT_EQ(client.OrderNumber(), "0");
}

TEST_F(TrellClientTest, APullHandsTheBareNameTheLinesAndTheNumberToTheCallback)
{
    Prepare("");
    client.Connect("K", trell.Location());
    // Six bytes in two CR LF lines. The reply states 6 as the length, the size after unpacking,
    // whereas a send states the length of the Base64 text.
    MemoryStream order(std::vector<std::uint8_t>{'a', '\r', '\n', 'b', '\r', '\n'});
    int length = 0;
    std::string data;
    CompressToBase64(&order, length, data);
    // The name mixes both kinds of slash and holds a control character. What follows the last
    // slash, less that character, is evil.S3D.
    trell.replies["izdajNarudzbu"] =
        Envelope("izdajNarudzbu", "<return><rezultat>1</rezultat><fajl_var>" + data +
                                      "</fajl_var><fajl_len>6</fajl_len><fajl_ime>..\\..\\tmp/evil&#1;.S3D</fajl_ime>"
                                      "<poruka>ok</poruka></return>");
    // The argument is a row of the list fetched on connecting; the request carries that row's
    // order number, 17, not the index.
    client.PullOrder(0);
    EXPECT_EQ(trell.CallsOf("izdajNarudzbu").at(0).Part("narudzba_id"), "17");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, "evil.S3D");
    EXPECT_THAT(loaded[0].lines, ElementsAre("a", "b"));
    EXPECT_EQ(loaded[0].id, "17");
    EXPECT_EQ(view.status[1], "File: evil.S3D Dužina: 6 Rez: 1");
    EXPECT_EQ(view.messages.back(), "Preuzeta naruđba br.: 17");

    // A result of 0 means no file came. The server's message is shown and the load callback is not
    // called, so the count stays at one.
    trell.replies["izdajNarudzbu"] = Envelope(
        "izdajNarudzbu", "<return><rezultat>0</rezultat><fajl_len>0</fajl_len><poruka>Nema datoteke</poruka></return>");
    client.PullOrder(0);
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(view.messages.back(), "Nema datoteke");
}

TEST_F(TrellClientTest, AWorkOrderSendsTheChosenCategoryAndFormattedAmounts)
{
    Prepare("");
    client.Connect("K", trell.Location());
    // MakeWorkOrder asks this hook for the materials. The amounts are plain doubles here and
    // become text on the way out.
    TrellServices().WorkOrderMaterials = [] { return std::vector<TWorkOrderAmount>{{"P18", 1234.5}, {"KANT", 2}}; };
    const std::string categories =
        Envelope("dajKategorijeRN", "<kategorije_rn_lista><item><id>4</id><naziv>Kuhinje</naziv></item>"
                                    "<item><id>5</id><naziv>Ormari</naziv></item></kategorije_rn_lista>");
    trell.replies["dajKategorijeRN"] = categories;
    trell.replies["otvoriRN"] = Envelope("otvoriRN", "<return><rezultat>1</rezultat><poruka>RN-9</poruka></return>");

    // No category is chosen yet, so the work order ends after the question: two categories were
    // offered, but otvoriRN is not called.
    client.MakeWorkOrder();
    EXPECT_EQ(view.messages.back(), "Nema kategorija !!!");
    EXPECT_EQ(view.offered, 2u);
    EXPECT_TRUE(trell.CallsOf("otvoriRN").empty());

    view.chosenCategory = "4";
    client.MakeWorkOrder();
    const Call call = trell.CallsOf("otvoriRN").at(0);
    EXPECT_EQ(call.Part("kategorija"), "4");
    // Positions in these paths count from 1, and the star leaves the item's element name open.
    EXPECT_EQ(call.Part("materijali/*[1]/sifra"), "P18");
    EXPECT_EQ(call.Part("materijali/*[1]/kol"), "1,234.50");
    EXPECT_EQ(call.Part("materijali/*[2]/kol"), "2.00");
    // The project was prepared without a number, and a single space is sent in its place.
    EXPECT_EQ(call.Part("c_narudzba_id"), " ");
    EXPECT_EQ(view.messages.back(), "Napravljen novi radni nalog br.: RN-9");

    // The view would still answer "4", yet an empty list ends in two messages. Just the last two
    // are compared, since the earlier ones are still in the record.
    trell.replies["dajKategorijeRN"] = Envelope("dajKategorijeRN", "<kategorije_rn_lista/>");
    client.MakeWorkOrder();
    EXPECT_THAT(std::vector(view.messages.end() - 2, view.messages.end()),
                ElementsAre("Nema kategorija", "Nema kategorija !!!"));
}

TEST(TrellAmounts, ThousandsSeparatorsAndTwoDecimals)
{
    // 999.999 rounds up to 1,000.00, so the separators have to be placed after rounding. In the
    // negative case the sign must not count as a digit when the groups of three are formed.
    const std::pair<double, const char*> cases[] = {
        {1234.5, "1,234.50"}, {0, "0.00"}, {999.999, "1,000.00"}, {-1234567.891, "-1,234,567.89"}, {12, "12.00"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatOrderAmount(value), text) << value;
}

TEST(TrellFileNames, PulledNamesLoseFoldersAndControlCharacters)
{
    // A name that leaves nothing usable after the last slash, such as ".." or an empty one, falls
    // back to narudzba.S3D. In the fifth case \t is a tab; it and the colon are dropped, and the
    // letters around them stay.
    const std::pair<const char*, const char*> cases[] = {
        {"kuhinja.S3D", "kuhinja.S3D"}, {"..\\..\\System\\Kastro.ini", "Kastro.ini"}, {"a/b/..", "narudzba.S3D"},
        {"", "narudzba.S3D"},           {"C:ku\thinja.S3D", "Ckuhinja.S3D"},            {"/", "narudzba.S3D"}};
    for (const auto& [name, bare] : cases)
        EXPECT_EQ(BareOrderFileName(name), bare) << name;
}

TEST_F(TrellClientTest, ScriptsAfterASendRunOnlyFromInsideTheScriptsFolder)
{
    const auto folder = testing::ScratchFolder();
    std::filesystem::create_directories(folder / "Skripte");
    testing::WriteBytes(folder / "Skripte" / "poslano.kps", "begin end.");
    // This script exists, so its refusal below rests on where it lies and not on a missing file.
    testing::WriteBytes(folder / "van.kps", "begin end.");
    // Ends in a slash because the script's name is appended directly to it.
    ScriptFolder = (folder / "Skripte").string() + "/";
    WConfig = std::make_unique<TKastroSettings>((folder / "Kastro.ini").string(), folder.string() + "/");
    std::vector<std::string> ran;
    TrellServices().RunProjectScript = [&](const std::string& path) { ran.push_back(path); };
    Prepare("0");
    client.Connect("K", trell.Location());
    trell.replies["zaprimiNarudzbu"] = Received("1", "7", "1");

    // One name climbs out of the folder, one is absolute and one lies inside. The sends themselves
    // all succeed, so the name alone decides whether a script runs.
    for (const char* name : {"../van.kps", "/etc/passwd", "poslano.kps"}) {
        WConfig->TrellNarSript = name;
        client.SendProject();
    }
    EXPECT_THAT(ran, ElementsAre(ScriptFolder + "poslano.kps"));
    // The fixture does not reset this global, so the test does it itself.
    ScriptFolder.clear();
}

// A key and a self-signed certificate for 127.0.0.1, made for the test.
struct SelfSigned {
    SelfSigned()
    {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now for 3600 seconds, so the dates give no reason to refuse the certificate.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        // This name belongs to the certificate and is edited in place; it must not be freed
        // separately.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same, which makes the certificate self-signed: no known
        // authority stands behind it.
        X509_set_issuer_name(cert, name);
        // Signing comes last because the signature covers all the fields set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

// The text of the ETrellError the action throws; empty when it throws none.
std::string Failure(const std::function<void()>& action)
{
    // Exceptions of another type are not caught here, so they fail the test instead of passing for
    // an unavailable server.
    try {
        action();
    } catch (const ETrellError& e) {
        return e.what();
    }
    return {};
}

TEST_F(TrellClientTest, ADeadAGarbageOrAnUntrustedServerIsUnavailable)
{
    const std::string unavailable = "Trell server nedostupan !!!";
    const std::string log = (testing::ScratchFolder() / "kastro.log").string();
    ASSERT_TRUE(LogSession::Instance().Open(log));
    Prepare("0");
    // The two texts differ in one letter: connecting says "Server", sending says "server". The
    // comparison is exact, so both spellings matter.
    EXPECT_EQ(Failure([&] { client.Connect("KLJUC-TAJNI", "http://127.0.0.1:1"); }), "Trell Server nedostupan !!!");
    EXPECT_EQ(Failure([&] { client.SendProject(); }), unavailable);

    client.Connect("K", trell.Location());
    // Three answers that arrive but are no answer to the send: a proxy's HTML page, a well-formed
    // envelope for another operation, and bytes that are not XML.
    for (const std::string& garbage : {std::string("<html><body>502 Bad Gateway</body></html>"),
                                       Envelope("nekaDrugaOperacija", ""), std::string("\x1f\x8b garbage")}) {
        trell.replies["zaprimiNarudzbu"] = garbage;
        EXPECT_EQ(Failure([&] { client.SendProject(); }), unavailable) << garbage;
    }
    EXPECT_TRUE(sentIds.empty());

    // Declared before the server that uses its key and certificate, so it is destroyed after it.
    // The server below gives a proper reply, which leaves the certificate as the reason for the
    // refusal.
    SelfSigned tls;
    httplib::SSLServer https(tls.cert, tls.key);
    https.Post("/soap/index.php", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Received("1", "9", "1"), "text/xml");
    });
    // Binding first makes the port known before the thread starts.
    const int port = https.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { https.listen_after_bind(); });
    // stop() has no effect on a server that is not running yet; without this wait an early stop
    // could leave join() waiting forever.
    while (!https.is_running())
        std::this_thread::yield();
    EXPECT_EQ(Failure([&] { client.Connect("K", "https://127.0.0.1:" + std::to_string(port)); }),
              "Trell Server nedostupan !!!");
    EXPECT_EQ(Failure([&] { client.SendProject(); }), unavailable);
    https.stop();
    // The thread uses the server by reference and has to end before either goes out of scope;
    // destroying a joinable thread would end the program.
    thread.join();
    EXPECT_TRUE(sentIds.empty());

    // Plain http to a host other than this machine is turned down without an exception: the status
    // says so and the client stays unconnected.
    client.Connect("K", "http://trell.example.com");
    EXPECT_EQ(view.status[0], "Nije spojen");
    EXPECT_FALSE(client.Connected());
    // "Naruči" stays on without a connection: it says why nothing is sent.
    EXPECT_EQ(Failure([&] { client.SendProject(); }), unavailable);
    EXPECT_TRUE(sentIds.empty());

    // The failures were logged, the key and the password were not.
    LogSession::Instance().Close();
    const std::string written = testing::ReadBytes(log);
    // Proves that the log did record the failures; without it the two absences checked next would
    // mean nothing.
    EXPECT_NE(written.find("SOAP call"), std::string::npos);
    EXPECT_EQ(written.find("KLJUC-TAJNI"), std::string::npos);
    EXPECT_EQ(written.find("tajna"), std::string::npos);
}

TEST(KastroSoapInterface, ServiceAddresses)
{
    // The service path is appended to a bare host. With wsdl set the given location is ignored and
    // the default address is used.
    const struct {
        bool wsdl;
        std::string location;
        std::string url;
    } cases[] = {{false, "", DefaultTrellAddress},
                 {false, "https://narudzbe.example.hr", "https://narudzbe.example.hr/soap/index.php"},
                 {true, "https://narudzbe.example.hr", DefaultTrellAddress}};
    for (const auto& c : cases) {
        auto remote = std::make_shared<TSoapRemote>();
        EXPECT_NE(GetKastroSoap_wsdlPortType(c.wsdl, c.location, remote), nullptr) << c.location;
        EXPECT_EQ(remote->URL, c.url);
    }
    for (const char* refused : {"http://trell.example.com", "ftp://127.0.0.1", "file:///etc", "not an address"})
        EXPECT_EQ(GetKastroSoap_wsdlPortType(false, refused), nullptr) << refused;
}

} // namespace
} // namespace kastro
