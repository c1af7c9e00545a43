/*
 * Gathers search settings in a modal dialog and runs them against a QScintilla editor.
 * AskEditorSearch opens the dialog on the shared options and writes the choices back on OK, so it
 * comes before RunEditorSearch, which reads those same options. Questions that arise during a run
 * go through a TEditorSearchPrompts, so a caller can answer them without message boxes. Direction
 * and starting point reach RunEditorSearch as parameters, not from the stored options.
 */
#include "foundation/codeedit/ui/editorsearch.h"

#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMessageBox>
#include <QVBoxLayout>

namespace kastro {
namespace {

// The order matters: setCurrentText puts free text only into an editable box, and adding items to
// an empty box selects the first one, so the text is set last.
QComboBox* HistoryBox(const QString& text, const QStringList& history, QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->addItems(history);
    box->setCurrentText(text);
    return box;
}

QCheckBox* OptionBox(const char* caption, bool on, QWidget* parent, const char* name)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

// The text first in the history, without a copy further down.
void Remember(QStringList& history, const QString& text)
{
    // An empty text never enters the history. The comparison below is exact, so "Abc" and "abc"
    // are separate entries; with the history b, a the text a gives a, b.
    if (text.isEmpty())
        return;
    history.removeAll(text);
    history.prepend(text);
}

QString Translated(const char* text) { return QString::fromStdString(TranslateText(text)); }

} // namespace

// Created on the first call and kept until exit. Callers get the one shared object, so a change
// through the reference is seen by the next search in whichever editor.
TEditorSearchOptions& EditorSearchOptions()
{
    static TEditorSearchOptions options;
    return options;
}

TEditorSearchDialog::TEditorSearchDialog(bool replace, const TEditorSearchOptions& options, QWidget* parent)
    : QDialog(parent), replace_(replace), start_(options)
{
    setObjectName(replace ? "TextReplaceDialog" : "TextSearchDialog");
    setWindowTitle(replace ? "Replace text" : "Search text");
    auto* form = new QFormLayout;
    SearchTextEdit = HistoryBox(options.SearchText, options.SearchHistory, this, "SearchTextEdit");
    form->addRow("&Search for:", SearchTextEdit);
    // In the search dialog ReplaceTextEdit stays null, so code that reads it must test replace_
    // first, as Options does.
    if (replace) {
        ReplaceTextEdit = HistoryBox(options.ReplaceText, options.ReplaceHistory, this, "ReplaceTextEdit");
        form->addRow("&Replace with:", ReplaceTextEdit);
    }
    CaseSensitiveBox = OptionBox("C&ase sensitivity", options.CaseSensitive, this, "CaseSensitiveBox");
    WholeWordsBox = OptionBox("&Whole words only", options.WholeWords, this, "WholeWordsBox");
    FromCaretBox = OptionBox("Search from &caret", options.FromCaret, this, "FromCaretBox");
    SelectionOnlyBox = OptionBox("&Selected text only", options.SelectionOnly, this, "SelectionOnlyBox");
    BackwardsBox = OptionBox("&Backwards", options.Backwards, this, "BackwardsBox");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QCheckBox* box : {CaseSensitiveBox, WholeWordsBox, FromCaretBox, SelectionOnlyBox, BackwardsBox})
        layout->addWidget(box);
    layout->addWidget(buttons);
    // Runs last, when all the widgets and their English captions exist.
    TranslateForm(this, "TextSRD");
}

TEditorSearchOptions TEditorSearchDialog::Options() const
{
    // Starting from the copy given to the constructor keeps the fields without a widget: a plain
    // search carries the replace text and its history through unchanged. Remember works on this
    // copy, so repeated calls give the same result.
    TEditorSearchOptions o = start_;
    o.SearchText = SearchTextEdit->currentText();
    Remember(o.SearchHistory, o.SearchText);
    if (replace_) {
        o.ReplaceText = ReplaceTextEdit->currentText();
        Remember(o.ReplaceHistory, o.ReplaceText);
    }
    o.CaseSensitive = CaseSensitiveBox->isChecked();
    o.WholeWords = WholeWordsBox->isChecked();
    o.FromCaret = FromCaretBox->isChecked();
    o.SelectionOnly = SelectionOnlyBox->isChecked();
    o.Backwards = BackwardsBox->isChecked();
    return o;
}

