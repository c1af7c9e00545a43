#pragma once
// "Ubaci element": places an element or a board into the opening of a base element
// between the bound slots, once or several times stacked, with gaps to the bounds
// and between the pieces (the program defaults' gaps unless "Ignoriraj početne
// postavke" is checked).

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;

namespace kastro {

class TElement;
class TIntegerEdit;
class TKastroObject;

class TInsertelementForm : public QDialog {
    Q_OBJECT

public:
    explicit TInsertelementForm(QWidget* parent = nullptr);

    // Opens the dialog on the base element and the object with the placement kind;
    // 0 after "Prihvati", else -1 or more.
    int ZadajFormule(TElement* base, TKastroObject* object, int kind);
    // Everything of ZadajFormule but the modal showing.
    void Prepare(TElement* base, TKastroObject* object, int kind);

    // The height of each piece from the opening, the gaps and the piece count; the
    // count and its label turn red when the object cannot take that height.
    void ComputePieceHeight();
    // "Prihvati": places the pieces.
    void BitBtn1Click();

    float MaxVisina = 0;
    int Komada = 1;

    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit *edLeft = nullptr, *edRight = nullptr, *edgore = nullptr, *eddolje = nullptr, *edIzmedju = nullptr;
    TIntegerEdit* IntegerEdit5 = nullptr;
    QLabel* Label9 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double Gap(QLineEdit* field) const;

    TElement* Ebase = nullptr;
    TKastroObject* Ein = nullptr;
    int Ftip = 0;
};

} // namespace kastro
