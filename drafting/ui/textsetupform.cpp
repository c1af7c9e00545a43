/*
 * Edits a text's font, placement and frame through two tab pages, working on the copies fInfo and
 * fBorder. SetCText loads the copies from a text, or from the program-wide defaults when given
 * null, and UpdateForm then shows them in the controls. A user's change runs back through
 * FontEdited, PlacementEdited, BorderEdited or SetBorderColor, which update the copy, write it to
 * the edited text if there is one, and fire OnChange. The fUpdating flag keeps the first three
 * quiet while UpdateForm fills the controls. When no text is being edited, the copies are written
 * back to the defaults as the form is destroyed.
 */
#include "drafting/ui/textsetupform.h"

#include "drafting/ui/setuptranslation.h"
#include "drafting/ui/toolpictures.h"
#include "foundation/fontnames.h"
#include "foundation/ui/integeredit.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kastro {
namespace {

constexpr int FontSizes[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 38, 48, 58, 72};

QLabel* MakeLabel(const char* name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// The button is named after its action with the first two letters replaced, so "acBold" gives
// "tbBold" and "AcAllignRight" gives "tbAllignRight". As the default action, it supplies the
// button's caption or icon, tooltip and checked state, so the rest of the form reads and sets the
// actions and never touches the buttons.
QToolButton* MakeToolButton(QAction* action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("tb") + action->objectName().mid(2));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    return button;
}

// Takes the red, green and blue parts as fractions from 0 to 1; the fourth component, alpha, is
// not used for display.
QColor BorderQColor(const TTextBorderInfo& border)
{
    return QColor::fromRgbF(border.color[0], border.color[1], border.color[2]);
}

} // namespace

// Both pages have to be built before SetCText, because the UpdateForm it calls writes to the
// controls of both. The control pointers have no initial value, so an earlier call would go
// through garbage.
TGLTextSetupEditForm::TGLTextSetupEditForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("GLTextSetupEditForm");
    setWindowTitle("Postavke teksta");
    auto* pages = new QTabWidget(this);
    pages->setObjectName("PageControl1");
    pages->addTab(MakeTextPage(), "Text");
    pages->addTab(MakeBorderPage(), "Okvir");
    pages->widget(0)->setObjectName("tsText");
    pages->widget(1)->setObjectName("tsOkvir");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);
    TranslateSetupForm(this, "KOTXSET");
    // Starts on the program-wide defaults until the owner sets a text or local settings.
    SetCText(nullptr);
}

// Also applies after SetLocalDefaultTextInfo, since that clears fCText: the settings edited there
// end up in the program-wide defaults too. With a text being edited the defaults stay as they
// were.
TGLTextSetupEditForm::~TGLTextSetupEditForm()
{
    if (!fCText)
        StoreAsDefaults();
}

// The form owns the action. The picture is a short text used as the button's face; the alignment
// and layout actions pass an empty one and get a drawn icon afterwards.
QAction* TGLTextSetupEditForm::MakeAction(const char* name, const char* hint, int tag, const QString& picture)
{
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setData(tag);
    action->setCheckable(true);
    action->setText(picture);
    return action;
}

