/*
 * Runs a costing whose sheet count starts the optimiser, and watches from a timer as the progress
 * window appears, shows its numbers and closes. The calculation blocks the test, so what the
 * window displayed has to be captured in the timer's callback and compared after Calculate
 * returns. The same callback requests the stop, which must end the run without a result. The group
 * list, window factory, time budget and stop flag are program-wide and are put back at the end.
 */
#include "../takeoff_fixture.h"

#include "costing/calccounters.h"
#include "costing/calcgroups.h"
#include "costing/calcprogress.h"
#include "costing/calcrunner.h"
#include "costing/calctemplates.h"
#include "costing/ui/calcprogresswindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A costing run over one material whose sheet count opens the program's progress
// window; the user's stop reaches the run while the window lets events through.
TEST(CalcProgressWindowTest, ASheetCountShowsTheMaterialAndTakesTheStopCommand)
{
    FreeCalcGroupList();
    RegisterCalcItemClasses();
    RegisterCalcProgressWindow();
    SetCalcOptimizationBudget(3000);
    test::TestMaterial material("Iveral bijeli");
    TUtrosak takeOff;
    takeOff.NewGroup(&material, 18, 2800, 2070).PovAdd(400, 300, 60);
    TcalcGroup& group = *GetCalcGroupList().AddNewGroup();
    auto* filter = new TcalcFilterMaterial(&group.Children());
    group.Children().Add(filter);
    auto* sheets = new TCalcCuting(&filter->Children());
    filter->Children().Add(sheets);
    sheets->QuantityType = qtSheetCount;

    QString caption, value;
    bool shot = false;
    QTimer watch;
    // The window is found by object name among the top-level widgets, because the run creates it
    // and hands out no pointer.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "TSingleprogressForm" && top->isVisible()) {
                caption = top->findChild<QLabel*>("NameLabel")->text();
                value = top->findChild<QLabel*>("ValueLabel")->text();
                // Stopped once the bar shows the parts laid out.
                if (value.endsWith("/60")) {
                    // Once a picture has been saved, the short circuit skips further grabs; a
                    // failed save is tried again on the next tick.
                    shot = shot || top->grab().save(QCoreApplication::applicationDirPath() + "/calc_progress.png");
                    SetCalcStop(true);
                }
            }
    });
    // An interval of 0 fires whenever events are processed, so no appearance of the window is
    // missed for want of a tick.
    watch.start(0);
    TCalcFirstRunner runner(&takeOff, nullptr);
    runner.Calculate();
    watch.stop();
    EXPECT_EQ(caption, "Iveral bijeli");
    // 60 is the number of pieces given to PovAdd above.
    EXPECT_TRUE(value.endsWith("/60")) << value.toStdString();
    EXPECT_TRUE(shot);
    EXPECT_TRUE(CalcStopRequested());
    // A stopped count leaves no partial quantity behind.
    EXPECT_EQ(sheets->Qty, 0);
    // The window closed with the optimisation.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->objectName() == "TSingleprogressForm" && top->isVisible());

    SetCalcStop(false);
    SetCalcProgressWindowFactory(nullptr);
    SetCalcOptimizationBudget(0);
    FreeCalcGroupList();
}

} // namespace
} // namespace kastro
