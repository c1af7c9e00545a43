#pragma once
// The editor of the automatic joint makers: a list of board roles on the left and,
// for the chosen role, one frame per maker naming its partner side, joint kind,
// offset and the two joint macros. It works on the program-wide makers directly and
// writes System\Default.KDS when it closes.

#include <QDialog>
#include <QFrame>

#include <functional>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kastro {

class TIntegerEdit;
class tMakroSpojCustom;

// The name of a chosen macro file relative to the macro folder; none for a file
// outside it.
std::optional<std::string> MacroNameInFolder(const std::string& folder, const std::string& chosen);

// Told after a frame's maker was deleted: the frame and the maker's role.
using TdeleteNotify = std::function<void(QWidget* sender, int role)>;

class TDinamickiSpojFrame : public QFrame {
    Q_OBJECT

public:
    explicit TDinamickiSpojFrame(QWidget* parent = nullptr);

    void SetData(int role, tMakroSpojCustom* maker, TdeleteNotify notify);
    tMakroSpojCustom* MspD() const { return fMaker; }
    // Picks a macro file starting in the folder; empty when none was chosen. Tests
    // replace the file dialog through it.
    std::function<std::string(const std::string& folder)> ChooseMacroFile;

private:
    void Refresh();
    void UpdateEnabling();
    void SideChosen();
    void ChooseMacro(bool first);
    void DeleteMaker();

    tMakroSpojCustom* fMaker = nullptr;
    std::string fMacroFolder;
    TdeleteNotify fNotify;

    QPushButton* btnObrisi;
    QPushButton* btnPrviMakro;
    QPushButton* btnDrugiMakro;
    QLabel* lblPrviMakro;
    QLabel* lblDrugiMakro;
    QComboBox* cbStrana;
    QComboBox* cbDaska;
    QComboBox* cbTipSpoja;
    TIntegerEdit* edOffset;
};

class TDinamickiSpojeviEditForm : public QDialog {
    Q_OBJECT

public:
    explicit TDinamickiSpojeviEditForm(QWidget* parent = nullptr);
    // Writes the makers to System\Default.KDS.
    ~TDinamickiSpojeviEditForm() override;

    // Shows the frames of the role; the sender frame is left to free itself.
    void RefreshSBox(QWidget* sender, int role);
    // A new maker of the selected role with its frame.
    void AddMaker();
    // Loads or saves a .KDS file chosen by the user; tests replace the choice.
    std::function<std::string(bool save)> ChooseKdsFile;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddFrame(tMakroSpojCustom* maker);
    void Open();
    void Save();

    QListWidget* lbDaske;
    QScrollArea* ScrollBox1;
    QVBoxLayout* framesLayout;
    QPushButton* btnDodaj;
    QAction* actOtvori;
    QAction* actSpremi;
};

// Opens the editor modally over `owner` (the program-defaults dialog); it frees itself.
void ShowDinamickiSpojeviEditForm(QWidget* owner);

} // namespace kastro
