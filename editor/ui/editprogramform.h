#pragma once
// The naming pattern editor: the code pattern of a board or an element, or the
// description pattern of an element, written with clickable placeholders and shown
// expanded on every keystroke. The result is computed on a working copy, which never
// stays in the element's lists; "Prihvati" writes the pattern into the object.

#include <QDialog>

#include <array>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;

namespace kastro {

class TKastroObject;

class TEditProgramForm : public QDialog {
    Q_OBJECT

public:
    enum TPatternKind { prCode = 2, prDescription = 3 };

    // The object's code pattern or (for an element) description pattern.
    TEditProgramForm(TKastroObject& object, TPatternKind kind, QWidget* parent = nullptr);
    ~TEditProgramForm() override;

    // What the placeholder label of a token index (the model's keyword table) inserts.
    void ClickToken(int tag);
    QString Result() const;
    TKastroObject* WorkingCopy() const { return NCo; }

private:
    void PatternChanged();
    void Accept();
    std::string Expanded() const;

    TKastroObject* Co;
    TKastroObject* NCo = nullptr;
    std::unique_ptr<TKastroObject> ownedCopy_;
    TPatternKind Fpr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label3 = nullptr;
};

// Edits the code pattern of a board or an element modally; true when accepted.
bool DoEditCoSifra(TKastroObject& object);
// Edits the description pattern of an element modally; nothing (false) for a board.
bool DoEditElmOpis(TKastroObject& object);

} // namespace kastro
