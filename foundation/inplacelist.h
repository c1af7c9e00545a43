#pragma once
// A short list of small values (pointers) that keeps its first N entries in place and
// moves them all to the heap when one more arrives. Most lists of stored objects (the
// objects a dying object tells, the children of a scene object) hold one to three
// entries, and a heap block for each costs far more than its bytes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace kastro {

template <class T, std::size_t N>
class TInPlaceList {
public:
    TInPlaceList() : fInPlace{} {}
    TInPlaceList(const TInPlaceList&) = delete;
    TInPlaceList& operator=(const TInPlaceList&) = delete;
    // The source is left empty.
    TInPlaceList(TInPlaceList&& other) noexcept
        : fInPlaceCount(std::exchange(other.fInPlaceCount, 0)), fOnHeap(std::exchange(other.fOnHeap, false))
    {
        if (fOnHeap) {
            fHeap = other.fHeap;
            other.fInPlace = {};
        } else {
            fInPlace = other.fInPlace;
        }
    }
    ~TInPlaceList()
    {
        if (fOnHeap)
            delete fHeap;
    }

    std::span<const T> Items() const
    {
        if (fOnHeap)
            return *fHeap;
        return {fInPlace.data(), fInPlaceCount};
    }
    std::span<T> MutableItems()
    {
        if (fOnHeap)
            return *fHeap;
        return {fInPlace.data(), fInPlaceCount};
    }
    std::size_t Size() const { return fOnHeap ? fHeap->size() : fInPlaceCount; }
    T At(std::size_t index) const { return Items()[index]; }
    void Set(std::size_t index, T value) { MutableItems()[index] = value; }
    bool Contains(const T& value) const
    {
        const auto items = Items();
        return std::find(items.begin(), items.end(), value) != items.end();
    }

    void Append(T value)
    {
        if (fOnHeap) {
            fHeap->push_back(value);
        } else if (fInPlaceCount < N) {
            fInPlace[fInPlaceCount++] = value;
        } else {
            auto heap = std::make_unique<std::vector<T>>();
            heap->reserve(2 * N + 2);
            heap->assign(fInPlace.begin(), fInPlace.end());
            heap->push_back(value);
            fHeap = heap.release();
            fOnHeap = true;
            fInPlaceCount = 0;
        }
    }
    // Appends the value unless the list holds it already; true when appended.
    bool AppendOnce(T value)
    {
        if (Contains(value))
            return false;
        Append(value);
        return true;
    }
    void EraseAt(std::size_t index)
    {
        const auto items = MutableItems();
        std::move(items.begin() + std::ptrdiff_t(index) + 1, items.end(), items.begin() + std::ptrdiff_t(index));
        ShrinkBy(1);
    }
    // Removes every entry of the value; true when there was one.
    bool Remove(const T& value)
    {
        const auto items = MutableItems();
        const auto end = std::remove(items.begin(), items.end(), value);
        const auto removed = std::size_t(items.end() - end);
        ShrinkBy(removed);
        return removed > 0;
    }
    // Removes the last entry and returns it; T{} when there is none.
    T TakeLast()
    {
        const auto items = Items();
        if (items.empty())
            return T{};
        const T last = items.back();
        ShrinkBy(1);
        return last;
    }

private:
    void ShrinkBy(std::size_t count)
    {
        if (fOnHeap)
            fHeap->resize(fHeap->size() - count);
        else
            fInPlaceCount = std::uint8_t(fInPlaceCount - count);
    }

    static_assert(N > 0 && N < 256);
    static_assert(std::is_trivially_copyable_v<T>, "entries are copied as plain values");
    // The entries in place until there are more than N; then a vector that holds every
    // entry and shares their room.
    union {
        std::array<T, N> fInPlace;
        std::vector<T>* fHeap;
    };
    std::uint8_t fInPlaceCount = 0;
    bool fOnHeap = false;
};

} // namespace kastro
