#pragma once
// The dimension system every element and board owns: rows of chain dimensions and
// single annotations over points of the element's objects (board corners, curve
// points, holes, hole groups), each point bound to its object so that the rows follow
// the element when it changes. Points are millimetres relative to the owner, the
// drawing is in metres.

#include "foundation/persistent.h"
#include "foundation/vectormath.h"
#include "model/kastrokota.h"
#include "render/picktarget.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TKastroObject;
class TTocka;
class TbaseRender;
class TRedKotaElementa;
class TkotaSystem;
class TTextureFont;

enum TtipKote : std::uint8_t { TkNone, TKVert, TKHor };
enum TVrstaKote : std::uint8_t { TVNone, TVDuzina, TVRadius, TVKut, TVFi, TVMarker };
enum TeditModes : std::uint8_t { TEdefault, TEFirst, TElast };

// Set by the element editor: new rows are free rows.
extern bool FreeDimensionMode;

class TTockaKote : public TCFreeNotification {
public:
    explicit TTockaKote(TRedKotaElementa* aOwner);
    TTockaKote(TRedKotaElementa* aOwner, TFileWorker* aParent, TTocka* t, int index);
    ~TTockaKote() override;
    const char* ClassName() const override { return "TTockaKote"; }

    TRedKotaElementa* Owner() const { return fOwner; }
    TFileWorker* Parent() const { return fParent; }
    TTocka* Tocka() const { return fTocka; }
    // Recomputes the coordinates from the bound object; an unbound point or an
    // error keeps the old ones.
    void SetCoord();
    // Copies the stored fields and remembers the source's object for ZavrsiKopiranje.
    void Kopiraj(const TTockaKote& source);
    // Binds to the object at the remembered object's place in the new owner.
    void ZavrsiKopiranje(TKastroObject* oldOwner, TKastroObject* newOwner);
    void FreeNotify(TCFreeNotification* object) override;

    Vec3f tCoord{};
    int Index = -1;
    std::string Opis;
    bool StrelicaOkrenuta = false;
    float FntOffset = 0;
    Vec3f ExtraPoint{};

private:
    void Bind(TFileWorker* object);

    TRedKotaElementa* fOwner;
    TFileWorker* fParent = nullptr;
    TTocka* fTocka = nullptr;
    TFileWorker* FBaseObject = nullptr;
};

class TRedKotaElementa : public TPickTarget {
public:
    TRedKotaElementa(TkotaSystem* aOwner, int aPogled);
    ~TRedKotaElementa() override;
    std::string PickName() const override { return "Kota"; }
    TRedKotaElementa(const TRedKotaElementa&) = delete;
    TRedKotaElementa& operator=(const TRedKotaElementa&) = delete;

    TkotaSystem* Owner() const { return fOwner; }
    int Count() const { return int(ListaNivoa.size()); }
    // None outside 0 .. Count - 1.
    TTockaKote* GettockaKote(int index) const;
    void Clear();
    void Kopiraj(const TRedKotaElementa& source);
    void ZavrsiKopiranje(TKastroObject* oldOwner, TKastroObject* newOwner);
    // Adds a point of the object (see the rules in the source); false when refused
    // or dropped as a duplicate.
    bool AddPoint(TFileWorker* aobject, int aindex, TTocka* tocka = nullptr);
    // Appends a point as stored, without sorting (reading a row).
    TTockaKote* AppendStored(TFileWorker* aobject, int aindex);
    void RemoveKota(TTockaKote* point);
    // Removes the first point bound to the object; true when one went.
    bool RemoveTockaKote(const TFileWorker* aobject);
    void SetExtraPoint(const Vec3f& value);
    void InputMarkerText();
    // The row must go by the rule that ends a row: no point, or a chain row or an
    // angle row not on a hole group with fewer than two points.
    bool MustBeDropped() const;
    bool IsChain() const { return AvrstaKote == TVNone; }

    // Drawing (kotadrawing.cpp).
    void DrawRed(const Vec4f& Kcolor, int view, TbaseRender* rci);
    void DrawLastRed(const Vec4f& Kcolor, int view, TbaseRender* rci);
    void Draw(TTockaKote* Tg1, TTockaKote* Tg2, const Vec4f& Kcolor, bool Zadnja, const Vec3f& endp,
              TbaseRender* rci);
    // Axis roles: across (the row line's offset axis), along (Polozaj), view axis;
    // false for a view and axis pair the rows never take.
    bool GetARaspored(int& ai, int& a1, int& a0) const;
    int GetFontPoLozaj() const;
    // The coordinate (metres) of the element side a fixed row lies on.
    float PossibleOffset() const;
    // The row line's across coordinate, metres.
    float LineAcross(const TTockaKote* first, float fallbackAcross) const;

