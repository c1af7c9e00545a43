#pragma once
// The visibility tool: a row of buttons under the main window's element tree that
// shows and hides the cabinets of the current project.

#include <QWidget>

#include <functional>

class QToolButton;

namespace kastro {

class TElementHolder;

class TVisibiltiToolForm : public QWidget {
public:
    explicit TVisibiltiToolForm(QWidget* parent = nullptr);

    // None: no project is open, and the commands do nothing.
    void SetElmList(TElementHolder* holder);
    TElementHolder* ElmList() const { return fElmList; }

    // "Pokaži samo odabrane": only the selected cabinets stay visible.
    void PokaziSamoOdabrane();
    // "Pokaži odabrane", "Sakrij odabrane": the selected objects become visible or hidden.
    void PokaziOdabrane();
    void SakrijOdabrane();
    // "Zamijeni vidljive": every cabinet's visibility is inverted.
    void ZamijeniVidljive();
    // "Pokaži sve".
    void PokaziSve();
    // Enables the buttons by the selection and the project's cabinets.
    void UpdateButtons();
    // Takes the texts of the current language.
    void DoTranslate();

    // Runs after every change.
    std::function<void()> FonChange;

protected:
    // The selection changes elsewhere: the buttons catch up when the mouse comes by.
    void enterEvent(QEnterEvent* event) override;

private:
    void SetSelectedVisible(bool on);
    void Changed();

    TElementHolder* fElmList = nullptr;
    QToolButton* selectionButtons_[3] = {};
    QToolButton* projectButtons_[2] = {};
};

} // namespace kastro
