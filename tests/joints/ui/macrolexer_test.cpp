/*
 * Checks that the macro highlighter's token kinds, colours and fonts reach a Scintilla editor
 * through its lexer. The fixture binds one highlighter, one editor and one lexer to a short macro
 * text. The tests then read styles back from the editor control by message, with the token kind
 * serving as the style number. Changes go in through the text, the highlighter or the setup
 * window, and the text must be coloured again before token styles are read after an edit.
 */
#include "joints/macrotokenizer.h"
#include "joints/ui/colorbutton.h"
#include "joints/ui/macrohighlightsetup.h"
#include "joints/ui/macrolexer.h"
#include "foundation/ui/screenshot.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPalette>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kastro {
namespace {

using Sci = QsciScintillaBase;

// Scintilla passes colours as numbers with red in the lowest byte, the reverse of the usual RGB
// order. QColor(255, 255, 224) gives 255 + 255 * 256 + 224 * 65536 = 14745599.
long Bgr(const QColor& c) { return c.red() | c.green() << 8 | c.blue() << 16; }

class MacroEditorTest : public ::testing::Test {
protected:
    MacroEditorTest()
    {
        ConfigureForMacroEditor(highlighter);
        // The editor is the lexer's parent and deletes it, so the fixture keeps a plain pointer.
        lexer = new TMacroLexer(highlighter, &editor);
        editor.setLexer(lexer);
        editor.resize(420, 160);
        editor.setText("[GRUPA1] // holes\nGB=obj2.param1000GB\na { open\nstill } GX=1\nRY1=PMAXX;'s'\n");
        Colourise();
    }
    // An end of -1 means the end of the document. The call styles at once, without waiting for the
    // editor to paint.
    void Colourise() { editor.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L); }
    int StyleAt(int line, int column)
    {
        const long pos = editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, line) + column;
        return static_cast<int>(editor.SendScintilla(Sci::SCI_GETSTYLEAT, pos));
    }
    long Style(unsigned int message, int style) { return editor.SendScintilla(message, style); }

    TSynKMacroSyn highlighter; // outlives the editor and its lexer
    QsciScintilla editor;
    TMacroLexer* lexer = nullptr;
};

TEST_F(MacroEditorTest, StylesEachTokenByItsKindAcrossLines)
{
    // Each entry is a line and column, both from 0, with the expected kind. In "still } GX=1" the
    // comment runs up to the brace at column 6, the X word starts at 8 and its number is at 11.
    const struct {
        int line, column, kind;
    } cases[] = {
        {0, 0, tkSection}, {0, 7, tkSection}, {0, 8, tkSpace}, {0, 9, tkComment}, {0, 16, tkComment},
        {1, 0, TkObj},     {1, 2, tkUnknown}, {1, 3, tkKey},   {1, 7, tkUnknown}, {1, 8, tkparam},
        {2, 0, tkIdentifier}, {2, 2, tkComment}, {3, 0, tkComment}, {3, 6, tkComment}, {3, 8, TkX},
        {3, 11, tkNumber}, {4, 0, Tky},       {4, 4, tkKey},   {4, 9, tkSymbol},  {4, 10, tkString},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleAt(c.line, c.column), c.kind) << c.line << ":" << c.column;

    // Closing the comment on its own line restyles the line after it.
    editor.insertAt("}", 2, 8);
    Colourise();
    EXPECT_EQ(StyleAt(3, 0), tkIdentifier);
    EXPECT_EQ(StyleAt(3, 6), tkUnknown);
    editor.show();
    EXPECT_TRUE(QFileInfo::exists(test::SaveScreenshot(editor, "macroeditor")));
}

TEST_F(MacroEditorTest, AttributesShowAsEditorStyles)
{
    EXPECT_EQ(Style(Sci::SCI_STYLEGETFORE, TkX), Bgr(Qt::red));
    // The editor control keeps the font's exact weight, negated.
    EXPECT_EQ(std::abs(Style(Sci::SCI_STYLEGETWEIGHT, TkX)), QFont::Bold);
    EXPECT_EQ(Style(Sci::SCI_STYLEGETFORE, Tky), Bgr(QColor(0, 255, 0)));
    EXPECT_EQ(Style(Sci::SCI_STYLEGETITALIC, tkComment), 1);
    EXPECT_EQ(std::abs(Style(Sci::SCI_STYLEGETWEIGHT, tkKey)), QFont::Normal);
    // This colour comes from the running application's palette, so the expected value is read from
    // there as well and holds under a different desktop theme.
    EXPECT_EQ(Style(Sci::SCI_STYLEGETFORE, tkUnknown),
              Bgr(QGuiApplication::palette().color(QPalette::Highlight))); // the menu-highlight colour
    EXPECT_EQ(Style(Sci::SCI_STYLEGETFORE, tkComment), Bgr(QGuiApplication::palette().color(QPalette::Text)));
    EXPECT_EQ(Style(Sci::SCI_STYLEGETBACK, tkComment), Bgr(Qt::white));
    EXPECT_EQ(lexer->description(TkObj), "Reserved Word2");
}

