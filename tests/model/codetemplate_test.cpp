// Codes of elements and boards and the machining texts of boards: the one template
// scanner with its two sets of keyword meanings.
#include "foundation/costrowtemplates.h"
#include "foundation/folders.h"
#include "tests/support/hardware.h"
#include "foundation/variables.h"
#include "model/boardprogram.h"
#include "model/codetemplate.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

// An element "Kuhinja 1" of 720 x 600 x 560 with the boards Bok (720 x 560, the
// material 3 "MDF_Bijela", a band on its front edge) and Dno, variables R and
// SIRINA, a Config folder of its own and a catalogue that answers for material 3.
class Templates : public ::testing::Test {
protected:
    // ConfigFolder and the model services are global, so both are saved before anything is
    // replaced and put back in TearDown.
    void SetUp() override
    {
        savedConfig = ConfigFolder;
        savedServices = ModelServices();
        // The process id keeps test runs going on at the same time out of each other's folder.
        config = std::filesystem::temp_directory_path() / ("kastro_templates_" + std::to_string(getpid()));
        std::filesystem::create_directories(config);
        ConfigFolder = config.string() + "/";
        TModelServices& s = ModelServices();
        s.MaterialFacts = [](int index) -> std::optional<TMaterialFacts> {
            if (index != 3)
                return std::nullopt;
            // The four numbers are what the keywords TM, KMC, KMSO and KMPO give, in that order,
            // so an element template naming all four ends as "2567".
            return TMaterialFacts{"MDF_Bijela", 2, 5, 6, 7};
        };
        // The code shows which sizes reach the service and in what order: thickness, length,
        // width, cut to whole numbers. Bok gives "M3-18-720x560".
        s.MaterialCode = [](int index, double t, double l, double w) {
            return "M" + std::to_string(index) + "-" + std::to_string(int(t)) + "-" + std::to_string(int(l)) + "x" +
                   std::to_string(int(w));
        };
        s.BandCode = [](const TDuzni& band, double t) { return band.Data()->UserSifra() + "@" + std::to_string(int(t)); };
        s.BandPriceRow = [](const TDuzni&, double t) -> std::optional<TBandPriceRow> {
            // A price row exists for a thickness of 18 alone. Bok therefore gets 4 and 9 for its
            // band, and a board of another thickness would get none.
            if (t != 18)
                return std::nullopt;
            return TBandPriceRow{4, 9};
        };

        element = std::make_unique<TElement>();
        element->Initialize(0, 0, 0, 720, 600, 560, 18);
        element->SetNaziv("Kuhinja 1");
        element->Varijable().Lines = {"R=2", "SIRINA=600", "TIP_LADICE=Tandem"};
        bok = Tdaska::CreateDaska(element.get(), 0, 0, 0, 720, 560, 18);
        bok->SetNaziv("Bok");
        bok->SetTexIndex(3);
        auto data = test::Item();
        data->data->oznakaP = "ABS2";
        auto band = std::make_unique<TDuzni>(data);
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards
        // and PutTraka still has to name the band that now lies in the list.
        TDuzni* held = band.get();
        bok->Potrosni()->Add(std::move(band));
        bok->Potrosni()->PutTraka(rtPrednja, held);
        // Dno differs from Bok in every size, so a template that picks the wrong board shows it in
        // the material code.
        dno = Tdaska::CreateDaska(element.get(), 0, 0, 0, 564, 540, 16);
        dno->SetNaziv("Dno");
        dno->SetTexIndex(3);
    }
    void TearDown() override
    {
        // The element goes first, while the services and the folder it was built with are still in
        // place.
        element.reset();
        ModelServices() = savedServices;
        ConfigFolder = savedConfig;
        std::filesystem::remove_all(config);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a template is expanded.
    void WriteConfig(const char* name, const char* text) { std::ofstream(config / name) << text; }

    std::string savedConfig;
    TModelServices savedServices;
    std::filesystem::path config;
    std::unique_ptr<TElement> element;
    Tdaska* bok = nullptr;
    Tdaska* dno = nullptr;
};

struct Case {
    const char* templ;
    const char* expected;
};

TEST_F(Templates, ElementCodes)
{
    // For an element %V% is the height in centimetres, 720 giving 72, and %VM% the same in
    // millimetres. A number in brackets after %SM% picks the board: [1] is Dno, [x1] reads as 1,
    // [9] is past the last board and gives nothing, and an unclosed bracket stays as text after
    // the first board's code. R comes out as T and SIRINA as nothing here, while a board program
    // gives their values.
    const Case cases[] = {
        {"%NE%", "Kuhinja 1"},
        {"%V%x%Š%", "72x60"},
        {"%VM%/%WM%/%DM%/%D%", "720/600/560/56"},
        {"*%NE%*", "%NE%"},
        {"*", ""},
        {"{%V%}{%Š%}", "7260"},
        {"{%V%", "{72"},
        {"%V%}x", "72x"},
        {"%ne%-%ne%", "Kuhinja 1-"},  // the second is searched as written, then read as a variable
        {"$X$", "X"},
        {"%R%|%SIRINA%|%TIP_LADICE%|%NONE%", "T||Tandem|"},
        {"50%", "50"},
        {"%SM%|%SM%[1]|%SM%[x1]|%SM%[9]|%SM%[", "M3-18-720x560|M3-16-564x540|M3-16-564x540||M3-18-720x560["},
        {"%ST2%|%ST0%|%TT2%|%TKC2%|%TT0%", "ABS2@18||4|9|0"},
        {"%TM%%KMC%%KMSO%%KMPO%|%GD%|%O%|%FRSE%", "2567|0||"},
        {"%TPNE%|%TPSE%|%SE%", "Kuhinja 1||"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandCodeTemplate(*element, c.templ), c.expected) << c.templ;
    element->SetCleanSifra("%NE%-%V%");
    EXPECT_EQ(element->GetSifra(), "Kuhinja 1-72");
    // A board template reaches its element: %SE% gives the element's finished code, not the
    // template stored by SetCleanSifra.
    EXPECT_EQ(ExpandCodeTemplate(*bok, "%SE%/%NP%/%R%/%TPSE%"), "Kuhinja 1-72/Kuhinja 1_Bok/T/Kuhinja 1-72");
}

TEST_F(Templates, ProgramAndReplacementTables)
{
    WriteConfig("program.prg", "ABC=%NE%-K\nLOOP=#ABC\n");
    WriteConfig("ZamjenaProgram.prg", "X=$X$%NE%\nnone=?\n");
    // The row ABC is found by the name after #, and its value is expanded as a template: "%NE%-K"
    // becomes "Kuhinja 1-K".
    EXPECT_EQ(ExpandCodeTemplate(*element, "#ABC"), "Kuhinja 1-K");
    EXPECT_EQ(ExpandCodeTemplate(*element, "#MISSING"), "");
    EXPECT_EQ(ExpandCodeTemplate(*element, "#LOOP"), "#ABC");  // a table value is not looked up again
    // A value put in is never searched again.
    EXPECT_EQ(ExpandCodeTemplate(*element, "$X$"), "$X$%NE%");
    // Y has no row of its own, so the row "none" answers. Without the table, as in ElementCodes,
    // the name between the signs is kept.
    EXPECT_EQ(ExpandCodeTemplate(*element, "$Y$"), "?");
    // The dollar sign at the end has no partner and stays as text.
    EXPECT_EQ(ExpandProgram(*bok, "$X$ $"), "$X$%NE% $");
    std::filesystem::remove(config / "program.prg");
    // With the table file gone the # falls away and the name itself is left.
    EXPECT_EQ(ExpandProgram(*bok, "#ABC"), "ABC");
}

TEST_F(Templates, BoardPrograms)
{
    // The keywords read the board here: %D% is its thickness in centimetres, 18 giving 1.8 and
    // rounded 2, where for an element it is the depth. Text such as "50%" keeps its percent sign,
    // which an element code loses.
    const Case cases[] = {
        {"*ABC*", "ABC"},
        {"*%V%*", "%V%"},
        {"%V%|%Š%|%W%|%D%|%VM%|%ŠM%|%DM%", "72|56|56|2|720|560|18"},
        {"{%V%}", "72"},
        {"{%}{V%}", "72"},  // groups build a keyword from parts
        {"%SIRINA%|%R%|50%", "600|2|50%"},
        {"%NE%|%ND%|%DR%|%NP%|%TP%|%GD%", "Kuhinja 1|Bok|0|Kuhinja 1_Bok|0|0"},
        {"%O%|%TM%|%ST2%|%ST0%|%TT2%|%TKC2%|%TT0%", "Bijela|2|ABS2@18||4|9|"},
        {"%FRSE%|%TPNE%", "|Kuhinja 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandProgram(*bok, c.templ), c.expected) << c.templ;

    // A variable gives its value, a formula evaluated, not its stored text; a name
    // the costing rows hold gives their text.
    element->Varijable().Lines.push_back("A=SIRINA-36");
    element->FormuleToKalk().Fvar->Lines = {"TIP_LADICE=Tandem"};
    // A is SIRINA-36, so 600 - 36 = 564.
    EXPECT_EQ(ExpandProgram(*bok, "P_%A%_%TIP_LADICE%"), "P_564_Tandem");
    SetProgram(*dno, 0, "%A%x%D%");
    // The board Dno is 16 thick: 1.6 centimetres, written as 2.
    EXPECT_EQ(BProgram(*dno, 0), "564x2");

    bok->RotiranGod = true;
    // Turning the grain swaps length and width in the keywords and in the sizes handed to the
    // material code: 720 x 560 is written as 560 x 720.
    EXPECT_EQ(ExpandProgram(*bok, "%V% %Š% %GD% %SM%"), "56 72 1 M3-18-560x720");

    std::unique_ptr<Tdaska> free(Tdaska::CreateDaska(nullptr, 0, 0, 0, 720, 560, 18));
    free->SetNaziv("Solo");
    // Without an element the variables and the element's name and code are empty, but %TPNE% falls
    // back to the board's own name.
    EXPECT_EQ(ExpandProgram(*free, "a%SIRINA%b|%NE%|%TPNE%|%TPSE%|%SE%"), "ab||Solo||");

    SetProgram(*bok, 0, "*P%V%*");
    SetProgram(*bok, 1, "%ND%_%V%");
    EXPECT_TRUE(FixProgram(*bok));
    EXPECT_EQ(GetCleanProgram(*bok, 1), "%ND%_%V%");
    EXPECT_EQ(BProgram(*bok, 0), "P%V%");
    // Bok is still turned, so %V% is 56 here. Program 0 stands between stars and is kept
    // literally, %V% included.
    EXPECT_EQ(BProgram(*bok, 1), "Bok_56");
    SetProgram(*bok, 0, "*");
    // A lone star counts as a program although it expands to nothing; with an empty program 0 the
    // result is false.
    EXPECT_TRUE(FixProgram(*bok));
    EXPECT_EQ(BProgram(*bok, 0), "");
    SetProgram(*bok, 0, "");
    EXPECT_FALSE(FixProgram(*bok));
}

TEST_F(Templates, CodesThatNameEachOtherEndEmpty)
{
    auto* front = new TElement(element.get());
    front->SetNaziv("Vrata");
    front->SetCleanSifra("%SE%");
    // The element's code asks for the front's and the front's asks for the element's, so plain
    // expansion would never end.
    element->SetCleanSifra("F%FRSE%");
    ModelServices().FirstFrontElement = [front](const TElement&) { return front; };
    const std::string code = element->GetSifra();
    // How deep the expansion goes is left open: the code may hold nothing but the letter F, and
    // few of them.
    EXPECT_EQ(code.find_first_not_of('F'), std::string::npos);
    EXPECT_LE(code.size(), 64u);
}

} // namespace
} // namespace kastro
