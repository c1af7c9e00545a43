/*
 * Fills the entries of the writer classes so that code holding only a class name can build the
 * writer as a TCcnPredlozak. Each class gets a Create function, and some also get a table
 * function, an extension and section, or a batch conversion. RegisterDirectWriters has to run
 * before those entries are used.
 */
#include "cnc/writers/directwriters.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/writers/albatros.h"
#include "cnc/writers/albatroscnc.h"
#include "cnc/writers/bhx500.h"
#include "cnc/writers/biessecid.h"
#include "cnc/writers/biessecix.h"
#include "cnc/writers/bnestcix.h"
#include "cnc/writers/bsolidcix.h"
#include "cnc/writers/gannomat.h"
#include "cnc/writers/homagww.h"
#include "cnc/writers/hops.h"
#include "cnc/writers/imawoop.h"
#include "cnc/writers/infotec.h"
#include "cnc/writers/infotecnc.h"
#include "cnc/writers/maestro.h"
#include "cnc/writers/masterwood.h"
#include "cnc/writers/weekeabd.h"
#include "cnc/writers/woodwoop.h"
#include "cnc/writers/wwbezkordinatnog.h"
#include "cnc/writers/xilog.h"
#include "cnc/writers/xilogcnc.h"
#include "cnc/writers/xnc.h"
#include "foundation/stringlist.h"

#include <memory>

namespace kastro {
namespace {

// W must derive from TCcnPredlozak and be constructible from the board and the driver. The lambda
// captures nothing, because the type is fixed by the template, so className is needed only during
// this call.
template <class W>
void FillFactory(const char* className)
{
    CncClass(className).Create = [](Tdaska& board, TCncMake* driver) -> std::unique_ptr<TCcnPredlozak> {
        return std::make_unique<W>(board, driver);
    };
}

} // namespace

void RegisterDirectWriters()
{
    FillFactory<TWoodWoop>("TWoodWoop");
    FillFactory<TBHX500>("TBHX500");
    FillFactory<TWWBezKordinatnog>("TWWBezKordinatnog");
    FillFactory<TGannoMat>("TGannoMat");
    CncClass("TBHX500").GetMasterStol = TBHX500::GetMasterStol;
    FillFactory<TMasterWoodTLF>("TMasterWoodTLF");
    FillFactory<TCNIXNC>("TCNIXNC");
    // The wrapper adapts the argument types: the hook receives the board by reference, while
    // WriteXncPrograms takes its address.
    MakeXncProgram = [](const std::string& fileName, Tdaska& board, int build) {
        WriteXncPrograms(fileName, &board, build);
    };
    // The Biesse CID and CIX writers and the bSolid CIX writers.
    FillFactory<Tcid3>("Tcid3");
    FillFactory<TBiesseCIX>("TBiesseCIX");
    FillFactory<TBSolid_CIX>("TBSolid_CIX");
    FillFactory<TBSolid_CIX_Single_Part_Nest>("TBSolid_CIX_Single_Part_Nest");
    CncClass("TBSolid_CIX_Single_Part_Nest").GetMasterStol = TBSolid_CIX_Single_Part_Nest::GetMasterStol;
    // The Homag woodWOP, Weeke ABD and IMA WOOP collector writers.
    FillFactory<THomag_WW>("THomag_WW");
    FillFactory<TWWABD264>("TWWABD264");
    CncClass("TWWABD264").GetMasterStol = TWWABD264::GetMasterStol;
    FillFactory<TImaWoop>("TImaWoop");
    // The Albatros, InfoTec and HOPS writers.
    FillFactory<TBuselato>("TBuselato");
    FillFactory<TFelder>("TFelder");
    FillFactory<TBuselatoCNC>("TBuselatoCNC");
    FillFactory<TFelderCNC>("TFelderCNC");
    FillFactory<TVitapCNC>("TVitapCNC");
    FillFactory<TInfotecIso>("TInfotecIso");
    FillFactory<TInfotecExporter>("TInfotecExporter");
    FillFactory<TInfotecISACExporter>("TInfotecISACExporter");
    FillFactory<THolzherHOPS>("THolzherHOPS");
    // Xilog and Cyflex, written directly
    FillFactory<TXilog>("TXilog");
    FillFactory<TCyflex>("TCyflex");
    CncClass("TXilog").GetMasterStol = TXilog::GetMasterStol;
    // TCyflex shares the TXilog function, so a change to that function affects both entries.
    CncClass("TCyflex").GetMasterStol = TXilog::GetMasterStol;
    // Xilog and Cyflex through the NC model
    FillFactory<TStupidXilogCNC>("TStupidXilogCNC");
    // This is the only class here whose extension and ini section are set by hand; for the others
    // these fields are left as they stand.
    CncClass("TStupidXilogCNC").Ext = "XXL";
    CncClass("TStupidXilogCNC").IniSection = "TXILOG";
    FillFactory<TXilogCNC>("TXilogCNC");
    FillFactory<TCyflexCNC>("TCyflexCNC");
    // Maestro scripts and their conversion at the end of a run
    FillFactory<TMaestroCNC>("TMaestroCNC");
    FillFactory<TMaestroCyflexCNC>("TMaestroCyflexCNC");
    // The hook is given a StringList but the conversion works on its lines, hence a lambda instead
    // of a direct assignment as for GetMasterStol.
    CncClass("TMaestroCNC").DoConvertFiles = [](const std::string& section, StringList& files) {
        TMaestroCNC::DoConvertFiles(section, files.Lines());
    };
}

} // namespace kastro
