/*
 * Drives the progress windows and the sheet pictures of the cutting optimisation with real
 * widgets. The first two tests push numbers into the windows by hand and read the labels back. The
 * last one builds a small take-off, runs the whole optimisation on it, watches the window from a
 * timer meanwhile, and then draws each resulting sheet. Run and pictures share the program-wide
 * WConfig, so it has to be filled before the run and dropped only after the last picture. The
 * images are saved next to the test program.
 */
#include "../takeoff_fixture.h"

#include "costing/cocut.h"
#include "costing/colist.h"
#include "costing/cutpart.h"
#include "costing/optimizacija.h"
#include "costing/ui/backgroundoptimization.h"
#include "costing/ui/progressforms.h"
#include "costing/ui/sheetpicture.h"
#include "foundation/settings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace kastro {
namespace {

using test::AddGroup;
using test::TestMaterial;

// Pictures and screenshots of these tests, to look at.
QString OutputFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + "/costing_pictures";
    QDir().mkpath(folder);
    return folder;
}

// Searches inside the named band first, because both bands of the double window hold labels with
// the same names. The result is null when the band or the label is missing.
QLabel* Label(QWidget* form, const char* band, const char* name)
{
    QWidget* b = form->findChild<QWidget*>(band);
    return b ? b->findChild<QLabel*>(name) : nullptr;
}

