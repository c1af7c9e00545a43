// The hardware name translators against the main thread: the language switches 50
// times while this thread reads item names, walks the items and reads the groups.
// Every name read is a whole stored, old or new name; the last language wins.
// Run under ThreadSanitizer (tests/tsan/run.sh) it also shows that no access races.
#include "tests/catalogues/potrosnifiles_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kastro {
namespace {

// kRaceItems must stay a multiple of kRaceGroups: ReadEverything expects exactly 400 / 8 = 50
// items in each group.
constexpr int kRaceItems = 400, kRaceGroups = 8, kSwitches = 50;
const char* const kRaceLanguages[2] = {"English", "Deutsch"};

// Long names, so a torn read could not pass for a whole one.
std::string StoredName(int i) { return "Stored name of item " + std::to_string(i); }
// The letter run differs by language and the number by item, so a mix of two names, or the name of
// another item, matches no accepted name.
std::string TranslatedName(int language, int i)
{
    return std::string(60, language == 0 ? 'e' : 'd') + " " + std::to_string(i);
}
// A negative language selects the stored name, which is what the catalogue file holds; 0 and 1
// index kRaceLanguages.
std::string GroupName(int language, int g)
{
    return (language < 0 ? std::string("Stored group") : std::string(60, language == 0 ? 'E' : 'D')) + " " +
           std::to_string(g);
}

class HardwareTranslationRace : public test::PotrosniFolderFixture {
protected:
    HardwareTranslationRace() : languages(program)
    {
        std::string items = "<Potrosni FILE=\"Okovi\">\n", groups = "<LISTAGRUPA>\n";
        std::string itemNames[2], groupNames[2];
        for (int i = 0; i < kRaceItems; ++i) {
            // Two keys tie the files together: oznakaP is the key of the language lines, OznId the
            // one the groups refer to. Item 9 is translated by "K9=..." and listed in group 1 as
            // "{I9}".
            items += "<PotItem Tip=\"1\" Naziv=\"" + StoredName(i) + "\" oznakaP=\"K" + std::to_string(i) +
                     "\"><Dodatno OznId=\"{I" + std::to_string(i) + "}\"/></PotItem>\n";
            for (int l = 0; l < 2; ++l)
                itemNames[l] += "K" + std::to_string(i) + "=" + TranslatedName(l, i) + "\n";
        }
        for (int g = 0; g < kRaceGroups; ++g) {
            groups += "<GRUPA NAZIV=\"" + GroupName(-1, g) + "\" UID=\"{G" + std::to_string(g) + "}\">";
            // The stride deals the items out evenly: group 1 gets items 1, 9, 17 up to 393, which
            // makes 50.
            for (int i = g; i < kRaceItems; i += kRaceGroups)
                groups += "<DATA UID=\"{I" + std::to_string(i) + "}\"/>";
            groups += "</GRUPA>\n";
            for (int l = 0; l < 2; ++l)
                groupNames[l] += "{G" + std::to_string(g) + "}=" + GroupName(l, g) + "\n";
        }
        Write(Catalogue() / "Okovi.kmx", items + "</Potrosni>");
        Write(Catalogue() / "Trake.kmx", "<Trake FILE=\"Trake\"/>");
        Write(Catalogue() / "GrupePotrosnog.dat", groups + "</LISTAGRUPA>");
        for (int l = 0; l < 2; ++l) {
            languages.Write(kRaceLanguages[l], "Potrosni", itemNames[l]);
            languages.Write(kRaceLanguages[l], "GrupePotrosnog", groupNames[l]);
        }
    }

    // Recovers the item number from its key, "K17" giving 17, so a name can be checked without
    // relying on the item's position in a list.
    static int IndexOf(const TPotDataObj& item) { return std::stoi(item.data->oznakaP.substr(1)); }
    static bool WholeItemName(const std::string& name, int i)
    {
        // All three names are accepted because a read may fall before, between or after the
        // updates of a switch.
        return name == StoredName(i) || name == TranslatedName(0, i) || name == TranslatedName(1, i);
    }
    static bool WholeGroupName(const std::string& name, int g)
    {
        return name == GroupName(-1, g) || name == GroupName(0, g) || name == GroupName(1, g);
    }

    // Reads everything the main thread reads while the passes run; gives the number
    // of names or lists found in a state they must never be in.
    static int ReadEverything(TPotrosniData& catalogue)
    {
        int bad = 0;
        TpotrosniDataList& items = catalogue.Lista(Komadni);
        for (int i = 0; i < items.GetCount(); ++i)
            bad += !WholeItemName(items.Getdata(i)->GetNaziv(), IndexOf(*items.Getdata(i)));
        int walked = 0;
        // next() comes before the first current(), and walked grows only after the body, so it is
        // the position of the current item there and the total at the end.
        for (items.start(); items.next(); ++walked)
            bad += items.current() != items.Getdata(walked);
        bad += walked != kRaceItems;
        const TListaGrupaPotrosnog& groups = catalogue.ListaGrupaPotrosnog();
        bad += groups.Count() != kRaceGroups;
        for (int g = 0; g < groups.Count(); ++g) {
            const TGrupaPostrosnog& group = *groups.GetGrupa(g);
            // Groups are checked by position, so group g must stay at index g. The two reads may
            // return different languages, as each name is judged alone.
            bad += !WholeGroupName(groups.Text(g), g) || !WholeGroupName(group.GetNazivGrupe(), g);
            bad += group.Count() != kRaceItems / kRaceGroups;
            for (int e = 0; e < group.Count(); ++e) {
                bad += !WholeItemName(group.Text(e), IndexOf(*group.GetPotrosniGrupe(e)));
                // The entries must be in ascending order at every read, even with names half
                // switched; equal neighbours pass, and e > 0 keeps the first entry from looking at
                // index -1.
                bad += e > 0 && group.Text(e) < group.Text(e - 1);
            }
        }
        return bad;
    }

    test::HardwareLanguages languages;
};

TEST_F(HardwareTranslationRace, FiftyLanguageSwitchesWhileTheMainThreadReads)
{
    auto catalogue = Load();
    int bad = 0;
    for (int s = 0; s < kSwitches; ++s) {
        // Even passes switch to English, odd ones to Deutsch. Nothing in the loop waits for a
        // switch to finish before the next begins.
        test::HardwareLanguages::Switch(*catalogue, kRaceLanguages[s % 2]);
        for (int round = 0; round < 3; ++round) {
            bad += ReadEverything(*catalogue);
            MainDispatcher().ProcessMessages();
        }
    }
    // Has to come before the exact checks below, which no longer accept a stored or older name.
    test::HardwareLanguages::Settle();
    EXPECT_EQ(bad, 0);

    // With 50 switches the last s is 49, and 49 % 2 = 1 selects Deutsch.
    const int last = (kSwitches - 1) % 2;
    TpotrosniDataList& items = catalogue->Lista(Komadni);
    for (int i = 0; i < items.GetCount(); ++i)
        EXPECT_EQ(items.Getdata(i)->GetNaziv(), TranslatedName(last, IndexOf(*items.Getdata(i))));
    const TListaGrupaPotrosnog& groups = catalogue->ListaGrupaPotrosnog();
    for (int g = 0; g < groups.Count(); ++g) {
        EXPECT_EQ(groups.Text(g), GroupName(last, g));
        const TGrupaPostrosnog& group = *groups.GetGrupa(g);
        for (int e = 0; e < group.Count(); ++e)
            EXPECT_EQ(group.Text(e), TranslatedName(last, IndexOf(*group.GetPotrosniGrupe(e))));
    }
}

} // namespace
} // namespace kastro
