/*
 * Checks how a window's texts are replaced from a language file or collected into one, depending
 * on the translator's Mode. Each test writes its own files into a temporary language folder, sets
 * the mode, then runs TranslateForm over a fresh Form and inspects the widgets or the resulting
 * file. Keys have the shape section.component.property, where the section is the caller's argument
 * and the component is the Qt object name. The fixture resets the global Translator and the
 * folders around each test, since they outlive it.
 */
#include "foundation/folders.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/integeredit.h"

#include "foundation/tempdir.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace kastro {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using testing::HasSubstr;
using testing::Not;

// A small window with one control of each kind the translator knows.
struct Form {
    // Object names matter here, because they form the middle part of each key, as in
    // Main.Button1.CAPTION. One button is left without a name on purpose, so it has no key and
    // must never be collected.
    Form()
    {
        window.setObjectName("Form1");
        window.setWindowTitle("Prozor");
        button->setObjectName("Button1");
        button->setText("Otvori");
        button->setToolTip("Otvori projekt");
        group->setObjectName("Group1");
        group->setTitle("Dimenzije");
        label->setObjectName("Label1");
        label->setText("Visina");
        combo->setObjectName("ComboBox1");
        combo->addItems({"Visina", "Širina"});
        edit->setObjectName("Edit1");
        edit->setText("Upiši");
        tree->setObjectName("ListView1");
        tree->setHeaderLabels({"Naziv", "Kol"});
        tabs->setObjectName("Tabs");
        page->setObjectName("TabSheet1");
        tabs->addTab(page, "Opće");
        unnamed->setText("Bez imena");
        action->setObjectName("Action1");
        action->setText("Spremi");
        integer->setObjectName("IntEdit1");
        integer->setToolTip("Korak");
    }
    // Declared first, since the initialisers below take its address as parent. When it is
    // destroyed it deletes the controls with it, so the raw pointers need no clean-up.
    QWidget window;
    QPushButton* button = new QPushButton(&window);
    QGroupBox* group = new QGroupBox(&window);
    QLabel* label = new QLabel(group);
    QComboBox* combo = new QComboBox(&window);
    QLineEdit* edit = new QLineEdit(&window);
    QTreeWidget* tree = new QTreeWidget(&window);
    QTabWidget* tabs = new QTabWidget(&window);
    // Has no parent until addTab in the constructor hands it to the tab widget.
    QWidget* page = new QWidget;
    QPushButton* unnamed = new QPushButton(&window);
    QAction* action = new QAction(&window);
    TIntegerEdit* integer = new TIntegerEdit(&window);
};

// Gives each test a new translator in its initial mode and an empty English language folder under
// a temporary directory.
class FormTranslation : public testing::Test {
protected:
    void SetUp() override
    {
        Translator = std::make_unique<TTranslator>();
        // Must follow the creation of the translator, because the skip lists are kept inside it.
        InitTranslatorSkipLists();
        SetProgramFolders(dir_.Folder());
        SetLanguageFolderName("English\\");
        std::filesystem::create_directories(dir_.File("System/LNG/English"));
    }
    void TearDown() override
    {
        // Some tests leave Translator null after a reset, so a new object is put in place for
        // whatever runs next.
        Translator = std::make_unique<TTranslator>();
        SetProgramFolders("");
        SetLanguageFolderName("Croatian\\");
    }
    std::string LanguageFilePath(const std::string& name) const { return dir_.File("System/LNG/English/" + name); }

    TempDir dir_;
};

TEST_F(FormTranslation, ModeOneReplacesTextsBySectionComponentAndProperty)
{
    // The lines probe the lookup rules: letter case is ignored, the first of two lines for one key
    // wins, an empty value changes nothing, and a line of another section is not used.
    WriteBytes(LanguageFilePath("Forms.lng"),
               "Main.Form1.CAPTION=Window\r\n"
               "main.button1.caption=Open\r\n"
               "Main.Button1.CAPTION=Second line loses\r\n"
               "Main.Button1.HINT=Open a project\r\n"
               "Main.Group1.CAPTION=Sizes\r\n"
               "Main.Label1.CAPTION=\r\n"
               "Main.ComboBox1.Item.Širina=Width\r\n"
               "Main.ListView1.Col1=Qty\r\n"
               "Main.TabSheet1.CAPTION=General\r\n"
               "Main.Action1.CAPTION=Save\r\n"
               "Main.Edit1.TEXT=Type\r\n"
               "Main.IntEdit1.HINT=Step\r\n"
               "Other.Button1.CAPTION=Wrong window\r\n");
    Translator->Mode = 1;
    Form form;
    // The section is this argument, not the window's own object name, which only serves as the
    // component Form1.
    TranslateForm(&form.window, "Main");

    EXPECT_EQ(form.window.windowTitle(), "Window");
    EXPECT_EQ(form.button->text(), "Open");
    EXPECT_EQ(form.button->toolTip(), "Open a project");
    EXPECT_EQ(form.group->title(), "Sizes");
    EXPECT_EQ(form.label->text(), "Visina"); // an empty translation changes nothing
    EXPECT_EQ(form.combo->itemText(0), "Visina");
    // A combo item is found by its original text as the last part of the key, while a list column
    // is found by its index. The first item and column 0 have no line and keep their texts.
    EXPECT_EQ(form.combo->itemText(1), "Width");
    EXPECT_EQ(form.tree->headerItem()->text(0), "Naziv");
    EXPECT_EQ(form.tree->headerItem()->text(1), "Qty");
    EXPECT_EQ(form.tabs->tabText(0), "General");
    EXPECT_EQ(form.action->text(), "Save");
    EXPECT_EQ(form.edit->text(), "Type");
    EXPECT_EQ(form.integer->toolTip(), "Korak"); // its class is skipped
}

