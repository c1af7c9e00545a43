#pragma once
// Search and replace in the code editors (joint macros, scripts): the options and
// texts of the last search (kept for the program's run and shared by every editor
// window of both kinds), the search
// and replace dialogs, and the search itself over the editor control with one
// confirmation per replaced occurrence.

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QsciScintilla;

namespace kastro {

struct TEditorSearchOptions {
    QString SearchText;
    QStringList SearchHistory;
    QString ReplaceText;
    QStringList ReplaceHistory;
    bool Backwards = false;
    bool CaseSensitive = false;
    bool FromCaret = false;
    bool SelectionOnly = false;
    bool WholeWords = false;
};
// The program-wide options of the last search.
TEditorSearchOptions& EditorSearchOptions();

// The search dialog, or with replace the replace dialog, over a copy of the options.
class TEditorSearchDialog : public QDialog {
    Q_OBJECT

public:
    TEditorSearchDialog(bool replace, const TEditorSearchOptions& options, QWidget* parent = nullptr);
    TEditorSearchOptions Options() const;

private:
    bool replace_;
    TEditorSearchOptions start_;
    QComboBox* SearchTextEdit = nullptr;
    QComboBox* ReplaceTextEdit = nullptr;
    QCheckBox* CaseSensitiveBox = nullptr;
    QCheckBox* WholeWordsBox = nullptr;
    QCheckBox* FromCaretBox = nullptr;
    QCheckBox* SelectionOnlyBox = nullptr;
    QCheckBox* BackwardsBox = nullptr;
};

// Shows the search (or replace) dialog with the last options; on OK its choices become
// the last options. False when the user cancelled.
bool AskEditorSearch(bool replace, QWidget* parent);

// The user's answers during a search: whether to search the whole text when there is
// no selection, and per occurrence whether to replace it.
struct TEditorSearchPrompts {
    enum Answer { Yes, No, YesToAll, Cancel };
    std::function<bool(QWidget* parent)> SearchWholeText;
    std::function<Answer(QWidget* parent, const QString& found)> ReplaceOccurrence;
};
// Message boxes.
TEditorSearchPrompts DefaultSearchPrompts();

// One search (or replace) with the program-wide options; false when nothing was found.
// fromCaret false searches the whole text.
bool RunEditorSearch(QsciScintilla& editor, bool replace, bool fromCaret, bool backwards,
                    const TEditorSearchPrompts& prompts);

} // namespace kastro
