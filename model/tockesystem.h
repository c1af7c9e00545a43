#pragma once
// The curve system of a board: its outline (curve 0) and inner curves, the
// variables their point formulas may use, the shared parser of whole
// re-evaluations, the surface settings (side type, spin, path), the outline display
// settings, the editor's modes and selected curve, and the picture behind the board
// in the curve editor. It is stored as one line of quoted fields (tockesystemtext.cpp).

#include "foundation/persistent.h"
#include "model/rubnetocke.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class TbackGround;
class TbaseRender;
class Tdaska;
class TMyExpressionParser;
class TOutlineInfo;
class Tvarijable;

enum TSideType : std::uint8_t { TSFront, TSBack, TSBoth, TSBothOut, TSOpen, TsSpeen, TSPath, TSFree };
enum TEditMode : std::uint8_t { TsNoNames = 1, TsIsprekidano = 2, TsBusenje = 4, emNewSelect = 8 };
using TEditModes = std::uint8_t;
enum TBasePoint : std::uint8_t { TBPMinimum, TBPNula, TBPCentar, TBPMaximum };
enum TPathAction : std::uint8_t { TPAStrech = 1, TPAXRot = 2, TPAYrot = 4, TPAZrot = 8 };
using TPathActions = std::uint8_t;

class TtockeSystem : public TOnChangePersistent {
public:
    using TModeChangeEvent = std::function<void(TmodeRubneTocke, TtockeSystem&)>;
    using TSideTypeChangeEvent = std::function<void(TSideType, TtockeSystem&)>;

    explicit TtockeSystem(Tdaska* aParent = nullptr);
    ~TtockeSystem() override;
    const char* ClassName() const override { return "TtockeSystem"; }

    // Settings, variables and outline info of the source, then copies of its curves
    // for this system's board.
    void Kopiraj(const TFileWorker& source);
    // Same mode, side type, spin settings and equal curves.
    bool Equals(const TFileWorker* Obj) const override;

    Tdaska* Parentd() const { return fParentd; }
    // Curve 0 is the outline.
    int CurveCount() const { return int(Curves().size()); }
    // The number of inner curves.
    int Count() const { return CurveCount() - 1; }
    TBaseCurve* Curve(int index) const;
    // The outline; one without output points first gets its default rectangle (when
    // it has no points) and an enabled mode.
    TrubneTocke* GetRubne();
    // Inner curve by index from 0; none out of range.
    TBaseCurve* GetRupa(int index) const { return Curve(index + 1); }
    // Takes the curve (none is ignored) and becomes its parent.
    void AddCurve(std::unique_ptr<TBaseCurve> curve);
    // Index counting the outline as 0; out of range is ignored. After a removal
    // that leaves no inner curve the mode becomes RTCurve (also for the next two).
    void RemoveCurve(int index);
    void RemoveCurve(const TBaseCurve* curve);
    // Removes the selected curve.
    void DeleteCurve();
    // Frees every curve.
    void Clear();
    int IndexOf(const TBaseCurve* curve) const;
    // The main outline's default points and an enabled mode; marks the board changed.
    void InitRubneTocke();
    // New inner curves shaped as a rectangle (sizes in millimetres), a triangle or a
    // circle at first (metres), added and selected.
    TrubneTocke* DodajKocku(Vec3f first, float W, float H);
    TrubneTocke* DodajTriangle(Vec3f first);
    TrubneTocke* DodajCircle(Vec3f first, float radius);
    // A copy of the selected curve right after it, stretched about its centre; none
    // without a selection.
    TBaseCurve* Duplicate(float xs, float ys, float zs);
    // The outline becomes one straight point per vector (org, metres).
    void CreateOutlineFromList(const TAffineVectorList& list);
    // Output points in the board's frame, millimetres, through its absolute matrix
    // (the outline gets its default points first, as with GetRubne).
    TAffineVectorList getOutlineWorldCurve();
    std::vector<TAffineVectorList> getWorldCurveList() const;
    void BuildPointerList(std::vector<const void*>& list) const;
    double GetCurveLength(bool allSeg) const;
    bool HaveCNCCurve() const;
    // The point at the segment's index in the first curve that has the segment, and
    // the other way round; none when no curve has it.
    TTocka* GetTocku(const TSegment* segment) const;
    TSegment* GetSeg(const TTocka* point) const;

    // Editing: on the selected curve, which must be a TrubneTocke. In RTSurface
    // (not TSPath) point changes are made at the same index in every curve so that
    // the curves keep equal point counts.
    void Select(TFileWorker* object);
    void Select(int hit);
    void AddTocku(const TSegment* segment, Vec3f position);
    void AddTocku(int hit, Vec3f position, const int planes[3]);
    void DeleteTocku();
    void SetSegmentQty(int count);
    void ChgLineStyle(TALineStyle style, int hit);
    void Move(int hit, Vec3f delta, Vec3f newPos, int plane);

    TmodeRubneTocke Mode() const { return FMode; }
    // RTSurface is refused (old mode reported, message shown) when the curves do not
    // match, unless the side type is a spin or a path.
    void SetMode(TmodeRubneTocke value);
    TSideType SideType() const { return FSideType; }
    // Checked against the curves unless Loading.
    void SetSideType(TSideType value);
    TEditModes EditModes() const { return FEditModes; }
    void SetEditModes(TEditModes value) { FEditModes = value; }
    TBaseCurve* SelectedCurve() const { return FselectedCurve; }
    void SetSelectedCurve(TBaseCurve* value) { FselectedCurve = value; }
    // Made on first use (main thread only, unguarded): the curves of few boards have
    // variables.
    Tvarijable& Varijable() { return MadeVarijable(); }
    const Tvarijable& Varijable() const { return MadeVarijable(); }
    // Sets the variable lines; an empty list leaves a system without variables so.
    void SetVariableLines(std::vector<std::string> lines);
    // Made on first use: few boards have a picture behind them.
    TbackGround& BackGround();
    // Made on first use: few boards draw their outline other than the default way.
    TOutlineInfo& EditOutlineInfo();
    // The settings to read: the defaults while none were made.
    const TOutlineInfo& OutlineInfo() const;

