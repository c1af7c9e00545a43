#pragma once
// The curve system of a board: its outline (curve 0) and inner curves, the
// variables their point formulas may use, the shared parser of whole
// re-evaluations, the editor's modes and selected curve, and the picture behind the
// board in the curve editor. The board-curve subsystem completes it.

#include "foundation/persistent.h"
#include "model/rubnetocke.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TbackGround;
class TbaseRender;
class Tdaska;
class TMyExpressionParser;
class Tvarijable;

enum TSideType : std::uint8_t { TSFront, TSBack, TSBoth, TSBothOut, TSOpen, TsSpeen, TSPath, TSFree };
enum TEditMode : std::uint8_t { TsNoNames = 1, TsIsprekidano = 2, TsBusenje = 4, emNewSelect = 8 };
using TEditModes = std::uint8_t;

class TtockeSystem : public TOnChangePersistent {
public:
    explicit TtockeSystem(Tdaska* aParent = nullptr);
    ~TtockeSystem() override;
    const char* ClassName() const override { return "TtockeSystem"; }

    Tdaska* Parentd() const { return fParentd; }
    // Curve 0 is the outline.
    int CurveCount() const { return int(Data.size()); }
    TBaseCurve* Curve(int index) const;
    // The outline; one without output points first gets its default rectangle (when
    // it has no points) and an enabled mode.
    TrubneTocke* GetRubne();
    // Inner curve by index from 0; none out of range.
    TBaseCurve* GetRupa(int index) const { return Curve(index + 1); }
    // Takes the curve (none is ignored) and becomes its parent.
    void AddCurve(std::unique_ptr<TBaseCurve> curve);
    // Index counting the outline as 0; out of range is ignored.
    void RemoveCurve(int index);
    int IndexOf(const TBaseCurve* curve) const;

    TmodeRubneTocke Mode() const { return FMode; }
    void SetMode(TmodeRubneTocke value) { FMode = value; }
    TSideType SideType() const { return FSideType; }
    void SetSideType(TSideType value) { FSideType = value; }
    TEditModes EditModes() const { return FEditModes; }
    void SetEditModes(TEditModes value) { FEditModes = value; }
    TBaseCurve* SelectedCurve() const { return FselectedCurve; }
    void SetSelectedCurve(TBaseCurve* value) { FselectedCurve = value; }
    Tvarijable& Varijable() { return *Fvarijable; }
    TbackGround& BackGround() { return *fBackGround; }

    // Evaluates a point formula with the shared parser; 0 without one, for "NAN",
    // "INF" and errors.
    double UseParser(const std::string& text);
    // Re-evaluates every curve for a board resized by x (width) and z (height).
    void Resize(float x, float z);
    void recalcParser();
    // Draws the curves and, outside drilling edit mode, the enabled background.
    void Draw(const void* MouseOverObject, TbaseRender* rci);

    // Present only while a resize or whole re-evaluation runs.
    std::unique_ptr<TMyExpressionParser> TmpPAr;

private:
    void InitRubneTocke(TrubneTocke& outline);
    void PrepareParser();
    void ReleaseParser();

    Tdaska* fParentd;
    std::vector<std::unique_ptr<TBaseCurve>> Data;
    TBaseCurve* FselectedCurve = nullptr;
    TmodeRubneTocke FMode = RTDisable;
    TSideType FSideType = TSFront;
    TEditModes FEditModes = emNewSelect;
    std::unique_ptr<Tvarijable> Fvarijable;
    std::unique_ptr<TbackGround> fBackGround;
};

} // namespace kastro
