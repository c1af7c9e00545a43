/*
 * Lays out the material groups of a take-off one after another on the calling thread: the
 * program-wide set-up is rebuilt first, the optimiser is prepared from the take-off, and each
 * group then runs while reporting its remaining parts to the progress window.
 */
#include "costing/ui/backgroundoptimization.h"

#include "costing/optimizacija.h"
#include "costing/partslist.h"
#include "costing/takeoff.h"
#include "catalogues/mattex.h"
#include "costing/ui/progressforms.h"

#include <QApplication>

namespace kastro {

TBackgroundOptimization::TBackgroundOptimization() : fOptimizacija(std::make_unique<TOptimizacija>()) {}

TBackgroundOptimization::~TBackgroundOptimization() = default;

void TBackgroundOptimization::Run(const TUtrosak& Utrosak)
{
    RebuildProgramWideSetup();
    SetCurrentSetup(nullptr);
    TOptimizacija& opt = *fOptimizacija;
    opt.Prepare(Utrosak);
    {
        TDoubleprogressForm form(nullptr, "//******//");
        form.Progress2().setMax(opt.Count());
        for (int i = 0; i < opt.Count(); ++i) {
            TColist& group = *opt.GetCoList(i);
            const TMatTex* material = group.Radni->Mat();
            form.Progress2().SetNameText(material ? QString::fromStdString(material->Materijal().Naziv) : QString());
            form.DoProgress2(i + 1);
            // The loop holds the GUI thread, so waiting events, the repaint of the new material
            // name among them, are handled before the group starts.
            QApplication::processEvents();
            form.Progress1().setMax(group.tl().PartCount());
            opt.OptimiseGroup(i, [&form](int64_t left) { form.DoProgress(left); });
        }
    }
    opt.EndOptimizacija();
}

} // namespace kastro
