/*
 * Builds one panel element over, under, in front of or behind a single element or the span of two.
 * CreatePlohaElement checks the request and hands corner carcasses to the corner routines;
 * otherwise it takes the make-up of the kind from PlohaKindOf, measures the covered area with
 * MeasureSpan and passes both to SeparatePanel or PanelInside. Each of these sizes the panel
 * element first and then calls FinishPanel, which reads that size to cut the board. The
 * recalculation comes last, once the TRecalcSwitch has gone out of scope.
 */
#include "construction/plohaelement.h"

#include "construction/adderplan.h"
#include "construction/adderservices.h"
#include "construction/addervalues.h"
#include "construction/autoadder.h"
#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "construction/plohacorners.h"
#include "construction/plohakinds.h"
#include "foundation/defaultdata.h"
#include "foundation/log.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/treegeometry.h"

#include <cmath>
#include <memory>

namespace kastro {

namespace {

// The worktop panel never grows deeper than this, whatever the element's depth.
constexpr double kMaxWorktopDepth = 600;
// The back mask's base when the element holds no leg height.
constexpr double kDefaultMaskBase = 100;

// Where the panel lies in the reference frame and how tall it stands.
struct TPanelSpan {
    TPlanFrame Frame;
    TPlanRect R;
    double BaseY = 0, Height = 0, Width = 0, Depth = 0;
};

// The first element supplies the frame, the base and the height; a second one just widens the
// footprint, so its own height and Y position have no effect.
TPanelSpan MeasureSpan(const std::vector<TElement*>& elements, int kind, const TPlohaKind& k)
{
    TElement& first = *elements.front();
    TPanelSpan span;
    span.Frame = TPlanFrame(first);
    span.Height = k.T;
    // Kind 2 has its top at the element's underside, kinds 3 and 4 start from the underside, and
    // the others lie on top.
    span.BaseY = kind == 2 ? first.YPos() - k.T : kind == 3 || kind == 4 ? first.YPos() : first.YPos() + first.Visina();
    if (kind == 3) {
        const double legs = LegHeightValue(first);
        span.Height = legs != 0 ? legs : ProgramDefaults.DefNogice.vis;
        // Under a VC element the plinth goes below the element's own base: YPos 1400 and a height
        // of 100 give a base of 1300.
        if (first.TipElementa == VC)
            span.BaseY -= span.Height;
    } else if (kind == 4) {
        const double legs = LegHeightValue(first);
        // The mask covers the part above the legs: an element 720 high without a leg height gets
        // base 100, so the mask is 620 high and starts 100 above YPos.
        const double base = legs != 0 ? legs : kDefaultMaskBase;
        span.Height = first.Visina() - base;
        span.BaseY += base;
    }
    span.R = FootprintIn(span.Frame, first);
    // Front lies at larger values than Back in this frame, so the union takes the largest front
    // and the smallest back.
    for (std::size_t i = 1; i < elements.size(); ++i) {
        const TPlanRect r = FootprintIn(span.Frame, *elements[i]);
        span.R = {std::min(span.R.Left, r.Left), std::max(span.R.Right, r.Right), std::max(span.R.Front, r.Front),
                  std::min(span.R.Back, r.Back)};
    }
    span.R.Front += k.O;
    span.Width = RoundHalfEven(std::fabs(span.R.Right - span.R.Left));
    // The overhang counts towards the limit. Back 0 and Front 580 with an overhang of 40 span 620,
    // so Front moves to 600 and the back edge keeps its place.
    if (kind == 0 && span.R.Front - span.R.Back > kMaxWorktopDepth)
        span.R.Front = span.R.Back + kMaxWorktopDepth;
    span.Depth = RoundHalfEven(std::fabs(span.R.Front - span.R.Back));
    return span;
}

// The panel's board, name, types, hardware, price kind and code.
void FinishPanel(TElement& panel, int kind, const TPlohaKind& k, double height)
{
    // The panel must already be initialized, because its Sirina and Dubina size the board below.
    const TSizeWords w = SizeWords();
    const std::string& name = PartName(k.Name);
    const TBoardKind boardKind{k.BoardType, k.Smjer, k.Slot, k.Hardware};
    Tdaska* board = nullptr;
    if (k.Upright()) {
        // The origin of a kind 4 panel lies on the back edge of the span, so its board is shifted
        // by its own thickness in Z.
        board = AddBoard(panel, name, boardKind, 0, 0, kind == 4 ? -k.T : 0, height, panel.Sirina(), k.T);
        SetFormulas(*board, {{fiS, w.S}, {fiH, w.V}});
        board->SetGodFlag(0, true);
    } else {
        board = AddBoard(panel, name, boardKind, 0, 0, 0, panel.Sirina(), panel.Dubina(), k.T);
        // A lying board carries the panel's width in H and its depth in S, while an upright one
        // has the width in S. Swapping them would turn the board at the next recalculation.
        SetFormulas(*board, {{fiH, w.S}, {fiS, w.D}});
    }
    board->SetCleanSifra(k.Code);
    panel.SetCleanSifra(k.Code);
    panel.SetTipElementa(k.Type);
    panel.SetNaziv(board->Naziv());
    panel.TipIzracunaCijene = std::uint8_t(k.PriceKind);
    if (kind == 4 || kind == 5)
        if (const auto& assign = AdderServices().AssignFloorModel)
            assign(panel);
    if (kind == 4)
        JoinBoard(12, board, nullptr, &panel, 4);
}

// The caller owns the returned panel; until the release, the unique_ptr deletes it if a step
// throws.
TElement* SeparatePanel(const TPanelSpan& span, int kind, const TPlohaKind& k, bool select)
{
    const bool upright = kind == 3 || kind == 4;
    const Vec3f corner =
        span.Frame.ToAbsolute({float(span.R.Left), 0, float(kind == 4 ? span.R.Back : span.R.Front)});
    auto panel = std::make_unique<TElement>();
    panel->Initialize(RoundHalfEven(corner.x), RoundHalfEven(span.BaseY), RoundHalfEven(corner.z),
                      upright ? span.Height : k.T, span.Width, upright ? k.T : span.Depth, k.T);
    panel->InternaVisinaNogica = ProjectLegHeight();
    FinishPanel(*panel, kind, k, span.Height);
    // The frame's angle is stored less what GetKutZida gives for the panel, so the two together
    // make up the frame's direction.
    panel->SetKut(1, span.Frame.Angle - GetKutZida(*panel));
    if (select)
        SelectOnly(panel.get());
    return panel.release();
}

void PanelInside(TElement& element, const TPanelSpan& span, int kind, const TPlohaKind& k)
{
    auto* panel = new TElement(&element);
    const double y = kind == 0 || kind == 1 ? element.Visina() : 0;
    const double depth = kind == 3 ? k.T : span.Depth;
    const double height = kind == 3 ? span.Height : k.T;
    // The Z offset keeps the back edges together: a span 580 deep in an element 560 deep starts at
    // Z 20, and one cut to 600 in an element 700 deep starts at -100.
    panel->Initialize(0, y, RoundHalfEven(span.Depth - element.Dubina()), height, span.Width, depth, k.T);
    panel->InternaVisinaNogica = ProjectLegHeight();
    panel->SetArtikl(true);
    FinishPanel(*panel, kind, k, span.Height);
}

} // namespace

TElement* CreatePlohaElement(const std::vector<TElement*>& selected, int kind, bool select, bool inside)
{
    if (selected.empty() || kind < 0 || kind > 5) {
        LogWarning("No panel of kind " + std::to_string(kind) + " over " + std::to_string(selected.size()) +
                   " elements");
        return nullptr;
    }
    if (selected.size() > 2) {
        ShowMessage(TranslateText("Odaberi samo jedan element ili prvi i zadnji") + " !!!");
        return nullptr;
    }
    TElement& first = *selected.front();
    const TPlohaKind k = PlohaKindOf(kind);
    const bool single = selected.size() == 1;
    if (single && IsCornerCarcass(first) && (inside || first.TipKutnog == 0 || first.TipKutnog == 1))
        return kind >= 3 ? CreateDiagonalCornerPlinth(first, select, inside)
                         : CreateCornerPanel(first, kind, select, inside);
    // Two elements get a separate panel even when `inside` is set, since no single element could
    // hold it.
    if (!single || !inside) {
        if (first.TipElementa == PC && kind == 2) {
            ShowMessage(TranslateText("Podna ploha samo na viseči element") + " !!!");
            return nullptr;
        }
        const TPanelSpan span = MeasureSpan(selected, kind, k);
        // Depth is already rounded to whole millimetres, so a span of less than half a millimetre
        // also ends here.
        if (span.Depth == 0)
            return nullptr;
        TElement* panel = nullptr;
        {
            // The block must close before RecalcFormula, so that the switch no longer applies when
            // the finished panel is calculated.
            TRecalcSwitch off(false);
            panel = SeparatePanel(span, kind, k, select);
        }
        panel->RecalcFormula(nullptr);
        return panel;
    }
    if (kind == 4 || kind == 5) {
        LogWarning("A back mask or a top of columns is not made inside an element");
        return nullptr;
    }
    const TPanelSpan span = MeasureSpan(selected, kind, k);
    if (span.Depth == 0)
        return nullptr;
    {
        TRecalcSwitch off(false);
        PanelInside(first, span, kind, k);
    }
    first.RecalcFormula(nullptr);
    // None is also the result of success here: the panel already belongs to the element, and the
    // caller has nothing to add.
    return nullptr;
}

} // namespace kastro
