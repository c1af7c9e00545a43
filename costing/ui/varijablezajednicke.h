#pragma once
// The final window before an offer: the decors of carcasses and fronts, the models in
// use, the variables all elements share with a pick list each, the accessories of the
// elements with their price, and the button that prints the offer.

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace kastro {

class TElement;
class TElementHolder;
class TeditVarHolder;
class TOadbirAccessoriaForm;
class TSumm_Worker;

class TVarijableZajednickeForma : public QDialog {
    Q_OBJECT
public:
    explicit TVarijableZajednickeForma(QWidget* parent = nullptr);
    ~TVarijableZajednickeForma() override;

    // Fills the window for the project.
    void StartForm(TElementHolder* holder);
    // Shows the accessories' price (setting ZVSC of ProjectComp).
    void NotifyChange();
    // "Ponuda": blocked by accessories that do not fit, else the offer by the setting
    // FSkriptaPonude (none: the accessories spreadsheet, ".kps" a script, ".fr3" a report).
    void btnPonudaClick();
    // A press on "Ponuda" keeps its keys and buttons for an offer script (RunShift).
    void btnPonudaMouseDown(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons);

    const std::vector<TElement*>& ElmList() const { return fElmList; }

    QScrollArea* ScrollBox1;
    QWidget* Panel1;
    QWidget* Panel2;
    QWidget* Panel3;
    QWidget* Panel4;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QPushButton* btnPonuda;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillDecors();
    void FillVariables();
    void FillModels();
    void FitHeight();

    TElementHolder* EHold = nullptr;
    std::unique_ptr<TSumm_Worker> aSumm_Worker;
    std::vector<TElement*> fElmList;
    std::unique_ptr<TeditVarHolder> Holder;
    TOadbirAccessoriaForm* AccessoriaForm = nullptr;
};

} // namespace kastro
