/*
 * Turns a panel kind into its make-up, read from ProgramDefaults at each call, so changed defaults
 * apply to the next panel. The lists follow the field order of TPlohaKind and must change with it.
 */
#include "construction/plohakinds.h"

#include "foundation/defaultdata.h"
#include "model/hardwareroles.h"

namespace kastro {

TPlohaKind PlohaKindOf(int kind)
{
    const Tdefaultdata& d = ProgramDefaults;
    const TdefPoliceRp& p = d.DefPolice;
    switch (kind) {
    case 0:
        return {p.rpdeb, double(p.RPizvucena), RP, 4, Horiz, false, 6, VNRADNA_PLOHA, PoRadna, p.RpTipizracuna,
                p.SifraRP};
    case 1:
        return {p.stdeb, double(p.StropnaIzvucena), Estropna, 17, Horiz, false, 1, VNSTROPNA_PLOHA, PoStropna,
                p.IzracunStropne, "%SM%"};
    case 2:
        return {p.podnadeb, double(p.PodnaIzvucena), EPodna, 18, Horiz, false, 1, VNPODNA_PLOHA, PoPodna,
                p.IzracunPodne, "%SM%"};
    case 3:
        // The overhang is half of `deb` less P: 50 and 60 give -35, which sets the plinth back.
        return {d.DefOstalo.DebCokl, d.DefNogice.deb / 2 - d.DefNogice.P, ECokla, 3, VertFront, true, 7, VNCOKLA,
                PoCokla, d.DefIzracun.cokla, "%SM%"};
    case 4:
        return {d.DefOstalo.debda, 0, Emaska, 1, VertFront, true, 3, VNLMASKA, PoLedjnaMaska, d.DefIzracun.ledjnamaska,
                "M019"};
    // Kind 5 combines the thickness and overhang of kind 1 with the type, slot and code of kind 4.
    default:
        return {p.stdeb, double(p.StropnaIzvucena), Emaska, 1, Horiz, false, 3, VNLMASKA, PoTopKolone,
                d.DefIzracun.ledjnamaska, "M019"};
    }
}

} // namespace kastro
