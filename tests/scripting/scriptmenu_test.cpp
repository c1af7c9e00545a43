// An element's script menu: its menu file, its copies, its XML record and its clicks.
#include "foundation/log.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/scripmenu.h"
#include "projectfiles/xmlelementnode.h"
#include "shell/tempfolder.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>

namespace kastro {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Copies the entries in menu order into plain pairs, so that menus can be compared by value and
// not by pointer.
Entries EntriesOf(const TScripMenu& menu)
{
    Entries entries;
    for (int i = 0; i < menu.Count(); ++i)
        entries.emplace_back(menu.GetSmI(i)->MenItemName, menu.GetSmI(i)->ScripFile);
    return entries;
}

TEST(ScriptMenuFile, LinesSplitAtTheFirstEqualsSignAndAnEmptyMenuLeavesTheFileAlone)
{
    testing::TempFolder folder;
    folder.Write("izbornik.txt", "a=b=c\r\nIspis=ispis.kps\r\n");
    TElement element;
    TScripMenu& menu = Scriptmenu(element);
    // This entry must be gone after loading: Ucitaj replaces the menu and does not add to it.
    menu.NewMi("staro", "staro.kps");
    menu.Ucitaj(folder / "izbornik.txt");
    EXPECT_EQ(EntriesOf(menu), (Entries{{"a", "b=c"}, {"Ispis", "ispis.kps"}}));
    menu.Ucitaj(folder / "nema.txt");
    EXPECT_EQ(menu.Count(), 2) << "a missing file changes nothing";
    // With two entries, index 2 is just past the end; it gives null, as a negative index does.
    EXPECT_EQ(menu.GetSmI(2), nullptr);
    EXPECT_EQ(menu.GetSmI(-1), nullptr);

    menu.Spremi(folder / "spremljeno.txt");
    EXPECT_EQ(folder.Read("spremljeno.txt"), "a=b=c\r\nIspis=ispis.kps\r\n");
    TScripMenu empty(nullptr);
    // Saving a menu without entries must not empty a file that already holds some.
    empty.Spremi(folder / "spremljeno.txt");
    EXPECT_EQ(folder.Read("spremljeno.txt"), "a=b=c\r\nIspis=ispis.kps\r\n");
}

TEST(ScriptMenuFile, ACopiedElementHasItsOwnCopyOfTheMenu)
{
    TElement source;
    Scriptmenu(source).NewMi("Ispis", "ispis.kps");
    TElement copy;
    Scriptmenu(copy).NewMi("staro", "staro.kps");
    Scriptmenu(copy).Kopiraj(&Scriptmenu(source));
    // A null source changes nothing, so the entry copied one line earlier has to remain.
    Scriptmenu(copy).Kopiraj(nullptr);
    // The source is changed after copying: if the two menus shared entries, the copy would show
    // the new file name.
    Scriptmenu(source).GetSmI(0)->ScripFile = "promijenjeno.kps";
    EXPECT_EQ(EntriesOf(Scriptmenu(copy)), (Entries{{"Ispis", "ispis.kps"}}));
    // The copied entry has to point back to its new menu; a parent taken over from the source
    // would tie it to the wrong element.
    EXPECT_EQ(Scriptmenu(copy).GetSmI(0)->Parent, &Scriptmenu(copy));
}

TEST(ScriptMenuFile, EntriesRoundTripThroughTheElementRecordWithoutOnesThatNameNoScript)
{
    TElement element;
    element.SetNaziv("Kuhinja");
    Scriptmenu(element).NewMi("Ispis", "ispis.kps");
    Scriptmenu(element).NewMi("Bez skripte", "");
    Scriptmenu(element).NewMi("Cijena", "cijena.kps");
    pugi::xml_document document;
    WriteElementNode(document.append_child("ELM"), element, 0);
    const pugi::xml_node record = document.first_child().child("SCMENU");
    ASSERT_TRUE(record);
    // The entry without a script is written like the others, three records in all. It is dropped
    // on reading, which leaves two.
    EXPECT_EQ(std::distance(record.children("SCDATA").begin(), record.children("SCDATA").end()), 3);
    EXPECT_STREQ(record.first_child().attribute("MI").value(), "Ispis");
    EXPECT_STREQ(record.first_child().attribute("SCF").value(), "ispis.kps");

    std::unique_ptr<TElement> read(ReadElementNode(document.first_child(), nullptr, false));
    ASSERT_TRUE(read);
    EXPECT_EQ(EntriesOf(Scriptmenu(*read)), (Entries{{"Ispis", "ispis.kps"}, {"Cijena", "cijena.kps"}}));

    TElement plain;
    pugi::xml_document none;
    WriteElementNode(none.append_child("ELM"), plain, 0);
    EXPECT_FALSE(none.first_child().child("SCMENU")) << "no menu, no record";
}

TEST(ScriptMenuFile, AClickRunsTheEntrysScriptOnTheElementButNeverOneOutsideTheScriptsFolder)
{
    TElement element;
    TScripMenu& menu = Scriptmenu(element);
    // Two of the five may run, the plain name and the one in a subfolder. The empty name, the path
    // climbing out with ".." and the absolute path must not.
    for (const char* script : {"ispis.kps", "", "../../etc/izvan.kps", "/apsolutno.kps", "mapa/unutra.kps"})
        menu.NewMi(script, script);
    std::vector<std::pair<TElement*, std::string>> runs;
    ModelServices().RunScript = [&runs](TElement& e, const std::string& script) { runs.emplace_back(&e, script); };
    std::vector<std::string> captions;
    // The callback clicks each entry as soon as it is handed over, so one pass collects both
    // captions and runs.
    menu.BuildMenu([&](const std::string& caption, const std::function<void()>& click) {
        captions.push_back(caption);
        click();
    });
    // This menu belongs to no element. The click happens while RunScript is still set, so a run
    // would be recorded and break the comparison below.
    TScripMenu orphan(nullptr);
    orphan.NewMi("Bez elementa", "ispis.kps")->Fclick();
    // The service is global and its lambda refers to the local runs, so it is removed before the
    // test ends.
    ModelServices().RunScript = nullptr;
    // Entries that may not run still appear in the menu; only their click does nothing.
    EXPECT_EQ(captions.size(), 5u);
    EXPECT_EQ(runs, (std::vector<std::pair<TElement*, std::string>>{{&element, "ispis.kps"}, {&element, "mapa/unutra.kps"}}));
}

} // namespace
} // namespace kastro
