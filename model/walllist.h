#pragma once
// The walls of a project's room: four walls, each with a lower and an upper row of
// elements (wall codes 10000 to 10007, even the lower rows), and the free list (10008).
// A row lines its elements up side by side along its wall, backs against the wall,
// turning around a corner cabinet when the program defaults ask for it. Millimetres
// and degrees; the room spans 0..width along X and 0..depth along Z.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TElementHolder;
class TKastroObject;
class TListaZidova;

// The automatic dimension lines a row keeps of the room's elements; the walls
// library gives the rows theirs through ProjectServices().NewWallDimensions.
class IWallDimensions {
public:
    virtual ~IWallDimensions() = default;
};

// One wall row; it holds element references only.
class TEnaZidu {
public:
    TEnaZidu(int Aindex, TListaZidova* Aparent);
    TEnaZidu(const TEnaZidu&) = delete;
    TEnaZidu& operator=(const TEnaZidu&) = delete;
    ~TEnaZidu();

    // Sets every element's position and turn along the wall; the free list stays.
    void LineUp();
    // Before the first element whose IndexOnWall is not smaller; appended for -1 or
    // a larger one than all.
    void InsertElement(TElement* Item);
    // Moves the element at one list position to another, lines up and tells the
    // parent; positions outside the list change nothing.
    void PreseliElement(int SaMjesta, int NaMjesto);
    void NeadRefresh();
    void FillList(std::vector<TElement*>& L) const;
    bool Contains(const TElement* e) const;
    void Remove(const TElement* e);

    std::vector<TElement*> Items;
    int LineUpBy = -1;
    float Fduzina = 0;
    int Findex = 0;
    int Fsmjer = 1;
    float Fkut = 0;
    TListaZidova* Fparent = nullptr;
    float Fostalo = 0;
    std::string Fprefix;
    bool MoguSkrenut = false;
    int TipKojiSkrece = -1;
    std::unique_ptr<IWallDimensions> LK;
    float Fx = 0, fy = 0, Fz = 0;

private:
    void TurnBefore(int& m, int& a, float& s, float& x, float& z, float W, float D) const;
    void TurnAfter(int& m, int& a, float& s, float& x, float& z, float D) const;
};

class TListaZidova {
public:
    // The rows for codes 10000 to 10008; the room takes the program defaults' size.
    explicit TListaZidova(TElementHolder* Aparent = nullptr);
    TListaZidova(const TListaZidova&) = delete;
    TListaZidova& operator=(const TListaZidova&) = delete;
    ~TListaZidova();

    // Room width (along X) and depth (along Z), then a full line-up.
    void SetSirinaSobe(float Value);
    void SetDubinaSobe(float Value);
    float RoomWidth() const;
    float RoomDepth() const;

    // Free placement: to the free list. Lined up: to its wall's row (the free list for
    // other codes), a line-up, and the offset of the row at its start corner.
    void AddElement(TElement* e);
    // By its stored IndexOnWall, as a project is read; then a line-up.
    void InsertElement(TElement* e);
    void RemoveElement(const TElement* Item);
    // Every wall row in turn; nothing in free placement.
    void LineUpElements();
    // Reverses a row's direction and lines it up; other codes are ignored.
    void OkreniSmjer(int zid);
    // Takes the element out of its row and appends it to the row of NaZid with that
    // code; an invalid NaZid changes nothing. No line-up.
    void MoveToWall(TElement* e, int NaZid);

    // None outside codes 10000..10008 or indexes 0..8.
    TEnaZidu* GetSelWall(int zid) const;
    TEnaZidu* getZid(int index) const;
    void NeadRefresh();
    // Position in the first row (index order) that holds it; -1 when none does.
    int GetIndexOnWall(const TElement* Aobject) const;
    // A row's direction by index; 0 outside.
    int GetSmjerNaZidu(int Index) const;
    void SetSmjerNaZidu(int Index, int Value);
    // By index or code: the row's prefix ("err" outside) and angle (0 outside).
    std::string getprefix(int index) const;
    float getangle(int index) const;
    // The elements of a row by code, in order; empty for an invalid code.
    std::vector<TElement*> Row(int wallCode) const;
    // Free placement (the holder's Slaganje is 1).
    bool FreeMode() const;

    std::array<std::unique_ptr<TEnaZidu>, 9> BaseWallList;
    TEnaZidu& PrD() const { return *BaseWallList[0]; }
    TEnaZidu& PrG() const { return *BaseWallList[1]; }
    TEnaZidu& LID() const { return *BaseWallList[2]; }
    TEnaZidu& LiG() const { return *BaseWallList[3]; }
    TEnaZidu& NaD() const { return *BaseWallList[4]; }
    TEnaZidu& NaG() const { return *BaseWallList[5]; }
    TEnaZidu& DeD() const { return *BaseWallList[6]; }
    TEnaZidu& DeG() const { return *BaseWallList[7]; }
    TEnaZidu& Slobodni() const { return *BaseWallList[8]; }

    // Fired when a row was reordered.
    std::function<void(TKastroObject*)> OnNeadRefresh;
    TElementHolder* Fparent = nullptr;
};

} // namespace kastro
