#include "catalogues/ui/proizvodnjadebljine.h"

#include "foundation/useralerts.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "support/screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(ProizvodnjaDebljineForm, OneLayerLeftRefusesClosing)
{
    std::vector<std::string> messages;
    SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
    Tdaska* board = Tdaska::CreateDaska(nullptr, 0, 0, 0, 700, 500, 18);
    TCncSetupDaske& setup = board->CncSetupDaske();
    TProizvedenaDebljina& layers = setup.GetProizvedenaDebljina();
    layers.SetEnabled(true);
    {
        TProizvodnjaDebljineForm form;
        form.SetProizvedenaDebljina(&layers);
        form.SetNadmjera(&setup.Oversize());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (const char* name : {"cbEnabled", "VTS", "gbNadmjera", "cbNadmjera", "edOversizeX"})
            EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
        EXPECT_TRUE(form.cbEnabled->isChecked());
        EXPECT_FALSE(form.acPrimjeni->isEnabled()) << "no selection list";
        form.acDodaj->trigger();
        form.acDodaj->trigger();
        ASSERT_EQ(form.VTS->topLevelItemCount(), 2);
        EXPECT_EQ(form.VTS->topLevelItem(0)->text(2), "Material daske");
        form.EditCell(0, 1, "10");
        EXPECT_EQ(layers.getPart(0)->Debljina(), 10.0f);

        int asked = 0;
        form.AskYesNo = [&](const std::string& q) {
            EXPECT_EQ(q, "Ima dijelova bez debljine. Obrisati?");
            ++asked;
            return true;
        };
        EXPECT_TRUE(SaveScreenshot(form, "proizvodnjadebljine.png"));
        form.accept();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(layers.Count(), 1u);
        EXPECT_EQ(messages, std::vector<std::string>{"Nemože biti samo jedna debljina."});
        EXPECT_TRUE(form.isVisible());

        form.acDodaj->trigger();
        form.EditCell(1, 1, "8");
        bool ended = false;
        form.EndMaterialPicker = [&] { ended = true; };
        form.accept();
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(ended);

        // The oversize frame: ticking enables the edits and shows the cut sizes.
        form.NadmjeraFrame->cbNadmjera->setChecked(true);
        EXPECT_TRUE(setup.Oversize().Enabled());
        form.NadmjeraFrame->edOversizeX->setValue(4);
        EXPECT_EQ(setup.Oversize().OversizeX(), 4.0f);
        EXPECT_EQ(form.NadmjeraFrame->lbCutWidth->text().trimmed(), "504.00");
    }
    delete board;
    SetMessageHandler(nullptr);
}

} // namespace
} // namespace kastro