TEST(MacroLexer, AHighlighterOutlivingItsEditorChangesSafely)
{
    TSynKMacroSyn highlighter;
    {
        QsciScintilla editor;
        // The inner scope destroys the editor and, through parentage, the lexer, while the
        // highlighter lives on.
        editor.setLexer(new TMacroLexer(highlighter, &editor));
    }
    highlighter.SetXWords({"QX"}); // would reach the freed lexer
    // The word "QX" matches "qx1", so neither the case nor the digit at the end matters.
    EXPECT_TRUE(highlighter.IsXword("qx1"));
}

TEST_F(MacroEditorTest, SetupWindowChangesTheEditorAtOnce)
{
    QFont font = lexer->EditorFont();
    font.setPointSize(11); // not a listed size
    lexer->SetEditorFont(font);
    TMacroHighlightSetup setup;
    setup.Postavi(highlighter, &editor);
    auto* list = setup.findChild<QListWidget*>("ListBox1");
    auto* fore = setup.findChild<TColorButton*>("ColorBox1");
    auto* back = setup.findChild<TColorButton*>("ColorBox2");
    auto* bold = setup.findChild<QCheckBox*>("CheckBold");
    auto* italic = setup.findChild<QCheckBox*>("CheckItalic");
    auto* underline = setup.findChild<QCheckBox*>("CheckUnderline");
    auto* sizes = setup.findChild<QComboBox*>("SizeBox");
    auto* fonts = setup.findChild<QFontComboBox*>("FontBox");
    ASSERT_TRUE(list && fore && back && bold && italic && underline && sizes && fonts);
    ASSERT_NE(setup.findChild<QCheckBox*>("CheckStrikeout"), nullptr);
    EXPECT_EQ(setup.windowTitle(), "Setup");
    ASSERT_EQ(list->count(), 11);
    EXPECT_EQ(list->item(3)->text(), "Kjučna riječ");
    EXPECT_EQ(sizes->count(), 8);
    // Size 11 is missing from the eight listed sizes, so the box shows no choice instead of a
    // wrong one.
    EXPECT_EQ(sizes->currentIndex(), -1);
    EXPECT_EQ(back->Color(), QColor(Qt::white));

    // Without a selected entry style changes touch nothing.
    const TSynKMacroSyn before = highlighter;
    underline->setChecked(true);
    for (int i = 0; i < TSynKMacroSyn::AttributeCount; ++i)
        EXPECT_EQ(highlighter.Attribute(i), before.Attribute(i));

    list->setCurrentRow(4); // "X"
    EXPECT_EQ(fore->Color(), QColor(Qt::red));
    EXPECT_TRUE(bold->isChecked());
    // The box was ticked while no entry was selected. Selecting a row loads the boxes from that
    // entry, which clears the tick.
    EXPECT_FALSE(underline->isChecked());
    italic->setChecked(true);
    EXPECT_EQ(highlighter.XAttri().Style, THighlightAttribute::Bold | THighlightAttribute::Italic);
    EXPECT_EQ(Style(Sci::SCI_STYLEGETITALIC, TkX), 1);
    fore->SetColor(Qt::blue, true);
    EXPECT_EQ(highlighter.XAttri().Foreground, RgbColor(0, 0, 255));
    EXPECT_EQ(Style(Sci::SCI_STYLEGETFORE, TkX), Bgr(Qt::blue));

    list->setCurrentRow(0); // "Komentar"
    EXPECT_TRUE(italic->isChecked());
    EXPECT_FALSE(bold->isChecked());

    // The row for comments is still selected, yet the background of identifiers changes too. The
    // size set next likewise shows on the section style.
    back->SetColor(QColor(255, 255, 224), true);
    EXPECT_EQ(Style(Sci::SCI_STYLEGETBACK, tkIdentifier), Bgr(QColor(255, 255, 224)));
    sizes->setCurrentIndex(sizes->findText("14"));
    EXPECT_EQ(Style(Sci::SCI_STYLEGETSIZE, tkSection), 14);
    EXPECT_EQ(lexer->EditorFont().pointSize(), 14);

    setup.show();
    EXPECT_TRUE(QFileInfo::exists(test::SaveScreenshot(setup, "macrohighlightsetup")));
    editor.show();
    EXPECT_TRUE(QFileInfo::exists(test::SaveScreenshot(editor, "macroeditor_recoloured")));
}

} // namespace
} // namespace kastro
