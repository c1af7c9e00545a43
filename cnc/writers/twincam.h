#pragma once
// A board as a DXF drawing for the TwinCam machine software (CncSetup.ini section
// "TWINCAM"): fixed layer names, the outline as four lines carrying the thickness,
// saw cuts as kerf rectangles, and holes either in three dimensions (each a circle in
// the plane of its face, given by its extrusion direction) or, in the two-dimensional
// mode, side holes as rectangles or lines of the top view. Face 1 goes into a second
// drawing named with "D" before the extension.

#include "cnc/predlozak.h"
#include "cnc/twofacerun.h"
#include "cnc/writers/dxflayers.h"

#include <memory>

namespace kastro {

class TBrupa;
class TdxfSave;

class TTwinCam : public TCcnPredlozak {
public:
    TTwinCam(Tdaska& Ad, TCncMake* Acnc);
    ~TTwinCam() override;
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // The two-dimensional drawing of the board at the file name.
    static void Napravifile2D(Tdaska& board, TCncMake* driver, const std::string& fileName);

    // Turns the copy onto the table and writes the drawings; the files and errors.
    TTwoFaceResult Run();

    bool Mode2d = false;
    Tlayers Tacad;

private:
    void EmitDrawing(bool withCurves);
    bool SaveDrawing(const std::string& fileName, std::string& error);
    void WriteOutline();
    void WriteCurves();
    void WriteHolesAndSaws();
    void WriteKerf(const TgrupaRupa& group);
    void WriteHole3D(int face, const TBrupa& hole);
    void WriteHole2D(int face, const TBrupa& hole);

    std::unique_ptr<TdxfSave> Fdxf;
};

} // namespace kastro
