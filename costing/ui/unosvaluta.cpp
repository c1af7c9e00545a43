/*
 * Implements a modal dialog for editing one currency. EditValuta copies the currency into the
 * fields with Fill, runs the dialog and calls Store only for result 1, so a cancelled edit changes
 * nothing. Prihvati gives that result once the three fields pass its checks, while the event
 * filter restricts typing in the value field and lets Enter move between fields.
 * RegisterValutaEditor installs EditValuta as the ValutaEditor callback and has to run before that
 * callback is used.
 */
#include "costing/ui/unosvaluta.h"

#include "costing/kalkdata.h"
#include "foundation/numformat.h"
#include "foundation/numtext.h"
#include "foundation/textnumbers.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kastro {

namespace {

QLineEdit* AddField(QGridLayout* grid, int row, const char* name, const char* caption)
{
    // Field and label start without a parent; the dialog becomes their owner when the grid is
    // added to its layout.
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    auto* label = new QLabel(caption);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

// The number the value field holds, rounded to hundredths (halves to even); false
// when it holds none.
bool ReadValue(const QString& text, double& value)
{
    try {
        // Rounding goes by way of text: 7.456 becomes "7.46", which is then read back. Text that
        // makes the parser throw counts as holding no number.
        const double read = StrToFloatAnySeparator(text.toStdString());
        return TextToFloat(FloatFixed(read, 2, false, TRounding::HalfEven), value);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TfrmUnosValuta::TfrmUnosValuta(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmUnosValuta");
    setWindowTitle("Unos valuta");
    auto* grid = new QGridLayout;
    edNaziv = AddField(grid, 0, "edNaziv", "Naziv valute:");
    edOznaka = AddField(grid, 1, "edOznaka", "Oznaka:");
    edVrijednost = AddField(grid, 2, "edVrijednost", "Vrijednost:");
    btnPrihvati = new QPushButton("Prihvati");
    btnPrihvati->setObjectName("btnPrihvati");
    btnPrihvati->setToolTip("Prihvat unosa podataka");
    btnPrihvati->setAutoDefault(false);
    btnOdustani = new QPushButton("Odustani");
    btnOdustani->setObjectName("btnOdustani");
    btnOdustani->setToolTip("Povratak na prethodni ekran");
    btnOdustani->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrihvati);
    buttons->addWidget(btnOdustani);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    for (QLineEdit* edit : {edNaziv, edOznaka, edVrijednost})
        edit->installEventFilter(this);
    connect(btnPrihvati, &QPushButton::clicked, this, &TfrmUnosValuta::Prihvati);
    connect(btnOdustani, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this, "Valute");
    adjustSize();
    // This has to follow adjustSize, since rect() supplies the size used for centring.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TfrmUnosValuta::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter moves on from the field itself, as Tab does.
        auto* field = static_cast<QWidget*>(watched);
        QWidget* next = field->nextInFocusChain();
        // The focus chain is a ring, so the search ends at the starting field when no other widget
        // can take Tab focus.
        while (next != field && !((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible()))
            next = next->nextInFocusChain();
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched != edVrijednost || key->text().isEmpty() || key->key() == Qt::Key_Backspace)
        return QDialog::eventFilter(watched, event);
    const QChar c = key->text().front();
    // Control characters pass through, which keeps shortcuts such as Ctrl+C working.
    if (!c.isPrint())
        return QDialog::eventFilter(watched, event);
    const bool digit = c >= '0' && c <= '9';
    const bool separator = c == '.' && !edVrijednost->text().contains('.');
    // Returning true swallows the key: after "12.5" a second point is dropped, as are letters, a
    // comma or a minus sign. Pasted text does not come through here, so ReadValue still has to
    // parse the whole field.
    return !(digit || separator);
}

void TfrmUnosValuta::Fill(const Tvaluta& valuta)
{
    edNaziv->setText(QString::fromStdString(valuta.naziv()));
    edOznaka->setText(QString::fromStdString(valuta.oznaka()));
    edVrijednost->setText(QString::fromStdString(FloatToStrF(valuta.vrijednost, 2, 10, 2)));
}

void TfrmUnosValuta::Store(Tvaluta& valuta) const
{
    valuta.SetNaziv(edNaziv->text().toStdString());
    valuta.SetOznaka(edOznaka->text().toStdString());
    double value = 0;
    // If the text holds no number, the currency keeps its old value, although name and mark are
    // already written.
    if (ReadValue(edVrijednost->text(), value))
        valuta.vrijednost = float(value);
}

void TfrmUnosValuta::Prihvati()
{
    static const char* const messages[] = {"Nepotpuni podaci! Morate unijeti naziv valute",
                                           "Nepotpuni podaci! Morate unijeti oznaku valute",
                                           "Nepotpuni podaci! Morate unijeti vrijednost valute"};
    QLineEdit* fields[] = {edNaziv, edOznaka, edVrijednost};
    double value = 0;
    for (int i = 0; i < 3; ++i) {
        // The value field must also parse as a number; a 0 is accepted. The parsed value is used
        // only for this test, as Store reads the field again.
        const bool missing = fields[i]->text().isEmpty() || (i == 2 && !ReadValue(fields[i]->text(), value));
        if (missing) {
            ShowMessage(TranslateText(messages[i]));
            fields[i]->setFocus();
            return;
        }
    }
    // Ends exec() with the result EditValuta tests for; reject() ends it with 0.
    done(1);
}

int TfrmUnosValuta::EditValuta(Tvaluta& valuta, QWidget* parent)
{
    TfrmUnosValuta form(parent);
    form.Fill(valuta);
    const int result = form.exec();
    if (result == 1)
        form.Store(valuta);
    return result;
}

void RegisterValutaEditor()
{
    // No parent is passed, so the editor opens as a window of its own.
    ValutaEditor() = [](Tvaluta& valuta) { return TfrmUnosValuta::EditValuta(valuta); };
}

} // namespace kastro
