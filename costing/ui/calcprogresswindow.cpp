/*
 * Adapts the single-bar progress form to the interface that costing runs report through, and
 * installs a factory that builds such a window on request.
 */
#include "costing/ui/calcprogresswindow.h"

#include "costing/calcprogress.h"
#include "costing/ui/progressforms.h"

namespace kastro {

namespace {

class TCalcProgressForm : public ICalcProgressWindow {
public:
    TCalcProgressForm(const std::string& title, int max) : form_(nullptr, QString::fromStdString(title))
    {
        form_.Progress1().setMax(max);
    }
    void DoProgress(std::int64_t Preostalo) override { form_.DoProgress(Preostalo); }

private:
    TSingleprogressForm form_;
};

} // namespace

void RegisterCalcProgressWindow()
{
    // The caller owns the window: releasing the pointer destroys the form with it.
    SetCalcProgressWindowFactory([](const std::string& title, int max) -> std::unique_ptr<ICalcProgressWindow> {
        return std::make_unique<TCalcProgressForm>(title, max);
    });
}

} // namespace kastro
