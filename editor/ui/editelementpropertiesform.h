#pragma once
// The window "Svojstva": the variables of the selected elements, with a list that
// narrows the view to one element of the selection or one of its visible children.

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QStackedWidget;
class QTreeWidget;
class QWidget;

namespace kastro {

class TElement;
class TVarExtraEditForm;

class TEditElementPropertiesForm : public QDialog {
    Q_OBJECT

public:
    TEditElementPropertiesForm(const std::vector<TElement*>* selected, bool fullShowVar, std::function<void()> onDraw,
                               QWidget* parent = nullptr);
    ~TEditElementPropertiesForm() override;

    // "Sve", then every visible element of the selection with its visible children
    // depth first, two more spaces per level.
    void FillVarCombo();
    // Embeds the variable editor, showing the whole selection.
    void EmbedVarEditor();
    // 0 (or none): the whole selection; otherwise that entry's element alone.
    void VarComboChanged(int index);

    TVarExtraEditForm* VarEditor() const { return tv; }

private:
    void AddComboEntry(TElement& element, int depth);

    const std::vector<TElement*>* Fselected;
    std::vector<TElement*> Fcurrent;
    bool FFullShowVar;
    std::function<void()> FOnDraw;
    TVarExtraEditForm* tv = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QComboBox* VarCombo = nullptr;
    QWidget* Panel2 = nullptr;
};

// Opens the window modally on the selection (mode 0 shows the variables); the modal
// result. The window is the program's current properties window while it is open.
int ShowElementProperties(int mode, const std::vector<TElement*>* selected, bool fullDepth,
                          std::function<void()> onDraw);
TEditElementPropertiesForm* CurrentPropertiesForm();

} // namespace kastro
