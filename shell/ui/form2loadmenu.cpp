// The context menu's library submenus: elements of the element library and appliance
// models, each loaded into the project from its entry.

#include "shell/ui/form2.h"

#include "foundation/paths.h"
#include "model/element.h"
#include "model/recalcqueue.h"
#include "foundation/elementmenu.h"
#include "model/elementreader.h"

#include <QAction>
#include <QMenu>

namespace kastro {

namespace {

// A folder becomes a submenu filled by this same function, so the menu nests as deeply as the
// entries do. Each leaf item keeps its own copy of onClick, so the handler passed in may be a
// temporary.
template <class Handler>
void FillLoadMenu(QMenu* menu, const std::vector<TElementMenuEntry>& entries, const Handler& onClick)
{
    for (const TElementMenuEntry& entry : entries) {
        const QString caption = QString::fromStdString(entry.Caption);
        if (entry.IsFolder) {
            FillLoadMenu(menu->addMenu(caption), entry.Children, onClick);
            continue;
        }
        QAction* item = menu->addAction(caption);
        // The path travels in the action's data, where EntryPath reads it back at the click.
        item->setData(QString::fromStdString(entry.Path));
        QObject::connect(item, &QAction::triggered, menu, [item, onClick] { onClick(item); });
    }
}

std::string EntryPath(const QAction* item)
{
    return item->data().toString().toStdString();
}

} // namespace

void TForm2::MakeLoadMenu()
{
    struct Library {
        const char* name;
        int mode;
        void (TForm2::*load)(const QAction*);
    };
    for (const Library& library : {Library{"miLoadElmMenu", ElementFilesMenu, &TForm2::LoadELFromMenu},
                                   Library{"miLoadAparatMenu", ApplianceModelsMenu, &TForm2::LoadApFromMenu}}) {
        QMenu* menu = PopupMenu1->findChild<QMenu*>(library.name);
        // A filled menu is kept, so its library is listed once; one that came out empty is tried
        // again at the next call. Hidden menus are not filled at all.
        if (!menu->menuAction()->isVisible() || !menu->isEmpty())
            continue;
        FillLoadMenu(menu, ElementMenuEntries(library.mode),
                     [this, load = library.load](const QAction* item) { (this->*load)(item); });
    }
}

void TForm2::LoadELFromMenu(const QAction* item)
{
    if (OnInsertLoaded) {
        const std::string file = ToNativeSeparators(ElementMenuFolder(ElementFilesMenu) + EntryPath(item));
        // Reading leaves formulas switched off; they are on again however this ends.
        TRecalcSwitch reading(false);
        IElementReader* reader = ElementReader();
        std::unique_ptr<TElement> element =
            reader ? reader->LoadElementFile(file, file.substr(0, file.find_last_of('/') + 1), 0) : nullptr;
        // The handler only borrows the element, which is destroyed when this function ends. An
        // appliance is handed over to the holder for good.
        if (element)
            OnInsertLoaded(element.get(), false);
    }
    RedrawAll();
}

void TForm2::LoadApFromMenu(const QAction* item)
{
    // The model's name as projects keep it: from the model folder, "\" between folders.
    const std::string model = EntryPath(item);
    std::unique_ptr<TElement> element;
    if (IElementReader* reader = ElementReader()) {
        TRecalcSwitch reading(false);
        // "ovens\tall\x1" gives the folder "ovens\tall\". Without a "\" the search returns npos,
        // npos + 1 wraps to 0 and the folder is empty.
        element = reader->LoadElementFile(FileNamePart(model), model.substr(0, model.find_last_of('\\') + 1), 1);
        if (element) {
            element->SetNaziv(item->text().toStdString());
            element->SetKut(1, 0);
        }
    }
    // The recalculation switch has already gone out of scope here, so it does not cover the
    // insertion.
    if (element)
        holder_->DodajElement(element.release(), false);
    RedrawAll();
}

} // namespace kastro
