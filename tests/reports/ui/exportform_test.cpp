// The export window: rows through the active setup in the grid, the plain and the
// template export with the save dialog, the clipboard, the replacement table, saved
// orders, the width rule and the ways the window opens.
#include "exportwindowfolder.h"
#include "support/filedialog.h"

#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "reports/exportreplacement.h"
#include "reports/partlistexport.h"
#include "reports/partlistrows.h"
#include "reports/ui/exportform.h"
#include "reports/ui/reportpreview.h"
#include "reports/ui/setupform.h"
#include "reports/ui/zamjenauexportu.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstdint>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// Starts each test with two rows that differ only in the element name. Material, sizes and count
// are the same, so swapped rows show up in the first column alone.
struct ExportFormTest : test::ExportWindowFolder {
    ExportFormTest()
    {
        for (const char* element : {"Donji 60", "Gornji 80"}) {
            TDaskeDdata data;
            data.ImeElementa = element;
            data.Imedaske = "Bok";
            data.ImeMaterijala = "Iveral";
            data.MatSif = "IV18";
            data.Kom = 2;
            data.Debljina = 18;
            data.Duzina = 720;
            data.Sirina = 560;
            list.AddFromData(data);
        }
    }
    // The row as the default setup writes it: the first 29 values, "," between, ";" last.
    std::string DefaultLine(int item) const
    {
        // The expected text is built from ExportRowValues, so comparing with it tests the choice,
        // order and separators of the columns rather than the formatting of single values.
        const std::vector<std::string> values = ExportRowValues(list.List[std::size_t(item)]->DaskeDdata);
        std::string line;
        for (int i = 0; i < 29; ++i)
            line += values[std::size_t(i)] + (i < 28 ? "," : ";");
        return line;
    }
    // A .nar file: version, note length and note, rows length and rows.
    fs::path WriteNar(std::int32_t version, const std::string& note, const std::string& rows, std::int32_t rowsLength)
    {
        std::string bytes;
        // Writes four bytes with the lowest first: 4096, or 0x1000, becomes 00 10 00 00. The cast
        // to unsigned keeps the shift independent of the sign.
        auto put = [&bytes](std::int32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes += char((std::uint32_t(v) >> (8 * i)) & 0xFF);
        };
        put(version);
        put(std::int32_t(note.size()));
        bytes += note;
        // The length is an argument of its own and not rows.size(), so that a test can claim more
        // bytes than the file holds.
        put(rowsLength);
        bytes += rows;
        // The name comes from the version alone, so a second file of the same version replaces the
        // first. The tests expect this name as the window title.
        const fs::path path = root / "Narudba" / ("v" + std::to_string(version) + ".nar");
        Write(path, bytes);
        return path;
    }

    // The forms get its address through SetRows. They are locals of the tests and so are gone
    // before the fixture destroys the list.
    Texport1 list;
};

TEST_F(ExportFormTest, DefaultSetupFillsTheGridWritesTheFileAndCopiesTheRows)
{
    TExportform form;
    form.SetRows(&list);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Fixes both the object names and the captions: findChild returns null as soon as a name
    // changes, even if the member pointer still works.
    const std::pair<const char*, const char*> buttons[] = {
        {"btnPostavi", "Postavi exporta"}, {"btnExport", "EXPORT"},        {"btnNarudba", "Ucitaj narudbu"},
        {"btnIspis", "Ispis"},             {"btnKopiraj", "Kopiraj u memoriju"}, {"btnZamjena", "Napravi zamjenu"},
        {"btnZamjenaExport", "Zamjena+EXPORT"}};
    for (const auto& [name, caption] : buttons) {
        auto* button = form.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption);
    }
    ASSERT_NE(form.findChild<QAction*>("StaviUZamjenu"), nullptr);
    EXPECT_EQ(form.StaviUZamjenu->text(), "Stavi u zamjenu");
    ASSERT_NE(form.findChild<QPlainTextEdit*>("memoNapomena"), nullptr);
    ASSERT_NE(form.findChild<QComboBox*>("cbSetup"), nullptr);
    auto* grid = form.findChild<QTableWidget*>("sgExport");
    ASSERT_NE(grid, nullptr);
    // No setup files: "Default" with the first 29 columns, each 150 wide.
    EXPECT_EQ(form.cbSetup->count(), 0);
    // The setup box is empty, yet a setup is active: without files the built-in one applies and is
    // not listed.
    EXPECT_EQ(ExportSetups().activeName, "Default");
    ASSERT_EQ(grid->columnCount(), 29);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Naziv Elementa");
    EXPECT_EQ(grid->horizontalHeaderItem(9)->text(), "Dužina");
    EXPECT_EQ(grid->item(1, 0)->text(), "Gornji 80");
    // The length was given as 720 and is shown with two decimals.
    EXPECT_EQ(grid->item(0, 9)->text(), "720.00");
    EXPECT_EQ(grid->columnWidth(3), 150);
    Shot(form, "exportform");
    // Applying the widths is no resize by the user: no setup file is written.
    EXPECT_FALSE(fs::exists(root / "Export" / "Default.exp"));

    const fs::path out = root / "lista.txt";
    // Called with a path, the export writes without asking through a dialog.
    form.Doexport(out.string());
    EXPECT_EQ(Read(out), DefaultLine(0) + "\r\n" + DefaultLine(1) + "\r\n");
    EXPECT_TRUE(messages.empty());

    // Old text goes in first, so a click that copied nothing could not pass on what the clipboard
    // held before.
    QGuiApplication::clipboard()->setText("staro");
    QTest::mouseClick(form.btnKopiraj, Qt::LeftButton);
    // Same rows as in the file, but with no line break between them: the ";" alone ends a row.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), DefaultLine(0) + DefaultLine(1));

    // Resizing a column by hand keeps every grid width and saves the active setup.
    grid->horizontalHeader()->resizeSection(2, 222);
    EXPECT_EQ(ExportSetups().active.Sirina[2], 222);
    EXPECT_EQ(ExportSetups().active.Sirina[3], 150);
    EXPECT_NE(Read(root / "Export" / "Default.exp").find("[Sirina]\r\n0=150\r\n1=150\r\n2=222\r\n"),
              std::string::npos);
}

