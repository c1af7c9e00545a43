// The editor of the automatic joint makers: frames per role, the side choice and
// what it enables, macro files inside the macro folder only, deleting a maker, and
// Default.KDS written on closing.
#include "joints/ui/dinamickispojeviform.h"

#include "foundation/folders.h"
#include "foundation/tempdir.h"
#include "foundation/ui/integeredit.h"
#include "foundation/ui/screenshot.h"
#include "joints/makrospoj.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace kastro {
namespace {

// The makers live in a program-wide list, so each test starts by emptying and refilling it and
// ends by emptying it again.
class DinamickiSpojeviTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the form exists, because closing the form writes into the system
        // folder, which must be the temporary one.
        SetProgramFolders(dir.Folder());
        std::filesystem::create_directories(dir.Folder() + "System");
        std::filesystem::create_directories(dir.Folder() + "Makro");
        PocetniSpojevi().Ocisti();
        // Role 0 gets two makers and role 6 one. The first is recognised by its macro names, the
        // second by its `drugadaska` of 1.
        tMakroSpojCustom* pod = PocetniSpojevi().NewDina(0);
        pod->Offset = 2;
        pod->PrviMakro = "T_Pod.KMK";
        pod->DrugiMakro = "T_Bok.KMK";
        PocetniSpojevi().NewDina(0)->drugadaska = 1;
        PocetniSpojevi().NewDina(6);
        form = std::make_unique<TDinamickiSpojeviEditForm>();
        form->show();
    }
    void TearDown() override
    {
        // The form goes first: its frames refer to the makers that the next line removes, and its
        // closing saves the list.
        form.reset();
        PocetniSpojevi().Ocisti();
    }
    std::vector<TDinamickiSpojFrame*> Frames() const
    {
        std::vector<TDinamickiSpojFrame*> frames;
        // Frames without a maker are passed over, so the tests count only those that show one.
        for (TDinamickiSpojFrame* f : form->findChildren<TDinamickiSpojFrame*>())
            if (f->MspD())
                frames.push_back(f);
        return frames;
    }
    void ShowRole(int role) { form->findChild<QListWidget*>("lbDaske")->setCurrentRow(role); }

    test::TempDir dir;
    std::unique_ptr<TDinamickiSpojeviEditForm> form;
};

TEST_F(DinamickiSpojeviTest, ShowsTheFramesOfTheChosenRole)
{
    // Role 0 is on show as soon as the form opens, without a row being chosen.
    ASSERT_EQ(Frames().size(), 2u);
    TDinamickiSpojFrame* first = Frames()[0];
    EXPECT_EQ(first->findChild<QLabel*>("lblPrviMakro")->text(), "T_Pod.KMK");
    EXPECT_EQ(first->findChild<QComboBox*>("cbStrana")->count(), 3);
    EXPECT_TRUE(first->findChild<QComboBox*>("cbTipSpoja")->isVisible());
    EXPECT_EQ(first->findChild<TIntegerEdit*>("edOffset")->Value(), 2);
    EXPECT_TRUE(QFileInfo::exists(test::SaveScreenshot(*form, "dinamickispojeviform")));

    ShowRole(6);
    ASSERT_EQ(Frames().size(), 1u);
    // The new maker takes the role on show and goes to the end of the list: three makers become
    // four, and the one at index 3 has role 6.
    form->findChild<QPushButton*>("btnDodaj")->click();
    ASSERT_EQ(Frames().size(), 2u);
    EXPECT_EQ(PocetniSpojevi().Count(), 4);
    EXPECT_EQ(PocetniSpojevi().GetMSpoj(3)->Prvadaska, 6);
}