TEST_F(FormTranslation, ModeZeroChangesNothingAndMakesNoExtractor)
{
    // A matching line exists, so an unchanged button proves that the mode stops the translation
    // and not a missing entry.
    WriteBytes(LanguageFilePath("Forms.lng"), "Main.Button1.CAPTION=Open\r\n");
    Form form;
    TranslateForm(&form.window, "Main");
    EXPECT_EQ(form.button->text(), "Otvori");
    // The extractor is created only when needed, so it must still be null here.
    EXPECT_FALSE(Translator->TextExtractor);
    EXPECT_EQ(TranslateText("Visina"), "Visina");
}

TEST_F(FormTranslation, ModeTwoCollectsTextsIntoTranslateTxt)
{
    Translator->Mode = 2;
    // The name TEdit also covers QLineEdit, which is why Edit1.TEXT is among the absent texts
    // below.
    AddTranslatorIgnoreClassProp("TEdit", "TEXT");
    {
        Form form;
        TranslateForm(&form.window, "Main");
        TranslateForm(&form.window, "Main");
    }
    // The file is read only after the translator is gone, so that a writer it owns cannot still
    // hold back lines.
    Translator.reset();
    const std::string text = ReadBytes(LanguageFilePath("Translate.txt"));
    // The file opens with a UTF-8 byte order mark, and the window's own title comes before its
    // controls.
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF" "Main.Form1.CAPTION=Prozor\r\n"));
    // Each expected text includes the line breaks on both sides, so only a whole line can match.
    for (const char* line : {"\nMain.Button1.CAPTION=Otvori\r\n", "\nMain.Button1.HINT=Otvori projekt\r\n",
                             "\nMain.Group1.CAPTION=Dimenzije\r\n", "\nMain.Label1.CAPTION=Visina\r\n",
                             "\nMain.ComboBox1.Item.Širina=Širina\r\n", "\nMain.ListView1.Col0=Naziv\r\n",
                             "\nMain.TabSheet1.CAPTION=Opće\r\n", "\nMain.Action1.CAPTION=Spremi\r\n"})
        EXPECT_THAT(text, HasSubstr(line));
    // Action1.HINT has to be absent although Qt derives an action's tool tip from its text when
    // none is set.
    for (const char* absent : {"Bez imena", "Edit1.TEXT", "IntEdit1", ".NAME=", "Action1.HINT"})
        EXPECT_THAT(text, Not(HasSubstr(absent)));
    // A window translated twice gives its lines twice.
    const auto first = text.find("Main.Button1.CAPTION=Otvori");
    EXPECT_NE(text.find("Main.Button1.CAPTION=Otvori", first + 1), std::string::npos);
}

// A program that names its own files reads and collects only those.
TEST_F(FormTranslation, NamedFormTextsFilesReplaceFormsAndTranslateTxt)
{
    // The base name has no extension, as OFR.lng is what gets read, while the file for collected
    // texts is named in full.
    Translator->FormTextsBase = "OFR";
    Translator->CollectedTextsFile = "OFR.txt";
    // This decoy has the same key, so reading the default file by mistake would show up as "Host
    // text".
    WriteBytes(LanguageFilePath("Forms.lng"), "Main.Button1.CAPTION=Host text\r\n");
    WriteBytes(LanguageFilePath("OFR.lng"), "Main.Button1.CAPTION=Open\r\n");
    Translator->Mode = 1;
    Form translated;
    TranslateForm(&translated.window, "Main");
    EXPECT_EQ(translated.button->text(), "Open");

    Translator->Mode = 2;
    {
        // A new window is needed, because the first one already shows "Open" and that would be
        // collected instead of the original text.
        Form collected;
        TranslateForm(&collected.window, "Main");
    }
    Translator.reset();
    EXPECT_THAT(ReadBytes(LanguageFilePath("OFR.txt")), HasSubstr("Main.Button1.CAPTION=Otvori\r\n"));
    EXPECT_FALSE(std::filesystem::exists(LanguageFilePath("Translate.txt")));
}

