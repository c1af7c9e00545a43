#pragma once
// InfoTec G-code through the NC model: the writer feeds the board's drillings, saw
// cuts, pockets and curves into its collector, which hands them with the part record
// to the G-code generator and keeps the generator's lines as the program (section
// "TINFOTEC", extension "NC"). The ISAC writer (section "TINFOTEC_ISAC") is the same
// writer for the ISAC NEST control: its own generator, no initial turn of the board,
// the table offset kept, no spindle dwells, and the allowed faces given to the board
// copy. One program per machined main face.

#include "cnc/collectorsupport.h"
#include "cnc/gcodegenerator.h"
#include "cnc/inheritablecollector.h"

#include <memory>
#include <string>

namespace kastro {

class IniFile;
class TInfotecExporter;

class TInfotec_Colector : public TBasicInheritableCollector {
public:
    TInfotec_Colector(void* aOwner, const std::string& afileName);

    // The generator's program from the operations and the part record; nothing after
    // a failed tool check.
    void MakeSinglePartProgram() override;
    // A nesting run of this writer has no program.
    void MakeNestingProgram() override { }
    void Mirror(int axis, double maxDim);
    // The generator's heights are negative inside the part: curve point z and saw
    // depths change sign.
    void NegateHeights();

    TPartRecord& PartRecord() { return fPartRecord; }
    TInfotecExporter* GetOwner() const;

protected:
    virtual std::unique_ptr<TNcGcodeGenerator> MakeGenerator();

private:
    TPartRecord fPartRecord;
};

class TInfotec_ISAC_Colector : public TInfotec_Colector {
public:
    using TInfotec_Colector::TInfotec_Colector;
    // Turns the heights negative itself, then the ISAC generator's program.
    void MakeSinglePartProgram() override;

protected:
    std::unique_ptr<TNcGcodeGenerator> MakeGenerator() override;
};

class TInfotecExporter : public TCollectorSupport {
public:
    TInfotecExporter(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // Turns the copy onto the table and writes one program per machined main face.
    void NapraviInfotec();
    void FinishPicture() override;

    TNcCollectorClass GetNcCollectorClass() override { return CollectorClassOf<TInfotec_Colector>; }
    TInfotec_Colector& NcCollector() { return static_cast<TInfotec_Colector&>(GetNcCollector()); }

    // --- feeders ---
    void WriteFaceHoles(int face) override;
    void DoDrill(TBrupa& hole) override;
    void DoSquarePocket(TgrupaRupa& group) override;
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override { }
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override { }
    void TransformHolePoint(int, Vec3f&, float, float, float) override { }

    TFaceSet VertHorAllowed{0x3F};
    TPartRecord PartRecord;
    bool DoVert = true, DoHor = false;
    std::string NestingLabelTemplate;
    bool XCORNER = false, YCORNER = false;
    bool SMALLTABLEXCORNER = false, SMALLTABLEYCORNER = false;
    bool MultiPath = false;
    bool USESSMALTABLE = true;

protected:
    // The keys both dialects read.
    void LoadCommonKeys(const IniFile& ini);

    // --- what the ISAC dialect does otherwise ---
    // The board turned right after preparing it (the ISAC writer does not).
    virtual bool TurnsAfterPrepare() const { return true; }
    // The table offset from the small-table corners (the ISAC writer keeps it).
    virtual void PlaceOffset();
    // Heights turned negative before the program step (the ISAC collector does it).
    virtual void BeforeProgram() { NcCollector().NegateHeights(); }
};

class TInfotecISACExporter : public TInfotecExporter {
public:
    TInfotecISACExporter(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    // Fewer keys, no spindle dwells; the allowed faces go to the board copy.
    void LoadIni() override;
    TNcCollectorClass GetNcCollectorClass() override { return CollectorClassOf<TInfotec_ISAC_Colector>; }

protected:
    bool TurnsAfterPrepare() const override { return false; }
    void PlaceOffset() override { }
    void BeforeProgram() override { }
};

} // namespace kastro
