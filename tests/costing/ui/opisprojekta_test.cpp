/*
 * Tests the project description window: it fills its fields from a TProjectOpisData, and
 * BitBtn2Click validates them and writes them back. The description is kept as comma text, one
 * item per line, so lines are quoted on storing and unquoted on showing. The work models come from
 * a catalogue that may be absent, and a missing choice keeps the window open. The window's height
 * takes a separate path through Kastro.ini, written by StoreOpisHeight after the form is gone.
 */
#include "costing/ui/opisprojekta.h"

#include "costing/ui/costingwindowhooks.h"
#include "foundation/inifile.h"
#include "foundation/settings.h"

#include "foundation/messagetexts.h"
#include "foundation/useralerts.h"
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/projectopisdata.h"
#include "support/screenshot.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

// Supplies a filled description and collects messages in a vector, so that no dialog blocks a
// test. The handler captures this and is therefore removed before the fixture goes.
class OpisProjektaTest : public ::testing::Test {
protected:
    OpisProjektaTest()
    {
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        data.SetBrojPonude("P-1");
        data.SetAvans(12.5f);
        data.SetRabat(5);
        data.Opis = "\"first line\",second";
    }
    ~OpisProjektaTest() override
    {
        SetModelCatalogue(nullptr);
        SetMessageHandler(nullptr);
    }

    TProjectOpisData data;
    std::vector<std::string> messages;
};