    std::vector<std::unique_ptr<TTockaKote>> ListaNivoa;
    TTockaKote* LastPoint = nullptr;
    std::uint8_t Polozaj = 0;
    std::int8_t PN = -1;
    int Pogled = -1;
    std::int8_t Nivo = 0;
    float Offset = 0;
    TtipKote ATipKote = TkNone;
    TVrstaKote AvrstaKote = TVNone;
    bool SlobobnaKota = false;

private:
    void DrawTkDuzina(TTockaKote* gt1, const Vec4f& Kcolor, TbaseRender* rci);
    void DrawTkRadius(TTockaKote* gt1, const Vec4f& Kcolor, TbaseRender* rci);
    void DrawTkFi(TTockaKote* gt1, const Vec4f& Kcolor, TbaseRender* rci);
    void DrawTkMarker(TTockaKote* gt1, const Vec4f& Kcolor, TbaseRender* rci);
    void DrawTkKut(TTockaKote* gt1, TTockaKote* gt2, const Vec4f& Kcolor, TbaseRender* rci);
    // A single annotation's text at the point's along coordinate plus its text offset.
    void DrawSingleText(TTockaKote* gt1, const std::string& text, int token, float v1, float v2, int values);

    TkotaSystem* fOwner;
};

class TkotaSystem : public IKotaSystem {
public:
    explicit TkotaSystem(TKastroObject* aParent);
    ~TkotaSystem() override;

    TKastroObject* Parent() const { return fParent; }
    int RowCount() const override { return int(ListaRedova.size()); }
    TRedKotaElementa* Row(int index) const { return ListaRedova[size_t(index)].get(); }
    void Clear();

    // Copying in two phases: the rows while the copy's objects are being made, the
    // binding once they exist.
    void Kopiraj(const TkotaSystem& source);
    void ZavrsiKopiranje();
    void CopyFrom(IKotaSystem& source) override;

    // Every row, last to first, loses its first point bound to the object; rows
    // then dropped by the FinishLine rule go.
    void RemoveTockaKote(const TFileWorker* aobject);
    std::string GetKastroSaveString(int lvl) override;
    void SetLoadKastroString(std::string_view line) override;

    // The user picked an object point in a view (a negative view starts the
    // measuring line).
    void StartLine(TFileWorker* aobject, int Aindex, int aPogled, TTocka* tocka = nullptr);
    void FinishLine();
    // The cursor moved to (x, y, z) metres in the owner's frame.
    void Decide(float x, float y, float z, bool ctrl);
    void DeleteKota();
    void OkreniStrelice(int koja);
    void SetEditToNull(TeditModes mode);
    void SetActiveLine(TRedKotaElementa* row);
    // Rows are picked by their list index, 0 to RowCount - 1; any other makes none active.
    void SetActiveIndex(int value);
    TRedKotaElementa* ActiveLine() const { return fActiveLine; }
    // The measuring line's end at an object point; nil removes it.
    void SetMeasureEnd(TFileWorker* aobject, int Aindex);
    void DrawMeasureLine();
    void DeleteUnLinked(const std::vector<TFileWorker*>& li);
    void DeletePoint(const void* apoint);
    bool CheckEOF() const { return false; }
    // An absolute point (metres) in the owner's frame.
    Vec3f AbsoluteToOwner(const Vec3f& v) const;
    Vec3f getParentPolozaj();
    // Width, height and depth (the board's thickness), millimetres.
    Vec3f OwnerSize() const;
    // Index of an object among the owner's objects, and the object of an index.
    static int ObjectIndex(TKastroObject* owner, const TFileWorker* object);
    static TFileWorker* ObjectAt(TKastroObject* owner, int index);

    // Drawing (kotadrawing.cpp): the rows of view number + 1, or all for 0.
    void DrawKoteElementa(int view, TbaseRender* rci) override;
    // The level counter of a view, axis and side.
    int& LevelCounter(int view, int axis, int side);
    TTextureFont& Font();

    // A row is dropped from the list (it is freed).
    void RemoveRow(TRedKotaElementa* row);

    TKastroObject* oldSource = nullptr;
    Vec3f fParentPolozaj{};
    std::unique_ptr<TTockaKote> tmpg1, tmpg2;
    TtipKote AddTipKote = TKVert;
    TVrstaKote AddVrstaKote = TVNone;
    bool PutNames = false;
    std::vector<std::unique_ptr<TRedKotaElementa>> ListaRedova;
    Vec3f Lpp{};
    float RazmakKote = 0.05f;
    float NullOffset = 0;
    float FNtXY = 0.015f;
    bool afirst = false;
    int StartName = 5000;
    TeditModes EditMode = TEdefault;
    bool FeedbackMode = false;  // while drawing: the GL render mode is feedback

private:
    TKastroObject* fParent;
    TRedKotaElementa* fActiveLine = nullptr;
    std::array<int, 7 * 3 * 3> fLevels{};
    std::unique_ptr<TRedKotaElementa> fMeasureRow;  // owns the measuring points
};

} // namespace kastro
