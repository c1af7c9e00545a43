// Edge-band rounding: each of the four outline edges that has points becomes a
// side rounded by its band's thickness, offset across the board and stitched.
#include "construction/edgegeometry/bevel.h"
#include "construction/edgegeometry/radiusoperations.h"
#include "construction/edgegeometry/sidelines.h"
#include "construction/edgegeometry/tedge.h"
#include "model/curveaction.h"
#include "model/daska.h"
#include "model/potrosni.h"
#include "model/rubnetocke.h"
#include "render/curvemeshing.h"

#include <algorithm>
#include <array>

namespace kastro {

namespace {

// Curve edge 2i is banded on side BandSideOrder[i]: front, right, back, left.
constexpr std::array<int, 4> BandSideOrder = {rtPrednja, rtDesna, rtZadnja, rtLijeva};

// Gives 0 when the board has no hardware list, no band on that side, or a band not flagged for it.
// The cap keeps two roundings, one from each face, from meeting: on an 18 mm board the result is
// at most about 8.57 mm, while a 2 mm band stays 2.
float BandThickness(const Tdaska& board, int side)
{
    const TDuzni* band = board.Potrosni() ? board.Potrosni()->GetTraka(side) : nullptr;
    if (!band || !band->Fstranice[size_t(side)])
        return 0;
    return float(std::min(band->GetDebljina(), board.GetDebljina() / 2.1));
}

void AppendCurve(TRenderableMesh& mesh, TcurveDataArray& curves, const TAffineVectorList& list)
{
    // The start index is read before the points go in: with 100 points in the mesh, a list of 20
    // is recorded as starting at 100.
    curves.push_back({int(mesh.Points().size()), 0, int(list.size())});
    mesh.Points().insert(mesh.Points().end(), list.begin(), list.end());
}

} // namespace

TkantAction::TkantAction(TrubneTocke* aowner)
    : TOwnedOnChangePersistent(aowner), fCurve(aowner), fSideLines(std::make_unique<TKantSideLines>())
{
    const Tdaska* board = aowner ? aowner->ParentDaska : nullptr;
    if (!board)
        return;
    for (int i = 0; i < 4; ++i) {
        const int pos = BandSideOrder[size_t(i)];
        TAffineVectorList track = aowner->GetORGTockeTrake(std::uint8_t(2 * i));
        // An edge without points makes no side, so side numbers can differ from i; the material
        // index set below still follows the band's side.
        if (track.empty())
            continue;
        Tedge* side = fSideLines->NewSide();
        side->SetVecl(std::move(track));
        auto radius = std::make_unique<TEdgeRadius>();
        // Millimetres to metres: a 2 mm band gives a radius of 0.002.
        radius->SetRadius(BandThickness(*board, pos) / 1000);
        radius->SetExtraOffset(0);
        side->OwnEdgeOperation(std::move(radius));
        side->SetMatArrayIndex(pos + 1);
    }
}

TkantAction::~TkantAction() = default;

void TkantAction::Execute(int aDirrection, float MaxDepth)
{
    TKantBevel bevel;
    bevel.DoOffset(fSideLines.get(), aDirrection, MaxDepth);
    fSideLines->DoEdgeIntersect();
    // The lists are converted in place and last, once offsetting and intersecting are finished for
    // all sides.
    for (std::size_t i = 0; i < fSideLines->Count(); ++i)
        for (TAffineVectorList& list : fSideLines->getside(i)->Offset())
            if (fCurve)
                ToBoardFrame(*fCurve, list);
}

void TkantAction::BuildFaceMesh(TRenderableMesh& fmesh, bool FlipOrientation)
{
    for (std::size_t i = 0; i < fSideLines->Count(); ++i) {
        Tedge& side = *fSideLines->getside(i);
        if (side.Offset().empty())
            continue;
        TcurveDataArray curves;
        for (const TAffineVectorList& list : side.Offset())
            AppendCurve(fmesh, curves, list);
        TsmoothGroup* group = StitchCurves(fmesh, nullptr, curves, FlipOrientation, false);
        // Kept on the side because JoinKantSides adds the corner strips to the same group; that is
        // why the joining runs after this loop.
        side.SetSmothGroup(group);
        if (group)
            group->MatIndex = side.MatArrayIndex();
    }
    JoinKantSides(fmesh, FlipOrientation);
}

void TkantAction::JoinKantSides(TRenderableMesh& mesh, bool flip)
{
    const int n = int(fSideLines->Count());
    if (n < 2)
        return;
    // Side 0 joins the last side, then each side from the last down joins the one before it.
    std::vector<std::pair<int, int>> pairs = {{0, n - 1}};
    // With four sides the pairs are (0,3), (3,2), (2,1), (1,0); with two they are (0,1), (1,0).
    for (int a = n - 1; a >= 1; --a)
        pairs.emplace_back(a, a - 1);
    for (const auto& [a, b] : pairs) {
        Tedge& A = *fSideLines->getside(size_t(a));
        const Tedge& B = *fSideLines->getside(size_t(b));
        TAffineVectorList L1, L2;
        A.GetOffsetPoints(L1, teLast);
        B.GetOffsetPoints(L2, teFirst);
        if (L1.size() == L2.size()) {
            // Points that already coincide need no strip and are dropped from both lists at the
            // same index, which keeps the rest paired. Going from the end means an erase does not
            // shift the points still to be checked.
            for (std::size_t k = L1.size(); k-- > 0;) {
                if (Length(L1[k] - L2[k]) < 1e-8f) {
                    L1.erase(L1.begin() + std::ptrdiff_t(k));
                    L2.erase(L2.begin() + std::ptrdiff_t(k));
                }
            }
        }
        // A strip needs at least two points on each side, so sides that meet exactly add nothing
        // here.
        if (L1.size() > 1 && L2.size() > 1) {
            TcurveDataArray curves;
            AppendCurve(mesh, curves, L2);
            AppendCurve(mesh, curves, L1);
            StitchCurves(mesh, A.SmothGroup(), curves, flip, false);
        }
    }
}

} // namespace kastro
