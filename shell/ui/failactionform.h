#pragma once
// The question what to do with a hardware item the catalogue does not hold:
// replace it with a catalogue item, generate it, or remove it.

#include "foundation/failactionlist.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kastro {

class TFailActionForm : public QDialog {
    Q_OBJECT
public:
    // The dialog edits the entry while it is open.
    explicit TFailActionForm(TfailActionObj& entry, QWidget* parent = nullptr);

    QLineEdit* Edit1;         // the unknown item's description
    QPushButton* Button1;     // "Zamjeni sa"
    QListWidget* ListBox1;    // catalogue items of the entry's kind
    QPushButton* Button2;     // "Generiraj novi"
    QPushButton* Button3;     // "Ukloni"
    QCheckBox* CheckBox1;     // "Primjeni na sve iste"
    QCheckBox* CheckBox2;     // "Primjeni na sve"

private:
    void FillList();
    void RecordChoice();
    void Answer(int action);
    void UpdateReplaceButton();

    TfailActionObj& entry_;
};

// Makes the list ask through this dialog.
void InstallWhatToDoQuestion(TMyActionList& list);

} // namespace kastro
