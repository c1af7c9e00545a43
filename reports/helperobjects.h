#pragma once
// Searches inside cabinets: the fronts whose opening can change, the fronts to
// repaint, the elements that use a joint macro, the clear opening between the parts
// of a cabinet, the part codes present and the material applied to a kind of part.
// Most are the element-tree walker with other filters.

#include "construction/carcass/handletypes.h"
#include "foundation/partcodes.h"
#include "model/elementsearch.h"
#include "model/innerbox.h"

#include <string>
#include <vector>

namespace kastro {

class TfrontaElement;
class TMatTex;

// Front boards, and the elements that may hold fronts; a front element is collected
// but not looked into.
class Tfront_Search : public TSerch_Helper {
public:
    using TSerch_Helper::TSerch_Helper;

protected:
    bool BoardFilter(Tdaska& board) override;
    bool ElementFilter(TElement& element) override;
    bool StopBelow(TElement& element) override;
};

// Visible boards with a texture that is not fixed whose front part codes (2, 5, 6)
// meet the wanted ones.
class TFronte_Za_Farbanje : public Tfront_Search {
public:
    explicit TFronte_Za_Farbanje(const Ttexset& wanted) : Tfront_Search(sDas, true), tipovikojetrazim(wanted) {}

protected:
    bool BoardFilter(Tdaska& board) override;
    bool StopBelow(TElement&) override { return false; }

private:
    Ttexset tipovikojetrazim;
};

// Elements with a joint of the macro (letter case ignored).
class TIma_Makro : public TSerch_Helper {
public:
    TIma_Makro(const std::string& makroName, const std::vector<TElement*>& elmList)
        : TSerch_Helper(sElm, true), MakroName(makroName), elmList(elmList)
    {
    }
    void COScanAll();

protected:
    bool ElementFilter(TElement& element) override;

private:
    std::string MakroName;
    std::vector<TElement*> elmList;
};

struct TOtvaranje_fronte {
    // The openings the fronts in the element allow (bit n for TotvaranjeFronte n).
    static TSetOtvaranjaFronte GetOtvaranjeMenu(TElement* element);
    // Gives the opening to every front in the element that allows it; recalculates
    // the element when it holds any front.
    static void SetOtvaranje(TElement* element, TotvaranjeFronte opening);
};

struct TFrontCollector {
    // Appends the front elements below the element (not those inside fronts); the
    // list's count.
    static int getFrontarray(const TElement* element, std::vector<TfrontaElement*>& list);
    static TfrontaElement* getFirstFront(const TElement* element);
};

struct TSvjetliOtvorFinder {
    // The boards and child elements that bound the element's clear opening; front
    // and back stay none.
    static void GetSvjetliOtvor(TElement* element, TMinMaxObj& result);
};

// Visits every board of element trees its filter lets through.
class TSveDaske {
public:
    virtual ~TSveDaske() = default;
    // Elements are walked, boards visited directly.
    void Run(const std::vector<TKastroObject*>& list);

protected:
    virtual bool Filter(TKastroObject&) { return true; }
    virtual void VisitBoard(Tdaska&) {}

private:
    void Walk(TElement& element);
};

// The part codes of the visible boards.
class TTipFarbanja : public TSveDaske {
public:
    TTipFarbanja(std::vector<int> okTipDaske, std::vector<int> okTipElementa)
        : fOkTipDaske(std::move(okTipDaske)), fOkTipElementa(std::move(okTipElementa))
    {
    }
    static Ttexset GetTexset(const std::vector<TKastroObject*>& list);
    const Ttexset& Found() const { return fFound; }

protected:
    bool Filter(TKastroObject& object) override;
    void VisitBoard(Tdaska& board) override;

private:
    std::vector<int> fOkTipDaske, fOkTipElementa;
    Ttexset fFound;
};

// The board type a part code stands for: -1 for 0, the code itself above 22.
int PartCodeBoardType(int partCode);

struct TcollectCurrentMat {
    // Adds to materials (once each) the materials of the boards of the listed trees
    // that match the part code; elements of the skipped types are left out with their
    // trees. Nothing without a list.
    static void GetApplyedMaterial(const std::vector<TKastroObject*>& list, int partCode, TElementTypeSet skip,
                                   bool counting, std::vector<TMatTex*>* materials);
    // The material on most matching boards; the first found on ties; none without one.
    static TMatTex* GetMostUsedMaterial(const std::vector<TKastroObject*>& list, int partCode, TElementTypeSet skip);
    static TMatTex* GetMostUsedMaterial(TElement* element, int partCode, TElementTypeSet skip);
};

// Fills the model's and the shell's entries that these searches answer.
void RegisterElementSearches();

} // namespace kastro
