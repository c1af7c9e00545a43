// The main window's order command against an order server on 127.0.0.1: the window
// opens on the saved project's text, a send stores the service's number in the
// project, a pull opens the order as a new project that keeps its number and runs the
// settings' script, and the developer window sees each raw reply.
#include "shell/ui/ordercommands.h"

#include "catalogues/cjdimdata.h"
#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "foundation/base64zlib.h"
#include "foundation/folders.h"
#include "foundation/messagetexts.h"
#include "foundation/settings.h"
#include "foundation/streams.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "projectfiles/trellclient.h"
#include "projectfiles/ui/trellhandleform.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "shell/ui/testform.h"
#include "support/faketrell.h"
#include "support/hardware.h"
#include "uitest.h"
#include "wiredmainwindow.h"
#include "support/screenshot.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gmock/gmock.h>

namespace kastro {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using uitest::OnNextModal;

class OrderCommands : public WiredMainWindow {
protected:
    OrderCommands()
    {
        // WConfig is global, so the previous settings are set aside here and put back by the
        // destructor. The settings in between point at the fake server owned by this fixture.
        savedSettings = std::move(WConfig);
        WConfig = std::make_unique<TKastroSettings>("", "");
        WConfig->TrellLocc = trell.Location();
        WConfig->FKeySN = "KLJUC-7";
        WConfig->TrellPreuzmiScript = "preuzmi.kps";
        // The lambda captures the fixture, so the registration must not be used after testForm is
        // gone.
        RegisterOrderCommands([this] { return &testForm; });
    }
    ~OrderCommands() override
    {
        // This runs before the members are destroyed, so the global services and settings are
        // reset while the server and the developer window still exist.
        TrellServices() = {};
        WConfig = std::move(savedSettings);
    }

    // Runs the check on the order window once it has connected, then closes it.
    void WithOrderWindow(std::function<void(TTrellHandleForm&)> check)
    {
        // The handler has to be registered before the command is triggered, because the check runs
        // while the modal window is up. What it expects of the open window belongs in the check;
        // what the session leaves behind is examined after the call.
        OnNextModal([check = std::move(check)](QWidget* modal) {
            auto* window = qobject_cast<TTrellHandleForm*>(modal);
            ASSERT_TRUE(window);
            QLabel* status = window->findChild<QLabel*>("StatusPanel0");
            // Waits in steps of 10 ms, about two seconds at most. qWait keeps events running,
            // without which the status text could not change. When the time runs out the check
            // still runs, and its own expectations then show the missing connection.
            for (int i = 0; i < 200 && status->text() != "Spojen"; ++i)
                QTest::qWait(10);
            check(*window);
            window->close();
        });
        Command("Trell1")->trigger();
    }

