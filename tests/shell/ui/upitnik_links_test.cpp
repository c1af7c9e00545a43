/*
 * Checks the answers of a three-button question and the behaviour of clickable labels. The
 * question is answered by an action queued before it opens, once for each way of leaving it. For
 * the labels, a catcher object takes over the desktop's URL handling, so a click delivers its link
 * to the test instead of starting a browser or mail program. Hover colours are tested with
 * hand-made enter and leave events.
 */
#include "shell/ui/linklabels.h"
#include "shell/ui/upitnik.h"

#include "uitest.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace kastro {
namespace {

using uitest::OnNextModal;

TEST(Upitnik, EachAnswerAndClosingGiveTheirNumbers)
{
    uitest::TranslatedForms forms;
    struct Case {
        const char* action; // a button, "Enter", or "close"
        uint8_t answer;
    };
    // Enter must act like Button1, and closing the window like Button3.
    for (const Case c : {Case{"Button1", 1}, Case{"Button2", 2}, Case{"Button3", 0}, Case{"Enter", 1}, Case{"close", 0}}) {
        TUpitnik question;
        EXPECT_EQ(question.windowTitle(), "Question");
        EXPECT_EQ(question.Button1->text(), "New project");
        question.whattodo = 2; // a stale answer never leaks through
        OnNextModal([c](QWidget* dialog) {
            const std::string action = c.action;
            if (action == "Enter")
                QTest::keyClick(dialog, Qt::Key_Return);
            else if (action == "close")
                dialog->close();
            else {
                SaveScreenshot(*dialog, "upitnik.png");
                dialog->findChild<QPushButton*>(c.action)->click();
            }
        });
        EXPECT_EQ(question.StartOpcija(), c.answer) << c.action;
    }
}

// Catches the links the labels hand to the desktop.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Qt calls the handler by its name, so this must remain a slot called "open" that takes a URL.
    void open(const QUrl& url) { opened << url; }
};

TEST(LinkLabels, ClicksOpenTheLinkAfterTheLabelsOwnClick)
{
    LinkCatcher catcher;
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");

    QWidget form;
    auto* web = new TWebLabel(&form);
    web->setText("kastro");
    web->Address = "https://example.org/kastro";
    auto* mail = new TMailLabel(&form);
    mail->setText("pisi nam");
    mail->move(0, 30);
    form.show();
    EXPECT_TRUE(web->font().underline());
    EXPECT_EQ(web->cursor().shape(), Qt::PointingHandCursor);

    QSignalSpy own(web, &TLinkLabel::clicked);
    QTest::mouseClick(web, Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(own.count(), 1);
    QTest::mouseClick(mail, Qt::LeftButton, {}, {3, 3});
    // With no address or subject set, the link still has all its fixed parts, and it is handed
    // over all the same.
    EXPECT_EQ(mail->e_mail, "mailto:@?subject=");
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], QUrl("https://example.org/kastro"));
    EXPECT_EQ(catcher.opened[1].scheme(), "mailto");

    // The catcher is a local object, so the handlers are removed before it goes out of scope.
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(scheme);
}

TEST(LinkLabels, TheActiveColourShowsOnlyWhileTheMouseIsOver)
{
    TWebLabel label;
    label.SetActiveColor(Qt::red);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    // The label is never shown and gets no real mouse events, so they are sent to it directly.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    // With the mouse outside, a new normal colour takes effect at once, without another event.
    label.SetNormalColor(Qt::darkGreen);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
}

} // namespace
} // namespace kastro

#include "upitnik_links_test.moc"
#include "support/screenshot.h"
