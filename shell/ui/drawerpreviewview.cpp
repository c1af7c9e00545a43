#include "shell/ui/drawerpreviewview.h"

#include "construction/ui/drawerpreview.h"
#include "foundation/persistent.h"
#include "model/element.h"
#include "projectfiles/ui/elmpreview.h"
#include "render/ui/glpanel12.h"

namespace kastro {
namespace {

// Listens to the end of the drawer it shows: the wizard frees its preview drawers
// between frames, and a frame the window system asks for then must not draw one.
class TDrawerPreviewView final : public IDrawerPreview, public TCFreeNotification {
public:
    explicit TDrawerPreviewView(QWidget* parent) : preview_(parent) {}
    ~TDrawerPreviewView() override { Show(nullptr); }

    QWidget* Panel() override { return preview_.Panel(); }

    // The browser's view centres the element in its own frame, so the wizard's centre
    // is not needed; the scene keeps its scale of 1, at which a drawer of any size
    // the wizard makes stays whole in the view.
    void DrawFrame(TElement& drawer, const Vec3f&) override
    {
        Show(&drawer);
        preview_.Rotate(1);
        preview_.ReDraw();
    }

    void FreeNotify(TCFreeNotification* object) override
    {
        TCFreeNotification::FreeNotify(object);
        if (object == drawer_) {
            drawer_ = nullptr;
            preview_.SetElement(nullptr);
        }
    }

private:
    void Show(TElement* drawer)
    {
        if (drawer == drawer_)
            return;
        if (drawer_)
            drawer_->RemoveNotification(this);
        drawer_ = drawer;
        if (drawer_)
            drawer_->AddNotification(this);
        preview_.SetElement(drawer_);
    }

    TElmPreview preview_;
    TElement* drawer_ = nullptr;
};

} // namespace

std::unique_ptr<IDrawerPreview> MakeDrawerPreviewView(QWidget* parent)
{
    return std::make_unique<TDrawerPreviewView>(parent);
}

} // namespace kastro
