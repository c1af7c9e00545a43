#include "joints/blockrecycler.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

struct TRecycled {
    char bytes[200];
};
struct TDerivedSize {
    char bytes[264];
};

TEST(BlockRecycler, HandsBackBlocksOfItsClassOnlyToItsClass)
{
    if (KASTRO_ADDRESS_SANITIZER)
        GTEST_SKIP() << "no blocks are kept under the address sanitizer";
    using Recycler = TBlockRecycler<TRecycled>;
    void* first = Recycler::Take(sizeof(TRecycled));
    void* second = Recycler::Take(sizeof(TRecycled));
    Recycler::Give(first, sizeof(TRecycled));
    Recycler::Give(second, sizeof(TRecycled));

    // A derived class's object needs more room than a kept block has.
    void* derived = Recycler::Take(sizeof(TDerivedSize));
    EXPECT_NE(derived, first);
    EXPECT_NE(derived, second);
    Recycler::Give(derived, sizeof(TDerivedSize));

    // The derived block was not kept: the block freed last comes back first.
    EXPECT_EQ(Recycler::Take(sizeof(TRecycled)), second);
    EXPECT_EQ(Recycler::Take(sizeof(TRecycled)), first);
    Recycler::Give(first, sizeof(TRecycled));
    Recycler::Give(second, sizeof(TRecycled));
}

} // namespace
} // namespace kastro
