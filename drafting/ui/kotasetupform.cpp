/*
 * Edits the style of one dimension, or the default style when fKota is null. Every edit goes into
 * the local record fdefaultKotaRec where it has a field for it, and straight into the dimension if
 * there is one, then Changed tells the owner. UpdateSetupControls runs the other way, from data to
 * controls, and raises fUpdating so that the handlers do not take its changes for edits. In
 * default mode the program's style is replaced, and saved, only when done runs.
 */
#include "drafting/ui/kotasetupform.h"

#include "drafting/sketch/kotastyle.h"
#include "drafting/ui/setuptranslation.h"
#include "drafting/ui/textsetupform.h"
#include "drafting/ui/toolpictures.h"
#include "foundation/folders.h"
#include "foundation/useralerts.h"
#include "foundation/ui/integeredit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace kastro {
namespace {

QLabel* MakeKotaLabel(const char* name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// The alpha of the stored colour is left out, so the swatch and the colour dialog work with an
// opaque colour.
QColor KotaQColor(const Vec4f& color)
{
    return QColor::fromRgbF(color.x, color.y, color.z);
}

} // namespace

TKotaSetupForm::TKotaSetupForm(QWidget* parent)
    : QDialog(parent, Qt::Tool), fTextSetupEditForm(new TGLTextSetupEditForm(this))
{
    setObjectName("KotaSetupForm");
    setWindowTitle("Postavke kote");
    setFixedSize(341, 422);
    // The plain widget flag makes the text set-up an embedded part of this dialog, so the layout
    // can place it above the dimension panel.
    fTextSetupEditForm->setWindowFlags(Qt::Widget);
    fTextSetupEditForm->OnChange = [this] { Changed(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(fTextSetupEditForm, 1);
    layout->addWidget(MakeKotaPanel());
    TranslateSetupForm(this, "GLKOSET");
    // Must come after MakeKotaPanel, because filling the controls reaches through pointers that
    // the panel sets.
    SetDefaultKotaRec(DefaultKotaRec());
}

// Creates the controls and sets their starting entries before connecting any signal, so nothing
// done here reaches the edit handlers.
QWidget* TKotaSetupForm::MakeKotaPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName("pnlKota");
    panel->setFrameStyle(QFrame::StyledPanel);
    shpColor = new QFrame(panel);
    shpColor->setObjectName("shpColor");
    shpColor->setFixedSize(40, 20);
    shpColor->setFrameStyle(QFrame::Box | QFrame::Plain);
    shpColor->setAutoFillBackground(true);
    shpColor->setCursor(Qt::PointingHandCursor);
    // A QFrame has no clicked signal, so the mouse press on the swatch is caught in eventFilter.
    shpColor->installEventFilter(this);
    cbLineTh = new QComboBox(panel);
    cbLineTh->setObjectName("cbLineTh");
    // Width i stands at index i - 1. LineWidthEdited and UpdateSetupControls both rely on this
    // offset.
    for (int i = 1; i <= 4; ++i)
        cbLineTh->addItem(QString::number(i));

    auto* endGroup = new QButtonGroup(this);
    auto* ends = new QHBoxLayout;
    const char* endNames[] = {"tbLine", "tbLine45", "tbArrow"};
    // The end type serves as index into endNames and endButtons and as button id in the group. Its
    // values must therefore stay 0 to 2, in the order of the names.
    for (const TkotaEndType endType : {keLine, keLine45, keArrow}) {
        auto* button = new QToolButton(panel);
        button->setObjectName(endNames[endType]);
        button->setCheckable(true);
        button->setIcon(KotaEndPicture(endType));
        button->setIconSize({32, 16});
        button->setAutoRaise(true);
        endGroup->addButton(button, endType);
        endButtons[endType] = button;
        ends->addWidget(button);
    }
    ends->addStretch();
    ediEndScale = new TIntegerEdit(panel);
    ediEndScale->setObjectName("ediEndScale");
    ediEndScale->SetMin(1);
    ediEndScale->SetMax(10000);
    ediEndScale->SetValue(100);
    ediEndScale->setMaximumWidth(60);

    cbShowValue = new QCheckBox("Pokazuj vrijednost", panel);
    cbShowValue->setObjectName("cbShowValue");
    // The tag carries the bit of the Showing set that the box controls. ShowingEdited reads it
    // back, so one handler serves all three boxes.
    cbShowValue->setProperty("tag", int(swValue));
    cbShowText = new QCheckBox("Pokazuj dodatni text", panel);
    cbShowText->setObjectName("cbShowText");
    cbShowText->setProperty("tag", int(swText));
    cbPomocneLinije = new QCheckBox("Pokazuj pomočne linije", panel);
    cbPomocneLinije->setObjectName("cbPomocneLinije");
    cbPomocneLinije->setProperty("tag", int(swHelpLines));
    lbDodatniText = MakeKotaLabel("lbDodatniText", "Dodatni Text", panel);
    edDodatniText = new QLineEdit(panel);
    edDodatniText->setObjectName("edDodatniText");

    auto* grid = new QGridLayout(panel);
    grid->addWidget(MakeKotaLabel("Label1", "Boja", panel), 0, 0);
    grid->addWidget(shpColor, 0, 1);
    grid->addWidget(MakeKotaLabel("Label2", "Deljina linije", panel), 0, 2);
    grid->addWidget(cbLineTh, 0, 3);
    grid->addWidget(MakeKotaLabel("Label3", "Zvršetak kote", panel), 1, 0);
    grid->addLayout(ends, 1, 1, 1, 3);
    auto* scale = new QHBoxLayout;
    scale->addWidget(ediEndScale);
    scale->addWidget(MakeKotaLabel("Label5", "%", panel));
    scale->addStretch();
    grid->addWidget(MakeKotaLabel("Label4", "Veličina", panel), 2, 0);
    grid->addLayout(scale, 2, 1, 1, 3);
    grid->addWidget(cbShowValue, 3, 0, 1, 4);
    grid->addWidget(cbShowText, 4, 0, 1, 4);
    grid->addWidget(cbPomocneLinije, 5, 0, 1, 4);
    grid->addWidget(lbDodatniText, 6, 0);
    grid->addWidget(edDodatniText, 6, 1, 1, 3);

    connect(cbLineTh, &QComboBox::currentIndexChanged, this, &TKotaSetupForm::LineWidthEdited);
    connect(endGroup, &QButtonGroup::idClicked, this, &TKotaSetupForm::EndTypeEdited);
    // textChanged also fires when the program sets the value, so EndScaleEdited needs the
    // fUpdating guard. idClicked and textEdited report only the user's actions, and their handlers
    // do without it.
    connect(ediEndScale, &QLineEdit::textChanged, this, &TKotaSetupForm::EndScaleEdited);
    for (QCheckBox* box : {cbShowValue, cbShowText, cbPomocneLinije})
        connect(box, &QCheckBox::toggled, this, &TKotaSetupForm::ShowingEdited);
    connect(edDodatniText, &QLineEdit::textEdited, this, &TKotaSetupForm::ExtraTextEdited);
    return panel;
}

void TKotaSetupForm::EditKotaSetup(TBaseKota* aKota, std::function<void()> callback, QWidget* parent)
{
    auto* form = new TKotaSetupForm(parent);
    // The form is deleted once it is closed, so it must not be used after exec returns.
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (aKota)
        form->SetKota(aKota);
    else
        form->SetDefaultKotaRec(DefaultKotaRec());
    // Set only after the controls are filled, so the callback hears of edits and not of the
    // initial loading.
    form->OnChange = std::move(callback);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        form->move(screen->geometry().center() - form->rect().center());
    form->exec();
}

// Switches to editing aKota, which is referred to but not owned, and copies its style into the
// local record. Null switches to default mode with the record as it last stood.
void TKotaSetupForm::SetKota(TBaseKota* aKota)
{
    fKota = aKota;
    if (aKota)
        fdefaultKotaRec = {aKota->KotaEndType(), aKota->Boja, aKota->DebljinaLinije, aKota->EndScale(),
                           (aKota->Showing & swHelpLines) != 0};
    UpdateSetupControls();
}

void TKotaSetupForm::SetDefaultKotaRec(const TdefaultKotaRec& value)
{
    fKota = nullptr;
    fdefaultKotaRec = value;
    UpdateSetupControls();
}

void TKotaSetupForm::UpdateSetupControls()
{
    // Setting the controls below fires their change signals. Without the flag, the handlers would
    // write half-loaded values back into the dimension and report changes nobody made.
    fUpdating = true;
    endButtons[fdefaultKotaRec.kotaEndType]->setChecked(true);
    QPalette palette = shpColor->palette();
    palette.setColor(QPalette::Window, KotaQColor(fdefaultKotaRec.Boja));
    shpColor->setPalette(palette);
    // Widths outside the list are shown at its nearest end: a width of 7 becomes index 3, the
    // entry "4". The stored width stays 7 until the user picks another, since the handler is
    // muted.
    cbLineTh->setCurrentIndex(std::clamp(fdefaultKotaRec.debljinaLinije - 1, 0, 3));
    ediEndScale->SetValue(fdefaultKotaRec.EndScale);
    const bool forKota = fKota != nullptr;
    if (forKota) {
        fTextSetupEditForm->SetCText(&fKota->Text());
        edDodatniText->setText(QString::fromStdString(fKota->DodatniText));
        cbShowValue->setChecked(fKota->Showing & swValue);
        cbShowText->setChecked(fKota->Showing & swText);
        cbPomocneLinije->setChecked(fKota->Showing & swHelpLines);
    } else {
        fTextSetupEditForm->SetLocalDefaultTextInfo(DefaultTextInfo());
        fTextSetupEditForm->SetLocalTextBorder(DefaultTextBorder());
        cbPomocneLinije->setChecked(fdefaultKotaRec.ShowPomocne);
    }
    // Extra text can be edited only for a dimension that shows it. The value and text boxes are
    // disabled in default mode, because the default record has no field for them.
    const bool extraText = forKota && (fKota->Showing & swText);
    edDodatniText->setEnabled(extraText);
    lbDodatniText->setEnabled(extraText);
    cbShowValue->setEnabled(forKota);
    cbShowText->setEnabled(forKota);
    fUpdating = false;
}

bool TKotaSetupForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == shpColor && event->type() == QEvent::MouseButtonPress) {
        // A cancelled colour dialog returns an invalid colour, which leaves the style alone. The
        // press is consumed either way.
        const QColor color = QColorDialog::getColor(KotaQColor(fdefaultKotaRec.Boja), this);
        if (color.isValid())
            SetKotaColor(color);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Updates swatch, record and dimension together, so that the next colour dialog, which starts from
// the record, opens with the colour now shown.
void TKotaSetupForm::SetKotaColor(const QColor& color)
{
    QPalette palette = shpColor->palette();
    palette.setColor(QPalette::Window, color);
    shpColor->setPalette(palette);
    fdefaultKotaRec.Boja = {float(color.redF()), float(color.greenF()), float(color.blueF()), 1.0f};
    if (fKota)
        fKota->Boja = fdefaultKotaRec.Boja;
    Changed();
}

void TKotaSetupForm::LineWidthEdited(int index)
{
    if (fUpdating)
        return;
    fdefaultKotaRec.debljinaLinije = index + 1;
    if (fKota)
        fKota->DebljinaLinije = index + 1;
    Changed();
}

// tag is the id given to the button in MakeKotaPanel, which is the end type itself, so the cast
// needs no table.
void TKotaSetupForm::EndTypeEdited(int tag)
{
    fdefaultKotaRec.kotaEndType = TkotaEndType(tag);
    if (fKota)
        fKota->SetKotaEndType(TkotaEndType(tag));
    Changed();
}

void TKotaSetupForm::EndScaleEdited()
{
    if (fUpdating)
        return;
    fdefaultKotaRec.EndScale = ediEndScale->Value();
    if (fKota)
        fKota->SetEndScale(fdefaultKotaRec.EndScale);
    Changed();
}

void TKotaSetupForm::ShowingEdited()
{
    if (fUpdating)
        return;
    // sender() is valid only while a signal is being delivered, so this slot must not be called
    // directly.
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (fKota) {
        const auto bit = TShowingset(box->property("tag").toInt());
        // Sets or clears just the bit of this box and keeps the rest of the set.
        fKota->Showing = box->isChecked() ? fKota->Showing | bit : fKota->Showing & ~bit;
    } else if (box == cbPomocneLinije) {
        fdefaultKotaRec.ShowPomocne = box->isChecked();
    }
    if (box == cbShowText) {
        edDodatniText->setEnabled(box->isChecked());
        lbDodatniText->setEnabled(box->isChecked());
    }
    Changed();
}

// Without a dimension there is nowhere to keep the text, and only the change is reported.
void TKotaSetupForm::ExtraTextEdited()
{
    if (fKota)
        fKota->DodatniText = edDodatniText->text().toStdString();
    Changed();
}

void TKotaSetupForm::Changed()
{
    if (OnChange)
        OnChange();
}

// Accepting, rejecting and closing the dialog all come through here, and the result is not
// examined: a default style is stored however the window is left. Edits to a dimension were
// already applied one by one.
void TKotaSetupForm::done(int result)
{
    if (!fKota) {
        fTextSetupEditForm->StoreAsDefaults();
        // The program's defaults are updated before saving, because the save call is given only a
        // path and not the record.
        DefaultKotaRec() = fdefaultKotaRec;
        // A folder that cannot be written keeps the style for this run only; the
        // error is told here, it must not reach the window system's event loop.
        try {
            SaveDefaultKotaStyle(SystemFolder + "DefKotaText.dat");
        } catch (const std::runtime_error& error) {
            ShowMessage(error.what());
        }
    }
    // Reached after a failed save too, so the window still closes.
    QDialog::done(result);
}

} // namespace kastro
