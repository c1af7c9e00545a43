/*
 * Drives the dimension set-up window through its named child controls in its two modes: SetKota
 * binds it to one dimension, SetDefaultKotaRec to the style new dimensions start from. In the
 * first mode each edit goes straight into the dimension and is reported through OnChange. In the
 * second, closing the window stores the style in DefaultKotaRec and writes it to DefKotaText.dat
 * under SystemFolder. The style, the text style and the folder are globals, so tests that change
 * them save them first and put them back at the end.
 */
#include "dimensionwindowfixture.h"
#include "drafting/sketch/kotastyle.h"
#include "drafting/ui/kotasetupform.h"
#include "drafting/ui/textsetupform.h"
#include "foundation/folders.h"
#include "foundation/useralerts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <filesystem>

namespace kastro {
namespace {

using KotaSetupTest = testing::DimensionWindowTest;

TEST_F(KotaSetupTest, EditsTheDimension)
{
    TKotaSetupForm form;
    int changes = 0;
    form.OnChange = [&] { ++changes; };
    form.SetKota(kota);
    EXPECT_EQ(form.size(), QSize(341, 422));
    // The text part of the window holds a pointer to the dimension's own text, so it edits that
    // object and not a copy.
    EXPECT_EQ(form.TextSetupEditForm()->CText(), &kota->Text());
    EXPECT_TRUE(Control<QToolButton>(form, "tbArrow")->isChecked());

    Control<QToolButton>(form, "tbLine")->click();
    // The list counts from 0 and the thickness from 1, so index 2 gives a thickness of 3.
    Control<QComboBox>(form, "cbLineTh")->setCurrentIndex(2);
    Control<QLineEdit>(form, "ediEndScale")->setText("150");
    // Colour channels go from 0..255 to 0..1, with red in x and blue in z, so pure blue gives z =
    // 1 and x = 0.
    form.SetKotaColor(QColor(0, 0, 255));
    EXPECT_EQ(kota->KotaEndType(), keLine);
    EXPECT_EQ(kota->DebljinaLinije, 3);
    EXPECT_EQ(kota->EndScale(), 150);
    EXPECT_FLOAT_EQ(kota->Boja.z, 1.0f);
    EXPECT_FLOAT_EQ(kota->Boja.x, 0.0f);

    // The extra text field follows the "show extra text" box.
    auto* extra = Control<QLineEdit>(form, "edDodatniText");
    EXPECT_FALSE(extra->isEnabled());
    Control<QCheckBox>(form, "cbShowText")->setChecked(true);
    EXPECT_TRUE(extra->isEnabled());
    QTest::keyClicks(extra, "kom");
    Control<QCheckBox>(form, "cbShowValue")->setChecked(false);
    EXPECT_EQ(kota->Showing & (swValue | swText), swText);
    EXPECT_EQ(kota->DisplayText(), "kom");
    // Four edits above, one tick for the extra text, three typed letters and one untick for the
    // value make nine reports. The test asks for at least that many.
    EXPECT_GE(changes, 9);

    // Closing a dimension's set-up leaves the default style alone.
    const TdefaultKotaRec before = DefaultKotaRec();
    form.show();
    testing::DimensionWindowTest::SaveShot(form, "kotasetup");
    form.close();
    EXPECT_EQ(DefaultKotaRec().kotaEndType, before.kotaEndType);
}

TEST_F(KotaSetupTest, TheDefaultStyleIsSavedOnClosingAndLoadedAgain)
{
    // These three are shared by the whole program, so copies are kept to restore at the end.
    const std::string savedSystem = SystemFolder;
    const TdefaultKotaRec savedStyle = DefaultKotaRec();
    const TdefaultTextInfo savedText = DefaultTextInfo();
    const auto folder = std::filesystem::temp_directory_path() / "kastro-kotasetup-test";
    std::filesystem::create_directories(folder);
    SystemFolder = folder.string() + "/";
    // Every value here differs from what is set in the window below, so a field that was not
    // stored or loaded shows up in the checks.
    DefaultKotaRec() = {keArrow, {0.5f, 0.5f, 0.5f, 1}, 1, 100, true};
    {
        TKotaSetupForm form;
        form.SetDefaultKotaRec(DefaultKotaRec());
        // Showing the value and the extra text belongs to a single dimension, so these controls
        // are off while the default style is edited.
        EXPECT_FALSE(Control<QCheckBox>(form, "cbShowValue")->isEnabled());
        EXPECT_FALSE(Control<QCheckBox>(form, "cbShowText")->isEnabled());
        EXPECT_FALSE(Control<QLineEdit>(form, "edDodatniText")->isEnabled());
        Control<QToolButton>(form, "tbLine45")->click();
        Control<QComboBox>(form, "cbLineTh")->setCurrentIndex(3);
        Control<QLineEdit>(form, "ediEndScale")->setText("70");
        Control<QCheckBox>(form, "cbPomocneLinije")->setChecked(false);
        Control<QComboBox>(form, "cbSize")->setCurrentText("22");
        form.SetKotaColor(QColor(255, 0, 0));
        form.show();
        form.close();
    }
    // Loading below is pointless without the file, so the test stops here if closing did not write
    // it.
    ASSERT_TRUE(std::filesystem::exists(folder / "DefKotaText.dat"));

    // The next run starts from the built-in style and loads the file.
    DefaultKotaRec() = {};
    // Both records are reset, so what is checked next can only have come from the file.
    DefaultTextInfo() = {};
    LoadDefaultKotaStyle(SystemFolder + "DefKotaText.dat");
    const TdefaultKotaRec& loaded = DefaultKotaRec();
    EXPECT_EQ(loaded.kotaEndType, keLine45);
    EXPECT_FLOAT_EQ(loaded.Boja.x, 1.0f);
    EXPECT_FLOAT_EQ(loaded.Boja.y, 0.0f);
    EXPECT_EQ(loaded.debljinaLinije, 4);
    EXPECT_EQ(loaded.EndScale, 70);
    EXPECT_FALSE(loaded.ShowPomocne);
    EXPECT_EQ(DefaultTextInfo().font.Size, 22);

    std::filesystem::remove_all(folder);
    SystemFolder = savedSystem;
    DefaultKotaRec() = savedStyle;
    DefaultTextInfo() = savedText;
}

// A system folder the style cannot be written to: the set-up still closes, the new
// style holds for this run and the user is told why it was not kept.
TEST_F(KotaSetupTest, ADefaultStyleThatCannotBeWrittenIsToldAndKeptForTheRun)
{
    const std::string savedSystem = SystemFolder;
    const TdefaultKotaRec savedStyle = DefaultKotaRec();
    const TdefaultTextInfo savedText = DefaultTextInfo();
    // The test creates neither of these two folders, so the style file has no place to be written.
    SystemFolder = (std::filesystem::temp_directory_path() / "kastro-kotasetup-missing" / "System").string() + "/";
    std::vector<std::string> told;
    // The handler keeps a reference to the local list, so it has to be removed before the test
    // returns.
    SetMessageHandler([&](const std::string& message) { told.push_back(message); });
    DefaultKotaRec() = {keArrow, {0.5f, 0.5f, 0.5f, 1}, 1, 100, true};
    {
        TKotaSetupForm form;
        form.SetDefaultKotaRec(DefaultKotaRec());
        Control<QToolButton>(form, "tbLine")->click();
        form.show();
        EXPECT_NO_THROW(form.close());
        EXPECT_FALSE(form.isVisible());
    }
    SetMessageHandler(nullptr);
    EXPECT_EQ(DefaultKotaRec().kotaEndType, keLine);
    // An ASSERT, because the next line reads the first message and needs it to exist.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("DefKotaText.dat"), std::string::npos) << told[0];
    SystemFolder = savedSystem;
    DefaultKotaRec() = savedStyle;
    DefaultTextInfo() = savedText;
}

} // namespace
} // namespace kastro
