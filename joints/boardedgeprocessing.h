#pragma once
// The edge processing of one board: for each of its four sides one definition of
// the program-wide list or none. The references are weak: a definition deleted from
// its list reads as none on every board at once, and a board never keeps one alive.
// The board holds the object (made on first use through `ObradaRuba`), copies it with
// itself and compares it in its equality test.

#include "model/boardedgeprocessingslot.h"

#include <array>
#include <memory>

namespace kastro {

class Tdaska;
class Tobrada;

class TObradaRuba : public IBoardEdgeProcessing {
public:
    // Side numbers of `GetObrada` and `SetObrada`.
    enum Side { Bottom = 0, Top = 1, Left = 2, Right = 3 };

    // `parent` is the board that owns this object (not owned).
    explicit TObradaRuba(Tdaska* parent = nullptr) : Fparent(parent) {}

    Tdaska* Parent() const { return Fparent; }

    // None for a side outside 0..3 or one whose definition was deleted.
    Tobrada* GetObrada(int side) const;
    // Ignored for a side outside 0..3. A definition that no list owns counts as none.
    void SetObrada(int side, Tobrada* obrada);

    // Takes over the source's four references (the same definitions, not copies).
    void Kopiraj(const TObradaRuba& source) { sides_ = source.sides_; }
    // True when all four sides refer to the same definitions; false for none.
    bool Equals(const TObradaRuba* other) const;

    std::unique_ptr<IBoardEdgeProcessing> CopyFor(Tdaska& board) const override;
    bool IsEmpty() const override;
    bool SameAs(const IBoardEdgeProcessing& other) const override;

private:
    std::array<std::weak_ptr<Tobrada>, 4> sides_;
    Tdaska* Fparent;
};

// The board's edge processing, made on first use.
TObradaRuba& ObradaRuba(Tdaska& board);
// None while the board has none yet.
TObradaRuba* FindObradaRuba(const Tdaska& board);

} // namespace kastro
