// A call's language set-up: its windows take their texts from the language folder's
// OFR.lng, never from the host's Forms.lng.
#include "plugins/ofertis/ui/ofertisjezik.h"
#include "plugins/ofertis/ui/frmtroskovi.h"

#include "ofertiswindowfixture.h"
#include "foundation/folders.h"
#include "foundation/translator.h"

#include <QPushButton>

#include <filesystem>
#include <gmock/gmock.h>

namespace kastro::ofertis {
namespace {

using testing::OfertisWindowFolders;

TEST(OfertisLanguage, WindowsReadTheirOwnFormTexts)
{
    // The system folder and the language folder name are shared by the whole program, so they are
    // kept here and put back after the inner block has destroyed the window and the temporary
    // folder.
    const std::string systemFolder = SystemFolder;
    const std::string languageFolder = LanguageFolderName();
    {
        OfertisWindowFolders program;
        test::WriteBytes(program.folders.System + "Kastro.ini", "[Main]\r\nSystem=1\r\nCurrentLang=English\r\n");
        const std::string lng = program.folders.System + "LNG/English/";
        std::filesystem::create_directories(lng);
        // Both files give btnDodajT a text, so its caption shows which file was read.
        test::WriteBytes(lng + "Forms.lng", "TRO.btnDodajT.CAPTION=Host text\r\n");
        test::WriteBytes(lng + "OFR.lng", "TRO.btnDodajT.CAPTION=Add\r\nTRO.btnObrisiT.CAPTION=Delete\r\n");
        // The language must be set before the window is built, as its captions are checked
        // straight after construction. The result is CurrentLang's name with a backslash added.
        EXPECT_EQ(PostaviJezik(program.folders, ""), "English\\");

        TOfertisCall call;
        call.Pokreni(nullptr, -1, program.folders.PutPodataka);
        TfrmTroskovi window(call, TfrmTroskovi::StranicaTroskovi);
        EXPECT_EQ(window.findChild<QPushButton*>("btnDodajT")->text(), "Add");
        EXPECT_EQ(window.findChild<QPushButton*>("btnObrisiT")->text(), "Delete");
        EXPECT_EQ(Translator->CollectedTextsFile, "OFR.txt");
        // The translator is global too and would otherwise stay set for later tests.
        Translator.reset();
    }
    SystemFolder = systemFolder;
    SetLanguageFolderName(languageFolder);
}

} // namespace
} // namespace kastro::ofertis
