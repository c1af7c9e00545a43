#pragma once
// The currency editor: name, mark and value of one currency.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kastro {

class Tvaluta;

class TfrmUnosValuta : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUnosValuta(QWidget* parent = nullptr);

    // Shows the editor on the currency modally; on "Prihvati" (result 1) the currency
    // takes the fields, its value rounded to two decimals.
    static int EditValuta(Tvaluta& valuta, QWidget* parent = nullptr);
    // Fills the fields from the currency; the value with two decimals, ungrouped, so
    // that it reads back as it was shown.
    void Fill(const Tvaluta& valuta);
    // Writes the fields into the currency.
    void Store(Tvaluta& valuta) const;

    QLineEdit* edNaziv;
    QLineEdit* edOznaka;
    QLineEdit* edVrijednost;
    QPushButton* btnPrihvati;
    QPushButton* btnOdustani;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "Prihvati": the first empty field shows its message and takes the focus.
    void Prihvati();
};

// Makes the currency lists edit through this window.
void RegisterValutaEditor();

} // namespace kastro
