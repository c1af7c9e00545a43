/*
 * Builds the key table while compiling and finds the key of a field name in it at run time. The
 * list of names fills the slots and entries, and the written runs fill in which key to expect
 * next. The inline functions of the header read the same table, so names, slot function and word
 * layout must agree. A lookup packs the start of the name into one word, picks a slot from it and
 * then compares the whole name.
 */
#include "model/curvetextkeys.h"

#include <iterator>

namespace kastro {

namespace {

using enum TCurveTextKey;

struct KeyName {
    std::string_view name;
    TCurveTextKey key;
};

// Spellings are matched byte for byte, case included. A key without a row keeps an entry of length
// 0 and is never found. A new name may collide with a taken slot, and then Slot needs another
// multiplier.
constexpr KeyName kKeyNames[] = {
    {"CUSYSMODE", SystemMode},      {"CUSTYPE", SideType},          {"CUSSPSEG", SpinSegments},
    {"CUSSPNULA", SpinBase},        {"CUSSPSTART", SpinStart},      {"CUSSPEND", SpinEnd},
    {"CUSSPHERE", SphereMap},       {"CLOPN", CloseOpen},           {"CUSZROT", RotateZ},
    {"CUSXROT", RotateX},           {"CUSYROT", RotateY},           {"CUSVARS", Variables},
    {"INFDEF", InfoStart},          {"CLR", ColorRed},              {"CLG", ColorGreen},
    {"CLB", ColorBlue},             {"CLA", ColorAlpha},            {"INFSUN", ShowInner},
    {"INFSPOV", ShowSurface},       {"INFSMAIN", ShowMainLines},    {"INFSALL", ShowAllLines},
    {"INFDONE", InfoDone},          {"CURVE", Curve},               {"CNNAME", CurveName},
    {"CNOPEN", CurveOpen},          {"CNCNC", CurveCnc},            {"MILLINFO", MillRecord},
    {"TOOL", Tool},                 {"CncZ", CncZ},                 {"CncTC", CncCompensation},
    {"CncZOFS", CncZOffset},        {"CREATOR", Creator},           {"CMODE", CurveMode},
    {"CCENTARMODE", CentreMode},    {"CCEDGACTBEVEL", Bevel},       {"PTOCKA", PointStart},
    {"PTSTYLE", PointStyle},        {"PTANMODE", PointTangentMode}, {"PTSEGCOUNT", PointSegments},
    {"PTX", PointX},                {"PTZ", PointZ},                {"PTDEPTH", PointDepth},
    {"PTS", PointEdge},             {"PTCLEN", PointCalcLength},    {"PTARST", PointArcStyle},
    {"PTARRA", PointArcRadius},     {"PTARSM", PointArcCentre},     {"PTPR0", PointPrev0},
    {"PTPR1", PointPrev1},          {"PTPR2", PointPrev2},          {"PTNE0", PointNext0},
    {"PTNE1", PointNext1},          {"PTNE2", PointNext2},          {"PTFFX", PointFormulaX},
    {"PTFFY", PointFormulaY},       {"PTFFZ", PointFormulaZ},       {"PTFFI", PointFormulaRadius},
};
constexpr std::size_t kNameCount = std::size(kKeyNames);

// Puts byte i at bits 8i and up, so "CLR" becomes 0x524C43; bytes past the eighth are ignored.
// textwords::Load must give the same layout, or no lookup would match. The cast to unsigned char
// keeps bytes above 127 from spreading ones into the higher bits.
constexpr std::uint64_t PackedBytes(std::string_view text)
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < text.size() && i < 8; ++i)
        word |= std::uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
    return word;
}

