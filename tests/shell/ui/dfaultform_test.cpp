#include "shell/ui/dfaultform.h"

#include "editor/ui/curveoutlineform.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/outlineinfo.h"
#include "foundation/ui/integeredit.h"
#include "foundation/useralerts.h"
#include "shell/hardwareitems.h"
#include "shell/programdefaultsfile.h"
#include "shell/startupdefaults.h"
#include "uitest.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

using uitest::OnNextModal;

// Reads in binary so that line ends are compared byte for byte; a file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A program folder with the factory defaults in "Default.kpo" and the test Forms.lng.
class DefaultsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The links are global, so each test starts with none and sets those it needs before it
        // creates the dialog.
        DfaultformLinks() = {};
        SetFactoryDefaults(ProgramDefaults);
        ProgramDefaults.DefProjekt.BrojDecimala = 2;
        // The dialog's outline options always switch the program-wide outline settings on.
        DefaultOutlineInfo().SetUseThis(true);
        // Saved last, so that the file and the data in memory agree when a dialog opens. The tests
        // of closing and cancelling compare against this state.
        SaveDefaults(DefaultsFile(), ProgramDefaults, DefaultOutlineInfo());
        // Messages are collected instead of shown, so a test can check their text.
        SetMessageHandler([this](const std::string& message) { told.push_back(message); });
    }
    void TearDown() override
    {
        // The handler captures the fixture and must be gone before the fixture is.
        SetMessageHandler({});
        DfaultformLinks() = {};
    }
    static std::string DefaultsFile() { return ProgramFolder + DefaultsFileName; }
    template <class T>
    static T* Control(TDfaultform& form, const char* name)
    {
        // EXPECT lets the function go on to return a value, so a wrong name is reported here and
        // then gives the caller a null pointer.
        T* control = form.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Sends one key press per character straight to the edit. This passes through its key filter,
    // which setText() does not, and needs no shown or focused window.
    static void Type(QWidget* edit, const QString& keys)
    {
        for (QChar key : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QApplication::sendEvent(edit, &press);
        }
    }

    uitest::TranslatedForms forms;
    std::vector<std::string> told;
};

TEST_F(DefaultsDialog, TreeListsTheVisiblePagesAndEveryPageOpens)
{
    TDfaultform form;
    EXPECT_EQ(form.windowTitle(), "Program defaults");
    EXPECT_EQ(form.okbut->text(), "Accept");
    const QStringList expected = {"Materijali Elemenata", "Prostorija", "Carcass", "Nogice, Urezi", "Leda",
                                  "Vrata, Ruckice", "Uklade", "Police, Radne plohe", "Nadmjera", "Labele",
                                  "Slaganje i pomicanje", "Izracun", "Rezna lista", "Opis projekta"};
    QStringList listed;
    for (int i = 0; i < form.TreeView1->topLevelItemCount(); ++i)
        listed << form.TreeView1->topLevelItem(i)->text(0);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(form.ActivePage()->objectName(), "tsMaterijali");

    form.show();
    // Goes through the pages themselves rather than the tree entries, so a page without an entry
    // would be opened as well.
    for (int i = 0; i < form.PageControl1->count(); ++i) {
        const QString page = form.PageControl1->widget(i)->objectName();
        form.ShowPage(page);
        EXPECT_EQ(form.ActivePage()->objectName(), page);
        EXPECT_TRUE(SaveScreenshot(form, "dfaultform_" + page + ".png"));
    }
}

TEST_F(DefaultsDialog, ControlsWriteTheirFieldsAtOnce)
{
    TDfaultform form;
    auto* notch = Control<QRadioButton>(form, "PodniKONU1");
    EXPECT_EQ(notch->text(), "Notch");
    // The two buttons stand for a pair of flags, and a click must set one and clear the other.
    notch->click();
    EXPECT_TRUE(ProgramDefaults.PodniKO.U);
    EXPECT_FALSE(ProgramDefaults.PodniKO.N);
    Control<QRadioButton>(form, "PodniKONU0")->click();
    EXPECT_TRUE(ProgramDefaults.PodniKO.N);
    EXPECT_FALSE(ProgramDefaults.PodniKO.U);

    Control<QLineEdit>(form, "edGluingMessageNum")->setText("1");
    // The edit counts from 1 and the field from 0, so 1 is stored as 0. The test of filling checks
    // the other direction, where 4 shows as 5.
    EXPECT_EQ(ProgramDefaults.DefLjepljenje.GluingMessageNum, 0);
    Control<QLineEdit>(form, "edSobaVisd")->setText("2600");
    EXPECT_EQ(ProgramDefaults.defSobaDim.visd, 2600);
    Control<QRadioButton>(form, "gbIzracunCokla_2")->click();
    // In this group the number in the control's name is one less than the stored value. The group
    // for naming programs differs: there _3 stores 3.
    EXPECT_EQ(ProgramDefaults.DefIzracun.cokla, 3);
}

