/*
 * Opens the CNC preview for an element with the installation's machine chosen, and closes it once
 * its element no longer belongs to the project. The editor reaches the opening routine through a
 * hook, which has to be registered before the editor can use it.
 */
#include "shell/ui/cncpreviewcommand.h"

#include "cnc/cncclasslist.h"
#include "cnc/cncmake.h"
#include "cnc/ui/cncpreview.h"
#include "editor/ui/editorhooks.h"
#include "foundation/messagebus.h"
#include "foundation/settings.h"
#include "model/holder.h"

#include <QComboBox>

#include <cstdint>

namespace kastro {
namespace {

// The registry record of the installation's machine, -1 when it has none there.
int InstalledMachineRecord()
{
    const TCnCClass* kind = CncMachineClass(ReadCncMachineType());
    const TCncClassList& registry = GetCncClassList();
    // A null kind skips the loop and ends in -1. Records match by the identity of the class
    // object, not by name.
    for (int k = 0; kind && k < registry.Count(); ++k)
        if (registry[k].CncClass == kind)
            return k;
    return -1;
}

} // namespace

TCnCPreview* OpenCncPreview(TElement& element, Tdaska* board, QWidget* parent)
{
    const int machine = InstalledMachineRecord();
    // Written before the preview opens, so the setting is in place while it is being built.
    // Without a record the previous machine stays.
    if (machine >= 0 && WConfig)
        WConfig->PreviewCncMachineIndex = machine;
    TCnCPreview* preview = ShowCncPreview(&element, parent);
    if (auto* choice = preview->findChild<QComboBox*>("ComboBox1"); choice && machine >= 0)
        choice->setCurrentIndex(machine);
    // The board goes as a message, so the preview must exist first. The pointer travels as an
    // integer, and the board has to be alive when the message is handled.
    if (board)
        MessageBus().SendMessage(preview->Wnd(), TCnCPreview::SelectBoardMessage, 0,
                                 reinterpret_cast<std::intptr_t>(board));
    return preview;
}

void CloseCncPreviewOutside(TElementHolder& project)
{
    TCnCPreview* preview = CncPreview();
    // A preview that shows no element stays open.
    if (preview && preview->Element() && !project.Holds(*preview->Element()))
        preview->close();
}

void RegisterEditorCncPreview()
{
    // The hook takes the owner first and the call takes it last; the returned preview is not
    // needed here.
    ElementEditorHooks().CncPreview = [](QWidget* owner, TElement& element, Tdaska* board) {
        OpenCncPreview(element, board, owner);
    };
}

} // namespace kastro
