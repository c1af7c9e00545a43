/*
 * Drives the text setup window through its named controls and reads the outcome from a text or
 * from the program-wide defaults. With a text handed over by SetCText, edits must reach that text
 * at once and leave the defaults alone. Without one, the settings are held back and become the
 * defaults when the window is destroyed. The window therefore lives in an inner block, and the
 * defaults are checked after it closes.
 */
#include "dimensionwindowfixture.h"
#include "drafting/ui/textsetupform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace kastro {
namespace {

using TextSetupTest = testing::DimensionWindowTest;

// The program-wide text defaults, put back after a test that lets a window change them.
class KeepTextDefaults {
public:
    // Runs even when a failed ASSERT leaves the test early. The guard must be declared before the
    // window, so that it is destroyed later and overwrites whatever the closing window stored.
    ~KeepTextDefaults()
    {
        DefaultTextInfo() = info;
        DefaultTextBorder() = border;
    }
    // Both members copy the defaults when the guard is built, so a test can also compare against
    // them as the old values.
    TdefaultTextInfo info = DefaultTextInfo();
    TTextBorderInfo border = DefaultTextBorder();
};

TEST_F(TextSetupTest, EditsTheTextInPlaceAndLeavesTheDefaults)
{
    KeepTextDefaults keep;
    TCText& text = kota->Text();
    text.SetText("12");
    {
        TGLTextSetupEditForm form;
        int changes = 0;
        form.OnChange = [&] { ++changes; };
        form.SetCText(&text);
        auto* fonts = Control<QComboBox>(form, "cbFonts");
        // findText gives -1 for a missing font, and selecting index -1 would clear the choice, so
        // the test stops here.
        ASSERT_GE(fonts->findText("DejaVu Sans"), 0);
        fonts->setCurrentIndex(fonts->findText("DejaVu Sans"));
        Control<QComboBox>(form, "cbSize")->setCurrentText("20");
        Control<QAction>(form, "acBold")->trigger();
        Control<QAction>(form, "acItalic")->trigger();
        EXPECT_EQ(text.Font(), (TTextFont{"DejaVu Sans", 20, fsBold | fsItalic}));
        EXPECT_GT(text.Outline().Count(), 0);

        Control<QAction>(form, "acAlignleft")->trigger();
        Control<QAction>(form, "acPosBottom")->trigger();
        // setText sends no Enter key and no textEdited signal, so the window has to take the value
        // from the change itself.
        Control<QLineEdit>(form, "ediYoffset")->setText("35");
        EXPECT_EQ(text.Alignment(), taLeftJustify);
        EXPECT_EQ(text.TextLayout(), tlBottom);
        EXPECT_EQ(text.YOffset(), 35);

        // The frame panel follows the check box; every frame edit reaches the text.
        auto* border = Control<QWidget>(form, "pnlBorder");
        EXPECT_FALSE(border->isEnabled());
        Control<QCheckBox>(form, "cbBoderVisible")->setChecked(true);
        EXPECT_TRUE(border->isEnabled());
        // Index 2 in the list gives a line thickness of 3.
        Control<QComboBox>(form, "cbBorderTh")->setCurrentIndex(2);
        Control<QLineEdit>(form, "ediBorderOffset")->setText("7");
        form.SetBorderColor(QColor(255, 0, 0));
        EXPECT_TRUE(text.BorderVisible());
        EXPECT_EQ(text.Border().LineThickness, 3);
        EXPECT_EQ(text.Border().Size, 7);
        // Colour channels are stored from 0 to 1: red 255 becomes 1.0, and the opaque alpha is
        // kept as 1.0 in the fourth place.
        EXPECT_FLOAT_EQ(text.Border().color[0], 1.0f);
        EXPECT_FLOAT_EQ(text.Border().color[3], 1.0f);
        // Eleven settings were changed above. The bound of ten leaves room for one that sends no
        // notice, such as a font that was already selected.
        EXPECT_GE(changes, 10);

        form.resize(330, 200);
        form.show();
        SaveShot(form, "textsetup");
        Control<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
        SaveShot(form, "textsetup-frame");
    }
    EXPECT_EQ(DefaultTextInfo().font, keep.info.font);
    EXPECT_FALSE(DefaultTextBorder().Visible);
}

TEST_F(TextSetupTest, WithoutATextTheSettingsBecomeTheDefaultsOnClosing)
{
    KeepTextDefaults keep;
    {
        TGLTextSetupEditForm form;
        EXPECT_EQ(Control<QComboBox>(form, "cbSize")->currentText(), QString::number(DefaultTextInfo().font.Size));
        Control<QComboBox>(form, "cbSize")->setCurrentText("9");
        Control<QAction>(form, "acPosCenter")->trigger();
        Control<QCheckBox>(form, "cbBoderVisible")->setChecked(true);
        // Nothing changes for new texts while the window is open.
        EXPECT_EQ(DefaultTextInfo().font.Size, keep.info.font.Size);
    }
    // The closing brace above destroyed the window, and that is the moment its settings are
    // written to the defaults.
    EXPECT_EQ(DefaultTextInfo().font.Size, 9);
    EXPECT_EQ(DefaultTextInfo().TextLayout, tlCenter);
    EXPECT_TRUE(DefaultTextBorder().Visible);
    // A text created afterwards starts with the new font size.
    TCText text;
    EXPECT_EQ(text.Font().Size, 9);
}

} // namespace
} // namespace kastro
