#pragma once
// The value-entry window: a grid of an editable variable list (caption and value per
// field, a drop-down where the field offers choices) above a panel with an OK button.
// Escape closes the window. The list stays the caller's.

#include <QDialog>

class QPushButton;
class QTableWidget;
class QWidget;

namespace kastro {

class TEditableVarList;

class TCustonVarEdit : public QDialog {
    Q_OBJECT

public:
    explicit TCustonVarEdit(QWidget* parent = nullptr);
    ~TCustonVarEdit() override;

    // Shows the list (none empties the grid); edits go straight into its fields.
    void SetEditableVarList(TEditableVarList* list);
    TEditableVarList* EditableVarList() const { return list_; }
    // The height of the grid's rows and header.
    int getVtsHeight() const;
    // Shows or hides the OK panel; the window grows or shrinks by its height.
    void ShowOKButton(bool show);

    // Field captions and choices are translated.
    bool fAutoTranslate = true;
    // Translations come from the user's own part of the language files.
    bool fTranslateFromUserPart = false;

protected:
    QTableWidget* Grid() const { return VTS; }
    // The area above the grid, for windows that add a toolbar.
    QWidget* TopArea() const { return topArea_; }

private:
    void ValueEdited(int row, int column);

    TEditableVarList* list_ = nullptr;
    QWidget* topArea_ = nullptr;
    QTableWidget* VTS = nullptr;
    QWidget* PanelOK = nullptr;
    QPushButton* ButtonOK = nullptr;
    bool filling_ = false;
};

} // namespace kastro
