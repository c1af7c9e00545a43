#pragma once
// A curve of a board (its outline or an inner contour): main points with formulas,
// expanded into an output list of edge points grouped per part into segments. The
// output list, the segments and the vector list always follow the main points; a
// curve read from text makes them on first use.

#include "model/basecurve.h"
#include "model/segment.h"
#include "model/tocka.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TCurvePickPool;
class TCurveOutputPool;

enum TmodeRubneTocke : std::uint8_t { RTDisable, RTRadius, RTCurve, RTSurface };

class TrubneTocke : public TBaseCurve {
public:
    explicit TrubneTocke(TFileWorker* aOwner = nullptr);
    // A curve of the board, owned by the system.
    TrubneTocke(Tdaska* aparentDaska, TtockeSystem* aOwner);
    ~TrubneTocke() override;
    const char* ClassName() const override { return "TrubneTocke"; }

    void Kopiraj(const TFileWorker& source) override;
    // Same number of main points, each equal to its counterpart.
    bool Equals(const TFileWorker* Obj) const override;
    void SetSel(bool value) override;

    // Access; none outside the lists.
    TTocka* GetMainTocka(int index) const;
    TTocka* GetTocka(int index) const;
    TSegment* GetSegment(int index) const;
    int Count() const { return int(Mainlist.size()); }
    int SegCount() const
    {
        RefreshOutList();
        return int(SegmentList.size());
    }
    int TockaCount() const
    {
        RefreshOutList();
        return int(ListaTocaka.size());
    }
    int IndexOfMain(const TTocka* point) const;
    int IndexOfSegment(const TSegment* segment) const;
    // Appends full copies (no parent) of the points: main points in RTDisable,
    // output points otherwise.
    void KopirajListu(std::vector<std::unique_ptr<TTocka>>& tl) const;
    void KillSegmentList();

    TmodeRubneTocke Mode() const { return FMode; }
    void SetMode(TmodeRubneTocke Value);
    void SetOtvorena(bool Value) override;
    void SetOtvorenaDirect(bool Value) { Fotvorena = Value; }
    int SelSegment = -1;

    // The board's rectangle with edge numbers 0, 2, 4, 6; needs the board.
    void DefaultList() override;
    // Four straight corners from the origin without formulas or rounded corners: the
    // rectangle an outline is made as, at whatever size it was made.
    bool IsPlainRectangle() const;
    // A plain rectangle takes its board's size when it has another; true when it
    // changed.
    bool FitBoardRectangle();
    void RecalcTocke() override;
    void UpdateCentar() override;
    void BildOutList() override;
    // Owes the output list a rebuild that its first reader makes, and tells the
    // system of the change as a rebuild would; for readers that may still change
    // the points. Nothing in RTDisable, which builds nothing.
    void InvalidateOutList();
    // Makes an owed output list; every reader of the output points, segments or
    // vector list, and every change that does not rebuild, comes through here.
    // Main thread only, as all model data: the build is not guarded.
    void RefreshOutList() const
    {
        if (fOutListOwed)
            MakeOwedOutList();
    }
    TTocka* GetSelectedTocka() const override { return FselTocka; }
    void SetSelectedTocka(TTocka* Value) override { FselTocka = Value; }
    // Keeps a point on its board (metres); depth is free.
    void ClampToBoard(TTocka& point) const;

    // Queries.
    TAffineVectorList GetVectorlist(TSmjerDaske smjer) const override;
    TAffineVectorList GetOrgVectorlist(bool MainOnly, bool IzbaciDuple) const override;
    TAffineVectorList GetTockeTrake(std::uint8_t aRub, TSmjerDaske smjer) const override;
    TAffineVectorList GetORGTockeTrake(std::uint8_t aRub) const override;
    double GetSegmentLength(bool allSeg) const override;
    // 1 when the points (main points without a list) turn one way, -1 the other.
    int DajOrjentaciju(const std::vector<TTocka*>* alist = nullptr) const;
    // The text form of the main points ("PTOCKA=", ...).
    std::string GetTockeString() const;

    // Transforms; a coordinate with a formula never moves.
    void MoveLine(Vec3f mv, int plane) override;
    void DeltaMoveLine(Vec3f aDelta) override;
    void PomakniBezProvjere(Vec3f mv, int plane);
    void DeltaDirectMove(Vec3f aDelta) override;
    void Strech(TstrechType sType, Vec3f strength, bool Propor) override;
    void ResizeList(float x, float z) override;
    void Rotate(int Plane, float Kut) override;
    void Rotirajbezprovjere(int Plane, float Kut) { Rotate(Plane, Kut); }
    bool DeltaRotate(Vec3f angles) override;
    void Mirror(Vec3f axis) override;
    void Removeformula() override;

