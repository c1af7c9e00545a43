#pragma once
// The board: sizes, orientation, kind, material and the flags the model's common
// parts read. The board subsystem completes it.

#include "model/boardorientation.h"
#include "model/kastroobject.h"

#include <memory>
#include <vector>

namespace kastro {

class TElement;
class TtockeSystem;

class Tdaska : public TKastroObject {
public:
    explicit Tdaska(TFileWorker* aowner = nullptr);
    ~Tdaska() override;
    const char* ClassName() const override { return "Tdaska"; }

    // A new board of the element (or free without one) at (x, y, z) with height,
    // width and thickness, millimetres.
    static Tdaska* CreateDaska(TElement* parent, double x, double y, double z, double v, double s, double de);

    TSmjerDaske Smjer() const { return Fsmjer; }
    void SetSmjer(TSmjerDaske value);
    std::uint8_t TipDaske() const { return FtipDaske; }
    void SetTipDaske(std::uint8_t value) { FtipDaske = value; }
    int TexIndex() const { return Ftexindex; }
    int GetTexIndex() const { return Ftexindex; }
    void SetTexIndex(int value) { Ftexindex = value; }
    std::uint8_t GetTipFronte() const { return FtipFronte; }

    // Marks the board and, recursively, the board it belongs to as changed.
    void SetChanged(bool value);
    bool Changed() const { return Fchanged; }
    // Index 0 RotiranGod (the mesh must turn its texture), 1 ZanemariGod.
    void SetGodFlag(int index, bool value);

    TElement* ParentElement() const;
    // (width, height, thickness).
    Vec3f GetDimVector() const override;
    Vec3f GetPointPosition(int index) const override;
    // Corner 0..7 placed by the board's angles and position, in the frame of its
    // top element.
    Vec3f Get3dPosition(int index) const;
    Vec3f GetXYZSizeVector() override;
    void TransformChanged() override;
    void RunUpdateKrivula() override;
    // The board's outline and inner curves.
    TtockeSystem& TockeIRupe() { return *fTockeIRupe; }
    // The objects the board holds (handles and other model objects on it).
    void AppendHeldObjects(std::vector<TFileWorker*>& list);

    bool RotiranGod = false;
    bool FZanemariGod = false;
    bool FProzirno = false;
    double FprojektiranaDebljina = 0;
    bool FinheritFront = false;
    std::uint8_t FtipFronte = 0;
    Tdaska* Parentdaska = nullptr;

protected:
    void AdjustSideMarker(TSideRenderingObject& marker) override;

private:
    TSmjerDaske Fsmjer = VertFront;
    std::uint8_t FtipDaske = 0;
    int Ftexindex = 0;
    bool Fchanged = false;
    std::unique_ptr<TtockeSystem> fTockeIRupe;
};

} // namespace kastro
