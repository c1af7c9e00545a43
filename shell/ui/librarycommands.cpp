#include "shell/ui/librarycommands.h"

#include "foundation/activewall.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/ui/elmloader.h"
#include "model/activeproject.h"
#include "shell/librarypicker.h"
#include "model/mainwindowservices.h"
#include "shell/ui/form2.h"

#include <QPointer>

namespace kastro {
namespace {

// The main window, so that the browser goes with it.
QWidget* BrowserParent()
{
    TForm2* window = ActiveForm2();
    return window ? window->window() : nullptr;
}

QPointer<TElmLoader>& OpenBrowser()
{
    static QPointer<TElmLoader> browser;
    return browser;
}

// One element: the main window inserts a copy (or replaces parts with it).
void InsertChosen(TElement* element, bool drag)
{
    // The browser stays open: the project it was opened on may have gone since.
    TForm2* window = ActiveForm2();
    if (!window || !window->OnInsertLoaded)
        return;
    window->OnInsertLoaded(element, drag);
    window->Holder()->RefreshTree();
}

// Several rows: each row's element on the chosen wall, in one update of the project.
void InsertRows(TElmLoader& browser, const std::vector<int>& rows)
{
    TForm2* window = ActiveForm2();
    if (!window)
        return;
    TElementHolder& holder = *window->Holder();
    holder.BeginUpdate();
    for (int row : rows) {
        std::unique_ptr<TElement> element = browser.GetLoadElm(row);
        if (!element)
            continue;
        element->SetZidIndex(ActiveWall);
        holder.DodajElement(element.release());
        window->RedrawAll();
    }
    holder.EndUpdate();
    holder.RefreshTree();
}

void LoadElement(TElementHolder& holder)
{
    if (TElmLoader* open = OpenBrowser()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* browser = new TElmLoader(BrowserParent());
    // Placed freely, placing goes on from the last low and top elements.
    if (holder.Slaganje == 1) {
        browser->fLastLow = holder.LastLow();
        browser->FlastTop = holder.LastTop();
    }
    browser->StartEload(InsertChosen, InsertRows);
    // Without a library nothing was shown (the browser said why).
    if (!browser->isVisible()) {
        delete browser;
        return;
    }
    OpenBrowser() = browser;
}

void LoadAppliance(TElementHolder& holder)
{
    TElmLoader browser(BrowserParent());
    if (browser.ModelLoad() != QDialog::Accepted || !browser.LoadedE)
        return;
    std::unique_ptr<TElement> copy = browser.LoadedE->DuplicateElement();
    copy->SetZidIndex(ActiveWall);
    holder.DodajElement(copy.release());
    if (TForm2* window = ActiveForm2())
        window->RedrawAll();
}

std::unique_ptr<TElement> PickLibraryElement(const TLibraryPickRequest& request)
{
    TElmLoader browser(BrowserParent());
    browser.Limits.FlimitType = request.ElementKind;
    browser.SetLimitVrsta(request.AllowedModels);
    return browser.LoadOne(request.Folder);
}

} // namespace

void RegisterLibraryCommands()
{
    MainWindowServices().LoadElement = LoadElement;
    MainWindowServices().LoadAppliance = LoadAppliance;
    LibraryElementPicker() = PickLibraryElement;
    RegisterModelFind();
}

} // namespace kastro
