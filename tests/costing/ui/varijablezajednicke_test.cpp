/*
 * Tests the project's final window by building a small project in memory, starting the form on it
 * and reading its fields. The window collects what the elements have in common, such as decors and
 * variables, and embeds the form for other sale rows. It draws on program-wide state: the material
 * catalogue, the configuration folder, the settings and the script services. Each test sets up
 * what it needs there before the form starts and restores or clears it at the end.
 */
#include "costing/ui/varijablezajednicke.h"

#include "catalogues/dodatnaprodaja.h"
#include "catalogues/mattexlist.h"
#include "editor/ui/editostaloform.h"
#include "foundation/costrowtemplates.h"
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "scripting/engine/registry.h"
#include "scripting/scripthostservices.h"
#include "scripting/scriptregistry.h"
#include "support/screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

TEST(VarijableZajednickeForma, DecorsWithoutCarcassBoardsAndWithoutModels)
{
    // The catalogue must be empty first, so that the oak gets index 0, the one the front refers
    // to.
    Materijali().Clear();
    auto* oak = new TMatTex("G");
    oak->Materijal().Naziv = "Hrast";
    Materijali().Add(oak);
    {
        // The inner block destroys the form first and then the holder, both before the catalogue
        // they refer to is cleared.
        auto holderPtr = TElementHolder::CreateZaRucniUnos();
        TElementHolder& holder = *holderPtr;
        auto* lower = new TElement();
        lower->TipElementa = PC;
        Tdaska* front = Tdaska::CreateDaska(lower, 0, 0, 0, 700, 500, 18);
        // Type 1 makes the board a front, so its decor shows in Edit2. The project has no boards
        // for Edit1 and Edit3, which therefore show dashes.
        front->SetTipDaske(1);
        front->StoreTexIndex(0);
        holder.DodajElement(lower, true);
        TVarijableZajednickeForma form;
        form.StartForm(&holder);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (const char* name : {"btnPonuda", "Edit1", "Edit2", "Edit5", "Panel1", "Panel2", "Panel4"})
            EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
        EXPECT_EQ(form.btnPonuda->text(), "Ponuda");
        EXPECT_EQ(form.Edit1->text(), "-----");
        EXPECT_EQ(form.Edit2->text(), "Hrast");
        EXPECT_EQ(form.Edit3->text(), "-----");
        EXPECT_TRUE(form.Panel2->isHidden()) << "no model catalogue";
        EXPECT_TRUE(form.Panel1->isHidden()) << "no common variables with value lists";
        EXPECT_EQ(form.ElmList().size(), 1u);
        EXPECT_TRUE(SaveScreenshot(form, "varijablezajednicke.png"));
    }
    Materijali().Clear();
}

TEST(VarijableZajednickeForma, TheCostTablesVariablesJoinTheCommonVariables)
{
    const auto config = std::filesystem::temp_directory_path() / ("zavar-" + std::to_string(getpid()));
    std::filesystem::create_directories(config);
    // A section is named after the variable. CAPTION is its title, and each further line pairs a
    // shown text with a value, so the box gets two entries, and _RUC=2 selects "Crna".
    std::ofstream(config / "VarValues.dat") << "[_RUC]\r\nCAPTION=Ručka\r\nInox=1\r\nCrna=2\r\n";
    const std::string savedConfig = ConfigFolder;
    ConfigFolder = config.string() + "/";
    {
        auto holder = TElementHolder::CreateZaRucniUnos();
        auto* cabinet = new TElement();
        cabinet->TipElementa = PC;
        // The variable is put only in the element's cost table, so finding it in the panel shows
        // that those tables are searched too.
        cabinet->FormuleToKalk().Fvar->Add("_RUC=2");
        holder->DodajElement(cabinet, true);
        TVarijableZajednickeForma form;
        form.StartForm(holder.get());
        // The form is never shown here, so isVisible would be false in any case; isHidden tells
        // whether the panel itself was hidden.
        EXPECT_FALSE(form.Panel1->isHidden());
        const auto combos = form.Panel1->findChildren<QComboBox*>();
        ASSERT_EQ(combos.size(), 1);
        EXPECT_EQ(combos.front()->count(), 2);
        EXPECT_EQ(combos.front()->currentText(), "Crna") << "the table's current value";
    }
    ConfigFolder = savedConfig;
    std::filesystem::remove_all(config);
}

TEST(VarijableZajednickeForma, TheProjectsOtherSaleRowsShowAndArePriced)
{
    // The program's settings as they start: prices shown.
    std::unique_ptr<TKastroSettings> savedSettings = std::move(WConfig);
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "/nonexistent/");
    auto holder = TElementHolder::CreateZaRucniUnos();
    TredDodatneProdaje& transport = *holder->DodatnaProdaja().NoviRed();
    transport.Opis = "Prijevoz";
    transport.kolicina = 1;
    transport.cijena = 30;
    TVarijableZajednickeForma form;
    form.StartForm(holder.get());
    // The cast gives null both when the child is missing and when it has another type, so one
    // assertion covers both.
    auto* ostalo = dynamic_cast<TEditOstaloForm*>(form.findChild<QWidget*>("EditOstaloForm"));
    ASSERT_NE(ostalo, nullptr);
    // The embedded form must work on the project's own list and not on a copy; this is why the row
    // added later is counted in the holder.
    EXPECT_EQ(ostalo->DodatnaProdaja(), &holder->DodatnaProdaja());
    EXPECT_EQ(ostalo->VTS->topLevelItemCount(), 1);
    EXPECT_EQ(ostalo->VTS->topLevelItem(0)->text(2), "Prijevoz");
    EXPECT_TRUE(ostalo->acDodaj->isEnabled()) << "Dodaj ostalo";
    // Quantity 1 times price 30 gives the total.
    EXPECT_EQ(form.Edit5->text().trimmed(), "30.00");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(SaveScreenshot(form, "varijablezajednicke-ostalo.png"));

    ostalo->acDodaj->trigger();
    EXPECT_EQ(holder->DodatnaProdaja().GetCount(), 2) << "a new row goes into the project";
    WConfig = std::move(savedSettings);
}

TEST(VarijableZajednickeForma, APressOnPonudaKeepsItsKeysForOfferScripts)
{
    TVarijableZajednickeForma form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Press and release are sent separately, because the keys must already be stored at the press,
    // before a click is complete.
    QTest::mousePress(form.btnPonuda, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(ScriptHostServices().RunShift, ssShift | ssLeft);
    QTest::mouseRelease(form.btnPonuda, Qt::LeftButton, Qt::ShiftModifier);
    const auto registry = BuildScriptRegistry();
    const script::HostFieldBinding* runShift = registry->FindHostField("RunShift", "");
    ASSERT_NE(runShift, nullptr);
    // Reads the field the way a script would. The value arrives as a set object with one bit for
    // each key or button, so Shift with the left button gives bits 0 and 3.
    const script::Value seen = runShift->read();
    ASSERT_TRUE(seen.ref);
    EXPECT_TRUE(seen.ref.as<script::SetObj>()->bits.test(0)) << "ssShift";
    EXPECT_TRUE(seen.ref.as<script::SetObj>()->bits.test(3)) << "ssLeft";
    EXPECT_FALSE(seen.ref.as<script::SetObj>()->bits.test(2)) << "ssCtrl";
    // The script services are program-wide, so the stored keys are cleared for the tests that
    // follow.
    ScriptHostServices().RunShift = 0;
}

} // namespace
} // namespace kastro
