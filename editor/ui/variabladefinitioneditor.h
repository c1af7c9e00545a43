#pragma once
// The definition of one custom variable (name, visibility, kind, caption, category,
// hint, colour, read-only and required, and what its type adds) in a small window of
// its own, one class per variable type. Changes are made in the variable at once;
// the window closes only when the definition holds together.

#include "editor/propertydata.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace kastro {

class TCVirtualPropertyTree;
class TEditVar;

class TVariablaDefinitionEditor : public QDialog {
    Q_OBJECT

public:
    explicit TVariablaDefinitionEditor(QWidget* parent = nullptr);
    ~TVariablaDefinitionEditor() override;

    void SetVarijabla(TEditVar* variable);
    TEditVar* Varijabla() const { return Fvarijabla; }
    TCVirtualPropertyTree* Grid() const { return VTS; }
    QLabel* ImgType() const { return imgType; }
    // Closing is refused (the grid takes the focus) while the definition is unsound.
    void done(int result) override;

    // One visibility flag per row index.
    std::array<bool, 10> fPropVisible;

protected:
    virtual void FillFields();
    // The nine common rows.
    virtual void FillVTS();
    // Whether the window may close; may put the value in order.
    virtual bool CanClose();
    virtual void NewText(TPropertyDataBase& row, const std::string& text);
    TPropertyDataBase* AddRow(int index, const std::string& caption, TDataType type, const std::string& value);

    TEditVar* Fvarijabla = nullptr;
    int FpropCount = 9;

private:
    void CheckChanged(TPropertyDataBase& row);
    void ListChosen(TPropertyDataBase& row);
    void SetCheck(TPropertyDataBase* row, bool on);

    TPropertyDataBase* PropreadOnly = nullptr;
    TPropertyDataBase* PropRequired = nullptr;
    std::string fNo, fYes;
    QLabel* imgType = nullptr;
    QPushButton* btnOK = nullptr;
    TCVirtualPropertyTree* VTS = nullptr;
};

// Integers and decimals: "Min" and "Max" rows; the value is kept within them.
class TVariablaNumberForm : public TVariablaDefinitionEditor {
    Q_OBJECT

public:
    explicit TVariablaNumberForm(bool decimal, QWidget* parent = nullptr);

protected:
    void FillFields() override;
    bool CanClose() override;
    void NewText(TPropertyDataBase& row, const std::string& text) override;

private:
    std::string LimitText(double value) const;
    bool fDecimal;
};

class TVariablaIntegerForm : public TVariablaNumberForm {
    Q_OBJECT
public:
    explicit TVariablaIntegerForm(QWidget* parent = nullptr) : TVariablaNumberForm(false, parent) {}
};

class TVariablaExtendedForm : public TVariablaNumberForm {
    Q_OBJECT
public:
    explicit TVariablaExtendedForm(QWidget* parent = nullptr) : TVariablaNumberForm(true, parent) {}
};

// Lists: a "Lista" row whose button edits the name=value lines.
class TVariablaComboForm : public TVariablaDefinitionEditor {
    Q_OBJECT

public:
    explicit TVariablaComboForm(QWidget* parent = nullptr);
    // Opens the list editor on the variable's lines.
    void EditList();

protected:
    void FillFields() override;

private:
    TPropertyDataBase* propList_ = nullptr;
};

// Yes/no: the texts of the two states.
class TVariablaCheckForm : public TVariablaDefinitionEditor {
    Q_OBJECT

public:
    explicit TVariablaCheckForm(QWidget* parent = nullptr);

protected:
    void FillFields() override;
    void NewText(TPropertyDataBase& row, const std::string& text) override;
};

// The definition window of the variable's type; none for read-only and event variables.
std::unique_ptr<TVariablaDefinitionEditor> MakeDefinitionEditor(TEditVar& variable, QWidget* parent = nullptr);

// The names of the types, which the rows take as their category.
const std::array<const char*, 9>& VarTypeCategoryNames();

} // namespace kastro
