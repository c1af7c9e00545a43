#pragma once
// The project description window: offer and work-order numbers, the date made, the
// discount and advance, a free description, the customer, dealer and delivery fields,
// and the work models of the project.

#include <QDate>
#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace kastro {

class TCustonVarEdit;
class TEditableVarList;
class TElementHolder;
class Tmodel;
class TProjectOpisData;

class TOpisProjekta : public QDialog {
    Q_OBJECT
public:
    explicit TOpisProjekta(QWidget* parent = nullptr);
    ~TOpisProjekta() override;

    // Edits the description (none closes the window); the holder's elements follow a
    // changed model.
    void SetProjectOpisData(TProjectOpisData* data, TElementHolder* holder = nullptr);
    // "Prihvati": the advance is checked first, then every field is stored and the
    // window closes with OK; an advance that is no number stores nothing.
    bool BitBtn2Click();
    // False, with its message, while required fields or work models are missing.
    bool CanClose();

    void done(int result) override;

    QLineEdit* Edit3;
    QLineEdit* Edit21;
    QDateEdit* DateTimePicker1;
    QSpinBox* IntegerEdit1;
    QLineEdit* Edit2;
    QWidget* Panel4;
    QPlainTextEdit* Opis;
    QGroupBox* gbModel;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QLabel* lbPodni;
    QLabel* lbViseci;
    QLabel* lbKolona;
    QLabel* lbOstalo;
    QPushButton* BitBtn2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillModels();
    void ComboBox1Change(QComboBox* combo);
    std::array<QComboBox*, 4> Combos() const { return {ComboBox1, ComboBox2, ComboBox3, ComboBox4}; }

    TProjectOpisData* fProjectOpisData = nullptr;
    TElementHolder* fHolder = nullptr;
    TCustonVarEdit* fCustonVarEdit = nullptr;
    std::unique_ptr<TEditableVarList> fCombinedVarList;
    bool fFilling = false;
};

// The description window's height of this run into Kastro.ini ("Opis", "Height"), once,
// when the program ends; nothing when the window was never opened.
void StoreOpisHeight();

// The date as the description stores it (days since 30 December 1899) and back.
double DescriptionDateOf(const QDate& date);
QDate DescriptionDate(double days);

} // namespace kastro
