/*
 * Holds the table of CNC writer kinds and carries out the calls made on a kind without a writer
 * object. The table is built from ClassRows on the first call of CncClass or AllCncClasses, and
 * both hand out the same mutable descriptors, so a factory set on one is seen by later callers.
 * Napravifile goes through Make to that factory and lets the new writer do the work; until a
 * factory is set, Make gives null and no program is written.
 */
#include "cnc/cncclass.h"

#include "cnc/predlozak.h"
#include "foundation/useralerts.h"

#include <deque>
#include <stdexcept>

namespace kastro {
namespace {

// A null parent marks a root. The extension and section come from the row alone and are not
// inherited, so TCyflex repeats the "xxl" of TXilog.
struct TClassRow {
    const char* name;
    const char* parent;
    const char* ext;
    const char* section;
};

// The writer bases and the 34 writer kinds with their parents, extensions and
// sections. A kind's picture support and whole-job flag follow its parent unless
// set below.
constexpr TClassRow ClassRows[] = {
    {"TCcnPredlozak", nullptr, "", ""},
    {"TGeneralCNC", "TCcnPredlozak", "", ""},
    {"TToolSupport", "TGeneralCNC", "", ""},
    {"TCollectorSupport", "TToolSupport", "", ""},
    {"TWoodWoop", "TCcnPredlozak", "mpr", "HOMAGWW"},
    {"TDxfBoard", "TGeneralCNC", "dxf", "ACAD"},
    {"TCNIXNC", "TCcnPredlozak", "xnc", "CNIXNC"},
    {"TXilog", "TGeneralCNC", "xxl", "XILOG"},
    {"TCyflex", "TXilog", "xxl", "XILOG_Cyflex"},
    {"Tcid3", "TCcnPredlozak", "CID", "CID3"},
    {"TBiesseCIX", "TGeneralCNC", "CIX", "CIX"},
    {"TTwinCam", "TCcnPredlozak", "dxf", "TWINCAM"},
    {"TWWBezKordinatnog", "TCcnPredlozak", "mpr", "BHX050"},
    {"TBHX500", "TWoodWoop", "mpr", "BHX500"},
    {"TDinIso", "TCcnPredlozak", "NC", "DINISO"},
    {"TBuselato", "TGeneralCNC", "CNC", "BUSELATO"},
    {"TGemPanel", "TDinIso", "dxf", "EnRoute"},
    {"TrouterCadPanel", "TGemPanel", "dxf", "RouterCad"},
    {"TMasterWood", "TToolSupport", "", ""},
    {"TMasterWoodTLF", "TMasterWood", "tlf", "MasterWood"},
    {"TFelder", "TBuselato", "TCN", "FELDER"},
    {"TGannoMat", "TGeneralCNC", "ascii", "GANNOMAT"},
    {"TInfotecIso", "TToolSupport", "nc", "INFOTEC"},
    {"THolzherHOPS", "TCollectorSupport", "hop", "HOLZHER_CAMPUS"},
    {"TInfotecExporter", "TCollectorSupport", "NC", "TINFOTEC"},
    {"TInfotecISACExporter", "TCollectorSupport", "NC", "TINFOTEC_ISAC"},
    {"TBuselatoCNC", "TCollectorSupport", "CNC", "TBUSELATO"},
    {"TFelderCNC", "TBuselatoCNC", "TCN", "TFELDER"},
    {"TVitapCNC", "TFelderCNC", "TCN", "TVITAP"},
    {"TGeneral_NC_Exporter", "TCollectorSupport", "NC", "TGeneral_NC"},
    {"TBSolid_CIX", "TCollectorSupport", "cix", "TBSOLID"},
    {"TBSolid_CIX_Single_Part_Nest", "TBSolid_CIX", "cix", "TBNEST"},
    {"TMaestroCNC", "TCollectorSupport", "xcs", "TMAESTRO"},
    {"TMaestroCyflexCNC", "TMaestroCNC", "xcs", "TMAESTRO_CYFLEX"},
    {"TStupidXilogCNC", "TCollectorSupport", "", ""},
    {"TXilogCNC", "TStupidXilogCNC", "XXL", "TXILOG"},
    {"TCyflexCNC", "TStupidXilogCNC", "XXL", "TCYFLEX"},
    {"TWWABD264", "TCollectorSupport", "mpr", "WekeABD"},
    {"TImaWoop", "TCollectorSupport", "FMC", "IMAWoop"},
    {"THomag_WW", "TCollectorSupport", "mpr", "THOMAGWW"},
};

struct TClassTable {
    std::deque<TCnCClass> classes; // stable addresses
    // In row order, so a parent comes before its children; the pointers stay valid because the
    // deque only grows at its end.
    std::vector<TCnCClass*> order;

