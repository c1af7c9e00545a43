// The offer editors' rich text: RTF source read into Qt's text document with its fonts,
// sizes, colours, styles and alignments, written back on one line and read again.
#include "foundation/ui/richtext.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gmock/gmock.h>

namespace kastro::rtf {
namespace {

// What one run of text looks like, for comparing documents.
struct RichRun {
    int block;
    std::string text;
    std::string family;
    double points;
    bool bold, italic, underline;
    QRgb colour;  // 0 when the run has no colour of its own
    Qt::Alignment alignment;
    bool operator==(const RichRun&) const = default;
};

std::vector<RichRun> RichRuns(const QTextDocument& document)
{
    std::vector<RichRun> runs;
    int index = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++index)
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            runs.push_back({index, it.fragment().text().toStdString(),
                            families.isEmpty() ? std::string() : families.front().toStdString(),
                            f.fontPointSize(), f.fontWeight() >= QFont::DemiBold, f.fontItalic(),
                            f.fontUnderline(),
                            f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().rgb() : 0,
                            block.blockFormat().alignment() & Qt::AlignHorizontal_Mask});
        }
    return runs;
}

// A source as the platform's rich-edit control writes it: font and colour tables, a
// generator group, Windows-1250 bytes and a Unicode character with its stand-in.
const char* const kEditorSource =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1050{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}"
    "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\*\\generator Riched20 5.50.99.2050;}\\viewkind4\\uc1\\pard\\qc\\f0\\fs28 Ponuda \\'9a\\'e8\\par\r\n"
    "\\pard\\qr\\cf1\\b\\i\\ul\\f1\\fs20 Desno\\cf0\\b0\\i0\\ulnone  obi\\u269?no\\par\r\n}";

TEST(RichText, ReadsWhatTheEditorsWrite)
{
    QTextDocument document;
    LoadRichText(document, kEditorSource);
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_THAT(RichRuns(document),
                ::testing::ElementsAre(
                    RichRun{0, "Ponuda šč", "Arial", 14, false, false, false, 0, Qt::AlignHCenter},
                    RichRun{1, "Desno", "Times New Roman", 10, true, true, true, red, Qt::AlignRight},
                    RichRun{1, " obično", "Times New Roman", 10, false, false, false, 0, Qt::AlignRight}));
    EXPECT_EQ(document.blockCount(), 2) << "the closing paragraph mark adds no empty line";
}

TEST(RichText, TextOfTheSourceItself)
{
    struct Case {
        const char* source;
        const char* plain;
    };
    const Case cases[] = {
        {"{\\rtf1 a\\line b\\tab c}", "a\nb\tc"},
        {"{\\rtf1 \\{x\\}\\\\}", "{x}\\"},
        {"{\\rtf1{\\info{\\title Naslov}}{\\stylesheet{\\s0 Normal;}}{\\*\\unknown skip}tekst}", "tekst"},
        {"{\\rtf1\\uc0 \\u8364 x}", "€x"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
        {"{\\rtf1 prvi\\par\\par drugi}", "prvi\n\ndrugi"},
        // Damaged sources end where they stop making sense, without a crash.
        {"{\\rtf1 otvoreno", "otvoreno"},
        {"{\\rtf1 x\\'zz}", "x"},
        {"{\\rtf1 y}} poslije", "y"},
        {"{\\rtf1 z\\", "z"},
        // Not RTF: plain text as it stands.
        {"Prvi red\nDrugi {red}", "Prvi red\nDrugi {red}"},
        {"", ""},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        LoadRichText(document, c.source);
        EXPECT_EQ(document.toPlainText().toStdString(), c.plain) << c.source;
    }
}

TEST(RichText, WrittenOnOneLineAndReadBackEqual)
{
    QTextDocument document;
    LoadRichText(document, kEditorSource);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat special;
    special.setFontFamilies({"DejaVu Sans"});
    special.setFontPointSize(12);
    special.setForeground(QColor(0, 128, 0));
    cursor.insertBlock();
    cursor.insertText("→ {x} \\ 100% ž\t", special);
    cursor.insertBlock(); // an empty last line stays

    const std::string source = SaveRichText(document);
    EXPECT_EQ(source.find_first_of("\r\n"), std::string::npos);
    EXPECT_TRUE(IsRichText(source));
    EXPECT_THAT(source, ::testing::HasSubstr("\\'9e")) << "ž as its Windows-1250 byte";
    EXPECT_THAT(source, ::testing::HasSubstr("\\u8594?")) << "→ has no Windows-1250 byte";

    QTextDocument back;
    LoadRichText(back, source);
    EXPECT_EQ(RichRuns(back), RichRuns(document));
    EXPECT_EQ(back.blockCount(), document.blockCount());
    EXPECT_EQ(SaveRichText(back), source);
}

TEST(RichText, TellsRichFromPlain)
{
    EXPECT_TRUE(IsRichText("  {\\rtf1 x}"));
    EXPECT_FALSE(IsRichText("{\\rt"));
    EXPECT_FALSE(IsRichText("tekst {\\rtf1}"));
}

} // namespace
} // namespace kastro::rtf
