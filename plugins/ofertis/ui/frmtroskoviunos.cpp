/*
 * Edits one cost or correction item through a working copy, fKopija, so the caller's item changes
 * only when the window is accepted. EditTrosak drives it: Postavi loads the copy and the rules the
 * item type permits, PrikaziTrosak fills the fields, and typing then writes to the copy as it
 * happens. NacinPromijenjen keeps the enabled fields, the unit and the copy in step with the
 * chosen rule. The position in the rule box is used directly as a TNacinObr value, so the order in
 * which Postavi adds the entries matters.
 */
#include "plugins/ofertis/ui/frmtroskoviunos.h"

#include "foundation/numtext.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "plugins/ofertis/ui/itemlistview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kastro::ofertis {

namespace {

QLineEdit* EntryField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

QString TrUnos(const char* text)
{
    return QString::fromStdString(TranslateText(text));
}

} // namespace

TfrmTroskoviUnos::TfrmTroskoviUnos(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmTroskoviUnos");
    setWindowTitle("Unos troškova");
    auto* form = new QGridLayout;
    fLabelOpis = new QLabel("Opis troška:", this);
    fLabelOpis->setObjectName("LabelOpis");
    fOpis = EntryField(this, "EditOpis");
    fJedinica = EntryField(this, "EditJedMj");
    fKolicina = EntryField(this, "EditKolicina");
    fCijena = EntryField(this, "EditCijena");
    fNacin = new QComboBox(this);
    fNacin->setObjectName("ComboNacin");
    struct EntryRow {
        const char* label;
        const char* caption;
        QWidget* field;
    };
    const EntryRow rows[] = {{"LabelOpis", nullptr, fOpis},
                             {"LabelJedMj", "Jedinica mjere:", fJedinica},
                             {"LabelKolicina", "Količina:", fKolicina},
                             {"LabelCijena", "Jedinična cijena:", fCijena},
                             {"LabelNacin", "Način obračuna:", fNacin}};
    int row = 0;
    for (const EntryRow& entry : rows) {
        // The null caption marks the description row, whose label already exists as a member
        // because Postavi rewords it for correction items.
        QLabel* label = entry.caption ? new QLabel(entry.caption, this) : fLabelOpis;
        label->setObjectName(entry.label);
        form->addWidget(label, row, 0);
        form->addWidget(entry.field, row, 1);
        entry.field->installEventFilter(this);
        ++row;
    }
    auto* prihvati = new QPushButton("Prihvati", this);
    prihvati->setObjectName("btnPrihvati");
    prihvati->setDefault(true);
    auto* odustani = new QPushButton("Odustani", this);
    odustani->setObjectName("btnOdustani");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(prihvati);
    buttons->addWidget(odustani);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    connect(prihvati, &QPushButton::clicked, this, [this] { Prihvati(); });
    connect(odustani, &QPushButton::clicked, this, &QDialog::reject);

    // activated is emitted only for a choice by the user, so code that calls setCurrentIndex has
    // to call NacinPromijenjen itself.
    connect(fNacin, &QComboBox::activated, this, [this] { NacinPromijenjen(); });
    connect(fOpis, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Only the copy is limited: of 300 typed characters it gets the first 255, while the field
        // still shows them all.
        fKopija.SetOpis(text.left(255).toStdString());
    });
    connect(fJedinica, &QLineEdit::textEdited, this, [this](const QString& text) {
        fKopija.SetJedMj(text.left(255).toStdString());
        if (text == "%") {
            fNacin->setCurrentIndex(TobPosto);
            NacinPromijenjen();
        }
    });
    auto takeNumber = [this](QLineEdit* field, void (TTrosak::*setter)(float)) {
        connect(field, &QLineEdit::textEdited, this, [this, setter](const QString& text) {
            // The field shows its number with "," between thousands; an edit keeps them.
            std::string number = text.toStdString();
            std::erase(number, ',');
            double value = 0;
            // Text that does not parse leaves the last good number in the copy. With the commas
            // removed, "1,250.50" is read as 1250.5.
            if (TextToFloat(number, value))
                (fKopija.*setter)(static_cast<float>(value));
        });
    };
    takeNumber(fKolicina, &TTrosak::SetKolicina);
    takeNumber(fCijena, &TTrosak::SetJedCijena);
    TranslateForm(this, "TROUN");
}

void TfrmTroskoviUnos::Postavi(const TTrosak& item)
{
    fKopija.SetData(&item);
    // The event filter reads the type from the copy to decide whether "%" may be typed as the
    // unit.
    fKopija.SetTipTroska(item.TipTroska());
    const bool correction = item.TipTroska() == TrKorekt;
    fNacin->clear();
    fNacin->addItem(NacinObracunaText(TobJedincni));
    fNacin->addItem(NacinObracunaText(TobFix));
    if (correction) {
        setWindowTitle(TrUnos("Unos korekcijskih parametara"));
        fLabelOpis->setText(TrUnos("Opis parametra:"));
        fLabelOpis->setContentsMargins(34, 0, 0, 0);
        fNacin->addItem(NacinObracunaText(TobPosto));
    }
    PrikaziTrosak();
}

