#pragma once
// The Albatros "TPA" text of Busellato ("TBUSELATO", extension "CNC"), Felder
// ("TFELDER", "TCN") and Vitap ("TVITAP", "TCN") machines made through the NC
// model: the writer feeds the board's drillings, saw cuts, pockets and curves into
// its collector, which prints them face block by face block in one decimal. The TPA
// version of the header (or TPAFILEVERSION) chooses the keys of the saw lines.

#include "cnc/collectorsupport.h"
#include "cnc/inheritablecollector.h"
#include "cnc/twofacerun.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TBuselatoCNC;

struct TversionRec {
    int major = 0, minor = 0, build = 0, R = 0, W = 0;
    double AsDecimal() const { return minor / 100.0 + major; }
};

class TheaderParser {
public:
    // The version after the last "\" of a header: major up to ".", minor up to ":",
    // build up to the next ":"; a part that is not a whole number is 0.
    static TversionRec getAlbatrosVersion(const std::string& VerSionString);
};

class TBuselatoCollector : public TBasicInheritableCollector {
public:
    TBuselatoCollector(void* aOwner, const std::string& afileName);

    // The header once per file, then the six face blocks: curves, pockets, drillings
    // and saw cuts of each face.
    void MakeSinglePartProgram() override;
    // The header once, then the blocks of faces 0 and 1: drillings, saw cuts, pockets
    // and curves.
    void MakeNestingProgram() override;

    // The writer that made the collector, or none.
    TBuselatoCNC* GetOwner() const;

private:
    void WriteHeader();
    void WriteSide(int face, bool nesting);
    void WriteCurves();
    void WritePockets();
    void WriteDrillings();
    void WriteSawCuts();
    // A path as the start line and one line per further point (z as written).
    void WritePath(const TAffineVectorList& path, int compensation, int tool);

    int fActiveSide = 0;
};

class TBuselatoCNC : public TCollectorSupport {
public:
    TBuselatoCNC(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // Turns the copy onto the table and writes one program per machined main face;
    // the files and errors.
    TTwoFaceResult NapraviBuselato();

    TNcCollectorClass GetNcCollectorClass() override { return CollectorClassOf<TBuselatoCollector>; }
    TBuselatoCollector& NcCollector() { return static_cast<TBuselatoCollector&>(GetNcCollector()); }

    // --- feeders ---
    bool UseToolOffset() override { return CalculateToolOffset; }
    void DoDrill(TBrupa& hole) override;
    void DoSawGroup(TgrupaRupa& group) override;
    void DoSawCut(Vec3f vStart, Vec3f Vend, TrasporedPila& pila, TAbstractCncTool* tool) override;
    void DoSquarePocket(TgrupaRupa& group) override;
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override { }
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override { }
    void TransformHolePoint(int, Vec3f&, float, float, float) override { }

    std::vector<std::unique_ptr<TBaseCurve>> TempCurve;
    std::string FHeader;
    float fLeadInAngle = 45;
    bool fLeadInSnakeOnly = false;
    float fLeadInSafeZStart = 5;
    std::string FRotacijaPile;
    TversionRec fAlbatrosVersion;
    int TPAFILEVERSION = 0;
    bool LASERON = false;
    double LASERD = 50;
    bool SawBladeDepthNEGATIVE = true;
    bool fMultiPath = false;

private:
    TTwoFacePolicy Policy() const;
    bool SaveProgram(const std::string& fileName, std::string& error);
};

class TFelderCNC : public TBuselatoCNC {
public:
    TFelderCNC(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;
};

class TVitapCNC : public TFelderCNC {
public:
    TVitapCNC(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;
};

} // namespace kastro
