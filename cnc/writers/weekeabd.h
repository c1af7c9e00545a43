#pragma once
// The edge drillings and dowel insertions of a board as woodWOP programs (".mpr")
// for a Weeke ABD boring and dowelling machine (CncSetup.ini section "WekeABD").
// Only drillings in the strips along the four edges are kept. The table is two
// working zones side by side along X: the first program holds the first zone and
// the left and right strips, the second the bottom and top strips' drillings that
// fall into the second zone. Drillings of the configured dowel become a dowel macro.

#include "cnc/collectorsupport.h"
#include "cnc/inheritablecollector.h"
#include "cnc/writers/surfacebox.h"

#include <array>
#include <string>
#include <vector>

namespace kastro {

class TMprText;
class TWWABD264;

class TWWABDCollector : public TBasicInheritableCollector {
public:
    TWWABDCollector(void* aOwner, const std::string& afileName);

    // The header and comments once, every drilling block, "!"; a step that wrote no
    // block leaves no text.
    void MakeSinglePartProgram() override;
    void MakeNestingProgram() override {}
    // Each drilling's drill by diameter, pass type and the direction of its face; a
    // drilling without one is skipped with an error line. True when every drilling
    // has its drill.
    bool ToolCheck() override;
    // A new text: the operations and their marks stay.
    void ResetFile();

    // The working zone of the program being written; none writes every zone.
    PsurfaceBox ActivesurfaceBox() const { return fActivesurfaceBox; }
    void SetActivesurfaceBox(PsurfaceBox value) { fActivesurfaceBox = value; }
    // The operations of all four kinds.
    int Count();
    const TWWABD264* AbdOwner() const;

private:
    void WriteHeader(TMprText& t);
    void WriteDrill(TMprText& t, TncDrill& drill);
    void WriteDowel(TMprText& t, TncDrill& drill);

    PsurfaceBox fActivesurfaceBox = nullptr;
    int fCount = 0;
};

class TWWABD264 : public TCollectorSupport {
public:
    TWWABD264(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    // A board without hole groups only loses its program name.
    static void Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName);
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // The section's keys, then the base's.
    void LoadIni() override;
    // 2 when no hole group lies on face 0, else 1.
    static int GetMasterStol(Tdaska& board, TCncMake* driver);
    // The turn of the run, for drawing.
    void OrjentirajDaskuNaStol() override;
    // The base position, with the hole's depth as Z on the main faces; only drillings
    // in an edge strip valid for their face.
    void DoDrill(TBrupa& hole) override;
    void DoSawGroup(TgrupaRupa&) override {}
    void DoSquarePocket(TgrupaRupa&) override {}
    TNcCollectorClass GetNcCollectorClass() override { return CollectorClassOf<TWWABDCollector>; }
    TWWABDCollector& NcCollector() { return static_cast<TWWABDCollector&>(GetNcCollector()); }

    // The run; the files saved, in order.
    std::vector<std::string> NapraviABD();
    // KO="0n" with the coordinate system of the program being written.
    std::string getCurrentKO() const;
    static bool HasNoFace0Group(const Tdaska& board);
    bool IsInEdgeStrip(int face, float X, float Y) const;
    // The four edge strips and the two working zones of the turned board.
    void BuildLimitBoxes();

    TsurfaceLimitItems& SurfaceLimitItems() { return fSurfaceLimitItems; }
    const TsurfaceLimitItems& SurfaceLimitItems() const { return fSurfaceLimitItems; }
    std::array<TsurfaceBox, 2> SurfaceDimensions{};

    double fLimitX = 0, fLimitY = 0;
    double fEdgeDistance = 45;
    double fTiplaDiametar = 0;
    int fTiplaDrillTip = 0;
    int fSecondFileKO = 2;
    int fCurrentKO = 0;
    int fOP = 2;

private:
    // The turn and the table side's mirrors.
    void TurnOntoTable();
    // Saves the collector's text when it started one; the errors go to the NC log.
    void SaveZone(const std::string& fileName, const std::string& logName, std::vector<std::string>& files);

    TsurfaceLimitItems fSurfaceLimitItems;
};

} // namespace kastro
