/*
 * Changes the thickness or the edge bands of many boards in one pass. Both edits hand a callback
 * to Walk, which goes depth first through the listed elements and calls it with a board and its
 * owning element. The callback asks Accepts whether that pair falls under a chosen kind and then
 * edits the board in place.
 */
#include "shell/bulkboardedit.h"

#include "foundation/textnumbers.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementactions.h"
#include "model/potrosni.h"

#include <cmath>
#include <functional>

namespace kastro {

namespace {

// The values are bit positions in Ttexset. Codes 1 and 2 are broad choices that cover their
// element and drawer variants.
enum TKindCode : int {
    kKorpus = 1, kFronta = 2, kKorpusElementa = 3, kKorpusLadice = 4, kFrontaElementa = 5, kFrontaLadice = 6,
    kHorizontalnaPolica = 7, kVertikalnaPolica = 8, kFirstOwnCode = 9
};

bool IsCabinet(int t)
{
    return t == PC || t == PK || t == VC || t == VK || t == Ekolona || t == Emaska;
}

bool IsFrontBoard(const Tdaska& board)
{
    return board.TipDaske() == 1 && board.GetTipFronte() != 8;
}

// Whether a chosen kind takes the board; thickness and edge bands differ for carcass
// and front boards.
bool Accepts(const Ttexset& koga, const Tdaska& board, const TElement& owner, bool forBands)
{
    const int t = owner.TipElementa;
    const bool drawer = IsDrawerPart(&owner);
    const auto chosen = [&koga](int code) { return koga.test(std::size_t(code)); };
    if (board.TipDaske() == 0) {
        // Bands take type 0 boards of every owner but LA, thickness only those of the six cabinet
        // types: with kKorpus chosen, a board owned by a VRE passes here for bands only.
        if ((chosen(kKorpusElementa) || chosen(kKorpus)) && (forBands ? t != LA : IsCabinet(t)))
            return true;
        if ((chosen(kKorpusLadice) || chosen(kKorpus)) && t == LA)
            return true;
    }
    if (IsFrontBoard(board)) {
        // A VRE that is a drawer part must not answer to kFrontaElementa; it is left to the drawer
        // test below.
        const bool drawerDoor = t == VRE && drawer;
        if ((chosen(kFrontaElementa) || chosen(kFronta)) && !drawerDoor && (forBands || IsCabinet(t) || t == VRE))
            return true;
        if ((chosen(kFrontaLadice) || chosen(kFronta)) && (drawer || t == LA))
            return true;
    }
    if (board.TipDaske() == 2 && board.Smjer() == 2 && chosen(kHorizontalnaPolica))
        return true;
    if (board.TipDaske() == 2 && board.Smjer() == 0 && chosen(kVertikalnaPolica))
        return true;
    const int code = MapPartTypeToCode(board.TipDaske());
    // Mapped codes below kFirstOwnCode are refused, since accepting them would bypass the owner
    // tests above.
    return code >= kFirstOwnCode && chosen(code);
}

void Walk(const std::vector<TKastroObject*>& l, const std::function<void(Tdaska&, TElement&)>& visit);

void WalkElement(TElement& element, const std::function<void(Tdaska&, TElement&)>& visit)
{
    if (element.TipElementa == Import)
        return;
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (Tdaska* board = element.ChildDaska().GetDaska(i))
            visit(*board, element);
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i))
            WalkElement(*child, visit);
}

void Walk(const std::vector<TKastroObject*>& l, const std::function<void(Tdaska&, TElement&)>& visit)
{
    // A null entry or an object that is no TElement fails the cast and is skipped.
    for (TKastroObject* object : l)
        if (auto* element = dynamic_cast<TElement*>(object))
            WalkElement(*element, visit);
}

} // namespace

void PromjeniDebljine(const std::vector<TKastroObject*>& l, const Ttexset& koga, double NewDeb)
{
    Walk(l, [&](Tdaska& board, TElement& owner) {
        if (Accepts(koga, board, owner, false))
            board.SetDebljina(NewDeb);
    });
}

void PromjeniTrake(const std::vector<TKastroObject*>& l, const Ttexset& koga, TBandEdit WhatToDo,
                   const std::array<bool, 4>& knt, const std::shared_ptr<const TPotDataObj>& Adata)
{
    Walk(l, [&](Tdaska& board, TElement& owner) {
        if (!Accepts(koga, board, owner, true))
            return;
        Tpotrosni& hardware = *board.Potrosni();
        for (int side = 0; side < 4; ++side) {
            if (!knt[std::size_t(side)])
                continue;
            // Null means a bare side: delete and change then do nothing, while add still sets a
            // band.
            TDuzni* band = hardware.GetTraka(side);
            if (WhatToDo == BandDelete) {
                if (band)
                    hardware.RemoveAItem(band);
            } else if (WhatToDo == BandChange) {
                if (band)
                    hardware.SetTraka(side, Adata);
            } else {
                hardware.SetTraka(side, Adata);
                // Fetched again because the earlier pointer was read before SetTraka and may be
                // null.
                if (TDuzni* added = hardware.GetTraka(side)) {
                    added->SetStranica(side, true);
                    added->SetMatindex(board.TexIndex());
                }
            }
        }
    });
}

bool ReadNewThickness(const std::string& text, double& thickness)
{
    if (text.find_first_not_of(" ") == std::string::npos)
        return false;
    // The output is overwritten even when the result is false, so use it only after true. The
    // finite test stops infinity, which would pass the comparison with zero.
    thickness = StrToFloatRounded(text);
    return std::isfinite(thickness) && thickness > 0;
}

} // namespace kastro
