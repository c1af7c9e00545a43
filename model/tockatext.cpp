// The point fields of the curve-system text.
#include "foundation/numtext.h"
#include "model/curvetextfields.h"
#include "model/curvetextkeys.h"
#include "model/tocka.h"

#include <array>

namespace kastro {

namespace {

// Larger counts are no drawing a user makes; a damaged text must not make a curve
// of billions of points.
constexpr int kMaxSegments = 10000;

// The order in these tables is the meaning: entry k is org coordinate k of the control point, and
// in the formula table it is formula index k.
constexpr std::array<const char*, 3> kPrevKeys = {"PTPR0=", "PTPR1=", "PTPR2="};
constexpr std::array<const char*, 3> kNextKeys = {"PTNE0=", "PTNE1=", "PTNE2="};
constexpr std::array<const char*, 4> kFormulaKeys = {"PTFFX=", "PTFFY=", "PTFFZ=", "PTFFI="};

// The value is read as a double and rounded to a single when assigned. If reading fails, the
// coordinate keeps what it had.
bool ReadCoordinate(std::string_view text, TSingleCoord& value)
{
    double read = 0;
    if (!ReadRealField(text, read, true))
        return false;
    value = read;
    return true;
}

// Any non-zero number counts as true. The flag is left alone when the text is not a number.
bool ReadBool(std::string_view text, bool& value)
{
    int n = 0;
    if (!ReadIntField(text, n))
        return false;
    value = n != 0;
    return true;
}

} // namespace

void TTocka::AppendTextFields(std::string& out, int index, bool controlPoints) const
{
    AppendTextField(out, "PTOCKA=", std::to_string(index));
    AppendTextField(out, "PTSTYLE=", std::to_string(int(fstyle)));
    AppendTextField(out, "PTANMODE=", std::to_string(int(FTangentMode)));
    AppendTextField(out, "PTSEGCOUNT=", std::to_string(FSegments));
    AppendTextField(out, "PTX=", FloatToText(x));
    AppendTextField(out, "PTZ=", FloatToText(z));
    AppendTextField(out, "PTDEPTH=", FloatToText(depth));
    AppendTextField(out, "PTS=", std::to_string(s));
    AppendTextField(out, "PTCLEN=", CalcLength ? "1" : "0");
    if (controlPoints) {
        for (int k = 0; k < 3; ++k)
            AppendTextField(out, kPrevKeys[size_t(k)], FloatToText(fPrev.FCoord[k]));
        for (int k = 0; k < 3; ++k)
            AppendTextField(out, kNextKeys[size_t(k)], FloatToText(fNext.FCoord[k]));
    }
    // Arc settings are written for arc points only, so the text of a straight or curved point does
    // not carry them.
    if (fstyle == Rarc) {
        AppendTextField(out, "PTARST=", std::to_string(int(FarcStyle)));
        AppendTextField(out, "PTARRA=", FloatToText(FArcRadius));
        AppendTextField(out, "PTARSM=", FarcCentar ? "1" : "0");
    }
    // Only formulas with a text are written, so a point without any adds no formula fields.
    for (std::size_t k = 0; k < kFormulaKeys.size(); ++k)
        if (const std::string& formula = Formula(int(k)); !formula.empty())
            AppendTextField(out, kFormulaKeys[k], formula);
}

bool TTocka::ReadTextField(std::string_view key, std::string_view value)
{
    return ReadTextField(FindCurveTextKey(key), value);
}

// Fields are stored directly, past the setters, so the curve is not rebuilt for each line read.
// The caller has to rebuild once the point is complete.
bool TTocka::ReadTextField(TCurveTextKey key, std::string_view value)
{
    using enum TCurveTextKey;
    switch (key) {
    // The last argument is the number of values in the enum, here 3 line styles. It has to grow
    // with the enum, as do the 4 and 2 used for the tangent mode and arc style below.
    case PointStyle: return ReadOrdinalField(value, fstyle, 3);
    case PointTangentMode: return ReadOrdinalField(value, FTangentMode, 4);
    case PointSegments: {
        int n = 0;
        // Both ends are allowed, 0 and 10000. A count of 10001 is refused and the point keeps its
        // present number of segments.
        if (!ReadIntField(value, n) || n < 0 || n > kMaxSegments)
            return false;
        FSegments = n;
        return true;
    }
    case PointX: return ReadCoordinate(value, x);
    case PointZ: return ReadCoordinate(value, z);
    case PointDepth: return ReadCoordinate(value, depth);
    case PointEdge: return ReadIntField(value, s);
    case PointCalcLength: return ReadBool(value, CalcLength);
    case PointArcStyle: return ReadOrdinalField(value, FarcStyle, 2);
    case PointArcRadius: return ReadFloatField(value, FArcRadius);
    case PointArcCentre: return ReadBool(value, FarcCentar);
    case PointPrev0:
    case PointPrev1:
    // The coordinate index is the distance from the first key, so the three keys must stay
    // consecutive and in order in the enum. The same holds for the next control point and the
    // formula keys.
    case PointPrev2: return ReadFloatField(value, fPrev.FCoord[int(key) - int(PointPrev0)], true);
    case PointNext0:
    case PointNext1:
    case PointNext2: return ReadFloatField(value, fNext.FCoord[int(key) - int(PointNext0)], true);
    case PointFormulaX:
    case PointFormulaY:
    case PointFormulaZ:
    // The text is stored without being evaluated, so coordinates already read stay as saved until
    // the formulas are next recalculated.
    case PointFormulaRadius: SetFormulaText(int(key) - int(PointFormulaX), std::string(value)); return true;
    default: return false;
    }
}

} // namespace kastro