// Builds the controls of the text page, lays them out, and connects their signals last. The page
// has no parent yet; the tab widget takes ownership when the constructor adds it.
QWidget* TGLTextSetupEditForm::MakeTextPage()
{
    auto* page = new QWidget;
    cbFonts = new QComboBox(page);
    cbFonts->setObjectName("cbFonts");
    std::vector<std::string> names;
    GetFontNames(names);
    for (const std::string& name : names)
        cbFonts->addItem(QString::fromStdString(name));
    cbSize = new QComboBox(page);
    cbSize->setObjectName("cbSize");
    for (const int size : FontSizes)
        cbSize->addItem(QString::number(size));

    acBold = MakeAction("acBold", "Debelo", 0, "B");
    // The letter on the button is shown in the style it switches on. The font is set before
    // MakeToolButton attaches the action to a button.
    QFont bold = acBold->font();
    bold.setBold(true);
    acBold->setFont(bold);
    acItalic = MakeAction("acItalic", "Nakošeno", 0, "I");
    QFont italic = acItalic->font();
    italic.setItalic(true);
    acItalic->setFont(italic);
    // The arrays are indexed by the enum values themselves, and the loops below cast 0 to 2 back
    // to the enums. Both enums must therefore keep exactly the values 0, 1 and 2.
    alignActions[taLeftJustify] = MakeAction("acAlignleft", "Lijevo", taLeftJustify, {});
    alignActions[taCenter] = MakeAction("acAlignCenter", "Sredina", taCenter, {});
    alignActions[taRightJustify] = MakeAction("AcAllignRight", "Desno", taRightJustify, {});
    layoutActions[tlTop] = MakeAction("acPosTop", "Gore", tlTop, {});
    layoutActions[tlCenter] = MakeAction("acPosCenter", "Sredina", tlCenter, {});
    layoutActions[tlBottom] = MakeAction("acPosBottom", "Dolje", tlBottom, {});
    for (int i = 0; i < 3; ++i) {
        alignActions[i]->setIcon(AlignmentPicture(TAlignment(i)));
        layoutActions[i]->setIcon(LayoutPicture(TTextLayout(i)));
    }
    // Action groups are exclusive by default, so checking one action unchecks the others of its
    // group. PlacementEdited relies on this to find a single alignment and a single layout. Two
    // groups are needed because the two choices are independent.
    auto* alignGroup = new QActionGroup(this);
    auto* layoutGroup = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        alignGroup->addAction(alignActions[i]);
        layoutGroup->addAction(layoutActions[i]);
    }
    ediYoffset = new TIntegerEdit(page);
    ediYoffset->setObjectName("ediYoffset");
    // Permits negative offsets down to -1000.
    ediYoffset->SetMin(-1000);

    auto* grid = new QGridLayout(page);
    grid->addWidget(MakeLabel("Label1", "Font", page), 0, 0);
    grid->addWidget(cbFonts, 0, 1, 1, 4);
    grid->addWidget(MakeLabel("Label2", "Veličina", page), 1, 0);
    grid->addWidget(cbSize, 1, 1);
    grid->addWidget(MakeToolButton(acBold, page), 1, 2);
    grid->addWidget(MakeToolButton(acItalic, page), 1, 3);
    auto* align = new QHBoxLayout;
    for (const TAlignment a : {taLeftJustify, taCenter, taRightJustify})
        align->addWidget(MakeToolButton(alignActions[a], page));
    align->addSpacing(12);
    for (const TTextLayout l : {tlTop, tlCenter, tlBottom})
        align->addWidget(MakeToolButton(layoutActions[l], page));
    align->addStretch();
    grid->addWidget(MakeLabel("Label3", "Položaj", page), 2, 0);
    grid->addLayout(align, 2, 1, 1, 4);
    grid->addWidget(MakeLabel("Label4", "Odmak", page), 3, 0);
    grid->addWidget(ediYoffset, 3, 1);
    grid->addWidget(MakeLabel("Label5", "%", page), 3, 2);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(4, 1);

    // Connected after the lists are filled: adding the first item to an empty combo box makes it
    // current and emits a change, which would call FontEdited while acBold and acItalic are still
    // unset.
    connect(cbFonts, &QComboBox::currentTextChanged, this, &TGLTextSetupEditForm::FontEdited);
    connect(cbSize, &QComboBox::currentIndexChanged, this, &TGLTextSetupEditForm::FontEdited);
    // The triggered signal comes from a user's click and not from setChecked, so UpdateForm can
    // set these actions without starting an edit.
    connect(acBold, &QAction::triggered, this, &TGLTextSetupEditForm::FontEdited);
    connect(acItalic, &QAction::triggered, this, &TGLTextSetupEditForm::FontEdited);
    for (int i = 0; i < 3; ++i) {
        connect(alignActions[i], &QAction::triggered, this, &TGLTextSetupEditForm::PlacementEdited);
        connect(layoutActions[i], &QAction::triggered, this, &TGLTextSetupEditForm::PlacementEdited);
    }
    connect(ediYoffset, &QLineEdit::textChanged, this, &TGLTextSetupEditForm::PlacementEdited);
    return page;
}

