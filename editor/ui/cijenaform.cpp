/*
 * Edits how an element is priced, writing the kind and the hybrid flag straight into it so that
 * `GetCijenaE` gives the new price for display at once. `Setup` must run first: it stores the
 * element and saves the three values that `done` writes back unless the dialog was accepted. A
 * typed price takes another path: it stays in the field until OK, where it is parsed and handed to
 * `SetCijenaE`. `Refresh` brings the controls in line with the element after each change and needs
 * `VeL` to be set.
 */
#include "editor/ui/cijenaform.h"

#include "foundation/numtext.h"
#include "foundation/settings.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "model/element.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kastro {

QString GroupedPriceText(double price)
{
    // A fixed locale makes 1234.5 read "1,234.50" whatever the system's settings; `OkClicked`
    // relies on the comma being the thousands separator.
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    return grouped.toString(price, 'f', 2);
}

TForm6::TForm6(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form6");
    setWindowTitle("Cijena Elementa");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    rgTip = new QGroupBox(QString::fromUtf8(" Tip izračuna"), this);
    rgTip->setObjectName("rgTip");
    auto* kinds = new QVBoxLayout(rgTip);
    TipGroup = new QButtonGroup(this);
    const char* names[5] = {"Fiksna cijena", "Po utrošenom materijalu", "Po zadanoj formuli", "Iz vanjske datoteke",
                            "Iz tablice"};
    for (int i = 0; i < 5; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(names[i]), rgTip);
        button->setObjectName(QString("rbTip%1").arg(i));
        TipGroup->addButton(button, i);
        kinds->addWidget(button);
    }
    layout->addWidget(rgTip);
    cbHibridno = new QCheckBox("Hibridno", this);
    cbHibridno->setObjectName("cbHibridno");
    layout->addWidget(cbHibridno);
    auto* priceRow = new QHBoxLayout();
    lbCijena = new QLabel("Cijena elementa:", this);
    lbCijena->setObjectName("lbCijena");
    cj = new QLineEdit("0", this);
    cj->setObjectName("cj");
    cj->setAlignment(Qt::AlignRight);
    cj->installEventFilter(this);
    lbKn = new QLabel("Kn", this);
    lbKn->setObjectName("lbKn");
    priceRow->addWidget(lbCijena);
    priceRow->addWidget(cj, 1);
    priceRow->addWidget(lbKn);
    layout->addLayout(priceRow);
    auto* buttons = new QHBoxLayout();
    btnOdustani = new QPushButton("Odustani", this);
    btnOdustani->setObjectName("btnOdustani");
    btnOK = new QPushButton("U Redu je", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(btnOdustani);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    connect(btnOdustani, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClicked(); });
    // `textEdited` reports the user's typing but not `setText`, so the refreshes don't mark the
    // price as edited.
    connect(cj, &QLineEdit::textEdited, this, [this] { fEdited = true; });
    // `idClicked` isn't sent by `setChecked`, so the refresh that checks a button doesn't come
    // back here.
    connect(TipGroup, &QButtonGroup::idClicked, this, [this](int kind) {
        if (!VeL)
            return;
        VeL->TipIzracunaCijene = std::uint8_t(kind);
        Refresh();
    });
    connect(cbHibridno, &QCheckBox::clicked, this, [this](bool on) {
        if (!VeL)
            return;
        VeL->HibridniIzracun = on;
        Refresh();
    });
    TranslateForm(this, "CjElm");
}

void TForm6::EditCijena(TElement* element)
{
    if (!element)
        return;
    TForm6 form;
    form.Setup(element);
    form.exec();
}

void TForm6::Setup(TElement* element)
{
    VeL = element;
    if (!element)
        return;
    OldTip = element->TipIzracunaCijene;
    oldcj = element->FiksnaCijena;
    OldHibrid = element->HibridniIzracun;
    rgTip->setEnabled(!element->Locked);
    lbKn->setEnabled(!element->Locked);
    Refresh();
    // The kind and the hybrid flag are offered only when the settings exist and allow it and the
    // element has no price event. Otherwise the dialog shrinks to the price row and the buttons.
    const bool choice = WConfig && WConfig->NacinIzracunaEnabled && !element->HasPriceEvent();
    rgTip->setVisible(choice);
    cbHibridno->setVisible(choice);
    if (!choice)
        setFixedHeight(110);
}

void TForm6::Refresh()
{
    const bool locked = VeL->Locked;
    lbCijena->setEnabled(!locked);
    // A price can be typed only for kind 0, the fixed one; for the others the field just shows the
    // computed result.
    cj->setEnabled(!locked && VeL->TipIzracunaCijene == 0);
    cj->setText(GroupedPriceText(VeL->GetCijenaE()));
    if (QAbstractButton* kind = TipGroup->button(VeL->TipIzracunaCijene))
        kind->setChecked(true);
    // Must follow the checking of the button, since it reads the checked kind: 0 to 2 allow the
    // hybrid flag, while 3, 4 and no button (-1) don't.
    cbHibridno->setEnabled(rgTip->isEnabled() && TipGroup->checkedId() >= 0 && TipGroup->checkedId() < 3);
    cbHibridno->setChecked(VeL->HibridniIzracun);
}

void TForm6::OkClicked()
{
    if (!VeL) {
        accept();
        return;
    }
    VeL->HibridniIzracun = cbHibridno->isChecked();
    // An untouched price isn't written back, because the field holds a rounded one: a stored
    // 12.346 is shown as 12.35 and stays 12.346.
    if (!fEdited || TipGroup->checkedId() != 0) {
        accept();
        return;
    }
    double price = 0;
    // Commas are taken out before parsing, so "1,234.50" is read as 1234.50. On a failure the
    // dialog stays open with the cursor in the field.
    if (!TextToFloat(cj->text().remove(',').toStdString(), price)) {
        cj->setFocus();
        ShowMessage(TranslateText("Upiši broj !!!"));
        return;
    }
    VeL->SetCijenaE(float(price));
    accept();
}

// Both `accept` and `reject` end here, so Odustani and Escape share this one place for undoing the
// changes.
void TForm6::done(int result)
{
    // Anything but OK leaves the cabinet priced as it was.
    if (result != QDialog::Accepted && VeL) {
        VeL->FiksnaCijena = oldcj;
        VeL->TipIzracunaCijene = std::uint8_t(OldTip);
        VeL->HibridniIzracun = OldHibrid;
    }
    QDialog::done(result);
}

bool TForm6::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != cj || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning false lets the key through to the field or dialog; returning true further down
    // swallows it.
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
        key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
        key->key() == Qt::Key_Escape)
        return false;
    // Keys without text, such as F1 or Home, are swallowed as well, and so are the comma and
    // Ctrl+V.
    const QString text = key->text();
    // Digits and the decimal separator only; Backspace is dropped too.
    return !(text.size() == 1 && (text[0].isDigit() || text[0] == '.'));
}

} // namespace kastro
