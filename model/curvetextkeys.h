#pragma once
// The keys of the curve-system text as one enumeration, so that a reader tells a
// field's key apart by one table lookup instead of a chain of comparisons.

#include "model/curvetextwords.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kastro {

enum class TCurveTextKey : std::uint8_t {
    None,
    // The system's settings.
    SystemMode, SideType, SpinSegments, SpinBase, SpinStart, SpinEnd, SphereMap, CloseOpen, RotateZ, RotateX,
    RotateY, Variables,
    // The outline display settings: InfoStart opens them, InfoDone puts them in.
    InfoStart, ColorRed, ColorGreen, ColorBlue, ColorAlpha, ShowInner, ShowSurface, ShowMainLines, ShowAllLines,
    InfoDone,
    // A new curve, then the current curve's settings.
    Curve, CurveName, CurveOpen, CurveCnc, MillRecord, Tool, CncZ, CncCompensation, CncZOffset, Creator, CurveMode,
    CentreMode, Bevel,
    // A new point, then the current point's fields (PointStart and every key after it).
    PointStart, PointStyle, PointTangentMode, PointSegments, PointX, PointZ, PointDepth, PointEdge, PointCalcLength,
    PointArcStyle, PointArcRadius, PointArcCentre, PointPrev0, PointPrev1, PointPrev2, PointNext0, PointNext1,
    PointNext2, PointFormulaX, PointFormulaY, PointFormulaZ, PointFormulaRadius,
};

inline bool IsPointKey(TCurveTextKey key)
{
    return key >= TCurveTextKey::PointStart;
}

namespace curvekeys {

constexpr std::size_t kShortest = 3, kLongest = 13;

// A name by its first (up to 8) bytes, byte i as bits 8i to 8i + 7 and zero past
// the name, the mask of those bytes, its last 8 bytes when it is longer, and its
// length; the entry of None has length 0.
struct Entry {
    std::uint64_t head = 0, mask = 0, tail = 0;
    std::uint8_t size = 0;
};
struct Table {
    // By key.
    Entry entries[64];
    // The key whose name falls into each slot, None for an empty slot.
    TCurveTextKey bySlot[256];
    // The key the writer writes after each key, where it commonly writes one.
    TCurveTextKey writtenAfter[64];
};
extern const Table kTable;

// The multiplier was found by trying, so that every name gets a slot of its own.
constexpr unsigned Slot(std::uint64_t head, std::size_t n)
{
    return unsigned(((head ^ n) * 0x207384836c34bb83u) >> 56);
}

} // namespace curvekeys

// The key of the n bytes at name, whose head (see curvekeys::Entry) a reader already
// holds; n is from kShortest to kLongest.
inline TCurveTextKey FindCurveTextKey(const char* name, std::size_t n, std::uint64_t head)
{
    const TCurveTextKey key = curvekeys::kTable.bySlot[curvekeys::Slot(head, n)];
    const curvekeys::Entry& e = curvekeys::kTable.entries[int(key)];
    if (e.size != n || e.head != head || (n > 8 && e.tail != textwords::Load<std::uint64_t>(name + n - 8)))
        return TCurveTextKey::None;
    return key;
}

// Whether the text starts with the name of key (not None) and "=": for a reader that
// tries the key it expects first. first is the text's first word; the text has at
// least 16 bytes.
inline bool StartsWithKey(const char* text, std::uint64_t first, TCurveTextKey key)
{
    const curvekeys::Entry& e = curvekeys::kTable.entries[int(key)];
    return (first & e.mask) == e.head && text[e.size] == '=' &&
           (e.size <= 8 || textwords::Load<std::uint64_t>(text + e.size - 8) == e.tail);
}

// The key the writer commonly writes after key; None where there is none.
inline TCurveTextKey KeyWrittenAfter(TCurveTextKey key)
{
    return curvekeys::kTable.writtenAfter[int(key)];
}

// The key of a field's name (the text before its "="); None for any other text.
TCurveTextKey FindCurveTextKey(std::string_view name);

} // namespace kastro
