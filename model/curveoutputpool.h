#pragma once
// What a curve's output build keeps between builds: every output point made so far,
// in a chain of blocks each made at once, and the set of vectors already in the
// vector list. A curve makes it with its first build: a loaded curve often has none.

#include "model/tocka.h"
#include "model/vectorset.h"

#include <cstddef>
#include <memory>

namespace kastro {

class TCurveOutputPool {
public:
    std::size_t Capacity() const { return fCapacity; }
    // Makes the pool hold at least count points. The pool never shrinks: points once
    // handed out stay valid for the curve's life.
    void Grow(std::size_t count);
    TTocka& Point(std::size_t index);

    // Distinct vectors already in the vector list (exact comparison), so that a
    // rebuild stays linear in the number of output points.
    TVectorSet SeenVectors;

private:
    struct TBlock {
        std::unique_ptr<TTocka[]> points;
        std::size_t count = 0;
        std::unique_ptr<TBlock> next;
    };
    TBlock fFirst;
    std::size_t fCapacity = 0;
};

} // namespace kastro
