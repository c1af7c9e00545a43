/*
 * Checks how language files rename the program's tables and messages, and how word lists translate
 * single words. Names.lng is applied section by section, Message.lng follows and overrides it, and
 * a word list adds each unknown word to its own file. All these tables are global, so the
 * LanguageFiles fixture gives every test its own folder and puts the tables back afterwards. The
 * last tests load a word list in a thread and read the language folder name while another thread
 * changes it.
 */
#include "foundation/folders.h"
#include "foundation/languagefiles.h"
#include "foundation/messagetexts.h"
#include "foundation/nametables.h"
#include "foundation/settings.h"
#include "foundation/textfile.h"
#include "foundation/tinteger.h"

#include "foundation/tempdir.h"

#include <gmock/gmock.h>

#include <future>

namespace kastro {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(MessageTexts, CroatianDefaultsAreExactlyTheProgramsTexts)
{
    std::string table;
    ASSERT_TRUE(ReadTextFile(TestFilePath(KASTRO_TEST_DATA, "/message_texts.tsv"), table));
    const auto lines = SplitLines(table);
    const auto texts = MessageTexts();
    // Has to stop the test on a mismatch, because the loop uses the line index on both lists.
    ASSERT_EQ(texts.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t tab = lines[i].find('\t');
        const std::string key = lines[i].substr(0, tab);
        // The brackets keep blanks at either end of a text visible in the table. Skipping tab+2
        // passes the tab and "[", and the length also leaves out "]": for "KEY\t[ab]" it is 8 - 3
        // - 3 = 2.
        const std::string text = lines[i].substr(tab + 2, lines[i].size() - tab - 3); // inside "[...]"
        EXPECT_EQ(texts[i].key, key);
        EXPECT_EQ(*texts[i].text, text) << key;
        EXPECT_EQ(texts[i].croatian, text) << key;
    }
    EXPECT_EQ(MSG_Endless_Loop, " izaziva beskonačnu petlju");
    EXPECT_EQ(S_00051, "Šifra \"%s\" več postoji");
}

// Restores every table and message the language files change.
class LanguageFiles : public testing::Test {
protected:
    void SetUp() override
    {
        WConfig = std::make_unique<TKastroSettings>("Kastro.ini", dir_.Folder() + "System/");
        SetProgramFolders(dir_.Folder());
        // The folder name carries its trailing backslash, although the files lie under
        // System/LNG/Hrvatski on disk.
        SetLanguageFolderName("Hrvatski\\");
    }
    void TearDown() override
    {
        // Each message keeps its Croatian text beside the current one, so messages need no saved
        // copy as the tables do.
        for (const MessageText& m : MessageTexts())
            *m.text = m.croatian;
        DefaultPartNames = partNames_;
        MaterialKindNames = materialKinds_;
        ModelBoardKindNames = boardKinds_;
        ElementKindNames = elementKinds_;
        ViewNames = viewNames_;
        EdgeBandTypeNames = edgeBands_;
        ElementIdKinds = idKinds_;
        BoardTypeList = boardTypes_;
        WConfig.reset();
        SetProgramFolders("");
        SetLanguageFolderName("Croatian\\");
    }
    std::string LanguageFilePath(const std::string& name) const { return dir_.File("System/LNG/Hrvatski/" + name); }