    testing::FakeTrell trell;
    TTestForm testForm;
    std::unique_ptr<TKastroSettings> savedSettings;
};

// The project text as the service hands an order back.
std::string OrderData(const std::vector<std::string>& lines, int& length)
{
    // Every line ends in CR LF, the last one included. The joined text is compressed into Base64,
    // and length is filled in alongside, because the reply carries both: the data as fajl_var and
    // the length as fajl_len.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    MemoryStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
    std::string data;
    CompressToBase64(&stream, length, data);
    return data;
}

TEST_F(OrderCommands, SendsTheSavedProjectAndOpensAPulledOrderAsANewProject)
{
    OpenProject();
    auto* element = new TElement;
    element->Initialize(0, 0, 0, 720, 600, 560, 18);
    element->SetNaziv("donji60");
    Holder().DodajElement(element);
    Window()->Filename = folder / "kuhinja.S3D";
    // "0" stands for a project without an order number yet. It is sent as c_narudzba_id, and the
    // number in the reply then replaces it.
    OrderNumber() = "0";
    // The work order number must be in the record before the XML is built below, since the pulled
    // copy is made from that text and its status panel is expected to show RN-17.
    dynamic_cast<TProjectDescription&>(*Holder().ProjectOpisData()).Record().SetBrojRadnogNaloga("RN-17");
    int length = 0;
    // The order to be pulled is a copy of this very project, which is why donji60 can be looked
    // for both in the sent text and in the opened order.
    const std::string order = OrderData(BuildProjectXml(&Holder(), &Window()->Scene(), ""), length);
    trell.replies["zaprimiNarudzbu"] = testing::Received("1", "4711", "100");
    trell.replies["izdajNarudzbu"] = testing::Envelope(
        "izdajNarudzbu", "<return><rezultat>1</rezultat><fajl_var>" + order + "</fajl_var><fajl_len>" +
                             std::to_string(length) + "</fajl_len><fajl_ime>narudzba 17.S3D</fajl_ime></return>");

    WithOrderWindow([this](TTrellHandleForm& window) {
        QAction* send = window.findChild<QAction*>("Naruci");
        EXPECT_TRUE(send->isEnabled()) << "the window holds the project's text";
        EXPECT_EQ(window.findChild<QTableWidget*>("ValueListEditor1")->rowCount(), 1);
        SaveScreenshot(window, "order_window.png");
        // The password dialog opens inside the trigger below, so its answer is arranged first.
        OnNextModal([](QWidget* password) {
            password->findChild<QLineEdit*>("Edit")->setText("tajna");
            password->findChild<QPushButton*>("OK")->click();
        });
        send->trigger();
        // Checked while the order window is still open: the pull that follows opens another
        // project with a number of its own.
        EXPECT_EQ(OrderNumber(), "4711") << "the service's number for a new order";
        EXPECT_TRUE(Holder().Saved);

        // The row is selected first so that the pull has an order to work on.
        window.findChild<QTableWidget*>("ValueListEditor1")->selectRow(0);
        window.findChild<QAction*>("Povucinar")->trigger();
    });

    ASSERT_EQ(trell.CallsOf("zaprimiNarudzbu").size(), 1u);
    const testing::Call sent = trell.CallsOf("zaprimiNarudzbu")[0];
    EXPECT_EQ(sent.Part("fajl_ime"), "kuhinja.S3D");
    EXPECT_EQ(sent.Part("c_narudzba_id"), "0");
    // The project travels compressed in Base64, so it is unpacked before its text can be searched.
    const auto text = DecodeBase64Text(sent.Part("fajl_var"));
    ASSERT_TRUE(text);
    EXPECT_THAT(std::string(text->Bytes().begin(), text->Bytes().end()), HasSubstr("donji60"));
    EXPECT_TRUE(std::filesystem::exists(folder / "kuhinja.S3D")) << "saved before and after the send";

    // The pulled order is the open project now, under its bare name in "sobasav".
    ASSERT_TRUE(Window());
    EXPECT_EQ(Window()->Filename, ProgramFolder + "sobasav/narudzba 17.S3D");
    // One element, not two: the pulled order replaces the open project and is not added to it. If
    // it were added, the cabinet made above would still be there.
    ASSERT_EQ(Holder().Elements().size(), 1u);
    EXPECT_EQ(Holder().Elements().front()->Naziv(), "donji60");
    // 17 comes with the pulled order, whose file is "narudzba 17.S3D". The 4711 given to the sent
    // project must not carry over.
    EXPECT_EQ(OrderNumber(), "17");
    EXPECT_EQ(form->findChild<QLabel*>("StatusPanel2")->text(), "Radni nalog: RN-17") << "the order's work order";
    EXPECT_THAT(messages, Contains("Preuzeta naruđba br.: 17"));
    EXPECT_THAT(messages, Contains(HasSubstr("Division by zero"))) << "the pull's script ran on the project";

    // The developer window shows the last reply, never what was sent.
    const std::string log = testForm.Memo1->toPlainText().toStdString();
    EXPECT_THAT(log, HasSubstr("dostupneNarudzbeResponse"));
    // KLJUC-7 is the key that the fixture puts into the settings, so finding it in the log would
    // mean that a request had been shown.
    EXPECT_THAT(log, ::testing::Not(HasSubstr("KLJUC-7")));
}

TEST_F(OrderCommands, AnEmptyProjectOpensTheWindowWithNothingToSend)
{
    OpenProject();
    // No element is added, so there is no project text and sending stays disabled, while the list
    // of orders on the server is still filled.
    WithOrderWindow([](TTrellHandleForm& window) {
        EXPECT_FALSE(window.findChild<QAction*>("Naruci")->isEnabled());
        EXPECT_EQ(window.findChild<QTableWidget*>("ValueListEditor1")->rowCount(), 1) << "orders can be pulled";
    });
    EXPECT_THAT(messages, ::testing::Not(Contains(M_PSP))) << "nothing to save first";
    EXPECT_TRUE(trell.CallsOf("zaprimiNarudzbu").empty());
}

// A work order lists what the open project consumes: the board material by its code
// for the board's thickness with its area, then the fittings by code with their count.
TEST_F(OrderCommands, AWorkOrderListsTheProjectsMaterialsByCode)
{
    // The catalogue is global. It has to be empty here so that the material added below gets index
    // 0, the one stored on the board.
    Materijali().Clear();
    auto* material = new TMatTex("");
    material->Materijal().Naziv = "Iveral bijeli";
    material->Materijal().Tip = Iveral;
    // Two thicknesses of one material with different codes: the 18 mm board must be listed as
    // IV18, and IV25 would show that the thickness was ignored.
    for (const auto& [thickness, code] : {std::pair{18.f, "IV18"}, {25.f, "IV25"}}) {
        TCjDimData& row = *material->Materijal().CijeneIDimenzije().AddNewCjDimData();
        row.debljina = thickness;
        row.sifra = code;
    }
    Materijali().Add(material);
    const TPotDataRef hinge = test::AddItem(Komadni, test::Item(Komadni, "Sarka", "SARKA-1"));
    OpenProject();
    auto* element = new TElement;
    element->Initialize(0, 0, 0, 720, 600, 560, 18);
    // 600 x 500 mm is 0.6 x 0.5 = 0.30 square metres, the quantity expected in the work order.
    Tdaska* board = Tdaska::CreateDaska(element, 0, 0, 0, 600, 500, 18);
    board->SetTipDaske(0);
    board->StoreTexIndex(0);
    // Four hinges on the element become the quantity "4.00" in the second line.
    element->Potrosni()->AddKomadniByOznaka(hinge, 4, 0);
    Holder().DodajElement(element);
    Window()->Filename = folder / "kuhinja.S3D";
    trell.replies["dajKategorijeRN"] = testing::Envelope(
        "dajKategorijeRN", "<kategorije_rn_lista><item><id>4</id><naziv>Kuhinje</naziv></item></kategorije_rn_lista>");
    trell.replies["otvoriRN"] =
        testing::Envelope("otvoriRN", "<return><rezultat>1</rezultat><poruka>RN-9</poruka></return>");

    WithOrderWindow([](TTrellHandleForm& window) {
        OnNextModal([](QWidget* categories) {
            auto* list = categories->findChild<QListWidget*>("ListBox1");
            // visualItemRect gives viewport coordinates, so the click goes to the viewport and not
            // to the list itself.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        });
        window.findChild<QAction*>("NapraviRn")->trigger();
    });

    ASSERT_EQ(trell.CallsOf("otvoriRN").size(), 1u);
    const testing::Call call = trell.CallsOf("otvoriRN")[0];
    // The parts are read by position, so the order matters too: the board material first, then the
    // fitting.
    EXPECT_EQ(call.Part("materijali/*[1]/sifra"), "IV18");
    EXPECT_EQ(call.Part("materijali/*[1]/kol"), "0.30");
    EXPECT_EQ(call.Part("materijali/*[2]/sifra"), "SARKA-1");
    EXPECT_EQ(call.Part("materijali/*[2]/kol"), "4.00");
    // Part answers "<missing>" for a path that is not in the request, so this proves that the list
    // ends after two lines.
    EXPECT_EQ(call.Part("materijali/*[3]/sifra"), "<missing>") << "nothing more";
    EXPECT_THAT(messages, Contains("Napravljen novi radni nalog br.: RN-9"));
    // Both catalogues outlive the test and are emptied so that later tests do not find these
    // entries.
    Materijali().Clear();
    PotrosniData().ClearAll();
}

} // namespace
} // namespace kastro