// Builds the check box and, below it, a panel with the frame's offset, colour and thickness. The
// three sit in a panel of their own so that one setEnabled call switches them together.
QWidget* TGLTextSetupEditForm::MakeBorderPage()
{
    auto* page = new QWidget;
    cbBoderVisible = new QCheckBox("Pokaži okvir", page);
    cbBoderVisible->setObjectName("cbBoderVisible");
    pnlBorder = new QWidget(page);
    pnlBorder->setObjectName("pnlBorder");
    pnlBorder->setEnabled(false);
    ediBorderOffset = new TIntegerEdit(pnlBorder);
    ediBorderOffset->setObjectName("ediBorderOffset");
    ediBorderOffset->SetMin(1);
    ediBorderOffset->SetValue(5);
    BorderColor = new QPushButton(pnlBorder);
    BorderColor->setObjectName("BorderColor");
    BorderColor->setFixedSize(40, 20);
    cbBorderTh = new QComboBox(pnlBorder);
    cbBorderTh->setObjectName("cbBorderTh");
    // The entry at index i stands for thickness i + 1; UpdateForm and BorderEdited convert between
    // the two, so the list must stay gapless from 1.
    for (int i = 1; i <= 4; ++i)
        cbBorderTh->addItem(QString::number(i));
    auto* grid = new QGridLayout(pnlBorder);
    grid->addWidget(MakeLabel("Label6", "Odmak od texta", pnlBorder), 0, 0);
    grid->addWidget(ediBorderOffset, 0, 1);
    grid->addWidget(MakeLabel("Label7", "Boja okvira", pnlBorder), 1, 0);
    grid->addWidget(BorderColor, 1, 1);
    grid->addWidget(MakeLabel("Label8", "Debljina okvira", pnlBorder), 2, 0);
    grid->addWidget(cbBorderTh, 2, 1);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(cbBoderVisible);
    layout->addWidget(pnlBorder);
    layout->addStretch();

    connect(cbBoderVisible, &QCheckBox::toggled, this, &TGLTextSetupEditForm::BorderEdited);
    connect(ediBorderOffset, &QLineEdit::textChanged, this, &TGLTextSetupEditForm::BorderEdited);
    connect(cbBorderTh, &QComboBox::currentIndexChanged, this, &TGLTextSetupEditForm::BorderEdited);
    // The dialog opens on the colour current at the time of the click. Cancelling it returns an
    // invalid colour, and the frame is then left unchanged.
    connect(BorderColor, &QPushButton::clicked, this, [this] {
        const QColor color = QColorDialog::getColor(BorderQColor(fBorder), this);
        if (color.isValid())
            SetBorderColor(color);
    });
    return page;
}

// The form does not own the text but keeps the pointer and writes through it at every edit, so the
// owner must set another text or null before the edited one is destroyed. Loading does not fire
// OnChange.
void TGLTextSetupEditForm::SetCText(TCText* value)
{
    fCText = value;
    if (value) {
        // The values follow the member order of TdefaultTextInfo: font, alignment, layout, offset.
        fInfo = {value->Font(), value->Alignment(), value->TextLayout(), value->YOffset()};
        fBorder = value->Border();
    } else {
        fInfo = DefaultTextInfo();
        fBorder = DefaultTextBorder();
    }
    UpdateForm();
}

// Clearing fCText first detaches the previously edited text, so later edits stay in fInfo and
// reach the owner through LocalDefaultTextInfo. The frame settings in fBorder are kept.
void TGLTextSetupEditForm::SetLocalDefaultTextInfo(const TdefaultTextInfo& value)
{
    fCText = nullptr;
    fInfo = value;
    UpdateForm();
}

// Leaves fCText as it is. If a text is still set, its own frame is not touched here; the next
// frame edit writes the whole of fBorder to it.
void TGLTextSetupEditForm::SetLocalTextBorder(const TTextBorderInfo& value)
{
    fBorder = value;
    UpdateForm();
}

// Both functions return references to the shared settings, so these assignments change them for
// the whole program.
void TGLTextSetupEditForm::StoreAsDefaults() const
{
    DefaultTextInfo() = fInfo;
    DefaultTextBorder() = fBorder;
}

