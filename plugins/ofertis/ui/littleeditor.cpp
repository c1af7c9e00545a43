/*
 * Formats the text of one rich-text editor at a time and passes each change of the title on to its
 * owner. A choice on the toolbar becomes a partial character format merged into the active editor,
 * while cursor and selection signals run the other way and make the toolbar show what stands at
 * the caret. The lists and buttons react to user signals only, and fShowing also blocks merging
 * during a refresh, so showing a format does not apply it. The form joins one toolbar to one
 * editor, and ShowLittleEditor places the form in a panel.
 */
#include "plugins/ofertis/ui/littleeditor.h"

#include "foundation/ui/formtranslator.h"
#include "foundation/ui/richtext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kastro::ofertis {

// The toolbar adds its swatches in this order and uses the chosen index here, so a colour's
// position is also its list index.
const std::array<QColor, 16> kLittleEditorColours{
    QColor(0x000000u), QColor(0xFFFFFFu), QColor(0x808080u), QColor(0xC0C0C0u), QColor(0x00FFFFu), QColor(0xFF0000u),
    QColor(0x00FF00u), QColor(0xFFFF00u), QColor(0x0000FFu), QColor(0xFF00FFu), QColor(0x800000u), QColor(0x008000u),
    QColor(0x808000u), QColor(0x000080u), QColor(0x800080u), QColor(0x008080u)};

namespace {

// A swatch framed in black, inset as the list draws its entries.
QIcon ColourSwatch(const QColor& colour)
{
    // The 49 by 14 pixmap less the inset leaves a frame of 41 by 10. The outline is drawn one
    // pixel smaller because the pen adds that pixel again, and the colour fills the 39 by 8 inside
    // it.
    QPixmap pixmap(49, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect frame = pixmap.rect().adjusted(4, 2, -4, -2);
    painter.setPen(Qt::black);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.fillRect(frame.adjusted(1, 1, -1, -1), colour);
    return QIcon(pixmap);
}

// A printer drawn here: no font installed by default holds a printer sign.
QIcon PrinterImage()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::white);
    painter.drawRect(4, 1, 7, 5);   // the sheet going in
    painter.setBrush(QColor(0xA0, 0xA0, 0xA0));
    painter.drawRect(1, 5, 13, 6);  // the body
    painter.setBrush(Qt::white);
    painter.drawRect(4, 9, 7, 5);   // the sheet coming out
    return QIcon(pixmap);
}

QToolButton* ToolbarButton(QWidget* parent, const char* name, const QString& text, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    return button;
}

} // namespace

std::string RichEditToText(const QTextEdit& editor)
{
    std::string text = rtf::SaveRichText(*editor.document());
    // Paragraphs are control words in RTF, so dropping the raw line breaks does not join them.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    return text;
}

void TextToRichEdit(QTextEdit& editor, const std::string& text)
{
    rtf::LoadRichText(*editor.document(), text);
}

