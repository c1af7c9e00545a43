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
// the name, its last 8 bytes when it is longer, and its length.
struct Entry {
    std::uint64_t head = 0, tail = 0;
    std::uint8_t size = 0;
    TCurveTextKey key = TCurveTextKey::None;
};
constexpr std::uint8_t kEmpty = 0xff;
struct Table {
    Entry entries[64];
    // For each slot the index in entries of the name in it.
    std::uint8_t slots[256];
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
    const std::uint8_t index = curvekeys::kTable.slots[curvekeys::Slot(head, n)];
    if (index == curvekeys::kEmpty)
        return TCurveTextKey::None;
    const curvekeys::Entry& e = curvekeys::kTable.entries[index];
    if (e.size != n || e.head != head || (n > 8 && e.tail != textwords::Load<std::uint64_t>(name + n - 8)))
        return TCurveTextKey::None;
    return e.key;
}

// The key of a field's name (the text before its "="); None for any other text.
TCurveTextKey FindCurveTextKey(std::string_view name);

} // namespace kastro
