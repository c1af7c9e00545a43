/*
 * Supplies label helpers, a two-colour progress bar and the progress page. TProgressPage receives
 * the calls of the running work and turns them into label texts, bar values and message boxes. The
 * work runs on the window's own thread, so Step and Progress process events to let the window
 * repaint.
 */
#include "install/ui/installwidgets.h"

#include "foundation/useralerts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace kastro::install {

// Returned by reference, so assigning to it replaces the dialog for later questions. With the
// default handler, any answer other than Yes counts as No.
QuestionHandler& InstallQuestionHandler()
{
    static QuestionHandler handler = [](const std::string& text) {
        return QMessageBox::question(nullptr, QString(), QString::fromStdString(text),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    return handler;
}

TInstallBar::TInstallBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("ProgressBar");
    setFixedSize(386, 16);
}

void TInstallBar::SetProgress(long done, long total)
{
    done_ = done;
    // A total of zero or less becomes 1, because both the painting and the percentage divide by
    // it.
    total_ = total > 0 ? total : 1;
    update();
}

void TInstallBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // 386 is the fixed width set in the constructor. At 25 of 100 the share is 96.5, rounded to 97
    // navy pixels, and red fills the other 289.
    const int navy = static_cast<int>(std::lround(static_cast<double>(done_) / total_ * 386.0));
    p.fillRect(0, 0, navy, height(), QColor(0, 0, 128));
    p.fillRect(navy, 0, width() - navy, height(), Qt::red);
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int x, int y, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + 4);
        label->setFont(font);
    }
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLabel* PlaceWrappedLabel(QWidget* parent, const char* name, int x, int y, int width)
{
    QLabel* label = PlaceLabel(parent, name, QString(), x, y);
    // With the width fixed, the adjustSize in SetWrappedText can only change the height, so long
    // text grows downwards.
    label->setWordWrap(true);
    label->setFixedWidth(width);
    return label;
}

void SetWrappedText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

TProgressPage::TProgressPage(QWidget* parent, const QString& title) : QWidget(parent)
{
    setObjectName("ProgressPage");
    Title = PlaceLabel(this, "ProgressTitle", title, 200, 20, true);
    StepText = PlaceLabel(this, "StepText", QString(), 200, 70);
    Line1 = PlaceLabel(this, "FileLine1", QString(), 200, 100);
    Line2 = PlaceLabel(this, "FileLine2", QString(), 200, 120);
    // These labels start empty and so were sized to almost nothing. Later texts do not resize
    // them, so they need their full width now.
    for (QLabel* l : {StepText, Line1, Line2})
        l->setFixedWidth(390);
    Bar = new TInstallBar(this);
    Bar->move(200, 160);
    Percent = PlaceLabel(this, "Percent", "0%", 200, 180);
    Notice = PlaceLabel(this, "Notice", "Neke datoteke ili mape nisu obrisane. Obrišite ručno folder", 200, 220);
    NoticeFolder = PlaceWrappedLabel(this, "NoticeFolder", 200, 240, 390);
    // Hidden explicitly, so they stay out of sight when the page is shown, until the owner calls
    // show().
    Notice->hide();
    NoticeFolder->hide();
    ExitButton = new QPushButton("Izlaz", this);
    ExitButton->setObjectName("ExitButton");
    ExitButton->setGeometry(510, 355, 80, 26);
}

void TProgressPage::Message(const std::string& text)
{
    ShowMessage(text);
}

bool TProgressPage::Question(const std::string& text)
{
    return InstallQuestionHandler()(text);
}

void TProgressPage::Step(const std::string& text)
{
    StepText->setText(QString::fromStdString(text));
    QApplication::processEvents();
}

void TProgressPage::FileLines(const std::string& first, const std::string& second)
{
    // No events are processed here; the new lines appear with the next Step or Progress.
    Line1->setText(QString::fromStdString(first));
    Line2->setText(QString::fromStdString(second));
}

void TProgressPage::Progress(long done, long total)
{
    // The bar comes first because the percentage divides by its total: 1 of 3 gives 33%.
    Bar->SetProgress(done, total);
    Percent->setText(QString("%1%").arg(std::lround(static_cast<double>(done) * 100.0 / Bar->Total())));
    Percent->adjustSize();
    // The window stays responsive through these pauses only.
    QApplication::processEvents();
}

} // namespace kastro::install
