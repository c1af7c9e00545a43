// The export setup window: the working copy in 29 rows of controls, the template
// choice, the setup files, and what "Prihvati" and "Odustani" leave behind.
#include "exportwindowfolder.h"

#include "reports/exportreplacement.h"
#include "reports/ui/setupform.h"
#include "reports/ui/zamjenauexportu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace kastro {
namespace {

struct SetupFormTest : test::ExportWindowFolder {
    SetupFormTest()
    {
        // Setup "Kratki": positions 0..2 hold columns 4, 9, 10, the rest unused.
        std::string ini = "[Redosljed]\r\n0=4\r\n1=9\r\n2=10\r\n";
        for (int i = 3; i < 29; ++i)
            ini += std::to_string(i) + "=-1\r\n";
        ini += "[Delimiter]\r\n0=T\r\n1=;\r\n[Folder]\r\n1=" + root.string() + "\r\n[File]\r\n1=lista_%timestamp%\r\n"
               "[Ext]\r\n1=csv\r\n";
        Write(root / "Export" / "Kratki.exp", ini);
        Write(root / "Export" / "template" / "Optimik.Ktemplate", "EXT=opt\r\nREDAK\r\n[Šifra]\r\nENDREDAK\r\n");
        Write(root / "Export" / "template" / "Lista.Ktemplate", "REDAK\r\n[Šifra]\r\nENDREDAK\r\n");
        ExportSetups().activeName = "Kratki";
    }
};

TEST_F(SetupFormTest, ShowsTheWorkingCopyAndEditsIt)
{
    TExportSetups& setups = ExportSetups();
    TSetupForm form(setups);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Export Setup");
    for (const char* name : {"btnZapamti", "btnZapamtiKao", "btnPrihvati", "btnOdustani", "btnZamjena"})
        EXPECT_NE(form.findChild<QPushButton*>(name), nullptr) << name;
    EXPECT_EQ(form.findChild<QPushButton*>("btnZapamtiKao")->text(), "Zapamti kao ...");
    EXPECT_EQ(form.findChild<QPushButton*>("btnZamjena")->text(), "Zamjena vrjednosti");
    // Without an export window there is no table to edit.
    EXPECT_FALSE(form.btnZamjena->isEnabled());
    ASSERT_NE(form.findChild<QCheckBox*>("cbPozicija29"), nullptr);
    ASSERT_NE(form.findChild<QComboBox*>("cbKolona29"), nullptr);
    ASSERT_NE(form.findChild<QLineEdit*>("edDelimiter29"), nullptr);
    ASSERT_EQ(form.lbSetup->count(), 1);
    EXPECT_EQ(form.lbSetup->currentItem()->text(), "Kratki");
    EXPECT_EQ(setups.workingName, "Kratki");

    // The working copy as loaded; unused positions are off and locked.
    EXPECT_EQ(form.cbKolona[0]->currentText(), "Šifra Materijala");
    EXPECT_EQ(form.cbKolona[0]->count(), 62);
    EXPECT_EQ(form.edDelimiter[0]->text(), "T");
    EXPECT_TRUE(form.cbPozicija[2]->isChecked());
    EXPECT_FALSE(form.cbPozicija[3]->isChecked());
    EXPECT_FALSE(form.cbKolona[3]->isEnabled());
    EXPECT_FALSE(form.edDelimiter[3]->isEnabled());
    EXPECT_EQ(form.edFile->text(), "lista_%timestamp%");
    EXPECT_EQ(form.edFile->toolTip(), "%timestamp%");
    // An extension that names no template is put first and chosen.
    EXPECT_EQ(form.cbTemplate->currentIndex(), 0);
    EXPECT_EQ(form.cbTemplate->currentText(), "csv");
    EXPECT_NE(form.cbTemplate->findText("Optimik"), -1);
    Shot(form, "setupform");

    // Unticking clears the position; ticking and choosing sets it; typing sets a delimiter.
    form.cbPozicija[1]->setChecked(false);
    EXPECT_EQ(setups.working.Redosljed[1], -1);
    EXPECT_FALSE(form.cbKolona[1]->isEnabled());
    EXPECT_EQ(form.cbKolona[1]->currentIndex(), -1);
    form.cbPozicija[3]->setChecked(true);
    EXPECT_TRUE(form.cbKolona[3]->isEnabled());
    form.cbKolona[3]->setCurrentIndex(13);
    EXPECT_EQ(setups.working.Redosljed[3], 13);
    form.edDelimiter[3]->clear();
    QTest::keyClicks(form.edDelimiter[3], "E");
    EXPECT_EQ(setups.working.Delimiter[3], "E");
    form.cbTemplate->setCurrentIndex(form.cbTemplate->findText("Optimik"));
    EXPECT_EQ(setups.extension, "Optimik");
    form.edFolder->setText("/tmp");
    EXPECT_EQ(setups.folder, "/tmp");

    // "Prihvati" makes the working copy and name the active ones.
    form.btnPrihvati->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(setups.activeName, "Kratki");
    EXPECT_EQ(setups.active.Redosljed[1], -1);
    EXPECT_EQ(setups.active.Redosljed[3], 13);
    EXPECT_EQ(setups.active.Delimiter[3], "E");
}

TEST_F(SetupFormTest, SaveAsNamesAFileInsideTheExportFolderAndCancelKeepsTheActiveOrder)
{
    TExportSetups& setups = ExportSetups();
    TreplaceList table;
    SetExportReplaceList(&table);
    {
        TSetupForm form(setups);
        EXPECT_TRUE(form.btnZamjena->isEnabled());
        form.cbPozicija[0]->setChecked(false);
        // The answer becomes the working name, kept inside the export folder.
        OnNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Postav exporta");
            EXPECT_EQ(dialog->labelText(), "Upiši naziv postava");
            EXPECT_EQ(dialog->textValue(), "Kratki");
            dialog->setTextValue("../Novi");
            dialog->accept();
        });
        form.btnZapamtiKao->click();
        EXPECT_EQ(setups.workingName, "___Novi");
        EXPECT_TRUE(std::filesystem::exists(root / "Export" / "___Novi.exp"));
        EXPECT_EQ(form.lbSetup->count(), 2);
        // A cancelled question saves under the proposed name.
        OnNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        form.btnZapamtiKao->click();
        EXPECT_EQ(setups.workingName, "___Novi");
        // "Zamjena vrjednosti" edits the export window's table.
        OnNextModal([](QWidget* modal) {
            EXPECT_NE(qobject_cast<TZamjenaUExportuForm*>(modal), nullptr);
            qobject_cast<QDialog*>(modal)->reject();
        });
        form.btnZamjena->click();
        // Clicking a setup loads it into the working copy.
        const QList<QListWidgetItem*> kratki = form.lbSetup->findItems("Kratki", Qt::MatchExactly);
        ASSERT_EQ(kratki.size(), 1);
        emit form.lbSetup->itemClicked(kratki[0]);
        EXPECT_EQ(setups.workingName, "Kratki");
        EXPECT_EQ(setups.working.Redosljed[0], 4);
        form.btnOdustani->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    SetExportReplaceList(nullptr);
    EXPECT_EQ(setups.activeName, "Kratki");
    // The active order was never loaded or accepted: still the default.
    EXPECT_EQ(setups.active.Redosljed[0], 0);
    const std::string saved = Read(root / "Export" / "___Novi.exp");
    EXPECT_NE(saved.find("[Redosljed]\r\n0=-1\r\n"), std::string::npos) << saved;
}

} // namespace
} // namespace kastro