TEST_F(DefaultsDialog, GapEditsTakeOneSeparatorAndOnlyWhileDecimalsAreKept)
{
    struct Case {
        int decimals;
        const char* start; // the text before typing, the caret at its end
        const char* typed;
        const char* shown;
        float stored;
    };
    for (const Case c : {Case{2, "", "1,5", "1.5", 1.5f}, Case{2, "", "1.5.2", "1.52", 1.52f},
                         Case{0, "", "1,5", "15", 15}, Case{2, "", "5-", "-5", -5}, Case{2, "-5", "-", "-5", -5},
                         Case{2, "", "5x", "5", 5}}) {
        // Set before the dialog is created, so that each case opens with its own number of
        // decimals.
        ProgramDefaults.DefProjekt.BrojDecimala = c.decimals;
        TDfaultform form;
        auto* left = Control<QLineEdit>(form, "edVrataL");
        left->setText(c.start);
        Type(left, c.typed);
        EXPECT_EQ(left->text(), c.shown) << c.typed;
        EXPECT_FLOAT_EQ(ProgramDefaults.DefVrata.l, c.stored) << c.typed;
    }
}

TEST_F(DefaultsDialog, NothingGoesInFrontOfTheMinus)
{
    TDfaultform form;
    auto* left = Control<QLineEdit>(form, "edNogiceL");
    left->setText("-5");
    // With the caret before the minus, a digit or separator would give a text that is no number,
    // so both keys are refused.
    left->setCursorPosition(0);
    Type(left, "3,");
    EXPECT_EQ(left->text(), "-5");
    EXPECT_EQ(ProgramDefaults.DefNogice.L, -5);
}

TEST_F(DefaultsDialog, FillingShowsTheStoredValues)
{
    Tdefaultdata& d = ProgramDefaults;
    d.DefIzracun.alzatina = 3;
    d.DefLjepljenje.OversizeMessageNum = 4;
    d.DefNogice.P = 1.23456789;
    d.Deflabele.Vidljivi.reset();
    d.Deflabele.Vidljivi.set(4);
    d.NadmjeraDaske.PovecajNa = 77;
    d.DefProjekt.SlaganjePoredosljedu = false;
    TDfaultform form;
    EXPECT_TRUE(Control<QRadioButton>(form, "gbIzracunAlzatina_2")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(form, "edOversizeMessageNum")->text(), "5");
    // Shown with four decimals, although the project setting in SetUp is 2.
    EXPECT_EQ(Control<QLineEdit>(form, "edNogiceP")->text(), "1.2346");
    auto* kinds = Control<QListWidget>(form, "clbVidljivi");
    EXPECT_EQ(kinds->item(4)->checkState(), Qt::Checked);
    EXPECT_EQ(kinds->item(3)->checkState(), Qt::Unchecked);
    // The form has not been shown, so isVisible() would be false for any control; isHidden() tells
    // whether this one was hidden on purpose.
    EXPECT_TRUE(Control<QLineEdit>(form, "edPovecajNa")->isHidden()) << "without the enlarging setting";
    // The two stacking options are opposites of one field: with stacking in order off, the free
    // one is checked and the corner option is disabled. The click further down turns all three
    // round.
    EXPECT_TRUE(Control<QCheckBox>(form, "cbProizvoljno")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(form, "cbKutniSkrece")->isEnabled());

    kinds->item(3)->setCheckState(Qt::Checked);
    kinds->item(4)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(d.Deflabele.Vidljivi.test(3));
    EXPECT_FALSE(d.Deflabele.Vidljivi.test(4));
    Control<QCheckBox>(form, "cbSlaganjePoredosljedu")->click();
    EXPECT_FALSE(Control<QCheckBox>(form, "cbProizvoljno")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(form, "cbKutniSkrece")->isEnabled());
    // Saving must not read the hidden edit back, or it could overwrite the 77.
    form.SaveAsFile(ProgramFolder + "out.KPO");
    EXPECT_EQ(d.NadmjeraDaske.PovecajNa, 77) << "hidden edits keep their values";
}

