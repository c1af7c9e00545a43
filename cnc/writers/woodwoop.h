#pragma once
// The woodWOP writer for HOMAG machines (CncSetup.ini section "HOMAGWW"): one ".mpr"
// program written while the board copy is walked, parametric where it can be (the
// workpiece as the variables l, b and d, edge holes placed with "l", "b" and
// "d-(...)", and with formulas the board's own formula texts). Both faces go into
// one program, or with DVOSTRANO 0 one program per face.

#include "cnc/predlozak.h"
#include "cnc/writers/mprtext.h"

#include <string>
#include <utility>

namespace kastro {

class TBrupa;
struct TMprGroove;
struct TMprPocket;
class TrubneTocke;
class TTocka;

class TWoodWoop : public TCcnPredlozak {
public:
    TWoodWoop(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    void OrjentirajDaskuNaStol() override;
    // A face's table by the board's orientation; a negative face takes the base's choice.
    void SetMasterStol(int strana) override;

    // Turns the program by 90 degrees: in table mode the geometry, otherwise only what
    // the program tells woodWOP (LA, BR, the coordinate system and the markers).
    void doSwap();
    // Every face into one program under the file name.
    void MakeOneProgram();
    // Face 0 with the edges, and face 1 into a second program named with "2".
    void MakeSidePrograms();

    virtual void DoPocket(TgrupaRupa& group);
    virtual void DoHole(TBrupa& hole);
    virtual void DoSaw(TgrupaRupa& group);
    virtual void DoRaster(TgrupaRupa& group);
    virtual void DoComment();
    virtual void WriteCoordinateSystems();

    void WriteHeader();
    void WriteContours();
    void WriteHoles();
    // The X and Y texts of a hole, or of a whole group (general 6 or formulas).
    std::pair<std::string, std::string> HolePosition(TBrupa& hole);
    std::pair<std::string, std::string> HolePosition(const TgrupaRupa& group);
    // The block line, XA, YA, ZA and the angle of a hole (or of a whole row when
    // hole is none); sets FWwGroup, Ca180 and RasterDir.
    void WriteDrillHead(TgrupaRupa& group, TBrupa* hole);

    int fDoCount = 0;
    int FWwGroup = 0;
    int Kordinatni = 0;
    std::string LA = "l", BR = "b";
    std::string KO, KOR;
    int Nula = 0;
    bool BHX500 = false;
    StringList ToolPathData;
    float tmpx = 0;
    int DVOSTRANO = 1;
    int Ca180 = 0;
    int RasterDir = 1;
    std::string TV, MV, MN;
    bool DuzaPoXu = true;
    int fOP = 2;

protected:
    // The writer of the section: the keys read, the coordinate system set.
    TWoodWoop(Tdaska& Ad, TCncMake* Acnc, const std::string& section);
    // The coordinate system k (KO, KOR and Kordinatni).
    void SetKordinatni(int k);
    // The start coordinate system: 5 with the driver's Y mirror outside table mode, else 0.
    void InitKordinatni();
    // The turn by the board's shape, then the board's own turn when asked; whether
    // the shape turned it.
    bool Orient(bool withRotation);
    // The contours and holes by Build; false when the board has nothing for it (no file).
    bool WriteBody();
    // Saves Data; a failure goes to the NC log.
    bool SaveData(const std::string& fileName);
    // The groove of a saw group as the base writes it (start, end, angle, marker, T_).
    TMprGroove GrooveBlock(TgrupaRupa& group);
    TMprPocket PocketBlock(const TgrupaRupa& group);
    // Pockets, grooves and rows are written in the frame of the holes: once the holes
    // are board-absolute (and maybe mirrored), from their holes, else from the group.
    bool ItemsFromHoles() const { return AbsoluteHoles && !FbarkodStol && !Formule; }
    // The direction of a hole row in degrees from the Y axis, as the layout counts it.
    double RowAngle(TgrupaRupa& group) const;
    // Markers are written outside table mode and never for the BHX500.
    bool MarkersOn() const { return !FbarkodStol && !BHX500; }
    TMprText Text() { return TMprText(Data); }
    // Hole positions become board-absolute before anything mirrors them (a mirror
    // of group-relative positions would put holes off the board).
    void MakeHolesAbsolute();
    bool AbsoluteHoles = false;

private:
    bool WriteProgram(const std::string& fileName);
    void WriteContour(TrubneTocke& curve, int& number);
    void WriteSegment(TrubneTocke& curve, int s, int t, const TTocka*& P, int& e);
    void WriteElement(const TTocka& P, const TTocka& Q, int e);
    // The angle of a block 104 by the face's marker and the coordinate system.
    double Block104Angle(const TgrupaRupa& group);
};

} // namespace kastro
