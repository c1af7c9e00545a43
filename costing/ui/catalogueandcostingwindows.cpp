/*
 * Puts the catalogue and costing windows behind the main window's services and an element editor
 * hook, as lambdas that callers run without knowing the window classes. The materials window is
 * one shared form, made on first use; the dialogs opened here live on the stack for one use. While
 * a produced thickness is edited, the shared form serves as its picker through a click callback.
 */
#include "costing/ui/catalogueandcostingwindows.h"

#include "catalogues/mattex.h"
#include "catalogues/ui/form5.h"
#include "catalogues/ui/proizvodnjadebljine.h"
#include "costing/ui/calctemplateeditform.h"
#include "costing/ui/izmjenapotrosnog.h"
#include "costing/ui/opisprojekta.h"
#include "costing/ui/uslugeedit.h"
#include "costing/ui/varijablezajednicke.h"
#include "editor/ui/editorhooks.h"
#include "foundation/translator.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/projectservicesregistration.h"
#include "model/mainwindowservices.h"

#include <QApplication>
#include <QPointer>

namespace kastro {

namespace {

// Turns null by itself when a modal owner deletes the form, so the next use makes a new one.
QPointer<TForm5> MaterialsWindowHolder;

TForm5& MaterialsWindowForm()
{
    if (!MaterialsWindowHolder) {
        MaterialsWindowHolder = new TForm5(QApplication::activeWindow());
        // Deletes the form while the application object still exists. If an owner has already
        // taken it along, the pointer is null and the delete does nothing.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete MaterialsWindowHolder.data(); });
    }
    return *MaterialsWindowHolder;
}

// Shows the materials window arranged for `who` (0 and 1 with its options and viewer,
// 2 and above the list alone). Opened from a modal window (the element editor, the
// produced-thickness window), it belongs to that window: usable while it is open,
// and gone with it.
void ShowMaterialsWindow(int mode, int who, const std::string& caption)
{
    TForm5& form = MaterialsWindowForm();
    QWidget* owner = QApplication::activeModalWidget();
    // Setting a parent without flags would embed the form in its owner; handing back its own flags
    // keeps it a window.
    if (owner && form.parentWidget() != owner)
        form.setParent(owner, form.windowFlags());
    form.mode = mode;
    form.setWindowTitle(QString::fromStdString(caption));
    form.DoShowForm(who);
}

} // namespace

QWidget* MaterialsWindowWidget()
{
    return &MaterialsWindowForm();
}

void SetMaterialsWindowMode(int mode, std::function<void(int materialIndex)> defaultsReceiver)
{
    MaterialsWindowForm().DefaultsReceiver = std::move(defaultsReceiver);
    MaterialsWindowForm().SetShow(mode);
}

void EditServicesWindow(QWidget* owner)
{
    EditMainServices(owner);
}

void EditCalcTemplatesWindow(QWidget* owner)
{
    TCalcTemplateEditForm form(CurrentHolder, owner);
    form.exec();
}

void RegisterCatalogueAndCostingWindows()
{
    if (qApp)
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { StoreOpisHeight(); });
    TMainWindowServices& services = MainWindowServices();
    services.MaterialsWindow = [](int mode, const std::string& caption) { ShowMaterialsWindow(mode, 0, caption); };
    services.ArrangeMaterialsWindow = [](int mode) { MaterialsWindowForm().PostaviOsnovu(mode); };
    services.HideMaterialsWindow = [] {
        // Tests the holder directly, because MaterialsWindowForm() would create a form just to
        // hide it.
        if (MaterialsWindowHolder)
            MaterialsWindowHolder->hide();
    };
    services.RefreshMaterialList = [] {
        if (MaterialsWindowHolder)
            MaterialsWindowHolder->PostaviListBox();
    };
    // The element editor's produced thickness picks its layers' materials in the materials window.
    ElementEditorHooks().ProducedThickness = [](QWidget* owner, Tdaska& board) {
        TCncSetupDaske& setup = board.CncSetupDaske();
        TProizvodnjaDebljineForm form(owner);
        form.SetProizvedenaDebljina(&setup.GetProizvedenaDebljina());
        form.SetNadmjera(&setup.Oversize());
        // The picking mode: the list alone, each pick going to the window's layer.
        form.ShowMaterialPicker = [](TProizvodnjaDebljineForm& receiver) {
            // The callback refers to a dialog on the stack, so it must not outlive it;
            // EndMaterialPicker clears it.
            MaterialsWindowForm().fOnClickNotifyEvent = [&receiver](TMatTex* material) {
                receiver.MaterialPicked(material, material->TmpDebljina);
            };
            ShowMaterialsWindow(1, 2, TranslateText("Materijal"));
        };
        form.EndMaterialPicker = [] {
            // The form may have belonged to a modal window that is already gone, and then there is
            // nothing to release.
            if (!MaterialsWindowHolder)
                return;
            MaterialsWindowHolder->fOnClickNotifyEvent = nullptr;
            MaterialsWindowHolder->hide();
        };
        form.exec();
    };
    services.FinalWindow = [](TElementHolder& holder) {
        TVarijableZajednickeForma form(QApplication::activeWindow());
        form.StartForm(&holder);
        form.exec();
    };
    services.ProjectDescription = [](TElementHolder& holder) {
        auto* description = dynamic_cast<TProjectDescription*>(holder.ProjectOpisData());
        // A project without a description of this type leaves the command without effect.
        if (!description)
            return;
        TOpisProjekta form(QApplication::activeWindow());
        form.SetProjectOpisData(&description->Record(), &holder);
        form.exec();
    };
    services.ChangeHardware = [](const std::vector<TKastroObject*>& objects) {
        std::vector<TElement*> elements;
        // Objects that are not elements are dropped, and the form is called even when none remain.
        for (TKastroObject* object : objects)
            if (auto* element = dynamic_cast<TElement*>(object))
                elements.push_back(element);
        TIzmjenaPotrosnogForm form(QApplication::activeWindow());
        // The form gets the address of a local vector, which is valid only until this lambda
        // returns.
        form.PokaziPotrosni(&elements);
    };
}

} // namespace kastro
