/*
 * Copies the default hardware of a role onto a new board or element. The element's kind and the
 * role choose a start type, the store is switched to it, and the list found there is copied into
 * the target's own list. The same function is reached through the model's service entry once that
 * has been registered.
 */
#include "joints/dodajpotrosni.h"

#include "joints/defaulthardware.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"

namespace kastro {
namespace {

Tpotrosni* DefaultListFor(TDefinicijaPotrosnog& store, const TElement& element, TNazPotTip role)
{
    // GetTekPotrosni reads from the active start type, so the switch has to come first.
    store.SetActivPotrosni(std::uint8_t(StartTypeFor(element.TipElementa, role)));
    return store.GetTekPotrosni(role);
}

} // namespace

int StartTypeFor(int elementKind, TNazPotTip role)
{
    // These roles ignore the element's kind: PoUklada on a VK element gives 4, not 3.
    if ((role >= PoRadna && role <= PoUklada) || role >= PoLedjnaMaska)
        return 4;
    switch (elementKind) {
    case MojElement:
    case PC:
    case LA: return 0;
    case PK: return 1;
    case VC: return 2;
    case VK: return 3;
    default: return 4;
    }
}

void DodajPotrosni(TElement* e, TFileWorker* T, TNazPotTip rb)
{
    TDefinicijaPotrosnog* store = DefinicijaPotrosnog();
    if (!e || !store)
        return;
    Tpotrosni* defaults = DefaultListFor(*store, *e, rb);
    TKastroObject* target = e;
    if (auto* board = dynamic_cast<Tdaska*>(T)) {
        target = board;
    } else if (auto* element = dynamic_cast<TElement*>(T)) {
        target = element;
        // A new element is judged by its own kind, which may differ from that of e.
        defaults = DefaultListFor(*store, *element, rb);
    } else if (T) {
        return;
    }
    Tpotrosni* own = target->Potrosni();
    if (!own || !defaults || defaults->Count() == 0)
        return;
    // Bands already on the edges are recognised by their unchanged pointer and keep their decor.
    TDuzni* before[4];
    for (int edge = 0; edge < 4; ++edge)
        before[edge] = own->GetTraka(edge);
    own->AssignKomadni(*defaults);
    // The defaults name no decor: a board's new bands take its own, as a band set on
    // an edge does, so that they are listed with the board's other bands.
    if (auto* board = dynamic_cast<Tdaska*>(target))
        for (int edge = 0; edge < 4; ++edge)
            if (TDuzni* band = own->GetTraka(edge); band && band != before[edge])
                band->SetMatindex(board->TexIndex());
}

void RegisterDodajPotrosni()
{
    ModelServices().DodajPotrosni = [](TElement* owner, TKastroObject* object, int role) {
        DodajPotrosni(owner, object, TNazPotTip(role));
    };
}

} // namespace kastro
