#pragma once
// The role of a new board or element for its default hardware: the hardware
// definitions hold one list of pieces per role, which the builders hand out through
// TModelServices::DodajPotrosni.

namespace kastro {

enum TNazPotTip : int {
    PoElement, PoBokDesni, PoBokLijevi, PoPod, PoStrop, PoPrednjeOjacanje, PoStraznjeOjacanje, PoFronta,
    PoBlenda, PoLedja, PoPregrada, PoPolica, PoNogica, PoRuckica, PoCokla, PoRadna, PoStropna, PoPodna,
    PoLijevaL, PoDesnaL, PoGornjaL, PoDonjaL, PoUklada, PoFixna, PoLedjnaMaska, PoZidnaLetva, PoTopKolone
};

} // namespace kastro