    TClassTable()
    {
        for (const TClassRow& row : ClassRows) {
            TCnCClass& c = classes.emplace_back();
            c.ClassName = row.name;
            c.Ext = row.ext;
            c.IniSection = row.section;
            if (row.parent) {
                // Find sees only the rows added so far, so a parent's row must stand above those
                // of its children; otherwise Parent would be null when its flags are read next.
                c.Parent = Find(row.parent);
                c.SupportRender = c.Parent->SupportRender;
                c.ProcessAllParts = c.Parent->ProcessAllParts;
            }
            // Own settings follow the inherited ones and precede any child row, so they override
            // the parent and pass down: TrouterCadPanel gets SupportRender false from TDinIso by
            // way of TGemPanel, and ProcessAllParts true from TGemPanel.
            if (c.ClassName == "TDinIso" || c.ClassName == "TCNIXNC")
                c.SupportRender = false;
            if (c.ClassName == "TGemPanel" || c.ClassName == "TBSolid_CIX_Single_Part_Nest")
                c.ProcessAllParts = true;
            order.push_back(&c);
        }
    }
    TCnCClass* Find(std::string_view name)
    {
        for (TCnCClass& c : classes)
            if (c.ClassName == name)
                return &c;
        return nullptr;
    }
};

TClassTable& Table()
{
    // Built on first use, so start-up code in another source file can fetch a descriptor whatever
    // the order of static initialisation.
    static TClassTable table;
    return table;
}

} // namespace

std::string TCnCClass::getExt() const
{
    // The message does not stop the call: the caller still gets the empty string.
    if (Ext.empty())
        ShowMessage("getExt not Implemented");
    return Ext;
}

int TCnCClass::MasterStolFor(Tdaska& board, TCncMake* driver) const
{
    // Only this kind's own function counts; the table does not copy a parent's GetMasterStol, and
    // the parent is not asked here.
    return GetMasterStol ? GetMasterStol(board, driver) : 0;
}

bool TCnCClass::InheritsFrom(const TCnCClass& other) const
{
    // Starts at the kind itself, so a kind inherits from itself. Descriptors are compared by
    // address, so other must be the table's own object and not a copy of it.
    for (const TCnCClass* c = this; c; c = c->Parent)
        if (c == &other)
            return true;
    return false;
}

std::unique_ptr<TCcnPredlozak> TCnCClass::Make(Tdaska& board, TCncMake* driver) const
{
    return Create ? Create(board, driver) : nullptr;
}

void TCnCClass::Napravifile(Tdaska& board, TCncMake* driver, const std::string& fileName, bool keepName) const
{
    // The writer lives only for this call and is freed on return, also when ClassNapravifile
    // throws.
    std::unique_ptr<TCcnPredlozak> writer = Make(board, driver);
    if (!writer) {
        ShowMessage(TCcnPredlozak::NotImplementedText);
        return;
    }
    writer->ClassNapravifile(board, driver, fileName, keepName);
}

TCnCClass& CncClass(std::string_view className)
{
    if (TCnCClass* c = Table().Find(className))
        return *c;
    throw std::out_of_range("Unknown CNC writer class " + std::string(className));
}

const std::vector<TCnCClass*>& AllCncClasses()
{
    return Table().order;
}

} // namespace kastro
