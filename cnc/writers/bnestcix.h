#pragma once
// The bSolid single-part nesting writer (CncSetup.ini section "TBNEST"): one part cut
// out of a sheet. The outline becomes a contour milled by the program's nesting tool,
// only the top face is drilled, and every path is written as a GEO geometry and its
// ROUTG routing.

#include "cnc/writers/bsolidcix.h"

namespace kastro {

class TBNest_CIXCollector : public TBSolid_CIXCollector {
public:
    using TBSolid_CIXCollector::TBSolid_CIXCollector;
    void WriteCurve(TncCurve& path) override;
    // The same for both main faces: 0, 0, 4, 2, 1, 3.
    int GetSideCode(int face) const override;
};

class TBSolid_CIX_Single_Part_Nest : public TBSolid_CIX {
public:
    TBSolid_CIX_Single_Part_Nest(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    // The section's keys, then one file with no turn stop, no multiple paths and no
    // fixed X.
    void LoadIni() override;
    TNcCollectorClass GetNcCollectorClass() override { return CollectorClassOf<TBNest_CIXCollector>; }
    void OrjentirajDaskuNaStol() override;
    void NapraviBSolid_CIX() override;

    // The nesting table of a board: 1 when its prepared copy is mirrored, else 0,
    // the other one for a lying board.
    static int GetMasterStol(Tdaska& board, TCncMake* run);

private:
    // The outline as a nesting contour, on the copy only.
    void PrepareOutline();
    // The faces with work; of two main faces only the nesting top face, which then is
    // the only allowed face. The work faces are the allowed faces.
    void SelectFaces();
    // The curves without tool offset and with the nesting tool, the faces, and the
    // copy prepared and turned onto the table.
    void PlaceOnTable();
};

} // namespace kastro