TEST_F(ExportFormTest, OrdersLoadByVersionThroughTheReplacementTable)
{
    // The line number is the column: four empty lines put the rule on the fifth line, which is
    // column 4, counted from 0.
    Write(root / "Export" / "Export.rpl", "\r\n\r\n\r\n\r\nIVERAL=W980\r\n");
    TExportform form;
    EXPECT_EQ(ExportReplaceList(), &form.ReplaceTable());
    form.SetRows(&list);

    const fs::path unknown = WriteNar(3, "x", "\"a\"", 3);
    // A refused file leaves one message and the two earlier rows in place, but the window title
    // already carries its name.
    EXPECT_FALSE(form.LoadOrder(unknown.string()));
    EXPECT_EQ(messages, std::vector<std::string>{"Nepoznata verzija !!!"});
    EXPECT_EQ(form.windowTitle(), "v3.nar");
    EXPECT_EQ(form.Rows().Count(), 2);

    // Versions 1 and 2 load alike; a rows length past the end reads to the end.
    const std::string rows = "\"A1\",\"B1\",\"\",\"\",\"Iveral\"\r\n\"A2\",\"B2\"\r\n";
    for (std::int32_t version : {1, 2}) {
        // Drops the message of the refused file, or of the round before, so that the check for no
        // messages concerns this load.
        messages.clear();
        ASSERT_TRUE(form.LoadOrder(WriteNar(version, "Hitno", rows, 4096).string()));
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(form.memoNapomena->toPlainText(), "Hitno");
        ASSERT_EQ(form.Rows().Count(), 2) << version;
        EXPECT_EQ(form.sgExport->item(0, 0)->text(), "A1");
        // The file says "Iveral" and the rule "IVERAL", so the values pass through the table while
        // the order loads, and letter case does not count.
        EXPECT_EQ(form.sgExport->item(0, 4)->text(), "W980");
        EXPECT_EQ(form.sgExport->item(1, 4)->text(), "");
    }
    // "Ucitaj narudbu" asks in the orders folder.
    form.SetRows(&list);
    // Has to be set before the click: the dialog is modal, and the click does not return until it
    // has closed.
    OnNextModal([this](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(), (root / "Narudba").string());
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Naruđba (*.nar)"});
        test::SelectFileInDialog(*dialog, (root / "Narudba" / "v2.nar").string());
        // Queued so that the dialog is accepted from its event loop after this handler has
        // returned, and not in the middle of it.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    QTest::mouseClick(form.btnNarudba, Qt::LeftButton);
    EXPECT_EQ(form.windowTitle(), "v2.nar");
    ASSERT_EQ(form.Rows().Count(), 2);
    EXPECT_EQ(form.sgExport->item(1, 0)->text(), "A2");
    // The clipboard writes a value a row lacks as empty, without a message.
    form.CopyToClipboard();
    // A row of 29 values has 28 commas. "A2,B2" brings one and the empty values the other 27; in
    // the first row four are there already and 24 follow.
    const std::string second = "A2,B2" + std::string(27, ',') + ";";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "A1,B1,,,W980" + std::string(24, ',') + ";" + second);
    EXPECT_TRUE(messages.empty());
    // The plain file names each missing value.
    form.Doexport((root / "order.txt").string());
    // The second row has two of 29 values and lacks 27, the first has five and lacks 24. The first
    // message names 5, the first missing value of the first row when counted from 0.
    EXPECT_EQ(messages.size(), 27u + 24u);
    EXPECT_EQ(messages.front(), "Fali podatak: 5");
}