    // Default shapes (first in metres, sizes in millimetres).
    void MakeCircle(Vec3f first, float aRadius);
    void MakeTriangle(Vec3f first);
    void MakeKocka(Vec3f first, float W, float H);
    // Replaces the main points with one straight point (edge number 0) per vector.
    void SetStraightPoints(const TAffineVectorList& list);
    // A new last main point for a reader that fills it and rebuilds once at the end.
    TTocka& AppendLoadedPoint();
    static void StraightenControlPoints(const std::vector<TTocka*>& list);
    std::vector<TTocka*> MainPointers() const;
    // The points the queries walk (main points in RTDisable, output points
    // otherwise), for a writer that moves its board copy's points in place without
    // a rebuild.
    std::vector<TTocka*> WalkedPoints() const;

    // Editing by pick ids: 0..count-1 main points, count..2count-1 parts, 1000 + 2i
    // and 1000 + 2i + 1 the next and previous handle of point i, 4count the centre.
    TTocka* SelectTocku(int hit);
    void Select(int hit);
    void Select(const TTocka* point);
    void Select(const TSegment* segment);
    void Deselectall();
    TTocka* AddNewTocka(int Index, Vec3f Value);
    TTocka* AddTocku(TTocka* after, Vec3f NewPos);
    TTocka* AddTocku(int hit, float x, float y, float z, const int planes[3]);
    int GetAddIndex(int hit, float x, float y, float z) const;
    void InsertIndexedPoint(int Hit, int Index);
    void AddTangentArc(TTocka* atocka, float R);
    void DeleteTocku();
    void ObrisiTocku(int index);
    // mv is an org position in metres.
    void MoveTocka(int hit, Vec3f mv, int plane);
    // A drag: NewPos in millimetres for a point, handle or the centre; a part moves by Delta.
    void Move(int Hit, Vec3f Delta, Vec3f NewPos, int Plane);
    void ChgLineStyle(TALineStyle NewStyle, int Hit);
    void ResetHandles(TTocka* P, bool withPrev);
    void RemoveDoubleMainPoints();
    void RemoveDoublePoints();
    void BuildPointerList(std::vector<const void*>& Li) const override;

    // Drawing in the editor.
    void DrawVectorList() override;
    void DrawCurve(const void* MouseOverObject, TbaseRender* rci) override;

private:
    using PointList = std::vector<std::unique_ptr<TTocka>>;

    void PrepareVectorList() const override { RefreshOutList(); }
    void MakeOwedOutList() const;
    // The output list, segments and vector list made from the main points.
    void MakeOutList();

    // At most the number of output points the main points make.
    std::size_t OutputPointBound() const;
    // The next point of the output list: the pool's point in that place, made a copy
    // of P, so that an unchanged curve keeps its output points across a rebuild.
    TTocka& NewOutputPoint(const TTocka& P);
    void AddOutputPoint(const TTocka& P, Vec3f v, bool clamp);
    void AddOutputVector(Vec3f v);
    void BuildBezierSegment(const TTocka& P, Vec3f start, Vec3f C1, Vec3f C2, Vec3f end, int segs);
    void BuildArcSegment(const TTocka& P, const TTocka& N, int segs);
    // Calls f with the list the queries walk: the main points in RTDisable, the
    // output points otherwise (both lists of point pointers).
    template <class F>
    decltype(auto) VisitWalkedList(F&& f) const
    {
        if (FMode == RTDisable)
            return f(Mainlist);
        RefreshOutList();
        return f(ListaTocaka);
    }
    TTocka* MainAfter(int index) const;
    TTocka* MainBefore(int index) const;
    bool AllPass(Vec3f delta) const;
    Vec3f BoundsCentre() const;
    // Turns every main point and its handles by m about the centre.
    void TurnPoints(const Mat4f& m);
    void FinishShape(const char* name);
    void AddStraightShape(Vec3f first, const std::vector<Vec3f>& corners);
    void Changed();
    TTocka* InsertOnPiece(int k, Vec3f at, Vec3f pieceStart, Vec3f pieceEnd);
    void RemoveMain(int index);
    template <class List>
    static void RemoveDoubles(List& list);
    void DrawMainPoints(const void* MouseOverObject, TbaseRender* rci);
    void DrawHandles(const void* MouseOverObject, TbaseRender* rci);
    void DrawHandle(const TTocka& from, TControlpoint& handle, const void* MouseOverObject, TbaseRender* rci);
    void RegisterPick(TbaseRender* rci, TTocka* point, TSegment* segment, TControlpoint* handle);

    TmodeRubneTocke FMode = RTDisable;
    // Set while a rebuild of the output list is owed (only in an enabled mode).
    bool fOutListOwed = false;
    std::vector<TSegment> SegmentList;
    TTocka* FselTocka = nullptr;
    PointList Mainlist;
    // The output points, in order; they live in the pool.
    std::vector<TTocka*> ListaTocaka;
    // The output points made so far and the build's vector set; made by the first
    // build.
    std::unique_ptr<TCurveOutputPool> fOutput;
    // Made by the first pick pass over the curve.
    std::unique_ptr<TCurvePickPool> fPicks;
};

} // namespace kastro
