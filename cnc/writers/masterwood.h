#pragma once
// A board as the ".tlf" programs of a Masterwood machining centre (CncSetup.ini
// section "MasterWood"): a parameter section, then the geometric entities (circles,
// lines, polylines) grouped by machining plane, then the works that name those
// entities by index, again by plane. Each hole, saw cut, curve and pocket adds one
// entity and one work. A board machined on both faces gives two programs named by
// side count and side code before the file name.

#include "cnc/toolsupport.h"
#include "cnc/twofacerun.h"

#include <array>
#include <string>
#include <vector>

namespace kastro {

class TAbstractCncTool;
class TBrupa;

class TMasterWood : public TToolSupport {
public:
    TMasterWood(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;
    void LoadIni() override;

    // The TLF plane of a hole face: faces 0 and 1 plane 0, the edges 2 to 5 planes 1 to 4.
    static int MasterWoodPlane(int face);

    std::string FHeader = "6 PROJECT MW310 WINDOWS";
    int VELENTRATA = 2;
    double TASTATORE_DIST = 0;
    using TEntitiCount = std::array<int, 7>;
    TEntitiCount fEntitiCount{};
};

class TMasterWoodTLF : public TMasterWood {
public:
    TMasterWoodTLF(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
    // Turns the copy onto the table and writes the programs; the files and errors.
    TTwoFaceResult MakePrograms();

    // Face by face: the curves with face 0, then each face's groups.
    void WriteBoard(bool withCurves) override;
    void WriteFaceHoles(int face) override;
    // A polyline entity and its milling work.
    void WriteCurve(TBaseCurve& curve, const TAffineVectorList* vectors) override;
    void WriteCurveStart(const Vec3f& point, TBaseCurve& curve) override;
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override {}
    // X and Y of a hole on its face (z is not used).
    void TransformHolePoint(int face, Vec3f& point, float x, float y, float z) override;

    const std::vector<std::string>& Entities(int plane) const { return entiti[std::size_t(plane)]; }
    const std::vector<std::string>& Works(int plane) const { return workings[std::size_t(plane)]; }

private:
    using TplaneStrings = std::array<std::vector<std::string>, 7>;

    TTwoFacePolicy Policy() const;
    void EmitProgram(bool withCurves);
    void WriteHeader();
    void WriteBody();
    void ClearPlanes();
    void AddHole(int face, const TgrupaRupa& group, const TBrupa& hole);
    void AddSawGroup(TgrupaRupa& group);
    void AddSawCut(Vec3f start, Vec3f end, const TrasporedPila& layout, TAbstractCncTool& tool);
    void AddLamello(int face, Vec3f start, Vec3f end, TrasporedPila& layout, const TAbstractCncTool& tool);
    void StartPolyline(const Vec3f& point);
    void AddVertex(const Vec3f& point);
    // Closes the polyline and adds its milling work; without a tool, the curve's
    // tool by name from the tool table.
    void AddMilling(const Vec3f& start, const TBaseCurve& curve, const TAbstractCncTool* tool, const std::string& lift,
                    double depth);
    void AddPocket(TgrupaRupa& group);
    void AddPocketWork(const TAffineVectorList& outline, const TgrupaRupa& group);
    // A milled path: its polyline entity and milling work with the tool.
    void AddPath(const TAffineVectorList& path, const TBaseCurve& curve, const TAbstractCncTool* tool,
                 double depth);
    // A coordinate with its flag: "12.50 I".
    static std::string Flagged(double v, char flag = 'I');
    void AddEntity(std::initializer_list<std::string> lines);
    void AddWork(std::initializer_list<std::string> lines);
    // The plane's index of the next entity and work.
    std::string Index() const;
    void Log(const std::string& text) const;

    TplaneStrings entiti, workings;
    int fCurrentPlane = 0;
};

} // namespace kastro
