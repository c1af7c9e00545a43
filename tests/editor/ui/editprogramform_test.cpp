// The naming pattern editor: which placeholders each pattern offers, the width label
// inserting %W% (the same result as %Š%), "Odustani" writing nothing, "Prihvati"
// writing the pattern, and the working board never staying in the element.
#include "editor/ui/editprogramform.h"

#include "model/daska.h"
#include "model/element.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Runs the pattern editor on one small cabinet, first as a free-standing form and then through the
// modal helpers that write to the model. A click on a placeholder label puts its text into the
// line edit, and Result() resolves the pattern against the object that the form was built on. The
// modal runs are steered by timers that are queued before the dialog blocks. Each test builds its
// own cabinet, whose sizes decide the expected texts: 720 resolves to 72 and 560 to 56.
struct ProgramFormCabinet {
    ProgramFormCabinet()
    {
        element.SetNaziv("Ormar");
        board = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 560, 18);
        board->SetNaziv("Bok");
        board->SetCleanSifra("B-%V%");
    }
    TElement element;
    Tdaska* board = nullptr;
};

// The labels are found by object name, so tag 8 means "LabelTok8". A tag without a label gives
// null, which the callers dereference at once.
QLabel* ProgramFormToken(QWidget& form, int tag)
{
    return form.findChild<QLabel*>(QString("LabelTok%1").arg(tag));
}

TEST(EditProgramForm, PlaceholdersOfCodesAndDescriptions)
{
    ProgramFormCabinet cabinet;
    TEditProgramForm code(*cabinet.board, TEditProgramForm::prCode);
    auto* edit = code.findChild<QLineEdit*>("Edit1");
    EXPECT_EQ(edit->text(), "B-%V%");
    EXPECT_EQ(code.findChild<QLabel*>("Label3")->text(), "B-72");
    EXPECT_FALSE(ProgramFormToken(code, 8)->isEnabled()) << "%ND% is no part of a code";
    // A disabled label gets no mouse press, so the pattern must stay as it was.
    QTest::mouseClick(ProgramFormToken(code, 8), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "B-%V%");

    edit->clear();
    QTest::mouseClick(ProgramFormToken(code, 35), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "%W%");
    // The first spelling's result is kept before the text is replaced. The check against "56" is
    // needed too, since two empty results would also be equal.
    const QString width = code.Result();
    edit->setText("%Š%");
    EXPECT_EQ(code.Result(), width);
    EXPECT_EQ(width, "56");

    // This form is built on the cabinet instead of the board, so %NE% resolves to the name
    // "Ormar".
    TEditProgramForm description(cabinet.element, TEditProgramForm::prDescription);
    EXPECT_EQ(description.windowTitle(), "Opis");
    EXPECT_TRUE(ProgramFormToken(description, 7)->isEnabled());
    QTest::mouseClick(ProgramFormToken(description, 7), Qt::LeftButton);
    EXPECT_EQ(description.findChild<QLineEdit*>("Edit1")->text(), "%NE%");
    EXPECT_EQ(description.Result(), "Ormar");
    EXPECT_FALSE(ProgramFormToken(description, 8)->isEnabled());
}

TEST(EditProgramForm, OnlyPrihvatiWritesAndTheWorkingBoardNeverStays)
{
    ProgramFormCabinet cabinet;
    // The count before any dialog is the measure for both rounds, whether they end in a write or
    // not.
    const int boards = cabinet.element.ChildDaska().Count();
    // The cancel round has to come first, because the accept round overwrites the "B-%V%" that
    // cancelling must leave in place.
    for (const char* button : {"btnOdustani", "btnOK"}) {
        // DoEditCoSifra blocks until its dialog closes, so the clicks are queued beforehand and
        // run inside the dialog's own event loop.
        QTimer::singleShot(0, [button] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            EXPECT_EQ(modal->windowTitle(), "Šifra");
            modal->findChild<QLineEdit*>("Edit1")->setText("X-%D%");
            modal->findChild<QPushButton*>(button)->click();
        });
        const bool accepted = DoEditCoSifra(*cabinet.board);
        EXPECT_EQ(accepted, std::string(button) == "btnOK");
        EXPECT_EQ(cabinet.board->CleanSifra(), accepted ? "X-%D%" : "B-%V%");
        EXPECT_EQ(cabinet.element.ChildDaska().Count(), boards) << button;
        // No event loop runs between the rounds, so objects waiting in deleteLater are freed here
        // by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // No timer is queued for this call: it has to return false without opening a dialog, or the
    // test would wait forever.
    EXPECT_FALSE(DoEditElmOpis(*cabinet.board)) << "a board has no description";
}

TEST(EditProgramForm, Screenshot)
{
    ProgramFormCabinet cabinet;
    TEditProgramForm form(*cabinet.board, TEditProgramForm::prCode);
    form.show();
    // Lets the pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(form, "editprogramform.png"));
}

} // namespace
} // namespace kastro