// Two items of each kind. Kind 0 is the edge bands, which carry a thickness; any other kind gets
// the legs, without one.
class TwoItemCatalogue : public IHardwareItems {
public:
    int GetCount(int) const override { return 2; }
    HardwareItemChoice GetData(int kind, int index) const override
    {
        return kind == 0 ? HardwareItemChoice{index ? "PVC" : "ABS", index ? 0.45 : 2.0, ""}
                         : HardwareItemChoice{index ? "Noga 150" : "Noga 100", 0, ""};
    }
};

TEST_F(DefaultsDialog, EdgeBandAndLegListsComeFromTheCatalogue)
{
    TwoItemCatalogue catalogue;
    SetHardwareItems(&catalogue);
    // Index 1 is the second band, PVC 0.45.
    ProgramDefaults.DefKantFronta.traka = 1;
    ProgramDefaults.DefPotNogica.tip = 5; // no longer in the catalogue
    {
        TDfaultform form;
        auto* bands = Control<QComboBox>(form, "cmbKantFronta");
        ASSERT_EQ(bands->count(), 2);
        EXPECT_EQ(bands->itemText(0), "ABS 2");
        // The thickness is part of the entry's text, without trailing zeros: 2.0 shows as 2.
        EXPECT_EQ(bands->currentText(), "PVC 0.45");
        auto* legs = Control<QComboBox>(form, "cmbTipNogice");
        EXPECT_EQ(legs->itemText(1), "Noga 150");
        // Index 5 is past the two legs, so nothing is selected. The stored 5 must survive, since
        // merely opening the dialog may not change the defaults.
        EXPECT_EQ(legs->currentIndex(), -1);
        EXPECT_EQ(ProgramDefaults.DefPotNogica.tip, 5) << "filling writes nothing back";
        bands->setCurrentIndex(0);
        EXPECT_EQ(ProgramDefaults.DefKantFronta.traka, 0);
    }
    // The catalogue is a local object, so the global pointer is cleared after the dialog has
    // closed and before the catalogue goes.
    SetHardwareItems(nullptr);
}

TEST_F(DefaultsDialog, ProgramNamingSetsTheLeastNameLengthAndDecimalsReachTheProgram)
{
    int decimals = -1;
    // Set before the dialog exists, so that it can pass on each change of the decimals.
    DfaultformLinks().FileLinks.setProgramDecimals = [&](int d) { decimals = d; };
    ProgramDefaults.DefProjekt.DuljinaPrograma = 5;
    TDfaultform form;
    auto* length = Control<TIntegerEdit>(form, "edDuljinaPrograma");
    Control<QRadioButton>(form, "gbGeneriranjeCnCPrograma_3")->click();
    EXPECT_EQ(ProgramDefaults.DefProjekt.GeneriranjeCnCPrograma, 3);
    // This way of naming needs at least 12 characters, so the stored 5 is raised to 12 at once.
    EXPECT_EQ(length->Min(), 12);
    EXPECT_EQ(length->text(), "12");
    Control<QRadioButton>(form, "gbGeneriranjeCnCPrograma_1")->click();
    // Another way of naming lowers the limit to 1 again.
    EXPECT_EQ(length->Min(), 1);

    Control<QLineEdit>(form, "edBrojDecimala")->setText("3");
    EXPECT_EQ(decimals, 3);
    Control<QLineEdit>(form, "edBrojDecimala")->setText("-2");
    // A negative number is stored as 0, and the program is told the corrected number.
    EXPECT_EQ(ProgramDefaults.DefProjekt.BrojDecimala, 0);
    EXPECT_EQ(decimals, 0);
}

