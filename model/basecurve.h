#pragma once
// The base of board curves: a selectable vector list with its curve system, the
// board it lies on, an edge operation, milling settings, the centre used by rotation
// and stretching, and the open/closed flag. Coordinates are metres in the board's
// plane ("org" vectors: X along the width, Y along the height).

#include "drafting/paths/curvevectorlist.h"
#include "model/boardorientation.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kastro {

class TbaseRender;
class TcncMillInfo;
class TCurveAction;
class Tdaska;
class TTocka;
class TtockeSystem;

enum TcentarMode : std::uint8_t { TCFix, TcAuto, TcFree };
enum TstrechType : std::uint8_t { TSCentar, TsNula, TsFirstPoint };

class TBaseCurve : public TCurveVectorList {
public:
    explicit TBaseCurve(TFileWorker* aOwner = nullptr);
    // A curve of the system: no cast is needed to find its parent.
    explicit TBaseCurve(TtockeSystem* aParent);
    ~TBaseCurve() override;
    const char* ClassName() const override { return "TBaseCurve"; }

    // The vector list, milling settings, DoCNC, centre, centre mode, creator and a
    // copy of a bevel action; the copy is deselected.
    void Kopiraj(const TFileWorker& source) override;
    // Same class, DoCNC, Otvorena and milling settings.
    bool Equals(const TFileWorker* Obj) const override;
    // Within a curve system the name is made unique.
    void SetName(const std::string& Value) override;

    TtockeSystem* Parent() const { return Fparent; }
    void SetParent(TtockeSystem* value) { Fparent = value; }
    bool IsMain() const;
    int Creator() const { return Fcreator; }
    void SetCreator(int value) { Fcreator = value; }
    TCurveAction* CurveAction() const { return fCurveAction.get(); }
    // Frees the previous action and tells the curve system.
    void SetCurveAction(std::unique_ptr<TCurveAction> value);
    // Made on first use: most curves keep the default milling settings. Editable
    // through a const curve, as the settings always were.
    TcncMillInfo& MillInfo() const;
    // The milling settings to read: the defaults while none were made.
    const TcncMillInfo& MillSettings() const;
    bool HasMillInfo() const { return fMillInfo != nullptr; }
    bool DoCNC() const { return FdoCNC; }
    void SetDoCNC(bool value) { FdoCNC = value; }
    Vec3f Centar() const { return FCentar; }
    void SetCentar(Vec3f value) { FCentar = value; }
    TcentarMode CentarMode() const { return FCentarMode; }
    void SetCentarMode(TcentarMode value);
    bool Otvorena() const { return Fotvorena; }

    Tdaska* ParentDaska = nullptr;

    // Tells the curve system that the curve changed.
    void NotifyChange();

    virtual void DrawVectorList();
    virtual void RecalcTocke() = 0;
    virtual bool PointInBoard(Vec3f p) const;
    virtual void DefaultList() {}
    virtual void UpdateCentar() {}
    virtual void SetOtvorena(bool Value) { Fotvorena = Value; }
    virtual TTocka* GetSelectedTocka() const { return nullptr; }
    virtual void SetSelectedTocka(TTocka* Value) {}
    virtual void BildOutList() = 0;
    virtual void MoveLine(Vec3f mv, int plane) = 0;
    virtual void DeltaMoveLine(Vec3f aDelta) = 0;
    virtual void DeltaDirectMove(Vec3f aDelta);
    virtual void Strech(TstrechType sType, Vec3f strength, bool Propor) = 0;
    virtual TAffineVectorList GetVectorlist(TSmjerDaske smjer) const = 0;
    virtual TAffineVectorList GetOrgVectorlist(bool MainOnly, bool IzbaciDuple) const = 0;
    virtual TAffineVectorList GetTockeTrake(std::uint8_t aRub, TSmjerDaske smjer) const = 0;
    virtual TAffineVectorList GetORGTockeTrake(std::uint8_t aRub) const = 0;
    virtual void Removeformula() = 0;
    virtual void Rotate(int Plane, float Kut) = 0;
    virtual bool DeltaRotate(Vec3f angles) = 0;
    virtual void DrawCurve(const void* MouseOverObject, TbaseRender* rci);
    virtual void Mirror(Vec3f axis) {}
    // Millimetres.
    virtual double GetSegmentLength(bool allSeg) const;
    virtual void BuildPointerList(std::vector<const void*>& Li) const {}
    virtual void ResizeList(float x, float z) {}

protected:
    // Whether another curve of this curve's system has the name.
    bool NameTaken(const std::string& name) const;
    // Every factor becomes the last one that differs from 1.
    static Vec3f ProportionalFactors(Vec3f strength);
    void DrawCentar(TbaseRender* rci);
    // The curve's colour outside picking.
    Vec4f CurveColor() const;
    bool InEditMode(int mode) const;

    // Ordered by size: the curves' own fields start in the padding at the end.
    TtockeSystem* Fparent = nullptr;
    std::unique_ptr<TCurveAction> fCurveAction;
    mutable std::unique_ptr<TcncMillInfo> fMillInfo;
    Vec3f FCentar{};
    int Fcreator = 0;
    bool FdoCNC = false;
    TcentarMode FCentarMode = TCFix;
    bool Fotvorena = false;
};

// Turns org vectors in place into the frame of the curve's board: (Z, Y, -X) on its
// side, unchanged facing front, (Y, Z, -X) lying flat; unchanged without a board.
// An upright board (Gore: legs and posts, which have no box of their own) takes the
// facing-front rule, so its curves, surfaces and holes stay in the board plane.
void ToBoardFrame(const TBaseCurve& curve, TAffineVectorList& list);
// The same turn by an orientation; Gore leaves the points as they are.
void ToBoardFrame(TSmjerDaske smjer, TAffineVectorList& list);

} // namespace kastro
