/*
 * Fills in the factory of three writer kinds at start-up, so that code holding only a kind's class
 * record can build its writer for a board and run driver; one kind also gets its table function.
 */
#include "cnc/writers/homagwriters.h"

#include "cnc/cncclass.h"
#include "cnc/writers/homagww.h"
#include "cnc/writers/imawoop.h"
#include "cnc/writers/weekeabd.h"

#include <memory>

namespace kastro {
namespace {

template <class W>
void FillHomagFactory(const char* className)
{
    CncClass(className).Create = [](Tdaska& board, TCncMake* driver) -> std::unique_ptr<TCcnPredlozak> {
        return std::make_unique<W>(board, driver);
    };
}

} // namespace

void RegisterHomagCollectorWriters()
{
    FillHomagFactory<THomag_WW>("THomag_WW");
    FillHomagFactory<TWWABD264>("TWWABD264");
    CncClass("TWWABD264").GetMasterStol = TWWABD264::GetMasterStol;
    FillHomagFactory<TImaWoop>("TImaWoop");
}

} // namespace kastro
