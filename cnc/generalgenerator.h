#pragma once
// G-code in a dialect the program does not know: the user's script writes the
// program lines. The generator prepares the NC model as the built-in one does
// (drillings sorted and toured), then calls the script's procedure "MakeGCode" with
// itself; the script reads the model through the generator and uses its heights,
// pass depths, lead-in ramps and pocket paths.

#include "cnc/gcodegenerator.h"

#include <optional>
#include <string>

namespace kastro {

class TGeneral_Generator : public TNcGcodeGenerator {
public:
    using TNcGcodeGenerator::TNcGcodeGenerator;

    // Runs the script NcScript; a missing file, a script without "MakeGCode" or an
    // error inside it is shown to the user. The lines written so far stay.
    bool Make() override;

    // The zig-zag ramp from Atop down to aBottom over the path; none for a path
    // without lead-in, an angle outside 10 to 85 or a ramp of fewer than two points.
    std::optional<TAffineVectorList> GetLeadIn(const TncCurve& ncCurve, float Atop, float aBottom, float Angle) const;
    // The tool paths that clear the pocket, when it is still to be milled and has a
    // tool and an outline; otherwise aResult unchanged.
    TAffineListArray GetPocketList(const TNcPocket& NcPocket, TAffineListArray aResult = {}) const;

    // --- published to scripts ---
    float LeadInAngle() const { return PartRecord().LeadInAngle; }
    void SetLeadInAngle(float value) { PartRecord().LeadInAngle = value; }
    double SafeZUP() const { return PartRecord().safeZUP; }
    void SetSafeZUP(double value) { PartRecord().safeZUP = value; }
    double SAFEZDOWN() const { return PartRecord().SAFEZDOWN; }
    void SetSAFEZDOWN(double value) { PartRecord().SAFEZDOWN = value; }
    float Thickness() const { return PartRecord().Thickness; }
    float Xsize() const { return PartRecord().Xsize; }
    float Ysize() const { return PartRecord().Ysize; }
    const std::string& PartName() const { return PartRecord().PartName; }
    const std::string& NcScript() const { return fNcScript; }
    void SetNcScript(const std::string& value) { fNcScript = value; }

    static constexpr const char* MakeGCodeName = "MakeGCode";

private:
    void RunScript();

    std::string fNcScript;
};

} // namespace kastro