TEST_F(DefaultsDialog, TypedFieldFileStaysOnlyWhenItIsAFileOfTheProgramFolder)
{
    // The one file that exists, so the first name is kept and nema.kvar is not.
    std::ofstream(ProgramFolder + "polja.kvar") << "x";
    TDfaultform form;
    auto* name = Control<QLineEdit>(form, "VarFieldFileName");
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The name must be a plain file name within the program folder: a missing file and a path
    // leading out of the folder both clear the edit and the stored name.
    for (const Case c : {Case{"polja.kvar", "polja.kvar"}, Case{"nema.kvar", ""}, Case{"../polja.kvar", ""},
                         Case{"", ""}}) {
        name->setText(c.typed);
        // setText() does not emit this signal, and the name is checked only when editing ends.
        emit name->editingFinished();
        EXPECT_EQ(name->text(), c.kept) << c.typed;
        EXPECT_EQ(ProgramDefaults.DefProjekt.VarFieldFileName, c.kept) << c.typed;
    }
}

TEST_F(DefaultsDialog, EnablingRulesFollowTheirBoxes)
{
    TDfaultform form;
    auto* before = Control<QCheckBox>(form, "cbFreza");
    auto* fixed = Control<QCheckBox>(form, "cbFixnaFreza");
    auto* amount = Control<QLineEdit>(form, "edKolikoFrezaFixno");
    // A click toggles the box and its first state comes from the defaults, so a second click
    // follows if the first one cleared it.
    fixed->click();
    if (!fixed->isChecked())
        fixed->click();
    EXPECT_FALSE(before->isChecked());
    EXPECT_TRUE(amount->isEnabled());
    // The two boxes exclude each other. Checking this one clears the fixed one in the data as
    // well, and the amount that belongs to it is disabled.
    before->click();
    EXPECT_FALSE(fixed->isChecked());
    EXPECT_FALSE(ProgramDefaults.FrezaData.FixnaFreza);
    EXPECT_FALSE(amount->isEnabled());

}

TEST_F(DefaultsDialog, CheckBoxesOfTheChecksPageFollowTheirConditions)
{
    // The first five flags are the settings, the last five say which boxes must be enabled.
    // Nothing is enabled without the error system.
    struct Case {
        bool errors, thickness, sizes, change, bands;
        bool thicknessOn, sizesOn, grainOn, closestOn, showOn;
    };
    // The rows follow these rules, each under the error system: the size box needs the thickness
    // check, the grain box needs thickness and sizes, the closest box needs thickness and changing
    // it, and the message box needs either thickness or band width. In the third row only band
    // width is on, so just the message box joins the two basic ones.
    const Case cases[] = {
        {false, true, true, true, true, false, false, false, false, false},
        {true, false, true, true, false, true, false, false, false, false},
        {true, false, false, false, true, true, false, false, false, true},
        {true, true, false, true, false, true, true, false, true, true},
        {true, true, true, false, false, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        TErrorChk& chk = ProgramDefaults.ErrorChk;
        chk.ErrorSystem = c.errors;
        chk.ChkDebljina = c.thickness;
        chk.ChkDimenzije = c.sizes;
        chk.TPromjeniDebljinu = c.change;
        chk.ChkSirinaTrake = c.bands;
        // A new dialog for each row, because the rules are applied while it is filled.
        TDfaultform form;
        // Names the five settings in the failure message, since the rows look much alike.
        const std::string which = ::testing::PrintToString(std::vector<bool>{c.errors, c.thickness, c.sizes, c.change, c.bands});
        EXPECT_EQ(Control<QCheckBox>(form, "cbChkDebljina")->isEnabled(), c.thicknessOn) << which;
        EXPECT_EQ(Control<QCheckBox>(form, "cbChkSirinaTrake")->isEnabled(), c.thicknessOn) << which;
        EXPECT_EQ(Control<QCheckBox>(form, "cbAskIfOnlyOne")->isEnabled(), c.sizesOn) << which;
        EXPECT_EQ(Control<QCheckBox>(form, "cbTurnOfRotGod")->isEnabled(), c.grainOn) << which;
        EXPECT_EQ(Control<QCheckBox>(form, "cbTakeClosestOne")->isEnabled(), c.closestOn) << which;
        EXPECT_EQ(Control<QCheckBox>(form, "cbShowerrorMsg")->isEnabled(), c.showOn) << which;
    }
    TDfaultform form;
    Control<QCheckBox>(form, "cbErrorSystem")->click();
    EXPECT_EQ(Control<QCheckBox>(form, "cbChkDebljina")->isEnabled(), ProgramDefaults.ErrorChk.ErrorSystem)
        << "a click applies the rules at once";
}

TEST_F(DefaultsDialog, BadFileChangesNothingAndClosingRewritesDefaultKpoUnchanged)
{
    const std::string original = ReadFile(DefaultsFile());
    const Tdefaultdata before = ProgramDefaults;
    const std::string bad = ProgramFolder + "bad.KPO";
    std::ofstream(bad, std::ios::binary) << "DEFVER=1\r\nDPOKODU=650\r\nDPOKOVI=820.5\r\n";
    {
        TDfaultform form;
        form.LoadFile(bad);
        EXPECT_EQ(ProgramDefaults, before);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("bad.KPO, line 3, key DPOKOVI"), std::string::npos) << told[0];
    }
    // Read after the block, when the closing dialog has written the file again. Equal bytes mean
    // that a refused file leaves no trace there.
    EXPECT_EQ(ReadFile(DefaultsFile()), original);
}

