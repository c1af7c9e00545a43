#pragma once
// The small window in which the user changes the joint-macro highlighter's colours
// and font styles and the editor's background and font. Every change shows at once;
// there is nothing to cancel.

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QListWidget;
class QsciScintilla;

namespace kastro {

class TColorButton;
class TMacroLexer;
class TSynKMacroSyn;
struct THighlightAttribute;

// Opens the window modally for the editor's highlighter (the editor's colours command).
void ShowMacroHighlightSetup(TSynKMacroSyn& highlighter, QsciScintilla* editor, QWidget* owner);

class TMacroHighlightSetup : public QDialog {
    Q_OBJECT

public:
    explicit TMacroHighlightSetup(QWidget* parent = nullptr);

    // Ties the list to the highlighter's attributes and shows the editor's background
    // and font (the editor's lexer must be a TMacroLexer for those).
    void Postavi(TSynKMacroSyn& highlighter, QsciScintilla* editor);

private:
    void BuildControls();
    THighlightAttribute* Selected() const;
    void ShowSelected();
    void SetStyleBit(int bit, bool on);
    void ForegroundChosen(const QColor& color);

    TSynKMacroSyn* highlighter_ = nullptr;
    TMacroLexer* lexer_ = nullptr;
    std::vector<THighlightAttribute*> entries_;

    QListWidget* ListBox1 = nullptr;
    TColorButton* ColorBox1 = nullptr;
    QCheckBox* CheckBold = nullptr;
    QCheckBox* CheckItalic = nullptr;
    QCheckBox* CheckUnderline = nullptr;
    QCheckBox* CheckStrikeout = nullptr;
    TColorButton* ColorBox2 = nullptr;
    QFontComboBox* FontBox = nullptr;
    QComboBox* SizeBox = nullptr;
};

} // namespace kastro
