/*
 * Replays a clipboard paste through the field's key filter, character by character, on a copy of
 * the text without the selection. The field is written only once the filter has accepted every
 * character.
 */
#include "editor/ui/numberpaste.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

namespace kastro {

namespace {

// The text after typing the keys at the caret (which moves past them); none when the
// filter refuses one of them.
std::optional<std::string> TypedThrough(const TNumberKeyFilter& filter, std::string text, int& cursor,
                                        const std::string& keys)
{
    for (const char key : keys) {
        const std::optional<char> typed = filter(text, cursor, key);
        // A backspace from the filter would delete rather than insert, so it also refuses the
        // paste.
        if (!typed || *typed == '\b')
            return std::nullopt;
        text.insert(std::size_t(cursor), 1, *typed);
        ++cursor;
    }
    return text;
}

} // namespace

bool PasteThroughFilter(QLineEdit& field, QKeyEvent& event, const TNumberKeyFilter& filter)
{
    if (!event.matches(QKeySequence::Paste))
        return false;
    // True tells the caller that the key is dealt with.
    if (field.isReadOnly())
        return true;
    QString rest = field.text();
    int cursor = field.cursorPosition();
    if (field.hasSelectedText()) {
        cursor = field.selectionStart();
        rest.remove(cursor, field.selectedText().size());
    }
    const QString pasted = QApplication::clipboard()->text();
    // Below 128 each character is a single UTF-8 byte, as the char-wise filter needs.
    for (const QChar c : pasted)
        if (c.unicode() >= 128)
            return true;
    if (const auto text = TypedThrough(filter, rest.toStdString(), cursor, pasted.toStdString())) {
        // setText moves the caret to the end and clears the modified flag, so both are set again
        // afterwards.
        field.setText(QString::fromStdString(*text));
        field.setCursorPosition(cursor);
        field.setModified(true);
    }
    return true;
}

} // namespace kastro
