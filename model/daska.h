#pragma once
// The board: sizes, orientation, kind, material and the flags the model's common
// parts read. The board subsystem completes it.

#include "model/boardorientation.h"
#include "model/kastroobject.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class Tchildelement;
class TtockeSystem;

// Start and end of a board along each element axis (the start is not always the
// smaller value).
struct TDaskaBox {
    Vec3f start{}, end{};
};

class Tdaska : public TKastroObject {
public:
    explicit Tdaska(TFileWorker* aowner = nullptr);
    ~Tdaska() override;
    const char* ClassName() const override { return "Tdaska"; }

    // A new board under an element, a board or nothing at (x, y, z) with height,
    // width and thickness, millimetres: grey, without material, type 14, on its side.
    static Tdaska* CreateDaska(TKastroObject* parent, double x, double y, double z, double v, double s,
                               double de);
    // A new handle (type 7) on a board, or on an element: 50 x 100, facing front.
    static Tdaska* CreateRucka(TKastroObject* parent);
    // Copies another board; throws std::runtime_error for anything else.
    void Kopiraj(const TFileWorker& asource) override;
    // A new board under the same parent copied from this one.
    Tdaska* NapraviDuplikat() const;
    void ForgetChild(TKastroObject* child) override;

    TSmjerDaske Smjer() const { return Fsmjer; }
    void SetSmjer(TSmjerDaske value);
    std::uint8_t TipDaske() const { return FtipDaske; }
    void SetTipDaske(std::uint8_t value);
    int TexIndex() const { return Ftexindex; }
    int GetTexIndex() const { return Ftexindex; }
    void SetTexIndex(int value) { Ftexindex = value; }
    // The stored front type, or on a front element one taken by its opening.
    std::uint8_t GetTipFronte() const;
    // Windows colour value 0x00BBGGRR.
    int Boja() const { return FBoja; }
    void SetBoja(int value);
    Vec3f BojaRGB() const { return fBojaRGB; }

    // Start at one digit-led name gets "A"; a name the parent holds gets a number.
    void SetNaziv(const std::string& value) override;
    bool CheckNameExist(const std::string& name) const override;
    // On a handle the turn angle (index 1) turns it about Z.
    void SetKut(int index, double value) override;
    TDaskaBox GetBox() const;
    // The handles on this board.
    Tchildelement& RuckeList() { return *fRuckeList; }
    const Tchildelement& RuckeList() const { return *fRuckeList; }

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
    // Its hole groups that no joint made, then its handles.
    void PutAllToList(std::vector<TFileWorker*>& list);
    // Visible, produced and with a usable parent; or production forced.
    bool GetCanBeUsed() const override;
    // Top of the board along Y: its Y plus the thickness.
    double TopY() const { return FyPos + Fdebljina; }

    bool RotiranGod = false;
    bool FZanemariGod = false;
    bool FProzirno = false;
    double FprojektiranaDebljina = 0;
    bool FinheritFront = false;
    bool Fixtex = false;
    // 0 and 1 produced (1 forced), 2 and above not produced.
    int ProizvodiSe = 0;
    std::uint8_t FtipFronte = 0;
    Tdaska* Parentdaska = nullptr;
    // The two machining-program texts as stored.
    std::array<std::string, 2> BProgram;

protected:
    void AdjustSideMarker(TSideRenderingObject& marker) override;

private:
    // Frees the handles and rebuilds them as copies of the source's.
    void CopyHandles(const Tdaska& source);

    TSmjerDaske Fsmjer = VertFront;
    std::uint8_t FtipDaske = 14;
    int Ftexindex = -1;
    int FBoja = 0;
    Vec3f fBojaRGB{};
    bool Fchanged = true;
    std::unique_ptr<TtockeSystem> fTockeIRupe;
    std::unique_ptr<Tchildelement> fRuckeList;
};

} // namespace kastro
