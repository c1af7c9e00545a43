#pragma once
// A point of a board curve: a position in the board's plane whose coordinates may
// each follow a formula, the line style of the part that starts at it, arc settings,
// a tangent mode and two control points. Generated output points are copies without
// formulas or parent. Coordinates are metres, formulas millimetres; the "org" vector
// used by curve geometry is (z, x, depth): X along the board's width, Y its height.

#include "foundation/persistent.h"
#include "foundation/vectormath.h"
#include "model/boardorientation.h"
#include "model/singlecoord.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace kastro {

class TrubneTocke;
class TSegment;
class TTocka;
enum class TCurveTextKey : std::uint8_t;

enum TALineStyle : std::uint8_t { RLine, Rcurve, Rarc };
enum TtangentMode : std::uint8_t { TAtangentFree, TaTangentNotEqual, TaTangentEqual, TaRadius };
enum TarcStyle : std::uint8_t { ARplus, Arminus };

struct Vec3d {
    double x = 0, y = 0, z = 0;
};

class TControlpoint {
public:
    explicit TControlpoint(TTocka* aOwner) : fOwner(aOwner) {}
    TTocka* Owner() const { return fOwner; }
    // The editor's drag of this handle by adelta, with the owner's tangent rule.
    void Move(Vec3f adelta);

    Vec3f FCoord{};

private:
    TTocka* fOwner;
};

// Drags one handle of a point to target by the point's tangent rule: a radius
// point scales both handles (neither moves when the dragged one would land on the
// point's X and Z); the tangent modes keep the opposite handle on the line through
// the point, at its own or at the dragged handle's distance.
void DragHandle(TTocka& owner, TControlpoint& moved, Vec3f target);

class TTocka : public TCFreeNotification {
public:
    explicit TTocka(TrubneTocke* aparent = nullptr);
    ~TTocka() override;
    const char* ClassName() const override { return "TTocka"; }

    // Position, edge number, style and arc settings; with all also the segment
    // count, tangent mode, control points, CalcLength and formulas.
    void Kopiraj(const TTocka& source, bool all);
    // The output point of the source: what Kopiraj(source, false) makes of a new
    // point, so that a curve can reuse its output points when it rebuilds them.
    void MakeOutputCopy(const TTocka& source);
    bool Equals(const TFileWorker* Obj) const override;

    TrubneTocke* Parent() const { return fParent; }
    void SetParent(TrubneTocke* value) { fParent = value; }

    // Properties whose setters rebuild the curve.
    int Segments() const { return FSegments; }
    void SetSegments(int value);
    TALineStyle AStyle() const { return fstyle; }
    void SetAStyle(TALineStyle value);
    TtangentMode TangentMode() const { return FTangentMode; }
    void SetTangentMode(TtangentMode value);
    TarcStyle ArcStyle() const { return FarcStyle; }
    void SetArcStyle(TarcStyle value);
    float ArcRadius() const { return FArcRadius; }
    void SetArcRadius(float value);
    bool ArcCentar() const { return FarcCentar; }
    void SetArcCentar(bool value);

    // Formulas by index: 0 XF (x), 1 YF (z), 2 ZF (depth), 3 FiF (arc radius).
    const std::string& Formula(int index) const { return fFormulas ? (*fFormulas)[size_t(index)] : kNoFormula; }
    const std::string& XF() const { return Formula(0); }
    const std::string& YF() const { return Formula(1); }
    const std::string& ZF() const { return Formula(2); }
    const std::string& FiF() const { return Formula(3); }
    // Stores a changed text; a new non-empty one is evaluated at once.
    void SetByIndex(int index, const std::string& text);
    // Stores a formula text without evaluating it.
    void SetFormulaText(int index, std::string text);
    // The point's fields of the curve-system text ("PTOCKA=index", ...), the
    // control points only when asked.
    void AppendTextFields(std::string& out, int index, bool controlPoints) const;
    // Reads one point field directly (nothing is rebuilt); false for another key or
    // a value that is not one.
    bool ReadTextField(std::string_view key, std::string_view value);
    // The same for a key already told apart.
    bool ReadTextField(TCurveTextKey key, std::string_view value);
    // Evaluates every formula; the curve rebuilds afterwards.
    void recalcParser();
    // Sets the coordinate or radius of one formula index from its text (nothing for
    // an empty one); the control points follow a coordinate change.
    void EvaluateFormula(int index);
    // Flips ArcCentar without rebuilding (the caller rebuilds once).
    void ToggleArcCentar() { FarcCentar = !FarcCentar; }

    Vec3f GetOrg() const { return {float(z), float(x), float(depth)}; }
    Vec3f GetOrg1() const { return GetOrg() * 1000.0f; }
    void SetOrgCoord(Vec3f v);
    void SetOrgCoord1(Vec3f v) { SetOrgCoord(v * 0.001f); }

    // The point in the board's frame, the thickness coordinate tmpz + smjer * depth.
    Vec3d GetCoord(const TFileWorker* Owner, double tmpz, int smjer) const;
    Vec3f GetCoord(TSmjerDaske smjerDaske, double tmpz) const;

    // To an org position; Plane k (0..2) keeps org coordinate k, -1 moves all three.
    void Move(Vec3f NewPos, int Plane, bool provjera);
    void DeltaMove(Vec3f adelta, bool Update, bool provjera);
    void DirectMove(Vec3f adelta);
    void MoveControlpoints(float rx, float rz, float rd);
    void Rebuild();
    // The segment of this main point; none for generated points.
    TSegment* MojSegment() const;

    TControlpoint& PrevControlpoint() { return fPrev; }
    TControlpoint& NextControlpoint() { return fNext; }
    const TControlpoint& PrevControlpoint() const { return fPrev; }
    const TControlpoint& NextControlpoint() const { return fNext; }

    // Metres, held as singles (see TSingleCoord).
    TSingleCoord x = 0, z = 0, depth = 0;
    int s = 0;
    bool CalcLength = false;

private:
    double EvaluatePointFormula(const std::string& text) const;
    bool ResolvePointVariable(const std::string& name, double& value) const;
    void MoveBoth(Vec3f delta);
    template <class T>
    void SetAndRebuild(T& field, T value);

    TALineStyle fstyle = RLine;
    TtangentMode FTangentMode = TAtangentFree;
    int FSegments = 10;
    TarcStyle FarcStyle = ARplus;
    float FArcRadius = 0.1f;
    // Made by the first formula text: most points, and every output point, have none.
    std::unique_ptr<std::array<std::string, 4>> fFormulas;
    static inline const std::string kNoFormula;
    bool FarcCentar = false;
    TrubneTocke* fParent;
    // Held in the point: curves make and drop many points, output points above all.
    TControlpoint fPrev{this}, fNext{this};
};

} // namespace kastro
