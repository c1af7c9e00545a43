#include "shell/ui/draftingregistration.h"

#include "drafting/ui/desktopmessage.h"
#include "drafting/ui/flipform.h"
#include "drafting/ui/roomproject.h"
#include "drafting/ui/shapetoolbarform.h"
#include "shell/ui/form1tools.h"

namespace kastro {

namespace {

class TShapeToolBarTool final : public IViewToolbar {
public:
    QWidget* Widget() override { return &form_; }
    void ProjectChanged() override {}

private:
    TShapeToolBarForm form_;
};

} // namespace

void RegisterDraftingWindows()
{
    InstallDesktopInput();
    InstallFlipPanel();
    RoomProjectFactory() = [] { return std::make_unique<TRoomProject>(); };
    MainWindowTools().ShapeToolBar = [] { return std::make_unique<TShapeToolBarTool>(); };
}

} // namespace kastro