TEST(OptimisationWindowsTest, TheSingleBarWindowCountsUpAndDown)
{
    TSingleprogressForm form(nullptr, "Optimizacija");
    QWidget* w = form.Form();
    ASSERT_EQ(w->objectName(), "TSingleprogressForm");
    EXPECT_EQ(w->size(), QSize(350, 40));
    ASSERT_NE(Label(w, "fProgress1", "NameLabel"), nullptr);
    EXPECT_EQ(Label(w, "fProgress1", "NameLabel")->text(), "Optimizacija");
    EXPECT_EQ(Label(w, "fProgress1", "ValueLabel")->text(), "0/0");
    // The band can be dereferenced here without a check, since the assertion on its NameLabel has
    // already shown that it exists.
    QProgressBar* bar = w->findChild<QWidget*>("fProgress1")->findChild<QProgressBar*>("fProgressBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width(), 350 - 70);

    form.DoProgress(10, 3);
    EXPECT_EQ(Label(w, "fProgress1", "ValueLabel")->text(), "3/10");
    // The two-argument call sets the maximum and the amount done, while the int64_t overload takes
    // the amount still left: 10 - 2 gives "8/10". The cast picks that overload.
    form.DoProgress(int64_t(2));
    EXPECT_EQ(Label(w, "fProgress1", "ValueLabel")->text(), "8/10");
    EXPECT_EQ(bar->value(), 8);
    EXPECT_TRUE(w->grab().save(OutputFolder() + "/single_progress.png"));
}

TEST(OptimisationWindowsTest, TheDoubleBarWindowHasMaterialsAboveAndPartsBelow)
{
    TDoubleprogressForm form(nullptr, "//******//");
    QWidget* w = form.Form();
    ASSERT_EQ(w->objectName(), "TDoubleprogressForm");
    EXPECT_EQ(w->size(), QSize(350, 80));
    EXPECT_EQ(Label(w, "fProgress2", "NameLabel")->text(), "//******//");
    EXPECT_EQ(Label(w, "fProgress1", "NameLabel")->text(), "");
    EXPECT_EQ(w->findChild<QWidget*>("fProgress1")->y(), 45);
    form.Progress2().setMax(3);
    // The upper band counts up, so 2 of 3 reads "2/3". The lower one is given what is left, so 40
    // - 10 reads "30/40".
    form.DoProgress2(2);
    form.Progress1().setMax(40);
    form.DoProgress(int64_t(10));
    EXPECT_EQ(Label(w, "fProgress2", "ValueLabel")->text(), "2/3");
    EXPECT_EQ(Label(w, "fProgress1", "ValueLabel")->text(), "30/40");
    EXPECT_TRUE(w->grab().save(OutputFolder() + "/double_progress.png"));
}

// A small kitchen: carcass boards, grained fronts and thin back panels.
struct Kitchen {
    Kitchen()
    {
        AddGroup(takeOff, carcass, 2800, 2070,
                 {{564, 720, 10}, {564, 562, 4}, {532, 564, 5}, {100, 564, 10}, {532, 540, 6}, {1164, 564, 2},
                  {564, 2100, 2}, {282, 80, 12}});
        AddGroup(takeOff, fronts, 2800, 2070, {{596, 716, 3}, {396, 716, 2}, {596, 140, 4}, {596, 284, 4}, {446, 716, 2}});
        AddGroup(takeOff, backs, 2800, 2070, {{585, 705, 5}, {385, 705, 2}, {1185, 705, 1}});
        // Only the surfaces in list 0 get names, numbered from 1. The element name is the same for
        // all of them.
        for (int i = 0; i < takeOff.ListaPovrsina(0)->Count(); ++i) {
            TPodaciPovrsine& p = takeOff.ListaPovrsina(0)->Povrsina(i)->DaData->Povdata.Bdata;
            p.Ime = "Bok " + std::to_string(i + 1);
            p.ImeE = "Donji element 60";
        }
    }
    // The materials are declared before takeOff, so they are built before it and destroyed after
    // it. Keep that order, because the groups in takeOff are made from them.
    TestMaterial carcass{"Iverica bijela 18", false}, fronts{"Hrast natur 19", true}, backs{"HDF bijeli 3", false};
    TUtrosak takeOff;
};

TEST(OptimisationWindowsTest, AKitchenTakeOffShowsEachMaterialAndGivesItsSheetPictures)
{
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "/nonexistent/");
    SetOptimizerSettingsDefaults(*WConfig);
    WConfig->OptShowRest = true;
    WConfig->OptMinRestW = WConfig->OptMinRestH = 100;
    WConfig->PodlogaIspisaOptimizacije = 0xE0FFFF;  // light yellow, red in the low byte
    Kitchen kitchen;
    TBackgroundOptimization run;
    run.Optimizacija().UseWorkBudget(3000);

    // What the upper bar shows while the run lets events through.
    std::set<QString> shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The window is created inside Run, so it has to be looked up among the top-level widgets
        // on each tick.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "TDoubleprogressForm" && top->isVisible())
                if (QLabel* value = Label(top, "fProgress2", "ValueLabel"))
                    shown.insert(value->text());
    });
    // A zero interval fires each time events are processed. Run blocks this thread, so the timer
    // only gets its turn when Run itself lets events through.
    watch.start(0);
    run.Run(kitchen.takeOff);
    watch.stop();
    // "0/0" is the state before a maximum is known; afterwards the count follows the three
    // materials. The comparison is exact, so a text such as "0/3" would fail it too.
    EXPECT_EQ(shown, (std::set<QString>{"0/0", "1/3", "2/3", "3/3"}));

    const TOptimizacija& opt = run.Optimizacija();
    // Three materials cannot share a sheet, so there is at least one sheet for each.
    ASSERT_GE(opt.CoCutList().size(), 3u);
    const QString folder = OutputFolder();
    int n = 0;
    for (const TCoCut* sheet : opt.CoCutList()) {
        const auto layout = GetLayoutPicture(*sheet);
        // The 2800 x 2070 sheet is drawn at 0.6 pixels per unit: 2800 * 0.6 = 1680 and 2070 * 0.6
        // = 1242.
        EXPECT_EQ(layout->Size(), QSize(1680, 1242));
        const QString name = folder + QString("/kitchen_sheet_%1").arg(n++);
        EXPECT_TRUE(layout->SavePng(name + ".png"));
        EXPECT_TRUE(layout->SaveSvg(name + ".svg"));
        EXPECT_GT(QFileInfo(name + ".svg").size(), 1000);
        // The first cell of a sheet may hold no part; the small picture then gets a null board.
        const auto small = GetSmallpic(*sheet, sheet->First->item ? sheet->First->item->daska : nullptr, 200, 900);
        EXPECT_EQ(small->Size().height(), 210);
        EXPECT_TRUE(small->SavePng(name + "_small.png"));
    }

    // A flat-bed saw path instead of cell outlines: its first runs are drawn green.
    WConfig->ShowFlatBedCut = true;
    TCoCut& first = *opt.CoCutList().front();
    // The cut lines must be built before the picture is made, since the saw path is drawn from
    // them.
    first.BuildCutLines(1, nullptr, 14);
    const auto sawPath = GetLayoutPicture(first);
    EXPECT_TRUE(sawPath->SavePng(folder + "/kitchen_sheet_0_sawpath.png"));
    const QImage image = sawPath->ToImage();
    int green = 0;
    // Every second row is sampled. A pixel counts only when green is strong and both red and blue
    // are weak, so the light yellow background, with red at 255, is left out.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); ++x)
            green += qGreen(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 120 && qBlue(image.pixel(x, y)) < 120;
    EXPECT_GT(green, 100);
    WConfig.reset();
}

} // namespace
} // namespace kastro
