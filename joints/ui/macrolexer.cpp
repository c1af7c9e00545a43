/*
 * Connects the macro highlighter to the editor control, using the token kind directly as the
 * editor's style number. Two paths meet here: ApplyAttributes turns attributes, background and
 * font into style definitions, while styleText runs the tokenizer and assigns those styles to the
 * text. The range a line ends in is kept as the control's line state, so that styling can begin at
 * any line.
 */
#include "joints/ui/macrolexer.h"

#include "joints/macrotokenizer.h"
#include "joints/ui/qcolorvalue.h"

#include <Qsci/qsciscintilla.h>

#include <QGuiApplication>
#include <QPalette>

namespace kastro {

TMacroLexer::TMacroLexer(TSynKMacroSyn& highlighter, QObject* parent)
    : QsciLexerCustom(parent), highlighter_(highlighter), font_("Courier New", 10)
{
    font_.setStyleHint(QFont::Monospace);
    // The callback holds this object's address, which is why the destructor has to replace it with
    // an empty one while the highlighter lives on.
    highlighter_.SetOnChange([this] { ApplyAttributes(); });
    ApplyAttributes();
}

TMacroLexer::~TMacroLexer()
{
    highlighter_.SetOnChange({});
}

const char* TMacroLexer::language() const { return "General"; }

QString TMacroLexer::description(int style) const
{
    const THighlightAttribute* attribute = highlighter_.AttributeOfKind(style);
    return attribute ? QString::fromStdString(attribute->DisplayName) : QString();
}

void TMacroLexer::SetEditorBackground(const QColor& color)
{
    background_ = color;
    ApplyAttributes();
}

void TMacroLexer::SetEditorFont(const QFont& font)
{
    font_ = font;
    ApplyAttributes();
}

void TMacroLexer::ApplyAttributes()
{
    const QColor text = QGuiApplication::palette().color(QPalette::Text);
    setDefaultPaper(background_);
    setDefaultFont(font_);
    setDefaultColor(text);
    setPaper(background_, QsciScintillaBase::STYLE_DEFAULT);
    setFont(font_, QsciScintillaBase::STYLE_DEFAULT);
    // Each kind starts again from the plain font and colours, so that nothing carries over from
    // the kind before; a kind without an attribute keeps them.
    for (int kind = 0; kind < TokenKindCount; ++kind) {
        const THighlightAttribute* a = highlighter_.AttributeOfKind(kind);
        QFont font = font_;
        QColor fore = text, back = background_;
        if (a) {
            font.setBold(a->Style & THighlightAttribute::Bold);
            font.setItalic(a->Style & THighlightAttribute::Italic);
            font.setUnderline(a->Style & THighlightAttribute::Underline);
            font.setStrikeOut(a->Style & THighlightAttribute::StrikeOut);
            fore = ToQColor(a->Foreground, text);
            back = ToQColor(a->Background, background_);
        }
        setColor(fore, kind);
        setPaper(back, kind);
        setFont(font, kind);
    }
}

void TMacroLexer::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed)
        return;
    auto send = [ed](unsigned int message, unsigned long w = 0, long l = 0) {
        return ed->SendScintilla(message, w, l);
    };
    const int lines = static_cast<int>(send(QsciScintillaBase::SCI_GETLINECOUNT));
    int line = static_cast<int>(send(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    // The state of the line above says which range this line begins in; the first line has none
    // above it and starts with rsUnKnown.
    highlighter_.SetRange(line > 0 ? static_cast<TRangeState>(send(QsciScintillaBase::SCI_GETLINESTATE, line - 1))
                                   : rsUnKnown);
    // Past the asked end, lines are styled again only while the range they start in changed.
    bool rangeChanged = true;
    QByteArray text;
    for (; line < lines; ++line) {
        const long lineStart = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        if (lineStart >= end && !rangeChanged)
            break;
        const long length = send(QsciScintillaBase::SCI_LINELENGTH, line);
        // SCI_GETLINE writes no terminating zero, so the length has to be passed on; the view
        // below leaves out the spare byte.
        text.resize(length + 1);
        ed->SendScintilla(QsciScintillaBase::SCI_GETLINE, line, text.data());
        startStyling(static_cast<int>(lineStart));
        for (highlighter_.SetLine(std::string_view(text.constData(), length)); !highlighter_.GetEol();
             highlighter_.Next())
            setStyling(static_cast<int>(highlighter_.GetToken().size()), highlighter_.GetTokenKind());
        const long range = highlighter_.GetRange();
        // The old state must be read before the next statement overwrites it; in the reverse order
        // the two would always be equal and styling would stop at the asked end.
        rangeChanged = send(QsciScintillaBase::SCI_GETLINESTATE, line) != range;
        send(QsciScintillaBase::SCI_SETLINESTATE, line, range);
    }
}

} // namespace kastro
