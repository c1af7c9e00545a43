/*
 * Fills factories and hooks with the drafting windows: the factory lambdas make a new object when
 * called and hand it over. The wall list and the wall picker know each other only through a
 * remembered pointer, so either can be created first.
 */
#include "shell/ui/draftingregistration.h"

#include "drafting/ui/desktopmessage.h"
#include "drafting/ui/flipform.h"
#include "drafting/ui/roomproject.h"
#include "drafting/ui/shapetoolbarform.h"
#include "drafting/ui/wallhandler.h"
#include "drafting/ui/walllistform.h"
#include "shell/ui/form1tools.h"
#include "shell/ui/form2roomproject.h"

#include <QPointer>

namespace kastro {

namespace {

class TShapeToolBarTool final : public IViewToolbar {
public:
    QWidget* Widget() override { return &form_; }
    void ProjectChanged() override {}
    void DoTranslate() override { form_.DoTranslate(); }

private:
    TShapeToolBarForm form_;
};

// The wall list the main window made; it lives in the side panel for the whole run
// and shows the row the wall picker chose.
QPointer<TWallListForm>& MainWallList()
{
    static QPointer<TWallListForm> list;
    return list;
}

} // namespace

void RegisterWallFrames()
{
    MainWindowTools().WallList = [] {
        auto list = std::make_unique<TWallListForm>();
        // The caller takes ownership; only a watching pointer stays here, which turns null when
        // the list is destroyed.
        MainWallList() = list.get();
        return list;
    };
    MainWindowTools().WallPanel = [] {
        auto picker = std::make_unique<TWallHandler>();
        picker->OnShowRow = [](int wallCode) {
            // With no list made yet, or one already gone, the pick is simply ignored.
            if (TWallListForm* list = MainWallList())
                list->SetSellWall(wallCode);
        };
        return picker;
    };
}

void RegisterDraftingWindows()
{
    InstallDesktopInput();
    InstallFlipPanel();
    RoomProjectFactory() = [] { return std::make_unique<TRoomProject>(); };
    MainWindowTools().ShapeToolBar = [] { return std::make_unique<TShapeToolBarTool>(); };
    RegisterWallFrames();
}

} // namespace kastro
