// Drawers the drawer wizard adds to library cabinets, with a runner and a handle
// chosen in its lists: each drawer lists one runner pair and each front one handle
// in the hardware take-off and in the hardware list of the main window, beside what
// the library cabinet lists, before and after save and reopen; the wizard's runner,
// metal-box and handle lists offer every piece item of the catalogue by name. Doors
// from the door dialog's builder list their hinges and plates.

#include "librarybuilder.h"
#include "shippedprogram.h"

#include "catalogues/potrosnidata.h"
#include "construction/carcass/fronts.h"
#include "construction/ui/ladicaform.h"
#include "costing/hardwaretakeoff.h"
#include "model/selection.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <map>

namespace kastro::shipped {
namespace {

// What the take-off lists of a catalogue code.
double Listed(const TPotrosniUtrosak& takeoff, const char* code)
{
    const TpotList* row = takeoff.FindK(PotrosniData().GetDataBySifra(code, Komadni));
    return row ? double(row->GetPot()) : 0.0;
}

struct Counted {
    double runners, handles;
    int drawers, fronts;
};

int FrontsIn(TElement& element)
{
    int fronts = 0;
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        TElement* child = element.ElmList().GetElement(i);
        fronts += dynamic_cast<TfrontaElement*>(child) ? 1 : FrontsIn(*child);
    }
    return fronts;
}

Counted Count(TElement& cabinet)
{
    TPotrosniUtrosak takeoff;
    takeoff.GenerirajPotroseno(&cabinet);
    int drawers = 0;
    for (int i = 0; i < cabinet.ElmList().Count(); ++i)
        drawers += cabinet.ElmList().GetElement(i)->TipElementa == LA;
    return {Listed(takeoff, "VO-400"), Listed(takeoff, "RU-128"), drawers, FrontsIn(cabinet)};
}

class ShippedDrawerHardware : public ShippedProgram {
protected:
    // The project's hardware list as "Potrošni materijal elementa" shows it with
    // nothing selected: pieces by item name.
    std::map<std::string, double> HardwareList()
    {
        std::map<std::string, double> pieces;
        routine->MainWindow()->ProjectWindow()->Holder()->Selekcija()->ClearList(nullptr);
        OnShippedModalOf("kastro::TIzmjenaPotrosnogForm", [&](QWidget* window) {
            if (auto* grid = window->findChild<QTableWidget*>("StringGrid1"))
                for (int row = 0; row < grid->rowCount(); ++row)
                    if (grid->item(row, 0) && grid->item(row, 1))
                        pieces[grid->item(row, 0)->text().toStdString()] = grid->item(row, 1)->text().toDouble();
            static_cast<QDialog*>(window)->reject();
        });
        routine->MainWindow()->findChild<QAction*>("PotrosniElementa1")->trigger();
        return pieces;
    }

    // The wizard on the cabinet, as the element editor opens it: `count` drawers with
    // the runner and the handle chosen by name.
    void AddWizardDrawers(TElement& cabinet, int count, const QString& runner, const QString& handle)
    {
        bool shown = false;
        OnShippedModalOf("kastro::TLadicaForm", [&](QWidget* modal) {
            auto& form = *static_cast<TLadicaForm*>(modal);
            shown = true;
            ExpectEveryPieceItemByName(form);
            while (form.CurrentStep() != 9) {
                if (form.CurrentStep() == 3) {
                    auto* drawers = form.findChild<QLineEdit*>("Edit1");
                    drawers->clear();
                    QTest::keyClicks(drawers, QString::number(count));
                }
                if (form.CurrentStep() == 5)
                    form.vodilice->setCurrentIndex(form.vodilice->findText(runner));
                if (form.CurrentStep() == 4)
                    form.RuckicaCombo->setCurrentIndex(form.RuckicaCombo->findText(handle));
                QTest::mouseClick(form.Nastavak, Qt::LeftButton);
            }
            QTest::mouseClick(form.Nastavak, Qt::LeftButton);
        });
        EXPECT_TRUE(RunLadicaWizard(&cabinet));
        EXPECT_TRUE(shown);
        RecalcList.WaitFor();
    }

    static void ExpectEveryPieceItemByName(TLadicaForm& form)
    {
        std::vector<QString> names;
        for (int i = 0; i < PotrosniData().GetCount(Komadni); ++i)
            names.push_back(QString::fromStdString(PotrosniData().GetData(Komadni, i)->GetNaziv()));
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return a.toStdString() < b.toStdString(); });
        for (QComboBox* list : {form.vodilice, form.MetalBoxList, form.RuckicaCombo}) {
            std::vector<QString> shown;
            for (int i = 0; i < list->count(); ++i)
                shown.push_back(list->itemText(i));
            EXPECT_EQ(shown, names) << list->objectName().toStdString();
        }
    }
};

TEST_F(ShippedDrawerHardware, WizardDrawersListOneRunnerPairAndOneHandleEach)
{
    Start();
    TElement* base = Place("Donji/Donji 600.E3D", 0);
    TElement* drawerUnit = Place("Donji/Ladicar 600.E3D", 1000);
    ASSERT_TRUE(base && drawerUnit);
    const Counted library = Count(*drawerUnit);
    EXPECT_EQ(library.runners, 3);
    EXPECT_EQ(library.handles, 3);

    const auto name = [](const char* code) {
        return QString::fromStdString(PotrosniData().GetDataBySifra(code, Komadni)->GetNaziv());
    };
    AddWizardDrawers(*base, 3, name("VO-400"), name("RU-128"));
    AddWizardDrawers(*drawerUnit, 2, name("VO-400"), name("RU-128"));
    // The shipped Donji 600 has two doors: with three drawers, five fronts.
    const auto expect = [](TElement& cabinet, int drawers, int fronts) {
        const Counted counted = Count(cabinet);
        EXPECT_EQ(counted.drawers, drawers) << cabinet.Naziv();
        EXPECT_EQ(counted.fronts, fronts) << cabinet.Naziv();
        EXPECT_EQ(counted.runners, drawers) << cabinet.Naziv();
        EXPECT_EQ(counted.handles, fronts) << cabinet.Naziv();
    };
    expect(*base, 3, 5);
    expect(*drawerUnit, 5, 5);
    std::map<std::string, double> listed = HardwareList();
    EXPECT_EQ(listed[name("VO-400").toStdString()], 8);
    EXPECT_EQ(listed[name("RU-128").toStdString()], 10);

    const std::vector<TElement*> reopened = SaveAndReopen("drawers.S3D");
    ASSERT_EQ(reopened.size(), 2u);
    expect(*reopened[0], 3, 5);
    expect(*reopened[1], 5, 5);
    EXPECT_EQ(HardwareList(), listed);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

// Doors from the door dialog's builder hang on the side each opens from: a hinge
// and a plate per boring, as the library's doors list them.
TEST_F(ShippedDrawerHardware, DialogDoorsListTheirHingesAndPlates)
{
    Start();
    TElement* cabinet = BuildBaseCabinet(*CurrentHolder, 600);
    ASSERT_TRUE(cabinet);
    cabinet->RecalcFormula(nullptr);
    RecalcList.WaitFor();
    TPotrosniUtrosak takeoff;
    takeoff.GenerirajPotroseno(cabinet);
    EXPECT_EQ(Listed(takeoff, "SA-110"), 4);
    EXPECT_EQ(Listed(takeoff, "SA-PP0"), 4);
    EXPECT_EQ(Listed(takeoff, "RU-128"), 2);
}

} // namespace
} // namespace kastro::shipped
