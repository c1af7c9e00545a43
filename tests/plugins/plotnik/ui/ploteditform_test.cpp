#include "plugins/plotnik/ui/ploteditform.h"

#include "../plotmessages.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/ui/pageeditor.h"
#include "plugins/plotnik/ui/picdrawgrid.h"
#include "plugins/plotnik/ui/plotpage.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// The editor window over a PDF printer in an empty program folder; the Save question
// answers from `answers`.
struct EditFormFixture : ::testing::Test {
    EditFormFixture()
    {
        ResetPlotDefaults();
        PlotProgramFolder = dir.path().toStdString() + "/";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setFullPage(true);
        DocumentChangedFlag = false;
        PlotAskSaveHandler = [this](const std::string& question, const std::string&) {
            asked.push_back(question);
            return answer;
        };
        form = new TPlotEditForm(nullptr, &printer);
    }
    ~EditFormFixture() override
    {
        delete form.data();
        PlotProgramFolder.clear();
        ResetPlotDefaults();
    }
    QTemporaryDir dir;
    test::PlotMessages messages;
    QPrinter printer{QPrinter::HighResolution};
    int answer = 7;
    std::vector<std::string> asked;
    QPointer<TPlotEditForm> form;
};

TEST_F(EditFormFixture, ControlsMenusAndToolbarByName)
{
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Nema datoteke \"PKP_tb.bmp\"!");
    form->show();
    QApplication::processEvents();
    auto* toolbar = form->findChild<QToolBar*>("ToolBar4");
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->findChildren<QToolButton*>("NoviDokumentButton").size(), 1);
    EXPECT_NE(toolbar->findChild<QToolButton*>("SastButon"), nullptr);
    EXPECT_NE(form->findChild<TPicDrawGrid*>("PicDrawGrid1"), nullptr);
    EXPECT_NE(form->findChild<QScrollArea*>("ScrollBox1"), nullptr);
    EXPECT_NE(form->findChild<QStatusBar*>("StatusBar1"), nullptr);
    EXPECT_NE(form->findChild<TplotPage*>("PageEdit"), nullptr);
    for (const char* menu : {"Dokument", "Izgled", "Uredivanje", "Umetanje", "Poravnanje", "Pomoc"})
        EXPECT_NE(form->menuBar()->findChild<QMenu*>(menu), nullptr) << menu;
    EXPECT_EQ(form->findChild<TPicDrawGrid*>("PicDrawGrid1")->rowCount(), 1);
    EXPECT_EQ(form->MyPages().Count(), 1);
    form->grab().save("/tmp/shot-ploteditform.png");
}

TEST_F(EditFormFixture, ChangesAreCountedAndNewForgetsTheFileName)
{
    form->DodajTekst();
    EXPECT_TRUE(DocumentChangedFlag);
    EXPECT_GT(form->chgcnt(), 0);
    const std::string file = dir.filePath("a.pkp").toStdString();
    ASSERT_TRUE(form->SaveAs(file));
    EXPECT_FALSE(DocumentChangedFlag);
    EXPECT_EQ(form->chgcnt(), 0);
    EXPECT_EQ(form->Editor().Filename(), file);

    form->DodajStranicu();
    answer = 7;
    form->NoviDokument();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(form->Editor().Filename(), "");
    EXPECT_EQ(form->windowTitle(), "Kastro Plotniker: ");
    EXPECT_EQ(form->MyPages().Count(), 1);
}

TEST_F(EditFormFixture, PageDeletionKeepsOnePageAndOperationsPlacePages)
{
    form->Operacija(0, 4, 1, 1); // append
    form->Operacija(0, 4, 1, 1);
    ASSERT_EQ(form->MyPages().Count(), 3);
    form->Editor().EditPage(2);
    form->Operacija(1, 3, 2, 3);
    EXPECT_EQ(form->MyPages().Count(), 1);
    EXPECT_EQ(form->Editor().CurIndex(), 0);
    form->Operacija(1, 3, 1, 1); // a single page is never deleted
    EXPECT_EQ(form->MyPages().Count(), 1);

    form->Operacija(0, 4, 1, 1);
    form->Operacija(0, 4, 1, 1);
    form->Operacija(1, 3, 1, 3); // every page asked for: one stays and is current
    EXPECT_EQ(form->MyPages().Count(), 1);
    ASSERT_NE(form->Editor().CurEdit(), nullptr);
    EXPECT_EQ(form->Editor().PagePrevList().size(), 1u);

    form->Operacija(2, 4, 1, 1); // duplicate at the end
    EXPECT_EQ(form->MyPages().Count(), 2);
    EXPECT_EQ(form->Editor().CurIndex(), 1);
}

TEST_F(EditFormFixture, ClosingAsksOnlyWithChangesAndCancelKeepsTheWindow)
{
    bool gone = false;
    form->OnDestroyed = [&] { gone = true; };
    form->show();
    form->DodajStranicu();
    answer = 2;
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->MyPages().Count(), 2);
    answer = 7;
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(form.isNull());
}

} // namespace
} // namespace kastro
