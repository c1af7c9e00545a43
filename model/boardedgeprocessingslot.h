#pragma once
// A board's edge processing as the model holds it: the joints subsystem's object
// behind a small interface, so that a board copies and compares it without knowing
// its type. A board has none until a side first gets a processing.

#include <memory>

namespace kastro {

class Tdaska;

class IBoardEdgeProcessing {
public:
    virtual ~IBoardEdgeProcessing() = default;
    // A copy of the same kind owned by another board.
    virtual std::unique_ptr<IBoardEdgeProcessing> CopyFor(Tdaska& board) const = 0;
    // No side has a processing.
    virtual bool IsEmpty() const = 0;
    // Every side has the same processing as the other's.
    virtual bool SameAs(const IBoardEdgeProcessing& other) const = 0;
};

} // namespace kastro
