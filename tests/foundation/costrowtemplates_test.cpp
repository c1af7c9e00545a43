/*
 * Checks cost tables whose rows are comma-separated text, and the manager that keeps such tables
 * as named templates and stores them in a file. A cell's text is evaluated with the table's own
 * variables, and a lookup function given at construction can supply further names. The manager is
 * created with the class of template it should make, so the tests cast what it hands back to the
 * row type.
 */
#include "foundation/costrowtemplates.h"
#include "foundation/messagetexts.h"
#include "foundation/tempdir.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace kastro;

TEST(CostRows, TotalAndCells)
{
    TVarToKalk rows;
    // The total adds quantity times price: 2*15 + 4*1.5 = 36. An empty price, an empty quantity
    // and a row that ends after its unit each add 0.
    rows.Lines = {"Door,pcs,2,15", "Hinge,pcs,4,1.5", "Glue,kg,3,", "Screw,pcs,,2", "Short,pcs"};
    EXPECT_FLOAT_EQ(rows.UkupnaCijena(), 36);

    rows.Lines = {"Door,pcs,2*3,price", "\"Side panel\",m2,w/1000*h/1000,"};
    rows.Fvar->Lines = {"price=12.5"};
    EXPECT_EQ(rows.getCelija(0, 0), "Door");
    EXPECT_EQ(rows.getCelija(0, 2), "6");
    EXPECT_EQ(rows.getCelija(0, 3), "12.5");
    // Columns run from 0 to 3, so column 4 and row 5 lie outside the table and read as empty text.
    EXPECT_EQ(rows.getCelija(0, 4), "");
    EXPECT_EQ(rows.getCelija(5, 0), "");
    EXPECT_EQ(rows.getCelija(1, 0), "Side panel");
    EXPECT_EQ(rows.GetCelijaExtended(0, 1), 0);

    // An owned template sees its owner's names after its own variables.
    TVarToKalk owned(nullptr, [](const std::string& name, bool& found) {
        found = name == "w" || name == "h";
        return name == "w" ? 600.0 : 720.0;
    });
    owned.Lines = rows.Lines;
    // Evaluates 600/1000*720/1000; w and h stand in no variable list here and come from the lookup
    // function.
    EXPECT_DOUBLE_EQ(owned.GetCelijaExtended(1, 2), 0.432);
}

TEST(CostRows, TemplateFileRoundTrips)
{
    TPredlozak manager(TVarToKalk::Class());
    auto answer = [](std::string name) {
        return [name](const std::string&, const std::string&, std::string& text) {
            text = name;
            return true;
        };
    };
    auto* standard = static_cast<TVarToKalk*>(manager.NewPredlozak(answer("Standard")));
    ASSERT_NE(standard, nullptr);
    standard->Lines = {"Door,pcs,2,15", "\"Kutni spoj\",kom,n,cijena"};
    standard->Fvar->Lines = {"n=4", "cijena=1.5"};
    manager.KopirajAktivni();
    EXPECT_EQ(manager.GetPredlozak(1)->FName, "StandardCopy");
    EXPECT_EQ(manager.StandardIndex(), 0);
    // Answering false cancels the name box: no template is made, and the file saved below holds
    // just two.
    EXPECT_EQ(manager.NewPredlozak([](auto&, auto&, std::string&) { return false; }), nullptr);

    const test::TempDir scratch;
    const std::string file = scratch.File("DefaultKC.fvk");
    ASSERT_TRUE(manager.SaveFile(file));
    TPredlozak loaded(TVarToKalk::Class());
    loaded.LoadFile(file);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.GetSaveString(), manager.GetSaveString());
    EXPECT_EQ(loaded.StandardIndex(), 0);
    EXPECT_EQ(loaded.ItemIndex(), 0);
    // The variables must survive the file too: the second row needs n=4 and cijena=1.5 to add 6 to
    // the first row's 30.
    EXPECT_FLOAT_EQ(static_cast<TVarToKalk*>(loaded.Standard())->UkupnaCijena(), 36);
}

TEST(CostRows, TemplateLineWithoutItsNameLineIsSkipped)
{
    const test::TempDir scratch;
    const std::string file = scratch.File("orphan.fvk");
    // No NAME line announces Lost, so its content is dropped. Quotes inside Kept's quoted item are
    // doubled; its one row gives 1*2 = 2.
    std::ofstream(file) << "VER=1\r\nSTAND=0\r\nLost=RVTOKLK=\r\nNAME=Kept\r\nKept=\"RVTOKLK=\"\"a,b,1,2\"\"\",RVARS=\r\n";
    TPredlozak manager(TVarToKalk::Class());
    manager.LoadFile(file);
    ASSERT_EQ(manager.Count(), 1);
    EXPECT_EQ(manager.Name(0), "Kept");
    EXPECT_FLOAT_EQ(static_cast<TVarToKalk*>(manager.DefaultP())->UkupnaCijena(), 2);

    manager.LoadFile(scratch.File("missing.fvk"));
    EXPECT_EQ(manager.Count(), 1);
}

TEST(CostRows, NameBoxTakesItsTextsFromTheMessageTable)
{
    const std::string caption = PredlozakCaption, prompt = PredlozakPrompt, proposed = PredlozakDefault;
    PredlozakCaption = "Template name";
    PredlozakPrompt = "Type the template's name";
    PredlozakDefault = "New";
    TPredlozak manager(TVarToKalk::Class());
    std::string seen;
    manager.NewPredlozak([&](const std::string& c, const std::string& p, std::string& text) {
        seen = c + "|" + p + "|" + text;
        return true;
    });
    // These texts are globals that outlive the test, so they are put back before the check.
    PredlozakCaption = caption, PredlozakPrompt = prompt, PredlozakDefault = proposed;
    EXPECT_EQ(seen, "Template name|Type the template's name|New");
}

TEST(CostRows, ShippedTemplateFileLoadsItsStandardTemplate)
{
    TPredlozak shipped(TVarToKalk::Class());
    shipped.LoadFile(TestFilePath(KASTRO_DATA_DIR, "/System/DefaultKC.fvk"));
    ASSERT_EQ(shipped.Count(), 1);
    EXPECT_EQ(shipped.StandardIndex(), 0);
    EXPECT_EQ(shipped.GetPredlozak(0)->FName, "Standard");
}
