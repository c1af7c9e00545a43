// The project window's "Opremu": offered for a cabinet with accessory groups of its
// own, it opens the accessories dialog on that cabinet alone.
#include "mainwindowfixture.h"

#include "catalogues/grupapotrosnog.h"
#include "catalogues/potrosnidata.h"
#include "editor/ui/elementaccessorieseditform.h"
#include "editor/ui/oadbiraccessoriaform.h"
#include "model/selection.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>

namespace kastro {
namespace {

// Opens the popup before and after a group is recorded on the same cabinet, because the handler
// called by hand here is what refreshes the item's enabled state.
TEST_F(MainWindow, OpremuOpensTheAccessoriesDialogOnACabinetWithGroups)
{
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    TForm2& window = *Window();
    QAction* opremu = window.PopupMenu1->findChild<QAction*>("Opremu1");
    ASSERT_TRUE(opremu);
    Holder().Selekcija()->SelectOne(element, nullptr);
    window.PopupMenu1Popup();
    EXPECT_FALSE(opremu->isEnabled()) << "a cabinet without groups of its own";

    TGrupaPostrosnog* group = PotrosniData().ListaGrupaPotrosnog().NapraviNovuGrupu("Okovi");
    // The record points at the group by GUID, so the group is created first, to have a GUID to
    // write.
    element->KeptRecords.emplace_back("ACCGRP", "<ACCGRP><GRP GRPUID=\"" + group->GUID() + "\"/></ACCGRP>");
    window.PopupMenu1Popup();
    ASSERT_TRUE(opremu->isEnabled());
    std::vector<TElement*> shown;
    bool buildInEnabled = false;
    // Queued before the trigger, which does not return while the modal dialog is open; the timer
    // fires inside the dialog's own event loop and copies out what is checked after it closes.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TOadbirAccessoriaForm*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (TElementAccessoriesEditForm* tree = dialog->ElementAccessoriesEditForm()) {
            shown = tree->ElmList();
            buildInEnabled = tree->acDodaj->isEnabled() || tree->btnDodaj->menu() != nullptr;
        }
        EXPECT_TRUE(SaveScreenshot(*dialog, "opremu-dialog.png"));
        dialog->reject();
    });
    opremu->trigger();
    EXPECT_EQ(shown, std::vector<TElement*>{element});
    EXPECT_TRUE(buildInEnabled) << "the cabinet is offered for building in";
    // Taken out again, so that "Okovi" does not stay in the list after this test.
    PotrosniData().ListaGrupaPotrosnog().ObrisiGrupu(group);
}

} // namespace
} // namespace kastro
