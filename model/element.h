#pragma once
// The cabinet: an element with boards and child elements, its kind, wall, model and
// variables. This holds what the model's common parts call; the element subsystem
// completes it.

#include "model/childelement.h"
#include "model/kastroobject.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class Tvarijable;

enum TTipElementa : std::uint8_t {
    MojElement, Import, PC, PK, VC, VK, LA, VRE, RP, VRZ, PRO, LAM, TEZid, CAparat, ERuckica,
    Ekolona, Enogica, Esudoper, Emaska, ECokla, EZl, EBocnaPloha, Estropna, EPodna, EDekor
};

class TElement : public TKastroObject {
public:
    explicit TElement(TFileWorker* aowner = nullptr);
    TElement(TFileWorker* aparent, double v, double de);
    ~TElement() override;
    const char* ClassName() const override { return "TElement"; }

    // Position, sizes and thickness in millimetres.
    void Initialize(double x, double y, double z, double v, double s, double d, double de);

    Tchildelement& ElmList() { return *fElmList; }
    Tchildelement& ChildDaska() { return *fChildDaska; }
    const Tchildelement& ElmList() const { return *fElmList; }
    const Tchildelement& ChildDaska() const { return *fChildDaska; }
    void AddElement(TElement* child);
    void AddDaska(Tdaska* board);

    // Depth-first: each board and what it holds, then each child element's list.
    void MakeListForIndex(std::vector<TFileWorker*>& list);
    int GetMyObjectIndex(const TFileWorker* object);
    TFileWorker* GetMyObject(int index);

    Vec3f GetPointPosition(int index) const override;
    // A point of the element's frame in the frame of its top element.
    Vec3f Get3dPosition(Vec3f point) const;
    Vec3f GetXYZSizeVector() override { return GetDimVector(); }
    void TransformChanged() override;

    void RecalcFormula(TKastroObject* caller) override;
    void RunPredMacro() override;
    void RunPostMacro() override;
    void RunPostEvent() override;
    void RunUpdateKrivula() override;
    double FindVariableByName(const std::string& Avalue, bool& found) override;
    void RemoveFromFormula(const std::string& value, TKastroObject* caller,
                           const std::vector<TKastroObject*>& excludeList) override;

    Tvarijable& Varijable() { return *fVarijable; }
    TTipElementa TipElementa = MojElement;
    int ZidIndex = 10000;
    int FtipKutnog = 0;  // corner type of a corner element
    // A model identifier of the model catalogue, "-1" for none.
    std::string Model = "-1";
    bool Destroying = false;

private:
    std::unique_ptr<Tchildelement> fElmList, fChildDaska;
    std::unique_ptr<Tvarijable> fVarijable;
};

// Appends the visible boards of the element and its child elements, unless the
// element's kind has its bit set in typeMask; nothing for an invisible element.
void CollectVisibleDaske(TElement* element, std::vector<Tdaska*>* list, int typeMask);
// Hides the selection boxes of the element, its boards and all child elements.
void HideElementBoxes(TElement* element);

} // namespace kastro