bool AskEditorSearch(bool replace, QWidget* parent)
{
    // The dialog works on a copy, so cancelling leaves the shared options as they were.
    TEditorSearchDialog dialog(replace, EditorSearchOptions(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    EditorSearchOptions() = dialog.Options();
    return true;
}

TEditorSearchPrompts DefaultSearchPrompts()
{
    TEditorSearchPrompts prompts;
    prompts.SearchWholeText = [](QWidget* parent) {
        return QMessageBox::warning(parent, QApplication::applicationName(),
                                    Translated("The is no selection available, search whole text?"),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    prompts.ReplaceOccurrence = [](QWidget* parent, const QString& found) {
        QMessageBox box(QMessageBox::Question, QApplication::applicationName(),
                        Translated("Replace this occurence of \"%s\"?").replace("%s", found),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::Cancel, parent);
        // Beside the found text, so that it stays visible.
        if (auto* editor = qobject_cast<QsciScintilla*>(parent)) {
            const long pos = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
            const int x = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
            const int y = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
            box.move(editor->viewport()->mapToGlobal(QPoint(x + 10, y + 20)));
        }
        switch (box.exec()) {
        case QMessageBox::Yes: return TEditorSearchPrompts::Yes;
        case QMessageBox::No: return TEditorSearchPrompts::No;
        case QMessageBox::YesToAll: return TEditorSearchPrompts::YesToAll;
        // Closing the box or pressing Escape counts as Cancel, as that button is present.
        default: return TEditorSearchPrompts::Cancel;
        }
    };
    return prompts;
}

bool RunEditorSearch(QsciScintilla& editor, bool replace, bool fromCaret, bool backwards,
                    const TEditorSearchPrompts& prompts)
{
    TEditorSearchOptions& o = EditorSearchOptions();
    const QString text = o.SearchText;
    // A selection equal to the search text is what a previous hit leaves behind, so it counts as
    // no selection; otherwise a repeated search would look only inside its own last match.
    if (o.SelectionOnly && (!editor.hasSelectedText() || editor.selectedText() == text)) {
        if (!prompts.SearchWholeText(&editor))
            return false;
        // This changes the shared options, so later searches no longer ask until the dialog sets
        // the choice again.
        o.SelectionOnly = false;
    }
    const bool forward = !backwards;
    bool found;
    if (o.SelectionOnly) {
        found = editor.findFirstInSelection(text, false, o.CaseSensitive, o.WholeWords, forward, true);
    } else {
        // Line and index -1 make findFirst begin at the caret. A whole-text search begins at 0, 0
        // when going forward and at the end of the last line when going backwards.
        int line = -1, index = -1;
        if (!fromCaret && forward) {
            line = index = 0;
        } else if (!fromCaret) {
            line = editor.lines() - 1;
            index = editor.text(line).size();
        }
        // Wrapping is off, so a replace run ends at the edge of the text. With wrapping, replacing
        // a by aa would keep finding its own output.
        found = editor.findFirst(text, false, o.CaseSensitive, o.WholeWords, false, forward, line, index, true);
    }
    if (!found) {
        QApplication::beep();
        int fromLine, fromIndex, toLine, toIndex;
        // A failed search drops the selection and leaves the caret at its edge in the search
        // direction. getSelection gives -1 when nothing is selected, and the caret then stays put.
        editor.getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
        if (fromLine >= 0)
            backwards ? editor.setCursorPosition(fromLine, fromIndex) : editor.setCursorPosition(toLine, toIndex);
        return false;
    }
    if (!replace)
        return true;
    bool all = false;
    do {
        // In a do loop, continue jumps to the condition, so findNext still moves on. Replacing foo
        // by Foo without case sensitivity thus passes over each existing Foo without a question.
        if (editor.selectedText() == o.ReplaceText)
            continue;
        const auto answer = all ? TEditorSearchPrompts::Yes : prompts.ReplaceOccurrence(&editor, text);
        // Cancel keeps the replacements already made, and the result is still true because
        // something was found.
        if (answer == TEditorSearchPrompts::Cancel)
            break;
        all = answer == TEditorSearchPrompts::YesToAll;
        if (answer != TEditorSearchPrompts::No)
            editor.replace(o.ReplaceText);
    } while (editor.findNext());
    return true;
}

} // namespace kastro