TEST_F(FormTranslation, LooseTextsGoThroughTheWordListsInModeOne)
{
    Translator->Mode = 1;
    // The file does not exist yet. Reload still ties the list to this path, and the first unknown
    // word is then written there as its own translation.
    Translator->AWords.Reload(LanguageFilePath("Text.lng"));
    Translator->Element_Parts_and_folders.Reload(LanguageFilePath("UserParts.lng"));
    EXPECT_EQ(TranslateText("Visina"), "Visina");
    EXPECT_EQ(ReadBytes(LanguageFilePath("Text.lng")), "\xEF\xBB\xBFVisina=Visina\r\n");
    EXPECT_EQ(TranslatePartName("Ladica"), "Ladica");
    // Part names are recorded only once TRANSLATEPARTS is set, and even then an empty name creates
    // no file.
    EXPECT_FALSE(std::filesystem::exists(LanguageFilePath("UserParts.lng")));
    Translator->TRANSLATEPARTS = true;
    EXPECT_EQ(TranslatePartName(""), "");
    EXPECT_FALSE(std::filesystem::exists(LanguageFilePath("UserParts.lng")));
    EXPECT_EQ(TranslatePartName("Ladica"), "Ladica");
    EXPECT_TRUE(std::filesystem::exists(LanguageFilePath("UserParts.lng")));
}

TEST_F(FormTranslation, LanguageFilesComeFromTheLanguageFolderOnlyInModeOne)
{
    WriteBytes(dir_.File("System/VarHelp.txt"), "system\r\n");
    WriteBytes(LanguageFilePath("VarHelp.txt"), "english\r\n");
    StringList help;
    LoadLanguageFile("VarHelp.txt", help);
    EXPECT_THAT(help.Lines(), testing::ElementsAre("system"));
    Translator->Mode = 1;
    LoadLanguageFile("VarHelp.txt", help);
    EXPECT_THAT(help.Lines(), testing::ElementsAre("english"));
    // A missing file leaves the list as it was, so the lines of the previous load remain.
    LoadLanguageFile("Missing.txt", help);
    EXPECT_THAT(help.Lines(), testing::ElementsAre("english"));
}

TEST_F(FormTranslation, SkipListsAddAndRemoveClasses)
{
    Translator->Mode = 1;
    WriteBytes(LanguageFilePath("Forms.lng"), "Main.Button1.CAPTION=Open\r\nMain.Edit1.TEXT=Type\r\n");
    // This entry has no effect on a QPushButton: it is still listed when the button gets
    // translated at the end, after only the Qt name was removed.
    AddTranslatorIgnoreClass("TPushButton");
    AddTranslatorIgnoreClass("QPushButton");
    // Another spelling than "TEdit" in the test above, so class names must match in any letter
    // case.
    AddTranslatorIgnoreClassProp("TEDIT", "TEXT");
    Form form;
    TranslateForm(&form.window, "Main");
    EXPECT_EQ(form.button->text(), "Otvori");
    EXPECT_EQ(form.edit->text(), "Upiši");
    RemoveTranslatorIgnoreClass("QPushButton");
    TranslateForm(&form.window, "Main");
    EXPECT_EQ(form.button->text(), "Open");
}

// The skip lists name controls as the language files' tools do (TCOMBOBOX, TEDIT,
// TACTION, ...): each matches the widget class of that kind, and a property skipped
// for a class is skipped for its descendants.
TEST_F(FormTranslation, SkipListsNameControlKindsAndReachDescendants)
{
    Translator->Mode = 1;
    // Every control checked below has a line here, so an unchanged text can only come from the
    // skip lists.
    WriteBytes(LanguageFilePath("Forms.lng"),
               "Main.ComboBox1.Item.Širina=Width\r\n"
               "Main.Edit1.TEXT=Type\r\n"
               "Main.Edit1.HINT=Hint\r\n"
               "Main.Action1.CAPTION=Save\r\n"
               "Main.Button1.CAPTION=Open\r\n");
    AddTranslatorIgnoreClass("TComboBox");
    AddTranslatorIgnoreClass("TAction");
    AddTranslatorIgnoreClassProp("TCustomEdit", "HINT");
    AddTranslatorIgnoreClassProp("TEdit", "TEXT");  // joins the entry of its ancestor
    ASSERT_EQ(Translator->AIgnore.IgnClassProp.size(), 2u);  // TACTION's CATEGORY and TCUSTOMEDIT's
    Form form;
    // Form gives the edit no tool tip; this one makes a wrongly applied HINT visible. The skip is
    // registered for TCustomEdit and must reach the edit through its descendants.
    form.edit->setToolTip("Savjet");
    TranslateForm(&form.window, "Main");
    EXPECT_EQ(form.combo->itemText(1), "Širina");
    EXPECT_EQ(form.action->text(), "Spremi");
    EXPECT_EQ(form.edit->text(), "Upiši");
    EXPECT_EQ(form.edit->toolTip(), "Savjet");
    // The button is on no list, which shows that the translation really ran.
    EXPECT_EQ(form.button->text(), "Open");
}

} // namespace
} // namespace kastro
