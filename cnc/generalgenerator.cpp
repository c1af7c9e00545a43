/*
 * Leaves the writing of G-code to a user script. Make orders the drillings, clears the started
 * flag and runs the script's MakeGCode with the generator itself as argument; the script can then
 * ask it for lead-in ramps and pocket paths. Standard exceptions on the way end as a message to
 * the user, not in the return value, which is true either way.
 */
#include "cnc/generalgenerator.h"

#include "cnc/leadin.h"
#include "cnc/ncscripthost.h"
#include "cnc/pocketpaths.h"
#include "foundation/textfile.h"
#include "foundation/useralerts.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace kastro {

bool TGeneral_Generator::Make()
{
    try {
        OrderDrillings();
        SetFileStarted(false);
        RunScript();
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
    return true;
}

void TGeneral_Generator::RunScript()
{
    std::error_code ec;
    std::string text;
    if (!std::filesystem::is_regular_file(fNcScript, ec) || !ReadTextFile(fNcScript, text)) {
        ShowMessage("Missing file: " + fNcScript);
        return;
    }
    std::unique_ptr<INcScriptHost> host = CreateNcScriptHost();
    if (host) {
        try {
            host->Compile(text, fNcScript);
        } catch (const std::exception&) {
            // The host has reported what it could; the lookup below fails.
        }
    }
    // No host, a failed compile and a script without the procedure all end here; Make turns the
    // exception into a message.
    if (!host || !host->HasProc(MakeGCodeName))
        throw std::runtime_error("Unable to call MakeGCode");
    host->Call(MakeGCodeName, *this);
}

std::optional<TAffineVectorList> TGeneral_Generator::GetLeadIn(const TncCurve& ncCurve, float Atop, float aBottom,
                                                               float Angle) const
{
    if (ncCurve.LeadInType == liNone || Angle < 10 || Angle > 85)
        return std::nullopt;
    TLeadInOutArray ramp = TLeadInZigZag::BuildListSpecifficZ(ncCurve.vList, Angle, Atop, aBottom);
    // A ramp length above 0.01 but not above 0.1 gives a single point, which is treated as no
    // ramp.
    if (ramp.size() < 2)
        return std::nullopt;
    return ramp;
}

TAffineListArray TGeneral_Generator::GetPocketList(const TNcPocket& NcPocket, TAffineListArray aResult) const
{
    if (NcPocket.Done || NcPocket.Skip || !NcPocket.T || !NcPocket.Shape || NcPocket.Shape->empty())
        return aResult;
    TAffineVectorList outline = *NcPocket.Shape;
    // Overlap is a percentage: 50 is passed as 0.5, and anything above 100 is held at 1.
    return MakeShapePocketPaths(outline, true, NcPocket.CutThrough, float(std::min(NcPocket.Overlap, 100.0) / 100),
                                float(NcPocket.T->DIAMeter()));
}

} // namespace kastro