    int SpeenSeg() const { return FspeenSeg; }
    void SetSpeenSeg(int value) { FspeenSeg = value; }
    TBasePoint BasePoint() const { return FbasePoint; }
    void SetBasePoint(TBasePoint value);
    int SpeenStart() const { return FspeenStart; }
    void SetSpeenStart(int value);
    int SpeenEnd() const { return FspeenEnd; }
    void SetSpeenEnd(int value);
    TPathActions PathAction() const { return FpathAction; }
    void SetPathAction(TPathActions value);
    bool CloseOpen() const { return FCloseOpen; }
    void SetCloseOpen(bool value);
    float TxXtile = 1, TxYtile = 1;
    bool SphereMap = false;
    // Set while the text is read: setters skip their checks.
    bool Loading = false;

    // Told of every mode set (the old mode when one is refused) and of every side
    // type the system takes.
    void SetOnModeChange(TModeChangeEvent handler);
    void SetOnSideTypeChange(TSideTypeChangeEvent handler);

    // The one-line text; empty only when the outline has no output points even after
    // its default points were made.
    std::string GetKastrotString();
    // Reads text fields into the system without clearing it: the first two fields are
    // skipped, unknown or unreadable ones ignored.
    void ReadKastroFields(const std::vector<std::string>& fields);
    // The same for the one-line text itself, read in place.
    void ReadKastroLine(std::string_view line);
    // False (logged) when the file cannot be written.
    bool SaveKastroFile(const std::string& fileName);
    // Adds the curves of a curve file to the system; false when it cannot be read.
    bool LoadKastroFile(const std::string& fileName);

    // Evaluates a point formula with the shared parser; 0 without one, for "NAN",
    // "INF" and errors.
    double UseParser(const std::string& text);
    // Re-evaluates every curve for a board resized by x (its length, the points' x)
    // and z (its width); a switched-off outline ends as its board's rectangle.
    void Resize(float x, float z);
    // With the outline switched off (RTDisable) a plain outline is its board's
    // rectangle: one made at another size takes the board's; true when it changed.
    bool FitSwitchedOffOutline();
    void recalcParser();
    // Draws the curves (curvesystemdrawing.cpp); a surface's point links, and outside
    // drilling edit mode the enabled background; the tool-path preview while the line
    // editor shows it.
    void Draw(const void* MouseOverObject, TbaseRender* rci);
    // Lines between corresponding points of consecutive curves of equal point
    // counts, in black; none for a path surface.
    void DrawLineSurface(bool mainOnly, TbaseRender* rci);
    // The CNC curves' tool paths, shifted by their tool compensation; not picked.
    void DrawToolOffset(TbaseRender* rci);

    // Made by the first point formula evaluated while a resize or whole re-evaluation
    // runs, and freed when it ends.
    std::unique_ptr<TMyExpressionParser> TmpPAr;
    // Whether point formulas go to the shared parser: a resize or re-evaluation runs.
    bool ParserRunning() const { return fParserRunning; }

private:
    Tvarijable& MadeVarijable() const;
    void PrepareParser();
    void ReleaseParser();
    // Runs the step on every curve while the curve parser exists.
    void RunWithParser(const std::function<void(TBaseCurve&)>& step);
    // Every inner curve has as many main points as the outline and its openness.
    bool CurvesMatch() const;
    void AfterCurveRemoved();
    struct TChangeEvents;
    TChangeEvents& Events();
    void ModeChanged(TmodeRubneTocke mode);
    TrubneTocke* SelectedRubne() const;
    // The curves that take a point change made on the selected one.
    std::vector<TrubneTocke*> SurfacePeers() const;
    TrubneTocke* AddShape(const std::function<void(TrubneTocke&)>& shape);
    void EmptyClick();

    // The curves; a new system's outline is made on first use (most systems of a
    // loaded project are emptied and read before anything looks at them).
    std::vector<std::unique_ptr<TBaseCurve>>& Curves() const;

    // Pointers first, then the ints, then the one-byte fields: no padding between.
    Tdaska* fParentd;
    mutable std::vector<std::unique_ptr<TBaseCurve>> fCurves;
    TBaseCurve* FselectedCurve = nullptr;
    mutable std::unique_ptr<Tvarijable> Fvarijable;
    std::unique_ptr<TbackGround> fBackGround;
    std::unique_ptr<TOutlineInfo> fOutlineInfo;
    // Made by the first handler set: few systems have one.
    std::unique_ptr<TChangeEvents> fEvents;
    // Stand-ins of the curves in a pick pass; made by the first one.
    std::unique_ptr<TCurvePickPool> fCurvePicks;
    int FSelTry = 0;
    int FspeenSeg = 10;
    int FspeenStart = 0, FspeenEnd = 360;
    TmodeRubneTocke FMode = RTDisable;
    TSideType FSideType = TSFront;
    TEditModes FEditModes = emNewSelect;
    TBasePoint FbasePoint = TBPMinimum;
    TPathActions FpathAction = TPAYrot;
    bool FCloseOpen = true;
    mutable bool fOutlinePending = true;
    bool fParserRunning = false;
};

} // namespace kastro