TEST_F(OpisProjektaTest, ShowsTheDescriptionAndStoresEveryFieldOnPrihvati)
{
    TOpisProjekta form;
    form.SetProjectOpisData(&data);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const char* name : {"Edit3", "Edit21", "DateTimePicker1", "IntegerEdit1", "Edit2", "Opis", "ComboBox1",
                             "BitBtn2", "Panel4"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(form.windowTitle(), "Kastro: Opis projekta");
    EXPECT_EQ(form.Edit3->text(), "P-1");
    // The advance is shown with two decimals, so 12.5 reads 12.50.
    EXPECT_EQ(form.Edit2->text(), "12.50");
    // The comma between the items becomes the line break, and the quotes around the first item
    // disappear.
    EXPECT_EQ(form.Opis->toPlainText(), "first line\nsecond");
    EXPECT_FALSE(form.gbModel->isEnabled()) << "no model catalogue";
    EXPECT_TRUE(SaveScreenshot(form, "opisprojekta.png"));

    form.Edit21->setText("RN-7");
    form.IntegerEdit1->setValue(10);
    form.Opis->setPlainText("a\nb c");
    EXPECT_TRUE(form.BitBtn2Click());
    EXPECT_EQ(data.BrojRadnogNaloga(), "RN-7");
    EXPECT_EQ(data.Rabat(), 10);
    // Each line becomes an item, and the second is quoted because it contains a space.
    EXPECT_EQ(data.Opis, "a,\"b c\"");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The program keeps Qt's locale at "C" for its numbers; the date still reads as the
// program writes dates.
TEST_F(OpisProjektaTest, TheDateReadsInTheProgramsShortForm)
{
    // The default locale is shared by the whole process, so it is kept here and restored at the
    // end.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    data.SetDatumIzrade(DescriptionDateOf(QDate(2026, 12, 17)));
    TOpisProjekta form;
    form.SetProjectOpisData(&data);
    EXPECT_EQ(form.findChild<QDateEdit*>("DateTimePicker1")->text(), "17.12.2026");
    QLocale::setDefault(saved);
}

TEST_F(OpisProjektaTest, AnAdvanceThatIsNoNumberStoresNothing)
{
    TOpisProjekta form;
    form.SetProjectOpisData(&data);
    form.Edit3->setText("changed");
    form.Edit2->setText("");
    // An empty advance is refused before anything is written, so the changed offer number is not
    // stored either.
    EXPECT_FALSE(form.BitBtn2Click());
    EXPECT_EQ(data.BrojPonude(), "P-1");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(OpisProjektaTest, TheAdvanceFiltersTypingTheDescriptionKeepsEveryCharacter)
{
    TOpisProjekta form;
    form.SetProjectOpisData(&data);
    form.show();
    form.Edit2->clear();
    form.Edit2->setFocus();
    QTest::keyClicks(form.Edit2, "1,5.7x");
    // The comma is taken as the decimal point; the second separator and the letter are refused,
    // which leaves 1.57.
    EXPECT_EQ(form.Edit2->text(), "1.57");
    // The free description keeps every character; its comma text quotes what it must.
    form.Opis->clear();
    form.Opis->setFocus();
    QTest::keyClicks(form.Opis, "Mala kuhinja, test \"A\"");
    EXPECT_EQ(form.Opis->toPlainText(), "Mala kuhinja, test \"A\"");
    EXPECT_TRUE(form.BitBtn2Click());
    // A second window reads the stored text, so the comma and the quotes have to survive both
    // quoting and unquoting.
    TOpisProjekta again;
    again.SetProjectOpisData(&data);
    EXPECT_EQ(again.Opis->toPlainText(), "Mala kuhinja, test \"A\"");
}

TEST_F(OpisProjektaTest, AMissingWorkModelKeepsTheWindowOpen)
{
    TmodelList catalogue;
    catalogue.SistemActive = true;
    Tmodel* a = catalogue.NewModel("A");
    Tmodel* b = catalogue.NewModel("B");
    a->Active = b->Active = true;
    // Both models get the same first flag and no other, which makes two floor models and no wall
    // model.
    a->Mp = {true, false, false, false};
    b->Mp = {true, false, false, false};
    SetModelCatalogue(&catalogue);
    TOpisProjekta form;
    form.SetProjectOpisData(&data);
    EXPECT_TRUE(form.ComboBox1->isVisibleTo(&form)) << "two floor models to choose from";
    EXPECT_EQ(catalogue.viseci, catalogue.DummyModel()) << "no wall model: the placeholder";
    // With two candidates none is picked for the user, so Podni stays null and accept() below is
    // refused with a message.
    EXPECT_EQ(catalogue.Podni, nullptr);
    form.accept();
    EXPECT_EQ(messages, std::vector<std::string>{M_MMBZ});
    // Index 1 is the second model added, B; choosing it sets Podni at once and removes the reason
    // for the refusal.
    form.ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(catalogue.Podni, b);
    messages.clear();
    EXPECT_TRUE(form.CanClose());
    EXPECT_TRUE(messages.empty());
}

TEST_F(OpisProjektaTest, TheHeightGoesToKastroIniInTheSystemFolderKeepingOtherLines)
{
    const auto folder = std::filesystem::temp_directory_path() / ("opis-ini-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // MAXR is a line the window does not own; it must still be there after the height is written.
    std::ofstream(folder / "Kastro.ini") << "[CPONUDA]\nMAXR=40\n";
    auto saved = std::move(WConfig);
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", folder.string() + "/");
    // 100 is the fallback, so getting 40 proves that the file was found.
    EXPECT_EQ(KastroIniInteger("CPONUDA", "MAXR", 100), 40) << "read from the System folder, not the working folder";
    {
        TOpisProjekta form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.resize(560, 640);
        EXPECT_TRUE(SaveScreenshot(form, "opisprojekta.png"));
    }
    // The form is already destroyed, so its last height must have been kept outside it for this
    // call to write 640.
    StoreOpisHeight();
    const IniFile ini((folder / "Kastro.ini").string());
    EXPECT_EQ(ini.ReadInteger("Opis", "Height", 0), 640);
    EXPECT_EQ(ini.ReadInteger("CPONUDA", "MAXR", 0), 40);
    // The saved settings come back before the folder is deleted, so the program's settings no
    // longer refer to it.
    WConfig = std::move(saved);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace kastro