// The order of the written text in runs ended by None: after each key of a run the
// writer commonly writes the next one.
constexpr TCurveTextKey kWrittenRuns[] = {
    SystemMode, SideType, SpinSegments, SpinBase, SpinStart, SpinEnd, RotateY, SphereMap, InfoStart, ColorRed,
    ColorGreen, ColorBlue, ColorAlpha, ShowInner, ShowSurface, ShowMainLines, ShowAllLines, InfoDone, Variables,
    Curve, CurveName, CurveOpen, CurveCnc, Tool, CncZ, CncCompensation, CncZOffset, Creator, PointStart, PointStyle,
    PointTangentMode, PointSegments, PointX, PointZ, PointDepth, PointEdge, PointCalcLength, PointStart, None,
    CurveMode, CentreMode, Curve, None,
    RotateZ, RotateX, RotateY, None,
    CloseOpen, InfoStart, None,
    MillRecord, Tool, None,
    PointPrev0, PointPrev1, PointPrev2, PointNext0, PointNext1, PointNext2, PointStart, None,
    PointArcStyle, PointArcRadius, PointArcCentre, PointStart, None,
};

} // namespace

namespace curvekeys {

// The extern declaration in the header gives this constant external linkage, which a constexpr
// variable would not have by itself.
constexpr Table kTable = [] {
    // PointFormulaRadius stands for the highest key, so it has to stay the last enumerator for
    // this check to cover them all.
    static_assert(kNameCount < std::size(Table{}.entries) && int(PointFormulaRadius) < std::ssize(Table{}.entries));
    Table t{};
    for (const KeyName& k : kKeyNames) {
        const std::string_view name = k.name;
        const std::uint64_t head = PackedBytes(name);
        if (name.size() < kShortest || name.size() > kLongest || t.bySlot[Slot(head, name.size())] != None)
            throw "a curve-text key outside the length bounds or sharing a slot";  // fails the build
        t.bySlot[Slot(head, name.size())] = k.key;
        // Shifting a 64-bit word by 64 is undefined, so names of 8 bytes or more take the full
        // mask directly. A 3-byte name gets 0xFFFFFF.
        const std::uint64_t mask = name.size() >= 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * name.size())) - 1;
        // The tail covers what the head cannot, and the two may overlap: "CCEDGACTBEVEL" has the
        // head "CCEDGACT" and the tail "ACTBEVEL".
        const std::uint64_t tail = name.size() > 8 ? PackedBytes(name.substr(name.size() - 8)) : 0;
        t.entries[int(k.key)] = {head, mask, tail, std::uint8_t(name.size())};
    }
    // Each neighbouring pair in a run becomes one step, and None on either side breaks the chain.
    // PointCalcLength leads back to PointStart, so a series of points keeps being predicted.
    for (std::size_t i = 0; i + 1 < std::size(kWrittenRuns); ++i) {
        const TCurveTextKey key = kWrittenRuns[i], next = kWrittenRuns[i + 1];
        if (key == None || next == None)
            continue;
        if (t.writtenAfter[int(key)] != None)
            throw "a curve-text key written before two others";  // fails the build
        t.writtenAfter[int(key)] = next;
    }
    return t;
}();

} // namespace curvekeys

TCurveTextKey FindCurveTextKey(std::string_view name)
{
    using textwords::Load;
    const std::size_t n = name.size();
    // The loads below rely on this check: with fewer than 3 bytes they would read past the name.
    if (n < curvekeys::kShortest || n > curvekeys::kLongest)
        return None;
    const char* const p = name.data();
    // The head in two overlapping loads, not byte by byte.
    std::uint64_t head = 0;
    // For "CURVE" the first load takes "CURV" and the second "URVE", shifted up by 8 bits. The
    // shared bytes land on themselves, so the OR leaves them unchanged.
    if (n >= 8)
        head = Load<std::uint64_t>(p);
    else if (n >= 4)
        head = Load<std::uint32_t>(p) | std::uint64_t(Load<std::uint32_t>(p + n - 4)) << (8 * (n - 4));
    else
        head = Load<std::uint16_t>(p) | std::uint64_t(static_cast<unsigned char>(p[2])) << 16;
    // Unknown text can also fall into a used slot; the comparison of length, head and tail in this
    // overload turns it into None.
    return FindCurveTextKey(p, n, head);
}

} // namespace kastro
