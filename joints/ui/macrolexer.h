#pragma once
// The joint-macro highlighter inside the code editor control: styles the editor's
// text line by line with the highlighter's token kinds (one editor style per kind),
// carries each line's range state to the next line, and shows the attributes'
// colours and styles over the editor's own background and font, live when they change.

#include <Qsci/qscilexercustom.h>

#include <QColor>
#include <QFont>

namespace kastro {

class TSynKMacroSyn;

class TMacroLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    // The highlighter must outlive the lexer; the lexer takes its change notification.
    TMacroLexer(TSynKMacroSyn& highlighter, QObject* parent = nullptr);
    ~TMacroLexer() override;

    TSynKMacroSyn& Highlighter() const { return highlighter_; }

    const char* language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;

    // The editor's own background and font, under the attributes.
    QColor EditorBackground() const { return background_; }
    void SetEditorBackground(const QColor& color);
    QFont EditorFont() const { return font_; }
    void SetEditorFont(const QFont& font);

    // Shows the attributes' current colours and styles in the editor.
    void ApplyAttributes();

private:
    TSynKMacroSyn& highlighter_;
    QColor background_ = Qt::white;
    QFont font_;
};

} // namespace kastro
