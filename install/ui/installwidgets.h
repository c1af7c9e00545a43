#pragma once
// What the installer's and uninstaller's windows share: the two-colour progress bar
// of 386 pixels with its percentage, the progress page, the view that shows a run's
// steps on it, and the question hook tests replace.

#include "install/installview.h"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace kastro::install {

// Yes/No questions of a run; a message box unless a test replaces it.
using QuestionHandler = std::function<bool(const std::string& text)>;
QuestionHandler& InstallQuestionHandler();

class TInstallBar : public QWidget {
    Q_OBJECT
public:
    explicit TInstallBar(QWidget* parent);
    void SetProgress(long done, long total);
    long Done() const { return done_; }
    long Total() const { return total_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    long done_ = 0;
    long total_ = 100;
};

// The progress page: title, current step, two file lines, bar, percentage, notice
// lines (hidden until needed) and the button "Izlaz".
class TProgressPage : public QWidget, public TInstallView {
    Q_OBJECT
public:
    TProgressPage(QWidget* parent, const QString& title);

    void Message(const std::string& text) override;
    bool Question(const std::string& text) override;
    void Step(const std::string& text) override;
    void FileLines(const std::string& first, const std::string& second) override;
    void Progress(long done, long total) override;

    QLabel* Title;
    QLabel* StepText;
    QLabel* Line1;
    QLabel* Line2;
    TInstallBar* Bar;
    QLabel* Percent;
    QLabel* Notice;
    QLabel* NoticeFolder;
    QPushButton* ExitButton;
};

// A label with the given object name and text at a position of the parent.
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int x, int y, bool bold = false);
// An empty label of a fixed width for a text of the user's (a product line, a folder)
// that wraps rather than being cut off; SetWrappedText fills it.
QLabel* PlaceWrappedLabel(QWidget* parent, const char* name, int x, int y, int width);
void SetWrappedText(QLabel* label, const QString& text);

} // namespace kastro::install