TRichToolbar::TRichToolbar(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    fFonts = new QComboBox(this);
    fFonts->setObjectName("FontName");
    fFonts->setFixedWidth(200);
    fSizes = new QComboBox(this);
    fSizes->setObjectName("FontSize");
    fSizes->setEditable(true);
    fSizes->setValidator(new QIntValidator(1, 999, fSizes));
    fSizes->setFixedWidth(47);
    fColours = new QComboBox(this);
    fColours->setObjectName("ColorBox");
    fColours->setFixedWidth(57);
    fColours->setIconSize(QSize(49, 14));
    for (const QColor& colour : kLittleEditorColours)
        fColours->addItem(ColourSwatch(colour), QString());
    fColours->setCurrentIndex(0);
    row->addWidget(fFonts);
    row->addWidget(fSizes);
    row->addWidget(fColours);

    const char* const styleNames[] = {"BoldButton", "ItalicButton", "UnderlineButton"};
    const char* const styleTexts[] = {"B", "I", "U"};
    for (int i = 0; i < 3; ++i) {
        fStyles[i] = ToolbarButton(this, styleNames[i], styleTexts[i], true);
        row->addWidget(fStyles[i]);
        // Uses clicked and not toggled, because setChecked in ShowSelection would also raise
        // toggled.
        connect(fStyles[i], &QToolButton::clicked, this, [this] { ApplyStyles(); });
    }
    fStyles[0]->setStyleSheet("font-weight: bold");
    fStyles[1]->setStyleSheet("font-style: italic");
    fStyles[2]->setStyleSheet("text-decoration: underline");

    fAlignment = new QButtonGroup(this);
    fAlignment->setExclusive(true);
    const char* const alignNames[] = {"LeftAlign", "CenterAlign", "RightAlign"};
    const char* const alignTexts[] = {"≡◂", "≡", "▸≡"};
    for (int i = 0; i < 3; ++i) {
        QToolButton* button = ToolbarButton(this, alignNames[i], QString::fromUtf8(alignTexts[i]), true);
        // The id is the index into the alignments of ApplyAlignment, and ShowSelection looks the
        // buttons up by the same 0, 1 and 2.
        fAlignment->addButton(button, i);
        row->addWidget(button);
    }
    fAlignment->button(0)->setChecked(true);
    connect(fAlignment, &QButtonGroup::idClicked, this, [this](int id) { ApplyAlignment(id); });
    row->addStretch();

    // activated comes only from a user's choice, so filling the list or setting its text from code
    // leaves the editor's text alone.
    connect(fFonts, &QComboBox::activated, this, [this] {
        QTextCharFormat format;
        // Only the family is set in this format; merging keeps the size, colour and style of the
        // selected text.
        format.setFontFamilies({fFonts->currentText()});
        MergeFormat(format);
    });
    auto applySize = [this] {
        const int size = fSizes->currentText().toInt();
        // An empty or unreadable size converts to 0 and is ignored.
        if (size <= 0)
            return;
        QTextCharFormat format;
        format.setFontPointSize(size);
        MergeFormat(format);
    };
    connect(fSizes, &QComboBox::activated, this, applySize);
    connect(fSizes->lineEdit(), &QLineEdit::returnPressed, this, applySize);
    connect(fColours, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(kLittleEditorColours.size()))
            return;
        QTextCharFormat format;
        format.setForeground(kLittleEditorColours[index]);
        MergeFormat(format);
    });
}

void TRichToolbar::SetActiveRich(QTextEdit* editor)
{
    // Setting the same editor again must not connect its signals twice.
    if (fActive == editor)
        return;
    if (fActive)
        disconnect(fActive, nullptr, this, nullptr);
    fActive = editor;
    if (fActive) {
        connect(fActive, &QTextEdit::cursorPositionChanged, this, &TRichToolbar::ShowSelection);
        connect(fActive, &QTextEdit::selectionChanged, this, &TRichToolbar::ShowSelection);
        // The toolbar does not own the editor. Once it is destroyed the toolbar has no active
        // editor and its actions do nothing.
        connect(fActive, &QObject::destroyed, this, [this] { fActive = nullptr; });
    }
}

QTextCharFormat TRichToolbar::CurrentAttributes() const
{
    return fActive ? fActive->currentCharFormat() : QTextCharFormat();
}

void TRichToolbar::MergeFormat(const QTextCharFormat& format)
{
    // With a selection the merge changes the selected text; without one it sets the format for
    // what is typed next.
    if (fActive && !fShowing)
        fActive->mergeCurrentCharFormat(format);
}

