#pragma once
// The basic properties of the element being edited, as rows of the property grid:
// name, code, the three sizes, the element or handle type, the corner settings, kind,
// description, note and the two print switches; a tool bar over it opens the front
// and handle set-up dialogs of front and handle elements.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QToolBar;

namespace kastro {

class TCVirtualPropertyTree;
class TElement;
class TPropertyDataBase;

class TElementEditBasicForm : public QWidget {
    Q_OBJECT

public:
    using TElementCommand = std::function<void(TElement& element)>;

    explicit TElementEditBasicForm(QWidget* parent = nullptr);
    ~TElementEditBasicForm() override;

    // Shows the element (none disables the grid) and rebuilds the rows and tool bar.
    void SetElement(TElement* element);
    TElement* Element() const { return Felement; }
    // Rebuilds the rows.
    void DoUpdate();
    // Rebuilds the rows once the current event is handled.
    void PostUpdate();
    // What a text accepted in a row does, by the row's tag.
    void VTSNewText(TPropertyDataBase& row, const std::string& text);

    TCVirtualPropertyTree* Grid() const { return VTS; }
    // Called after a change of name or size.
    std::function<void()> fOnChange;
    // The set-up dialogs of fronts and handles the tool bar opens.
    TElementCommand OnFrontaSetup, OnOtvaranje, OnRuckica;

    static constexpr int kUpdateMessage = 0x070B;

protected:
    bool event(QEvent* event) override;

private:
    TPropertyDataBase* AddRow(int tag, const std::string& label, int type, const std::string& value);
    void AddListRow(int tag, const std::string& label, const std::vector<std::string>& list, int index);
    void ListChosen(TPropertyDataBase& row);
    void CheckClicked(TPropertyDataBase& row);
    void EditPattern(TPropertyDataBase& row, void* editor, bool description);
    void SetSize(int tag, const std::string& text, TPropertyDataBase& row);
    void UpdateToolBar();
    void AfterChange(bool nameOrSize);

    TElement* Felement = nullptr;
    std::vector<std::string> fElmTipNames, fRuckicaTipNames, fSmjerKutnog, fTipKutnog;
    TPropertyDataBase* PropSifra = nullptr;
    TPropertyDataBase* PropSmjerKutnog = nullptr;
    TPropertyDataBase* PropTipKutnog = nullptr;
    TPropertyDataBase* propOpis = nullptr;
    TPropertyDataBase* propPrintChildren = nullptr;
    TPropertyDataBase* propTip = nullptr;
    float Fratio = 0.45f;
    QToolBar* ToolBar1 = nullptr;
    QAction* tbFrontaSetup = nullptr;
    QAction* tbOtvaranje = nullptr;
    QAction* tbRuckica = nullptr;
    QAction* acMore = nullptr;
    TCVirtualPropertyTree* VTS = nullptr;
};

} // namespace kastro
