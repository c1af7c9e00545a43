#pragma once
// A board as woodWOP programs (".mpr") for a Homag machining centre (CncSetup.ini
// section "THOMAGWW"): the holes, saw cuts, pockets and CNC curves go into the NC
// model and the collector writes them as woodWOP blocks. A board machined on both
// main faces gives a program per face, or with SINGLE_FILE one program whose blocks
// carry the condition line of the mirrored or the unmirrored table.

#include "cnc/collectorsupport.h"
#include "cnc/inheritablecollector.h"
#include "cnc/twofacerun.h"

#include <string>

namespace kastro {

class THomag_WW;
class TMprText;

class THomag_WW_Collector : public TBasicInheritableCollector {
public:
    THomag_WW_Collector(void* aOwner, const std::string& afileName);

    // The header once, then contours, pockets, saw cuts and drillings.
    void MakeSinglePartProgram() override;
    void MakeNestingProgram() override {}
    // The closing "!" when the header is written.
    void EndProgram();
    // The writer that made the collector, or none.
    const THomag_WW* HomagOwner() const;

private:
    void WriteContour(TMprText& t, TncCurve& curve, int number);
    void WritePocket(TMprText& t, TNcPocket& pocket);
    void WriteSaw(TMprText& t, TNcPila& cut);
    // The component macros of the drilling's tool; true when one was written.
    bool WriteComponentMacros(TMprText& t, TncDrill& drill);
    void WriteDrill(TMprText& t, TncDrill& drill);
    // The tool's extra lines whose names are not among the block's own keys.
    void WriteExtraParams(TMprText& t, const TAbstractCncTool& tool, std::initializer_list<const char*> own);
    // The condition line of the program, or empty.
    std::string Condition() const;
};

class THomag_WW : public TCollectorSupport {
public:
    THomag_WW(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    static void Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName);
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // The section's keys, then the base's.
    void LoadIni() override;
    // Face 0: 0 with DOVERT, the edges with DOHOR; face 1: 1 with DOVERT, the edges
    // with DOHOR when face 0 has nothing; any other face none.
    void SetWorkPlanes(int face) override;
    // The turn for drawing: no run-driver mirrors, no mirror of the standing board.
    void OrjentirajDaskuNaStol() override;
    // Table index 1 or 2: the VERT or HOR table number by the board's direction.
    void SetMasterStol(int index) override;
    bool UseToolOffset() override { return CalculateToolOffset; }
    // Face holes at the table offset with the group's height and tilt; edge holes as they are.
    void DoDrill(TBrupa& hole) override;
    // Lamello slots, milled cuts (edges with the milling tool) and saw cuts by axis and tilt.
    void DoSawGroup(TgrupaRupa& group) override;
    TNcCollectorClass GetNcCollectorClass() override { return CollectorClassOf<THomag_WW_Collector>; }
    THomag_WW_Collector& NcCollector() { return static_cast<THomag_WW_Collector&>(GetNcCollector()); }

    // The run: one program per machined main face (or one with SINGLE_FILE); the
    // files saved and the save errors.
    TTwoFaceResult Napravi_WW();
    // With BARKODSTOL the table number before (Barpos 0) or after (Barpos 1) the text.
    std::string NameWithTable(const std::string& text) const;
    // Edge holes measured from the other face.
    void FlipEdgeHoleDepth();

    bool DOVERT = true, DOHOR = true;
    bool fSINGLE_FILE = false;
    std::string fTV, fMV, fMN;
    bool SAWON = true;
    float SAWMINEDGEDIST = 15, SAWMINWIDTH = 4;
    bool DuzaPoXu = true;
    int fOP = 2;
    bool fbarkodStol = false;
    // A whole line added to the blocks of the program being written; none when empty.
    std::string fCondition;

private:
    TTwoFacePolicy Policy(bool driverMirrors) const;
    // The program of main face 0 (or of the edges alone).
    void FirstProgram(ITableSteps& steps, const TTwoFacePolicy& policy, bool swapped, int faces,
                      TTwoFaceResult& result);
    void SecondProgram(ITableSteps& steps, const TTwoFacePolicy& policy, bool swapped, int faces, bool withCurves,
                       TTwoFaceResult& result);
    // The file of the first (index 0) or second program; gives the board its name.
    std::string ProgramFileName(int index, int faces, const std::string& suffix);
    // A kept name without the table digit when STRIPTABLEFROMFILENAME and BARKODSTOL.
    std::string StripTable(std::string name) const;
    void Save(const std::string& fileName, TTwoFaceResult& result);
    void LogErrors();
};

} // namespace kastro