TEST_F(ExportFormTest, PuttingACellIntoTheTableOpensTheEditorOnItsColumn)
{
    // Setup "Kratki" shows material code and length only.
    std::string ini = "[Redosljed]\r\n0=4\r\n1=9\r\n";
    // Positions 0 and 1 show the values 4 and 9; -1 leaves each of the other positions without a
    // column.
    for (int i = 2; i < 29; ++i)
        ini += std::to_string(i) + "=-1\r\n";
    Write(root / "Export" / "Kratki.exp", ini);
    TExportform form;
    // The one setup file in the folder becomes active when the window is made, without being
    // chosen.
    EXPECT_EQ(ExportSetups().activeName, "Kratki");
    EXPECT_EQ(form.cbSetup->currentText(), "Kratki");
    form.SetRows(&list);
    ASSERT_EQ(form.sgExport->columnCount(), 2);
    EXPECT_EQ(form.sgExport->horizontalHeaderItem(1)->text(), "Dužina");
    // Grid column 0 shows value 4 under this setup, so the editor must open on 4. Passing on the
    // grid's own column number would give 0.
    form.sgExport->setCurrentCell(1, 0);
    OnNextModal([](QWidget* modal) {
        auto* editor = qobject_cast<TZamjenaUExportuForm*>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Column(), 4);
        // The cell says "Iveral", but it arrives in the editor in capitals, the form in which the
        // rule is stored.
        EXPECT_EQ(editor->sgZamjena->item(0, 0)->text(), "IVERAL");
        editor->sgZamjena->item(0, 1)->setText("W980");
        editor->btnIzlaz->click();
    });
    form.StaviUZamjenu->trigger();
    EXPECT_EQ(form.ReplaceTable().GetField(4)->Lines(), std::vector<std::string>{"IVERAL=W980"});
    // Runs the rows themselves through the table, so the text of each row changes and not just the
    // grid. Afterwards only values that need quotes keep them: "Donji 60" does because of its
    // space, and Bok does not.
    QTest::mouseClick(form.btnZamjena, Qt::LeftButton);
    EXPECT_EQ(form.sgExport->item(1, 0)->text(), "W980");
    // A row put through the table is comma text again, no longer fully quoted.
    EXPECT_EQ(form.Rows()[0].substr(0, 20), "\"Donji 60\",Bok,,,W98");
}

// Edits cancelled in the setup window stay out of the setup file: resizing a column
// afterwards saves the order the grid shows.
TEST_F(ExportFormTest, ResizingAfterACancelledSetupEditKeepsTheActiveOrder)
{
    std::string ini = "[Redosljed]\r\n0=4\r\n1=9\r\n";
    for (int i = 2; i < 29; ++i)
        ini += std::to_string(i) + "=-1\r\n";
    ini += "[Delimiter]\r\n0=T\r\n";
    Write(root / "Export" / "Kratki.exp", ini);
    TExportform form;
    form.SetRows(&list);
    OnNextModal([](QWidget* modal) {
        auto* setup = qobject_cast<TSetupForm*>(modal);
        ASSERT_NE(setup, nullptr);
        // Hides the first column and changes a separator, then leaves with btnOdustani, so neither
        // change may reach the active setup.
        setup->cbPozicija[0]->setChecked(false);
        setup->edDelimiter[1]->clear();
        QTest::keyClicks(setup->edDelimiter[1], "E");
        setup->btnOdustani->click();
    });
    QTest::mouseClick(form.btnPostavi, Qt::LeftButton);
    ASSERT_EQ(form.sgExport->columnCount(), 2);
    EXPECT_EQ(form.sgExport->horizontalHeaderItem(0)->text(), "Šifra Materijala");

    // A resize by hand writes the whole active setup and not only the widths, so any cancelled
    // edit left in it would end up in the file now.
    form.sgExport->horizontalHeader()->resizeSection(1, 90);
    const std::string saved = Read(root / "Export" / "Kratki.exp");
    EXPECT_NE(saved.find("[Redosljed]\r\n0=4\r\n1=9\r\n"), std::string::npos) << saved;
    // Separator 1 was not in the file written above, so its default "," is saved. An "E" here
    // would be the cancelled edit.
    EXPECT_NE(saved.find("[Delimiter]\r\n0=T\r\n1=,\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[Sirina]\r\n0=150\r\n1=90\r\n"), std::string::npos) << saved;
}