TEST_F(DefaultsDialog, CancelRestoresDefaultKpoAndSaveAsLeavesBothFilesEqual)
{
    {
        TDfaultform form;
        Control<QLineEdit>(form, "PodniKOvis")->setText("700");
        EXPECT_EQ(ProgramDefaults.PodniKO.vis, 700);
        // Cancel goes back to Default.kpo as SetUp saved it, so both the data and the edit return
        // from 700 to 820.
        form.Cancel();
        EXPECT_EQ(ProgramDefaults.PodniKO.vis, 820);
        EXPECT_EQ(Control<QLineEdit>(form, "PodniKOvis")->text(), "820");
    }
    const std::string other = ProgramFolder + "mine.KPO";
    {
        TDfaultform form;
        Control<QLineEdit>(form, "ViseciKOsir")->setText("450");
        // The chosen file is written here and Default.kpo when the dialog closes, so the two can
        // be compared only after the block.
        form.SaveAsFile(other);
    }
    EXPECT_EQ(ReadFile(other), ReadFile(DefaultsFile()));
    EXPECT_NE(ReadFile(other).find("DVIKOSI=450"), std::string::npos);
}

// The "Cokla" box of every carcass kind on the "Korpus" page reaches the defaults file
// the window writes as it closes, and comes back from it.
TEST_F(DefaultsDialog, EveryCarcassPlinthBoxIsKeptInTheDefaultsFile)
{
    // Each box is clicked once, which checks it, as it is clear in the factory defaults.
    const char* boxes[] = {"PodniKOC", "PodniKUC", "ViseciKOC", "ViseciKUC"};
    {
        TDfaultform form;
        for (const char* box : boxes)
            Control<QCheckBox>(form, box)->click();
    }
    Tdefaultdata read;
    // Read into a fresh object with factory values, so the flags checked below can come only from
    // the file.
    SetFactoryDefaults(read);
    TOutlineInfo outline;
    ASSERT_TRUE(LoadDefaults(DefaultsFile(), read, outline).ok);
    EXPECT_TRUE(read.PodniKO.C);
    EXPECT_TRUE(read.PodniKU.C);
    EXPECT_TRUE(read.ViseciKO.C);
    EXPECT_TRUE(read.ViseciKU.C);
}

