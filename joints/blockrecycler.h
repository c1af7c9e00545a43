#pragma once
// Memory of one class of hole-model objects kept for its next object. Every board read
// makes a hole-group list, a group and a hole, each larger than the blocks the C
// library keeps in its quick per-thread caches; its general search for blocks of that
// size costs more than building the objects. Freed blocks wait, up to a limit, for
// the next object of the class; a block of another size (a derived class) goes to the
// general allocator.

#include <array>
#include <cstddef>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KASTRO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KASTRO_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef KASTRO_ADDRESS_SANITIZER
#define KASTRO_ADDRESS_SANITIZER 0
#endif

namespace kastro {

template <class T>
class TBlockRecycler {
public:
    static void* Take(std::size_t size)
    {
        if (size == sizeof(T)) {
            const std::lock_guard lock(fMutex);
            if (fCount > 0) {
                void* block = fBlocks[--fCount];
                if (fCount > 0)
                    Prefetch(fBlocks[fCount - 1]);
                return block;
            }
        }
        return ::operator new(size);
    }

    static void Give(void* block, std::size_t size)
    {
        if (size == sizeof(T)) {
            const std::lock_guard lock(fMutex);
            if (fCount < Limit) {
                fBlocks[fCount++] = block;
                return;
            }
        }
        ::operator delete(block);
    }

private:
    // Brings the block handed out next into the cache, to be written.
    static void Prefetch(const void* block)
    {
        const char* bytes = static_cast<const char*>(block);
        for (std::size_t offset = 0; offset < sizeof(T); offset += 64)
            __builtin_prefetch(bytes + offset, 1);
    }

    // Enough for the hole groups of a large project; more are freed at once. Under the
    // address sanitizer none are kept, so that a use after free is still caught. The
    // blocks are listed apart from their memory, which a new object will write but
    // need not read first.
#if KASTRO_ADDRESS_SANITIZER
    static constexpr std::size_t Limit = 0;
#else
    static constexpr std::size_t Limit = 1024;
#endif
    static inline std::mutex fMutex;
    static inline std::array<void*, Limit> fBlocks{};
    static inline std::size_t fCount = 0;
};

} // namespace kastro