    TempDir dir_;

private:
    // These copies are made while the fixture is constructed, before a test can load a language
    // file. A table that LoadLanguageNames starts to change needs a copy here and a line in
    // TearDown.
    decltype(DefaultPartNames) partNames_ = DefaultPartNames;
    decltype(MaterialKindNames) materialKinds_ = MaterialKindNames;
    decltype(ModelBoardKindNames) boardKinds_ = ModelBoardKindNames;
    decltype(ElementKindNames) elementKinds_ = ElementKindNames;
    decltype(ViewNames) viewNames_ = ViewNames;
    StringList edgeBands_ = EdgeBandTypeNames;
    StringList idKinds_ = ElementIdKinds;
    StringList boardTypes_ = BoardTypeList;
};

TEST_F(LanguageFiles, NamesLngRenamesTheTables)
{
    const std::string names = LanguageFilePath("Names.lng");
    // Each section mixes usable lines with ones that have to be ignored: an unknown key, numbers
    // outside the table and keys that are not numbers.
    WriteBytes(names, "[IMEDASKE]\r\nvnpolica=Shelf\r\nVNBLENDA=\r\nNOTAKEY=x\r\n"
                      "[MATTIPIME]\r\n0=zero\r\n29=out\r\nx=bad\r\n28=Last\r\n1=Chipboard\r\n"
                      "[TRAKATIPIME]\r\n1=ABS\r\nname=skip\r\n2=PVC\r\n"
                      "[DVRSTA]\r\n22=Ceiling\r\n23=out\r\n"
                      "[EVRSTA]\r\n13=Sink\r\n"
                      "[EIDVNAME]\r\n5=A\r\n7=B\r\n"
                      "[SYSMSG]\r\nM_NE=No elements\r\n");
    // Lies beside Names.lng; loading the names fills BoardTypeList from it as well.
    WriteBytes(LanguageFilePath("TipDaske.dat"), "Type100\r\nType101\r\n");
    LoadLanguageNames(names);

    EXPECT_EQ(DefaultPartNames[VNPOLICA], "Shelf");
    // An empty value is taken as the new name here, while a key that is absent, as for
    // VNBOK_LIJEVI, leaves the name alone.
    EXPECT_EQ(DefaultPartNames[VNBLENDA], "");
    EXPECT_EQ(DefaultPartNames[VNBOK_LIJEVI], "BL");
    // Material kinds are numbered from 1 in the file, so key 1 goes to index 0 and key 28 to index
    // 27. Keys 0 and 29 fall outside and change nothing.
    EXPECT_EQ(MaterialKindNames[0], "Chipboard");
    EXPECT_EQ(MaterialKindNames[27], "Last");
    EXPECT_EQ(MaterialKindNames[1], "RadnaPloha");
    EXPECT_THAT(EdgeBandTypeNames.Lines(), testing::ElementsAre("ABS", "PVC"));
    // Board and element kinds, unlike materials, use the number in the file directly as the index.
    EXPECT_EQ(ModelBoardKindNames[22], "Ceiling");
    EXPECT_EQ(ElementKindNames[13], "Sink");
    ASSERT_EQ(ElementIdKinds.Count(), 2);
    EXPECT_EQ(ElementIdKinds[0], "A");
    // The number of each kind travels with its name as an attached Tinteger, since the position in
    // the list says nothing about it.
    EXPECT_EQ(std::any_cast<Tinteger>(ElementIdKinds.Object(0)).value, 5);
    EXPECT_EQ(std::any_cast<Tinteger>(ElementIdKinds.Object(1)).value, 7);
    EXPECT_EQ(M_NE, "No elements");
    EXPECT_THAT(BoardTypeList.Lines(), testing::ElementsAre("Type100", "Type101"));

    // Loading again (a language switch) does not list the band types twice.
    LoadLanguageNames(names);
    EXPECT_EQ(EdgeBandTypeNames.Count(), 2);
}

TEST_F(LanguageFiles, MissingNamesLngOrEmptySectionsChangeNothing)
{
    // The file was never written, so the load has to return with all the defaults in place.
    LoadLanguageNames(LanguageFilePath("Names.lng"));
    EXPECT_THAT(ElementIdKinds.Lines(), testing::ElementsAre("Nedefinirano"));
    EXPECT_EQ(DefaultPartNames[VNL_POD], "L_POd");
    EXPECT_EQ(PredlozakCaption, "Naziv predloška");
    EXPECT_TRUE(EdgeBandTypeNames.Empty());
}

TEST_F(LanguageFiles, MessageLngWinsAndEmptyValuesKeepTheTextExceptTemplatePrompts)
{
    TlangNames names;
    // The trailing blank after "name" is part of the text and has to survive.
    names.SetText("M_NE=\r\nS_TLC=Plan\r\nS_LEFT=Left\r\nS_OPis=Description\r\nM_UNN=Type a new name \r\n");
    names.TranslateMSG();
    EXPECT_EQ(M_NE, "Nema elemenata !!!");
    // The list has no keys for these three texts, yet they end up empty, while M_NE with its empty
    // value keeps the default.
    EXPECT_EQ(PredlozakCaption, "");
    EXPECT_EQ(PredlozakPrompt, "");
    EXPECT_EQ(PredlozakDefault, "");
    EXPECT_EQ(S_OPis, "Description");
    EXPECT_EQ(M_UNN, "Type a new name ");
    // S_TLC and S_LEFT also rename the first and last view; the names between them stay Croatian.
    EXPECT_THAT(ViewNames, testing::ElementsAre("Plan", "Nacrt", "Bokocrt", "Odozdola", "Odostraga", "Left"));

    const std::string messages = LanguageFilePath("Message.lng");
    // The file starts with a UTF-8 byte order mark, which must not become part of the first key.
    WriteBytes(messages, "\xEF\xBB\xBFS_OPis=Opis stavke\r\nPredlozakDefault=New\r\n");
    names.TranslateNewMSG(messages);
    EXPECT_EQ(S_OPis, "Opis stavke");
    EXPECT_EQ(PredlozakDefault, "New");
}

TEST_F(LanguageFiles, WordListAppendsUnknownWordsAndSavesThemAtOnce)
{
    const std::string file = LanguageFilePath("Text.lng");
    WriteBytes(file, "");
    TWords words;
    words.Reload(file);
    EXPECT_EQ(words.Ftranslate("Visina"), "Visina");
    // An unknown word is stored as its own translation, and the file is written with a byte order
    // mark.
    EXPECT_EQ(ReadBytes(file), "\xEF\xBB\xBFVisina=Visina\r\n");
    // With the file gone, any write by the next call would show up as a new file.
    std::filesystem::remove(file);
    EXPECT_EQ(words.Ftranslate("VISINA"), "Visina");
    EXPECT_FALSE(std::filesystem::exists(file)); // a known word writes nothing

    WriteBytes(file, "visina=Height\r\nŠirina=\r\n");
    words.Reload(file);
    EXPECT_EQ(words.Ftranslate("VISINA"), "Height");
    // An empty translation is a valid answer and must not be mistaken for an unknown word. The
    // lookup also matches "š" with "Š", so ignoring case is not limited to ASCII.
    EXPECT_EQ(words.Ftranslate("širina"), "");
    EXPECT_EQ(words.Ftranslate("Dubina"), "Dubina");
    // Existing lines keep their order and spelling, the new word goes to the end, and the byte
    // order mark is added to a file that had none.
    EXPECT_EQ(ReadBytes(file), "\xEF\xBB\xBFvisina=Height\r\nŠirina=\r\nDubina=Dubina\r\n");
}

TEST_F(LanguageFiles, WordListWithoutAFileCreatesItAtTheFirstUnknownWord)
{
    const std::string file = dir_.File("UserParts.lng");
    TWords words;
    // A missing file simply gives an empty list; the path is remembered for the first write.
    words.Reload(file);
    EXPECT_EQ(words.Ftranslate("Ladica"), "Ladica");
    EXPECT_EQ(ReadBytes(file), "\xEF\xBB\xBFLadica=Ladica\r\n");
}

TEST_F(LanguageFiles, ShippedCroatianFilesKeepEveryDefault)
{
    // Copied before the shipped files are loaded, to compare the tables with their built-in
    // content afterwards.
    const auto partNames = DefaultPartNames;
    const auto materialKinds = MaterialKindNames;
    const auto boardKinds = ModelBoardKindNames;
    const auto elementKinds = ElementKindNames;
    SetProgramFolders(KASTRO_DATA_DIR);
    TKastroSettings settings("Kastro.ini", SystemFolder);
    settings.ReadIniFile();
    SetLanguageFolderName(settings.CurrentLang.Get() + "\\");
    LoadLanguageNames(LanguageFile("Names.lng"));
    TlangNames().TranslateNewMSG(LanguageFile("Message.lng"));

    EXPECT_EQ(settings.TranslateMode, 0);
    EXPECT_EQ(settings.FSAA, 8);
    EXPECT_EQ(DefaultPartNames, partNames);
    EXPECT_EQ(MaterialKindNames, materialKinds);
    EXPECT_EQ(ModelBoardKindNames, boardKinds);
    EXPECT_EQ(ElementKindNames, elementKinds);
    for (const MessageText& m : MessageTexts())
        EXPECT_EQ(*m.text, m.croatian) << m.key;
    EXPECT_THAT(ViewNames, testing::ElementsAre("Tlocrt", "Nacrt", "Bokocrt", "Odozdola", "Odostraga", "Lijevo"));
}

class RecordingTranslator : public ThreadTranslator {
public:
    RecordingTranslator(std::promise<std::string>& result)
        : ThreadTranslator("Potrosni")
        , result_(result)
    {
    }

protected:
    void Execute() override
    {
        // The list has to be loaded before GetValue can answer. Setting the promise last hands the
        // finished text to the waiting test.
        ThreadTranslator::Execute();
        result_.set_value(GetValue("ŠARKA") + "|" + GetValue("missing") + "|" + LanguageFolderName());
    }

private:
    std::promise<std::string>& result_;
};

TEST_F(LanguageFiles, ThreadTranslatorLoadsTheCurrentLanguagesList)
{
    // Differs from the folder name set in SetUp, so the result shows that the thread takes the
    // language from the settings and sets the folder name itself.
    WConfig->CurrentLang.Set("English");
    WriteBytes(dir_.File("System/LNG/English/Potrosni.lng"), "Šarka=Hinge\r\n");
    std::promise<std::string> result;
    (new RecordingTranslator(result))->Run();
    // The word missing from the list gives an empty text here, not the word itself as Ftranslate
    // does.
    EXPECT_EQ(result.get_future().get(), "Hinge||English\\");
    // The promise is fulfilled before the thread has ended, so the test waits here before the
    // promise and the fixture's settings go away.
    ThreadTranslator::WaitForAll();
}

TEST_F(LanguageFiles, LanguageFolderNameIsReadWholeWhileAThreadSetsIt)
{
    std::atomic<bool> stop = false;
    // The two names differ in length and content, so a read that overlapped a write would show a
    // mixture equal to neither.
    std::thread writer([&] {
        for (int i = 0; !stop; ++i)
            SetLanguageFolderName(i % 2 ? "Hrvatski\\" : "English-with-a-long-name\\");
    });
    for (int i = 0; i < 20000; ++i) {
        const std::string name = LanguageFolderName();
        ASSERT_TRUE(name == "Hrvatski\\" || name == "English-with-a-long-name\\") << name;
    }
    // The writer loops until it sees this flag, so it has to be set before join or the test would
    // wait forever.
    stop = true;
    writer.join();
}

} // namespace
} // namespace kastro
