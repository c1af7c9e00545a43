#pragma once
// A board as a HOPS macro program for Holz-Her machines (CncSetup.ini section
// "HOLZHER_CAMPUS", extension "hop"): a fixed file header, a variable block with the
// board sizes, then one macro call per curve, pocket, saw cut and drilling, each
// after a tool-change call when the tool changes. Keywords are English or German
// (HOP_LANG); drilling positions are measured from a chosen reference point
// (EASYSNAPPOINT). Both main faces may share one file with a stop call between them.

#include "cnc/collectorsupport.h"
#include "cnc/inheritablecollector.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class THolzherHOPS;

struct TholzherFileHeader {
    std::string MAKROTYP = "0";
    std::string INSTVERSION = "6.4.0.4";
    std::string EXEVERSION = "6.6.2.165[Hops.exe]";
    std::string INFO = "Created by KASTRO 4";
    std::string WZGV = "STANDARD";
    std::string WZGVCONFIG;
    std::string MASCHINE = "HOLZHER";
    std::string NCNAME = "HH";
    std::string KOMMENTAR;
};

// A drilling at (X, Y) is printed at (Xd X + XV, Yd Y + YV).
struct TEasySnapRec {
    int Xd = 1, Yd = 1;
    double XV = 0, YV = 0;
};

// The keyword of a role (0 finished part, 1 to 3 milling, drilling and saw tool
// change, 7 horizontal and 8 vertical drilling, 9 saw cut) in a language (0 English,
// 1 German); empty for any other language.
std::string HopsKeyword(int role, int language);

class THolzherHOPSCollector : public TBasicInheritableCollector {
public:
    THolzherHOPSCollector(void* aOwner, const std::string& afileName);

    // Header once per file, then curves, pockets, saw cuts and drillings.
    void MakeSinglePartProgram() override;
    // The same with drillings, saw cuts, pockets and curves.
    void MakeNestingProgram() override;

    THolzherHOPS* GetOwner() const;
    const std::array<TEasySnapRec, 10>& EasySnap() const { return fEasySnap; }

private:
    void Begin();
    void WriteHeader();
    void ToolChange(TAbstractCncTool* tool, int role);
    void WriteCurves();
    void WritePockets();
    void WriteSawCuts();
    void WriteDrillings();
    std::string Keyword(int role) const;
    void Line(const std::string& format, const std::vector<FormatArg>& args);

    TAbstractCncTool* LastT = nullptr;
    std::array<TEasySnapRec, 10> fEasySnap{};
};

class THolzherHOPS : public TCollectorSupport {
public:
    THolzherHOPS(Tdaska& Ad, TCncMake* Acnc);
    ~THolzherHOPS() override;
    const TCnCClass& CncClass() const override;

    void LoadIni() override;
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // Turns the copy onto the table and writes the programs.
    void NapraviCampusHop();
    const TholzherFileHeader& GetFileHeaderData() const { return fholzherFileHeader; }

    TNcCollectorClass GetNcCollectorClass() override { return CollectorClassOf<THolzherHOPSCollector>; }
    THolzherHOPSCollector& NcCollector() { return static_cast<THolzherHOPSCollector&>(GetNcCollector()); }

    // --- feeders ---
    // The inherited drilling, drawn into the picture on the main faces.
    void DoDrill(TBrupa& hole) override;
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override { }
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override { }
    void TransformHolePoint(int, Vec3f&, float, float, float) override { }

    std::vector<std::unique_ptr<TBaseCurve>> TempCurve;
    float fLeadInAngle = 45;
    bool fLeadInSnakeOnly = false;
    float fLeadInSafeZStart = 5;
    bool fMultiPath = false;
    bool SINGLE_FILE = true;
    bool LASERON = false;
    double LASERD = 25;
    int USEREASYSNAPPOINT = 0;
    int HOP_LANG = 0;

private:
    TholzherFileHeader fholzherFileHeader;
};

} // namespace kastro
