#pragma once
// The factory of fronts and handles: a full one-board front over a carcass, a drawer
// front, the door board inside a front, a handle on a front, and a copy of a child
// element of its own class.

namespace kastro {

class TElement;
class TKastroObject;
class TfrontaElement;
class TRuckicaElement;

// The material index of new handles; the main window sets it by the handle
// material's name when that exists.
extern int HandleMaterialIndex;

class TelementFactory {
public:
    TelementFactory() = delete;

    // A drawer front under the parent: one door board, a handle in the middle, and
    // the sliding opening as the only one allowed.
    static TfrontaElement* CreateFrontaLadice(TElement* parent);
    // A front over the whole carcass above its lowest horizontal board, less the door
    // gaps, tied to that board by formulas. An existing front given is placed and
    // added to the parent instead of a new one.
    static TfrontaElement* CreateFullFronta(TElement* parent, TfrontaElement* front);
    // The door board "FR" filling the front's clear area.
    static void FillFronta(TfrontaElement* front);
    // A handle element with one board under the front.
    static TRuckicaElement* CreateRuckica(TfrontaElement* front);
    // A new element of the same class under the owner, copied from the element.
    static TElement* GetKopija(TElement* element, TKastroObject* owner);
};

} // namespace kastro
