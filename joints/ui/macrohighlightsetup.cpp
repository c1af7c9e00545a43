/*
 * Lets the user edit the highlighter's attributes in place, with no working copy between window
 * and highlighter. Postavi takes pointers to the attributes in the order of the Entries table, so
 * a list row doubles as an index into them. A selected row is shown by ShowSelected, and edits go
 * back through SetStyleBit and ForegroundChosen, which then call Changed() on the highlighter.
 * Background, font and size skip the attributes and go straight to the lexer. Until Postavi has
 * run, there are no entries and no lexer, and the handlers do nothing.
 */
#include "joints/ui/macrohighlightsetup.h"

#include "joints/macrotokenizer.h"
#include "joints/ui/colorbutton.h"
#include "joints/ui/macrolexer.h"
#include "joints/ui/qcolorvalue.h"

#include "foundation/ui/formtranslator.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kastro {
namespace {

// Each size is both the text and the item data of a SizeBox entry; the lookup and the change
// handler use only the data, so the text could change freely.
constexpr int FontSizes[] = {6, 8, 10, 12, 14, 16, 18, 20};

// The list's entries and the attribute each one stands for (Space has none).
const struct {
    const char* caption;
    int attribute;
} Entries[] = {
    {"Komentar", TSynKMacroSyn::CommentAttr}, {"Sekcija", TSynKMacroSyn::SectionAttr},
    {"Objekt", TSynKMacroSyn::KeyAttr},       {"Kjučna riječ", TSynKMacroSyn::ObjAttr},
    {"X", TSynKMacroSyn::XAttr},              {"Y", TSynKMacroSyn::YAttr},
    {"Parametar", TSynKMacroSyn::ParamAttr},  {"Simbol", TSynKMacroSyn::SymbolAttr},
    {"String", TSynKMacroSyn::StringAttr},    {"Broj", TSynKMacroSyn::NumberAttr},
    {"Ostalo", TSynKMacroSyn::IdentifierAttr},
};

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// The window lives only for this call. It holds plain pointers into the highlighter, which
// therefore has to outlive the call; edits made before closing stay, however the window is closed.
void ShowMacroHighlightSetup(TSynKMacroSyn& highlighter, QsciScintilla* editor, QWidget* owner)
{
    TMacroHighlightSetup setup(owner);
    setup.Postavi(highlighter, editor);
    setup.exec();
}

TMacroHighlightSetup::TMacroHighlightSetup(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("MacroHighlightSetup");
    setWindowTitle("Setup");
    BuildControls();
    TranslateForm(this, "MK4Set");
    // The size is settled only after translation, since translated captions can be wider, and
    // centring needs the final size. A 400 x 300 window on a free area of 1920 x 1040 at the
    // origin goes to (959 - 199, 519 - 149) = (760, 370).
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TMacroHighlightSetup::BuildControls()
{
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // Rows must follow the table's order without gaps or sorting, because Selected() uses the row
    // number as the index into entries_.
    for (const auto& entry : Entries)
        ListBox1->addItem(entry.caption);
    ListBox1->setFixedWidth(130);

    auto* foreground = new QGroupBox("Boja slova", this);
    foreground->setObjectName("GroupBox1");
    ColorBox1 = new TColorButton(foreground);
    ColorBox1->setObjectName("ColorBox1");
    CheckBold = MakeCheck(foreground, "CheckBold", "Bold");
    CheckItalic = MakeCheck(foreground, "CheckItalic", "Italic");
    CheckUnderline = MakeCheck(foreground, "CheckUnderline", "Underline");
    CheckStrikeout = MakeCheck(foreground, "CheckStrikeout", "Strikeout");
    auto* foregroundLayout = new QVBoxLayout(foreground);
    for (QWidget* w : std::initializer_list<QWidget*>{ColorBox1, CheckBold, CheckItalic, CheckUnderline, CheckStrikeout})
        foregroundLayout->addWidget(w);

    auto* editorGroup = new QGroupBox(this);
    editorGroup->setObjectName("GroupBox2");
    ColorBox2 = new TColorButton(editorGroup);
    ColorBox2->setObjectName("ColorBox2");
    FontBox = new QFontComboBox(editorGroup);
    FontBox->setObjectName("FontBox");
    SizeBox = new QComboBox(editorGroup);
    SizeBox->setObjectName("SizeBox");
    for (int size : FontSizes)
        SizeBox->addItem(QString::number(size), size);
    auto* editorLayout = new QVBoxLayout(editorGroup);
    auto* backgroundLabel = new QLabel("Pozadina", editorGroup);
    backgroundLabel->setObjectName("Label1");
    auto* fontLabel = new QLabel("Font", editorGroup);
    fontLabel->setObjectName("Label2");
    editorLayout->addWidget(backgroundLabel);
    editorLayout->addWidget(ColorBox2);
    editorLayout->addWidget(fontLabel);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(FontBox, 1);
    fontRow->addWidget(SizeBox);
    editorLayout->addLayout(fontRow);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* right = new QVBoxLayout;
    right->addWidget(foreground);
    right->addWidget(editorGroup);
    right->addStretch();
    right->addWidget(ok, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addLayout(right);

    connect(ListBox1, &QListWidget::currentRowChanged, this, &TMacroHighlightSetup::ShowSelected);
    connect(ColorBox1, &TColorButton::ColorChanged, this, &TMacroHighlightSetup::ForegroundChosen);
    const std::pair<QCheckBox*, int> styleBoxes[] = {{CheckBold, THighlightAttribute::Bold},
                                                     {CheckItalic, THighlightAttribute::Italic},
                                                     {CheckUnderline, THighlightAttribute::Underline},
                                                     {CheckStrikeout, THighlightAttribute::StrikeOut}};
    // The capture bit = bit makes an ordinary variable for the lambda, as C++17 does not allow a
    // structured binding to be captured by its name.
    for (const auto& [box, bit] : styleBoxes)
        connect(box, &QCheckBox::toggled, this, [this, bit = bit](bool on) { SetStyleBit(bit, on); });
    connect(ColorBox2, &TColorButton::ColorChanged, this, [this](const QColor& color) {
        if (lexer_)
            lexer_->SetEditorBackground(color);
    });
    // Only the family is taken from the chosen font; the rest comes from the editor's current
    // font, so the size picked in SizeBox survives a change of family.
    connect(FontBox, &QFontComboBox::currentFontChanged, this, [this](const QFont& chosen) {
        if (!lexer_)
            return;
        QFont font = lexer_->EditorFont();
        font.setFamily(chosen.family());
        lexer_->SetEditorFont(font);
    });
    connect(SizeBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the box has no current entry, and then there is no size to read.
        if (!lexer_ || index < 0)
            return;
        QFont font = lexer_->EditorFont();
        font.setPointSize(SizeBox->itemData(index).toInt());
        lexer_->SetEditorFont(font);
    });
}

void TMacroHighlightSetup::Postavi(TSynKMacroSyn& highlighter, QsciScintilla* editor)
{
    highlighter_ = &highlighter;
    // A second call would otherwise append another eleven pointers behind the old ones, and rows
    // would keep reaching the former highlighter.
    entries_.clear();
    for (const auto& entry : Entries)
        entries_.push_back(&highlighter.Attribute(entry.attribute));
    // The cast gives null for an editor with another lexer or none. The attribute list still works
    // then, while the background, font and size controls have no effect.
    lexer_ = editor ? qobject_cast<TMacroLexer*>(editor->lexer()) : nullptr;
    if (!lexer_)
        return;
    // Filling the controls must not count as a choice by the user, or the handlers would write the
    // values back into the lexer and restyle the editor.
    const QSignalBlocker b1(ColorBox2), b2(FontBox), b3(SizeBox);
    ColorBox2->SetColor(lexer_->EditorBackground());
    FontBox->setCurrentFont(lexer_->EditorFont());
    // A size outside the list, such as 11, is not found and gives index -1: the box shows no entry
    // and the editor keeps its 11 points.
    SizeBox->setCurrentIndex(SizeBox->findData(lexer_->EditorFont().pointSize()));
}

// Null without a current row, and also before Postavi has filled entries_; callers have to check.
THighlightAttribute* TMacroHighlightSetup::Selected() const
{
    const int row = ListBox1->currentRow();
    return row >= 0 && row < static_cast<int>(entries_.size()) ? entries_[row] : nullptr;
}

void TMacroHighlightSetup::ShowSelected()
{
    const THighlightAttribute* a = Selected();
    if (!a)
        return;
    // Without the blockers each box that changes would call SetStyleBit, which would write the
    // same bit back and report a change that never happened.
    const QSignalBlocker b1(CheckBold), b2(CheckItalic), b3(CheckUnderline), b4(CheckStrikeout);
    ColorBox1->SetColor(ToQColor(a->Foreground, QGuiApplication::palette().color(QPalette::Text)));
    CheckBold->setChecked(a->Style & THighlightAttribute::Bold);
    CheckItalic->setChecked(a->Style & THighlightAttribute::Italic);
    CheckUnderline->setChecked(a->Style & THighlightAttribute::Underline);
    CheckStrikeout->setChecked(a->Style & THighlightAttribute::StrikeOut);
}

void TMacroHighlightSetup::SetStyleBit(int bit, bool on)
{
    THighlightAttribute* a = Selected();
    if (!a)
        return;
    // Only the given bit changes: clearing Bold on a bold italic attribute leaves Italic set.
    a->Style = on ? a->Style | bit : a->Style & ~bit;
    // Writing to the attribute alone shows nothing; this call is what tells the lexer to take over
    // the new values.
    highlighter_->Changed();
}

void TMacroHighlightSetup::ForegroundChosen(const QColor& color)
{
    THighlightAttribute* a = Selected();
    if (!a)
        return;
    a->Foreground = FromQColor(color);
    highlighter_->Changed();
}

} // namespace kastro