// A click on one style button writes all three attributes, taking the other two from their buttons
// as they stand.
void TRichToolbar::ApplyStyles()
{
    QTextCharFormat format;
    format.setFontWeight(fStyles[0]->isChecked() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(fStyles[1]->isChecked());
    format.setFontUnderline(fStyles[2]->isChecked());
    MergeFormat(format);
}

void TRichToolbar::ApplyAlignment(int button)
{
    // Alignment belongs to the paragraph and does not pass through MergeFormat, so the active
    // editor is checked here as well.
    if (!fActive)
        return;
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    fActive->setAlignment(alignments[button]);
}

void TRichToolbar::FillFontLists()
{
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    fFonts->clear();
    fFonts->addItems(families);
    fSizes->clear();
    for (int points = 8; points <= 36; points += 2)
        fSizes->addItem(QString::number(points));
    // With fewer than three fonts the last one is shown; with none the index becomes -1, which
    // means no selection.
    fFonts->setCurrentIndex(std::min(2, fFonts->count() - 1));
    fSizes->setCurrentIndex(1);
}

void TRichToolbar::FillFontLists(const QString& family, int size)
{
    FillFontLists();
    // The font list is not editable, so a family missing from it leaves the default choice
    // standing. The size list is editable and shows any number, for example 11, which is not among
    // its entries.
    fFonts->setCurrentText(family);
    fSizes->setCurrentText(QString::number(size));
}

void TRichToolbar::ShowSelection()
{
    if (!fActive)
        return;
    fShowing = true;
    const QTextCharFormat format = fActive->currentCharFormat();
    // Weights from DemiBold up count as bold, though ApplyStyles itself writes only Bold or
    // Normal.
    fStyles[0]->setChecked(format.fontWeight() >= QFont::DemiBold);
    fStyles[1]->setChecked(format.fontItalic());
    fStyles[2]->setChecked(format.fontUnderline());
    // A format without a point size reports 0, and the list then keeps its last text. Fractions
    // are cut off, so 10.5 shows as 10.
    if (format.fontPointSize() > 0)
        fSizes->setCurrentText(QString::number(static_cast<int>(format.fontPointSize())));
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        fFonts->setCurrentText(families.front());
    const Qt::Alignment alignment = fActive->alignment();
    // Whatever is neither centred nor right, justified text included, is shown as left.
    fAlignment->button(alignment & Qt::AlignHCenter ? 1 : alignment & Qt::AlignRight ? 2 : 0)->setChecked(true);
    fShowing = false;
}

TLittleEditorForm::TLittleEditorForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("LittleEditorForm");
    resize(634, 189);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    setPalette(colours);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    auto* print = ToolbarButton(this, "PrintTitle", QString(), false);
    print->setIcon(PrinterImage());
    top->addWidget(print);
    fToolbar = new TRichToolbar(this);
    fToolbar->setObjectName("ToolBar1");
    top->addWidget(fToolbar, 1);
    column->addLayout(top);

    fEditor = new QTextEdit(this);
    fEditor->setObjectName("RichEdit1");
    fEditor->setFrameShape(QFrame::NoFrame);
    QPalette white = fEditor->palette();
    white.setColor(QPalette::Base, Qt::white);
    fEditor->setPalette(white);
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    // Applies to text that carries no font of its own.
    fEditor->document()->setDefaultFont(font);
    fEditor->installEventFilter(this);
    column->addWidget(fEditor, 1);

    TranslateForm(this, "LILE");
    fToolbar->SetActiveRich(fEditor);
    fToolbar->FillFontLists();
    // OnEdit is tested at each change because the owner sets it only after construction.
    // textChanged also reports changes made by code, not just typing.
    connect(fEditor, &QTextEdit::textChanged, this, [this] {
        if (OnEdit)
            OnEdit(*fEditor);
    });
}

bool TLittleEditorForm::eventFilter(QObject* object, QEvent* event)
{
    // Entering the editor drops its selection; the caret stays.
    if (object == fEditor && event->type() == QEvent::FocusIn) {
        QTextCursor cursor = fEditor->textCursor();
        cursor.clearSelection();
        fEditor->setTextCursor(cursor);
    }
    // The event is not consumed, so the editor still handles the focus itself after its selection
    // is cleared.
    return QWidget::eventFilter(object, event);
}

// The panel must exist; it becomes the editor's parent and deletes it. A layout already on the
// panel is kept and the editor is added to it, otherwise one without margins is made.
TLittleEditorForm* ShowLittleEditor(QWidget* panel, std::function<void(QTextEdit&)> notification)
{
    auto* editor = new TLittleEditorForm(panel);
    editor->OnEdit = std::move(notification);
    if (!panel->layout()) {
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    panel->layout()->addWidget(editor);
    editor->show();
    return editor;
}

} // namespace kastro::ofertis
