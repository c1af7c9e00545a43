#pragma once
// The board's produced-thickness window (glued-up layers with their materials) and the
// oversize frame it embeds.

#include <QDialog>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTreeWidget;

namespace kastro {

class Tdaska;
class TMatTex;
class TNadmjera;
class TProizvedenaDebljina;

class TNadmjeraEditForm : public QWidget {
    Q_OBJECT
public:
    explicit TNadmjeraEditForm(QWidget* parent = nullptr);
    // Shows an oversize (none disables the frame).
    void SetNadmjera(TNadmjera* value);

    std::function<void(TNadmjera*)> fonchange;
    QCheckBox* cbNadmjera;
    QSpinBox* edOversizeX;
    QSpinBox* edOversizeY;
    QLabel *lbWidth, *lbLength, *lbCutWidth, *lbCutLength;

private:
    void Refresh();
    void Changed();

    TNadmjera* fNadmjera = nullptr;
    bool fFilling = false;
};

class TProizvodnjaDebljineForm : public QDialog {
    Q_OBJECT
public:
    explicit TProizvodnjaDebljineForm(QWidget* parent = nullptr);

    // What the element editor sets before showing the window.
    void SetProizvedenaDebljina(TProizvedenaDebljina* value);
    void SetNadmjera(TNadmjera* value);
    // Boards that take every change too; none by default.
    void SetSelectionList(std::vector<Tdaska*> boards);
    void FillGrid();
    void UpdateActions();
    // A new thickness (column 1) or a cleared material (column 2) of a row.
    void EditCell(int row, int column, const std::string& text);
    // The picked material of the materials window for the focused layer.
    void MaterialPicked(TMatTex* material, float thickness);
    // Puts layer `from` at position `to` of the layers (a row dragged above or below
    // another).
    void MoveLayer(int from, int to);

    void done(int result) override;

    // Asks a yes/no question; a message box unless a caller sets another.
    std::function<bool(const std::string&)> AskYesNo;
    // Shows the materials window in its picking mode with this window as receiver.
    std::function<void(TProizvodnjaDebljineForm&)> ShowMaterialPicker;
    // Ends the materials window's picking (cleared receiver, closed window).
    std::function<void()> EndMaterialPicker;
    std::function<void(TProizvedenaDebljina*)> fOnChange;

    QCheckBox* cbEnabled;
    QTreeWidget* VTS;
    QGroupBox* gbNadmjera;
    TNadmjeraEditForm* NadmjeraFrame;
    QAction *acDodaj, *acObrisi, *acPostavi, *acUkloni, *acPrimjeni;

protected:
    // Enter edits the focused cell; a row dropped on the grid moves its layer.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Changed();
    bool AllEqual() const;
    int FocusedRow() const;

    TProizvedenaDebljina* fDebljina = nullptr;
    TNadmjera* fNadmjera = nullptr;
    std::vector<Tdaska*> fSelection;
    bool fHasSelection = false;
    bool fFilling = false;
};

} // namespace kastro