int TfrmTroskoviUnos::EditTrosak(QWidget* parent, TTrosak& item)
{
    TfrmTroskoviUnos window(parent);
    window.Postavi(item);
    const int result = window.exec();
    if (result == QDialog::Accepted)
        item.SetData(&window.fKopija);
    return result;
}

void TfrmTroskoviUnos::PrikaziTrosak()
{
    fShowing = true;
    fOpis->setText(QString::fromStdString(fKopija.Opis()));
    fJedinica->setText(QString::fromStdString(fKopija.JedMj()));
    fKolicina->setText(QString::fromStdString(KalkAmountText(fKopija.Kolicina())));
    fCijena->setText(QString::fromStdString(KalkAmountText(fKopija.JedCijena())));
    // Limits the rule to the entries offered. A cost item has two, so a stored TobPosto gives
    // min(2, 1) = 1 and is shown as TobFix, which NacinPromijenjen then writes to the copy.
    fNacin->setCurrentIndex(std::min<int>(fKopija.Nacobr(), fNacin->count() - 1));
    fShowing = false;
    // Has to follow the setText calls, since it clears the field that the rule does not use.
    NacinPromijenjen();
}

void TfrmTroskoviUnos::NacinPromijenjen()
{
    // An empty selection gives index -1, which counts as TobJedincni.
    const auto rule = static_cast<TNacinObr>(std::max(0, fNacin->currentIndex()));
    fKolicina->setEnabled(rule != TobFix);
    fCijena->setEnabled(rule != TobPosto);
    if (rule == TobFix) {
        // clear() emits no textEdited, so only the field is emptied and the copy keeps its
        // quantity. After a return to TobJedincni the field stays empty, and Prihvati refuses
        // until a quantity is typed.
        fKolicina->clear();
        fKopija.SetJedMj(TranslateText("fix"));
        fJedinica->setText(QString::fromStdString(fKopija.JedMj()));
    } else if (rule == TobPosto) {
        fCijena->clear();
        fKopija.SetJedMj("%");
        fJedinica->setText("%");
    }
    fKopija.SetNacobr(rule);
}

bool TfrmTroskoviUnos::Prihvati()
{
    const auto rule = static_cast<TNacinObr>(std::max(0, fNacin->currentIndex()));
    auto refuse = [](QLineEdit* field, const char* message) {
        ShowMessage(TranslateText(message));
        field->setFocus();
        return false;
    };
    // The checks stop at the first missing entry, put the focus there and leave the window open.
    // They require just the amounts whose fields the rule leaves enabled: no quantity for TobFix,
    // no price for TobPosto.
    if (fOpis->text().isEmpty())
        return refuse(fOpis, "Nepotpuni podaci! Morate unijeti opis!");
    if (rule == TobJedincni && fJedinica->text().isEmpty())
        return refuse(fJedinica, "Nepotpuni podaci! Morate unijeti jedinicu mjere!");
    if ((rule == TobJedincni || rule == TobPosto) && fKolicina->text().isEmpty())
        return refuse(fKolicina, "Nepotpuni podaci! Morate unijeti količinu!");
    if (rule != TobPosto && fCijena->text().isEmpty())
        return refuse(fCijena, "Nepotpuni podaci! Morate unijeti jediničnu cijenu!");
    accept();
    return true;
}

bool TfrmTroskoviUnos::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter moves to the next field, and with Shift to the previous one. Returning true keeps
        // the key from reaching the default button, which would otherwise accept a half-filled
        // form.
        focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (object == fNacin)
        return true; // the rule is chosen with the mouse
    const QString text = key->text();
    if (object == fKolicina || object == fCijena) {
        // Keys without printable text, such as the arrows or Ctrl combinations, must pass or the
        // field could not be edited.
        if (key->key() == Qt::Key_Backspace || text.isEmpty() || text[0].unicode() < 0x20)
            return false;
        const QChar c = text[0];
        const bool allowed = c.isDigit() || c == '-' || c == '.';
        // True swallows the key. In "12.5" a second "." is dropped, as is a typed ",", even though
        // the field may show commas between thousands.
        return !allowed || (c == '.' && static_cast<QLineEdit*>(object)->text().contains('.'));
    }
    // Cost items have no percentage rule, so "%" cannot be typed as their unit; for correction
    // items it selects TobPosto.
    if (object == fJedinica && text == "%" && fKopija.TipTroska() != TrKorekt)
        return true;
    return QDialog::eventFilter(object, event);
}

} // namespace kastro::ofertis