TEST_F(ExportFormTest, ExportDialogProposesTheTimestampedNameAndTheTemplateWrites)
{
    const fs::path target = root / "van";
    fs::create_directories(target);
    Write(root / "Export" / "Optimik.exp",
          "[Folder]\r\n1=" + target.string() + "\r\n[File]\r\n1=lista_%timestamp%\r\n[Ext]\r\n1=Optimik\r\n");
    // The Ext entry of the setup picks this template by name, and the template's EXT line gives
    // the file extension, so the dialog offers "opt". The part between REDAK and ENDREDAK is
    // written once for each row.
    Write(root / "Export" / "template" / "Optimik.Ktemplate",
          "EXT=opt\r\nEEXTINC=0\r\nREDAK\r\n[Sifra Materijala];[Duzina]\r\nENDREDAK\r\n");
    TExportform form;
    form.SetRows(&list);
    EXPECT_EQ(form.DialogExtension(), "opt");
    // Taken before the click as the lower bound for the time in the proposed name; the upper bound
    // allows five seconds for the dialog to open.
    const long long before = LocalUnixSeconds();
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Export -> Optimik");
        EXPECT_EQ(dialog->defaultSuffix(), "opt");
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Optimik (*.opt)"});
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(), target.string());
        const QString proposed = dialog->selectedFiles().value(0);
        // Skips the six characters of "lista_", which leaves the seconds that replaced
        // %timestamp%.
        const long long seconds = QFileInfo(proposed).completeBaseName().mid(6).toLongLong();
        EXPECT_GE(seconds, before) << proposed.toStdString();
        EXPECT_LE(seconds, before + 5);
        // Chosen without an extension, so the file name rez.opt below shows that the suffix was
        // added.
        test::SelectFileInDialog(*dialog, (target / "rez").string());
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    QTest::mouseClick(form.btnExport, Qt::LeftButton);
    // The two lines are equal because the rows differ only in the element name, which the template
    // does not print. The length 720 comes out as 7200.
    EXPECT_EQ(Read(target / "rez.opt"), "Iveral;7200\r\nIveral;7200\r\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportFormTest, IspisShowsTheRowsNoteAndSetupInTheReportPreview)
{
    std::vector<QString> texts;
    OnNextModal([&texts](QWidget* modal) {
        auto* preview = qobject_cast<TReportPreview*>(modal);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->windowTitle(), "Export");
        // The texts are copied before the preview closes, since its pages cannot be relied on
        // afterwards.
        for (const TfrxPreparedPage& page : preview->Pages())
            for (const TfrxPreparedObject& object : page.Objects)
                texts.push_back(object.Text);
        preview->close();
    });
    TExportform form;
    form.SetRows(&list);
    form.memoNapomena->setPlainText("Hitno");
    // A disabled button would ignore the click, and the test would then fail only later, on
    // missing texts.
    ASSERT_TRUE(form.btnIspis->isEnabled());
    QTest::mouseClick(form.btnIspis, Qt::LeftButton);
    // Looks for each text as the whole content of some object on any page, so the layout of the
    // report may change freely.
    for (const char* expected : {"Hitno", "Naziv E.", "Kol.", "Donji 60", "Gornji 80"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString(expected)), texts.end()) << expected;
}

TEST_F(ExportFormTest, TheEntriesOpenTheWindowModallyAndTheTableLivesWithIt)
{
    // Connects the two opening functions to the window; the call with nullptr near the end undoes
    // this for later tests.
    RegisterExportForm();
    std::vector<int> shown;
    const auto closeWindow = [&shown](QWidget* modal) {
        auto* form = qobject_cast<TExportform*>(modal);
        ASSERT_NE(form, nullptr);
        // While the window is open, the program-wide replacement table is the window's own. The
        // last check finds null again once both windows have closed.
        EXPECT_EQ(ExportReplaceList(), &form->ReplaceTable());
        shown.push_back(form->Rows().Count());
        form->close();
    };
    OnNextModal(closeWindow);
    OpenExportForm(&list, 0, 1);
    // Set again because one registration serves one modal window.
    OnNextModal(closeWindow);
    OpenEmptyExport();
    SetExportFormOpener(nullptr);
    // The first opening shows both rows of the list, and the second starts with none.
    EXPECT_EQ(shown, (std::vector<int>{2, 0}));
    EXPECT_EQ(ExportReplaceList(), nullptr);
}

} // namespace
} // namespace kastro