TEST_F(DefaultsDialog, PickedFloorMaterialChangesTheFloorOnly)
{
    QWidget materials;
    int mode = -1;
    TDfaultformLinks& links = DfaultformLinks();
    links.MaterialsWindow = [&] { return &materials; };
    links.SetMaterialsMode = [&](int m) { mode = m; };
    // The first text is the key that goes into the defaults, the last is the caption the dialog
    // shows.
    links.MaterialOf = [](std::int32_t index) {
        return TDefaultsMaterial{"Parket " + std::to_string(index), "", "Hrastov parket " + std::to_string(index)};
    };

    // A copy from before the picking. It gets just the two floor fields later, and comparing whole
    // objects then proves that nothing else changed.
    const Tdefaultdata before = ProgramDefaults;
    {
        TDfaultform form;
        QTest::mouseClick(form.Images[11], Qt::LeftButton);
        // Clicking a picture remembers which role is being picked; the material arrives later
        // through SetDefPic, which uses that index.
        EXPECT_EQ(form.index, 11);
        EXPECT_EQ(mode, 3);
        EXPECT_EQ(materials.windowTitle(), "Odaberi uzozrak za POD");
        form.SetDefPic(42);
        // The dialog shows the material's caption; the file keeps its key.
        EXPECT_EQ(form.ImageNames[11]->text(), "Hrastov parket 42");
        // Index 0 means that no role is being picked, so material 7 must be ignored.
        form.index = 0;
        form.SetDefPic(7); // no role being picked
    }
    Tdefaultdata expected = before;
    // Picture 11 is the floor, which is entry 3 of the wall textures.
    expected.DefWalTex[3] = 42;
    expected.TexNames.DefWalName[3] = "Parket 42";
    EXPECT_EQ(ProgramDefaults, expected);
    // Sent by the closing dialog, so that the materials window does not stay in picking mode.
    EXPECT_EQ(mode, 0) << "closing ends the picking";
}

// SetUp has cleared the links, so the buttons that depend on them must be disabled rather than do
// nothing when clicked. Edge processing opens without a link.
TEST_F(DefaultsDialog, EditorsWithoutTheirLinksStayDisabledAndEdgeProcessingOpens)
{
    TDfaultform form;
    for (const char* name : {"btnEditPolja", "btnMakroVarijable", "btnDinamickiSpojevi", "btnUsluge", "btnPredlosci"})
        EXPECT_FALSE(Control<QPushButton>(form, name)->isEnabled()) << name;
    EXPECT_FALSE(form.Images[1]->isEnabled());

    QString opened;
    // Registered before the click, because the click returns only when the modal window has been
    // closed.
    OnNextModal([&](QWidget* window) {
        opened = window->metaObject()->className();
        window->close();
    });
    Control<QPushButton>(form, "btnObradaRubova")->click();
    EXPECT_EQ(opened, "kastro::TObradaRubaForm");
}

TEST_F(DefaultsDialog, ProjectFieldsNeedAProject)
{
    int edits = 0;
    bool project = false;
    DfaultformLinks().EditProjectFields = [&](QWidget*, const std::string& caption) {
        ++edits;
        EXPECT_EQ(caption, "Dodatna polja");
    };
    // Asked again at each click, so one dialog can be tried first without a project and then with
    // one. The button stays enabled and a message tells the user why nothing opens.
    DfaultformLinks().HasProject = [&] { return project; };
    TDfaultform form;
    auto* edit = Control<QPushButton>(form, "btnEditPolja");
    edit->click();
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(told, std::vector<std::string>{"Nema projekta !!!"});
    project = true;
    edit->click();
    EXPECT_EQ(edits, 1);
}

TEST_F(DefaultsDialog, OutlineChangesReachTheOutlineHandlerThenTheRedraw)
{
    std::vector<std::string> calls;
    {
        TDfaultform form;
        form.OnOutlineChange = [&](TDfaultform*) { calls.push_back("outline"); };
        form.Onchange = [&](TDfaultform*) { calls.push_back("change"); };
        ASSERT_NE(form.OutlineForm, nullptr);
        EXPECT_EQ(form.OutlineForm->parentWidget()->objectName(), "gbBridovi");
        // A bar reports only a real change, so a value other than the present one is chosen.
        form.OutlineForm->Bars[0]->setValue(form.OutlineForm->Bars[0]->value() == 10 ? 20 : 10);
    }
    // One change gives one call to each handler, the outline first and the redraw after it. The
    // list is checked after the dialog has closed, so closing must add no call.
    EXPECT_EQ(calls, (std::vector<std::string>{"outline", "change"}));
    // The outline settings are global and outlive the dialog, so a handler left behind would refer
    // to a form that no longer exists.
    EXPECT_FALSE(DefaultOutlineInfo().OnChange()) << "the dialog's handler leaves with it";
}

} // namespace
} // namespace kastro
