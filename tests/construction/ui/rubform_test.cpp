// The edge position dialog opens on the stored overlap kinds and depth and writes
// back only the sides the user left with a kind.
#include "construction/openingservices.h"
#include "construction/ui/rubform.h"
#include "foundation/settings.h"
#include "foundation/ui/integeredit.h"
#include "shell/ui/uitest.h"
#include "support/screenshot.h"

#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// Everything checked inside the modal callback runs while GetPolozajRuba is still waiting, so the
// checks after that call see the result of the closed dialog. WConfig must be filled before the
// call because the dialog opens on it, and RegisterRubForm supplies the service the test calls.
// Both are global, so the end of the test clears them.
TEST(RubForm, OpensOnTheStoredKindsAndWritesBackTheCheckedSidesAndTheDepth)
{
    WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
    WConfig->TopPreklop = 2;
    WConfig->BottomPreklop = 1;
    WConfig->Leftpreklop = 3;
    WConfig->RightPreklop = 7; // no such kind: that side opens without a choice
    WConfig->PreklopDubina = -5;
    RegisterRubForm();

    uitest::OnNextModal([](QWidget* modal) {
        for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel4", "IntegerEdit1", "BitBtn1"})
            EXPECT_TRUE(modal->findChild<QWidget*>(name)) << name;
        const auto checked = [modal](const char* name) { return modal->findChild<QRadioButton*>(name)->isChecked(); };
        // Each side owns three consecutive buttons: top kind 2 is button 2, and bottom kind 1 is
        // button 4.
        EXPECT_TRUE(checked("RadioButton2"));
        EXPECT_TRUE(checked("RadioButton4"));
        EXPECT_TRUE(checked("RadioButton7")) << "kind 3 is the left panel's first button";
        for (const char* right : {"RadioButton10", "RadioButton11", "RadioButton12"})
            EXPECT_FALSE(checked(right)) << right;
        auto* depth = modal->findChild<TIntegerEdit*>("IntegerEdit1");
        EXPECT_EQ(depth->Value(), -5);
        depth->SetValue(-1000);
        // The top goes from kind 2 to kind 1, the only kind the user changes here.
        modal->findChild<QRadioButton*>("RadioButton1")->setChecked(true);
        SaveScreenshot(*modal, "rubform.png");
        modal->findChild<QPushButton*>("BitBtn1")->click();
    });
    // Right starts at 9, neither a kind nor the stored 7, so an overwrite from either source would
    // show.
    int left = 0, right = 9, top = 0, bottom = 0, z = 0;
    OpeningServices().GetPolozajRuba(left, right, top, bottom, z);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 9) << "a side without a choice keeps the caller's value";
    EXPECT_EQ(z, -1000);
    EXPECT_EQ(WConfig->TopPreklop, 1);
    EXPECT_EQ(WConfig->RightPreklop, 7);
    EXPECT_EQ(WConfig->PreklopDubina, -1000);
    OpeningServices().GetPolozajRuba = nullptr;
    WConfig.reset();
}

} // namespace
} // namespace kastro