// Copies fInfo and fBorder into the controls, adding list entries where a value has none.
void TGLTextSetupEditForm::UpdateForm()
{
    // Setting the controls emits the same signals as a user's edit. Without this flag, selecting
    // the font name would call FontEdited, which would read the old size from cbSize and overwrite
    // fInfo.font before the lines below had shown it.
    fUpdating = true;
    const TTextFont& font = fInfo.font;
    // MatchFixedString compares the whole name without regard to case, so "arial" finds "Arial".
    // The next font edit then stores the spelling of the list.
    int fontIndex = cbFonts->findText(QString::fromStdString(font.Name), Qt::MatchFixedString);
    if (fontIndex < 0) {
        // A name not installed here ("Default" or a font of another computer) still shows.
        cbFonts->addItem(QString::fromStdString(font.Name));
        fontIndex = cbFonts->count() - 1;
    }
    cbFonts->setCurrentIndex(fontIndex);
    // A size outside the fixed list, such as 13, is appended after 72 rather than sorted in, and
    // stays available for later texts.
    int sizeIndex = cbSize->findText(QString::number(font.Size));
    if (sizeIndex < 0) {
        cbSize->addItem(QString::number(font.Size));
        sizeIndex = cbSize->count() - 1;
    }
    cbSize->setCurrentIndex(sizeIndex);
    acBold->setChecked(font.Style & fsBold);
    acItalic->setChecked(font.Style & fsItalic);
    alignActions[fInfo.Alignment]->setChecked(true);
    layoutActions[fInfo.TextLayout]->setChecked(true);
    ediYoffset->SetValue(fInfo.YOffset);

    cbBoderVisible->setChecked(fBorder.Visible);
    pnlBorder->setEnabled(fBorder.Visible);
    ediBorderOffset->SetValue(fBorder.Size);
    // Keeps the index within the four entries: a thickness of 0 shows as 1 and one of 7 shows as
    // 4. fBorder itself keeps the original number until a frame edit reads the list back.
    cbBorderTh->setCurrentIndex(std::clamp(fBorder.LineThickness - 1, 0, 3));
    BorderColor->setStyleSheet(QStringLiteral("background-color: %1").arg(BorderQColor(fBorder).name()));
    fUpdating = false;
}

// Reads every font control whichever one changed, so the text gets a complete font in one call.
void TGLTextSetupEditForm::FontEdited()
{
    if (fUpdating)
        return;
    TTextFont& font = fInfo.font;
    font.Name = cbFonts->currentText().toStdString();
    font.Size = cbSize->currentText().toInt();
    // Replaces just the bold and italic bits; other style bits, which have no control here,
    // survive the edit.
    font.Style = (font.Style & ~(fsBold | fsItalic)) | (acBold->isChecked() ? fsBold : 0) |
                 (acItalic->isChecked() ? fsItalic : 0);
    if (fCText)
        fCText->SetFont(font);
    Changed();
}

// Takes alignment, layout and offset together from the controls. The offset field calls this at
// every text change, so a half-typed number is applied as soon as the field yields a value.
void TGLTextSetupEditForm::PlacementEdited()
{
    if (fUpdating)
        return;
    // Each group has one checked action, so at most one index matches per array. If none were
    // checked, the earlier value would stay.
    for (int i = 0; i < 3; ++i) {
        if (alignActions[i]->isChecked())
            fInfo.Alignment = TAlignment(i);
        if (layoutActions[i]->isChecked())
            fInfo.TextLayout = TTextLayout(i);
    }
    fInfo.YOffset = ediYoffset->Value();
    if (fCText) {
        fCText->SetAlignment(fInfo.Alignment);
        fCText->SetTextLayout(fInfo.TextLayout);
        fCText->SetYOffset(fInfo.YOffset);
    }
    Changed();
}

// Rebuilds the frame settings except the colour, which has no readable control and is changed by
// SetBorderColor alone.
void TGLTextSetupEditForm::BorderEdited()
{
    if (fUpdating)
        return;
    fBorder.Visible = cbBoderVisible->isChecked();
    pnlBorder->setEnabled(fBorder.Visible);
    fBorder.Size = ediBorderOffset->Value();
    fBorder.LineThickness = cbBorderTh->currentIndex() + 1;
    // Border() gives access to the text's own frame, so the whole record is replaced, colour
    // included.
    if (fCText)
        fCText->Border() = fBorder;
    Changed();
}

// Updates fBorder, the button's background and the text directly. Changing the style sheet emits
// no edit signal, so fUpdating plays no part here.
void TGLTextSetupEditForm::SetBorderColor(const QColor& color)
{
    fBorder.color[0] = float(color.redF());
    fBorder.color[1] = float(color.greenF());
    fBorder.color[2] = float(color.blueF());
    fBorder.color[3] = 1.0f;
    BorderColor->setStyleSheet(QStringLiteral("background-color: %1").arg(color.name()));
    if (fCText)
        fCText->Border() = fBorder;
    Changed();
}

// Called last by the edit methods, so a handler already sees the new values in fInfo, fBorder and
// the edited text. Having no handler is allowed.
void TGLTextSetupEditForm::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace kastro
