#pragma once
// The bSolid CIX writer (CncSetup.ini section "TBSOLID", extension "cix"): the board's
// holes, saw cuts, pockets and curves go into the NC model, and its collector writes
// them as CIX macros. Both main faces go into one program (a turn stop between
// them) unless SINGLE_FILE is off.

#include "cnc/collectorsupport.h"
#include "cnc/inheritablecollector.h"
#include "cnc/twofacerun.h"
#include "cnc/writers/cixmacros.h"

#include <array>
#include <string>
#include <vector>

namespace kastro {

class TBSolid_CIX;

class TBSolid_CIXCollector : public TBasicInheritableCollector {
public:
    TBSolid_CIXCollector(void* aOwner, const std::string& afileName);

    // The header once per file, then paths, pockets, saw cuts and drillings.
    void MakeSinglePartProgram() override;
    // The header once per file, then drillings, saw cuts, pockets and paths.
    void MakeNestingProgram() override;
    virtual void WriteCurve(TncCurve& path);
    virtual int GetSideCode(int face) const;
    // The WAIT macro, an OFFSET macro with zeros when the set-up has one; the
    // operations are emptied, the text kept.
    void WriteTurnStop();

    TBSolid_CIX& Writer() const;
    int CurveCount() const { return fCurveCount; }

protected:
    // The point on the machine's reference corner for an operation on the face,
    // rounded to thousandths.
    Vec3f Transform(int face, const Vec3f& p) const;
    // The tool's extra parameters (no tab before them).
    void AddToolExtras(TCixParams& params, const TAbstractCncTool& tool) const;

    TAbstractCncTool* LastT = nullptr;
    int fCurveCount = 0;

private:
    void WriteHeader();
    void WritePaths();
    void WritePockets();
    void WritePocket(TNcPocket& pocket);
    void WriteSaws();
    void WriteSaw(TNcPila& cut);
    void WriteDrills();
    void WriteDrill(TncDrill& drill);
};

class TBSolid_CIX : public TCollectorSupport {
public:
    TBSolid_CIX(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    static void Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName);
    virtual void NapraviBSolid_CIX();

    void SetWorkPlanes(int face) override;
    void WriteFaceHoles(int face) override;
    bool UseToolOffset() override { return fRadimOffset; }
    void DoDrill(TBrupa& hole) override;
    void DoSquarePocket(TgrupaRupa& group) override;
    TNcCollectorClass GetNcCollectorClass() override { return CollectorClassOf<TBSolid_CIXCollector>; }
    TBSolid_CIXCollector& NcCollector() { return static_cast<TBSolid_CIXCollector&>(GetNcCollector()); }
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override {}
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override {}
    void TransformHolePoint(int, Vec3f&, float, float, float) override {}

    float fLeadInAngle = 45;
    bool fLeadInSnakeOnly = false;
    float fLeadInSafeZStart = 5;
    bool fMULTIPATH = false;
    std::array<std::vector<std::string>, 10> FtipprolazaExtraParametar;
    int RefPoint = 2;
    std::string ORLST = "1";
    std::string CUT_X_MACRO = "CUT_X", CUT_Y_MACRO = "CUT_Y";
    bool DOVERT = true, DOHOR = true;
    std::string MACRO_NOPRK = "PARAM,NAME=ABL,VALUE=0";
    bool SINGLE_FILE = true;
    bool ADD_STOP_BBEFORE_BOTTOM = true;
    bool fRadimOffset = true;
    bool fTop2 = false;
    StringList fBieseWaitParams, fOffsetParam, fHeaderData;

protected:
    // Removes BARCODESUFFIX from the board's names, reads the section and takes the
    // tool table into the collector.
    void StartRun();
    // Saves the collector's text under the file name; a file that cannot be
    // written is reported in the NC log.
    bool SaveCollector(const std::string& fileName, std::string& error);
    // Appends BARCODESUFFIX to the board's program name.
    void AppendSuffix(int index);

private:
    TTwoFacePolicy Policy() const;
    void EmitProgram(bool withCurves);
};

} // namespace kastro