TEST_F(DinamickiSpojeviTest, SoloSideDisablesThePartnersFields)
{
    ShowRole(6);
    TDinamickiSpojFrame* frame = Frames().at(0);
    auto* sides = frame->findChild<QComboBox*>("cbStrana");
    ASSERT_EQ(sides->count(), 1);
    EXPECT_EQ(sides->itemText(0), "Solo spoj");
    EXPECT_FALSE(frame->findChild<QComboBox*>("cbTipSpoja")->isVisible());
    EXPECT_TRUE(frame->findChild<QPushButton*>("btnPrviMakro")->isEnabled());
    EXPECT_FALSE(frame->findChild<QPushButton*>("btnDrugiMakro")->isEnabled());
    EXPECT_FALSE(frame->findChild<TIntegerEdit*>("edOffset")->isEnabled());

    ShowRole(0);
    frame = Frames().at(0);
    sides = frame->findChild<QComboBox*>("cbStrana");
    sides->setCurrentIndex(2);
    // Qt emits `activated` only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    emit sides->activated(2);
    // The stored value is not the row number: row 2 stands for 4, which leaves the maker without a
    // partner's macro or joint type to edit.
    EXPECT_EQ(frame->MspD()->drugadaska, 4);
    EXPECT_FALSE(frame->findChild<QPushButton*>("btnDrugiMakro")->isEnabled());
    EXPECT_FALSE(frame->findChild<QComboBox*>("cbTipSpoja")->isEnabled());
}

TEST_F(DinamickiSpojeviTest, MacroFilesOutsideTheMacroFolderAreRefused)
{
    // The result is relative to the folder and may contain a subfolder. A path elsewhere gives no
    // name, and neither does the folder itself, where nothing remains after the prefix.
    EXPECT_EQ(MacroNameInFolder("/p/Makro/", "/p/Makro/sub/A.KMK"), "sub/A.KMK");
    EXPECT_EQ(MacroNameInFolder("/p/Makro/", "/p/Other/A.KMK"), std::nullopt);
    EXPECT_EQ(MacroNameInFolder("/p/Makro/", "/p/Makro/"), std::nullopt);

    TDinamickiSpojFrame* frame = Frames().at(0);
    std::string offered;
    // Takes the place of the file dialog, which would otherwise wait for a user, and records the
    // folder it was offered.
    frame->ChooseMacroFile = [&](const std::string& folder) {
        offered = folder;
        return std::string("/elsewhere/X.KMK");
    };
    frame->findChild<QPushButton*>("btnPrviMakro")->click();
    EXPECT_EQ(offered, ProgramFolder + "Makro/");
    // The refused file leaves the earlier name in place.
    EXPECT_EQ(frame->MspD()->PrviMakro, "T_Pod.KMK");
    frame->ChooseMacroFile = [](const std::string& folder) { return folder + "Novi.KMK"; };
    frame->findChild<QPushButton*>("btnDrugiMakro")->click();
    EXPECT_EQ(frame->MspD()->DrugiMakro, "Novi.KMK");
    EXPECT_EQ(frame->findChild<QLabel*>("lblDrugiMakro")->text(), "Novi.KMK");
}

TEST_F(DinamickiSpojeviTest, DeletingAMakerRebuildsTheRolesFrames)
{
    Frames().at(0)->findChild<QPushButton*>("btnObrisi")->click();
    // Qt carries out deleteLater only when deferred deletions are processed. No event loop runs
    // here, so they are flushed by hand before the frames are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PocetniSpojevi().Count(), 2);
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0]->MspD()->drugadaska, 1);
}

TEST_F(DinamickiSpojeviTest, ClosingWritesDefaultKds)
{
    const std::string file = SystemFolder + "Default.KDS";
    EXPECT_FALSE(std::filesystem::exists(file));
    // Destroying the form is what closes it here. The check before shows that the file was not
    // already written while the form was open.
    form.reset();
    ASSERT_TRUE(std::filesystem::exists(file));
    // Read into a separate list, so the count of 3 comes from the file and not from the
    // program-wide makers.
    TpocetniSpojevi read;
    read.Ucitaj(file);
    EXPECT_EQ(read.Count(), 3);
}

} // namespace
} // namespace kastro
