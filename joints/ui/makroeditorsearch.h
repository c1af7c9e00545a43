#pragma once
// Search and replace in the joint-macro editor: the options and texts of the last
// search (kept for the program's run and shared by every editor window), the search
// and replace dialogs, and the search itself over the editor control with one
// confirmation per replaced occurrence.

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QsciScintilla;

namespace kastro {

struct TMacroSearchOptions {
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
TMacroSearchOptions& MacroSearchOptions();

// The search dialog, or with replace the replace dialog, over a copy of the options.
class TMacroSearchDialog : public QDialog {
    Q_OBJECT

public:
    TMacroSearchDialog(bool replace, const TMacroSearchOptions& options, QWidget* parent = nullptr);
    TMacroSearchOptions Options() const;

private:
    bool replace_;
    TMacroSearchOptions start_;
    QComboBox* SearchTextEdit = nullptr;
    QComboBox* ReplaceTextEdit = nullptr;
    QCheckBox* CaseSensitiveBox = nullptr;
    QCheckBox* WholeWordsBox = nullptr;
    QCheckBox* FromCaretBox = nullptr;
    QCheckBox* SelectionOnlyBox = nullptr;
    QCheckBox* BackwardsBox = nullptr;
};

// The user's answers during a search: whether to search the whole text when there is
// no selection, and per occurrence whether to replace it.
struct TMacroSearchPrompts {
    enum Answer { Yes, No, YesToAll, Cancel };
    std::function<bool(QWidget* parent)> SearchWholeText;
    std::function<Answer(QWidget* parent, const QString& found)> ReplaceOccurrence;
};
// Message boxes.
TMacroSearchPrompts DefaultSearchPrompts();

// One search (or replace) with the program-wide options; false when nothing was found.
// fromCaret false searches the whole text.
bool RunMacroSearch(QsciScintilla& editor, bool replace, bool fromCaret, bool backwards,
                    const TMacroSearchPrompts& prompts);

} // namespace kastro
