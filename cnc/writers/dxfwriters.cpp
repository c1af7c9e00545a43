/*
 * Puts a factory for each drawing writer and the custom ISO writer into the record CncClass
 * returns for its name, so a writer can be made from that name alone. The two panel classes also
 * get their static one-board entry.
 */
#include "cnc/writers/dxfwriters.h"

#include "cnc/cncclass.h"
#include "cnc/writers/diniso.h"
#include "cnc/writers/dxfboard.h"
#include "cnc/writers/gempanel.h"
#include "cnc/writers/twincam.h"

#include <memory>

namespace kastro {
namespace {

template <class W>
void Fill(const char* className)
{
    CncClass(className).Create = [](Tdaska& board, TCncMake* driver) -> std::unique_ptr<TCcnPredlozak> {
        return std::make_unique<W>(board, driver);
    };
}

} // namespace

void RegisterDxfWriters()
{
    Fill<TDxfBoard>("TDxfBoard");
    Fill<TTwinCam>("TTwinCam");
    Fill<TDinIso>("TDinIso");
    Fill<TGemPanel>("TGemPanel");
    Fill<TrouterCadPanel>("TrouterCadPanel");
    CncClass("TGemPanel").Napravifile2D = TGemPanel::Napravifile2D;
    CncClass("TrouterCadPanel").Napravifile2D = TrouterCadPanel::Napravifile2D;
}

} // namespace kastro
