// The point fields of the curve-system text.
#include "foundation/numtext.h"
#include "model/curvetextfields.h"
#include "model/tocka.h"

#include <array>

namespace kastro {

namespace {

// Larger counts are no drawing a user makes; a damaged text must not make a curve
// of billions of points.
constexpr int kMaxSegments = 10000;

constexpr std::array<const char*, 3> kPrevKeys = {"PTPR0=", "PTPR1=", "PTPR2="};
constexpr std::array<const char*, 3> kNextKeys = {"PTNE0=", "PTNE1=", "PTNE2="};
constexpr std::array<const char*, 4> kFormulaKeys = {"PTFFX=", "PTFFY=", "PTFFZ=", "PTFFI="};

template <std::size_t N>
int KeyIndex(const std::array<const char*, N>& keys, std::string_view key)
{
    for (std::size_t k = 0; k < N; ++k)
        if (std::string_view(keys[k]).substr(0, std::string_view(keys[k]).size() - 1) == key)
            return int(k);
    return -1;
}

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
            AppendTextField(out, kPrevKeys[size_t(k)], SingleToText(fPrev.FCoord[k]));
        for (int k = 0; k < 3; ++k)
            AppendTextField(out, kNextKeys[size_t(k)], SingleToText(fNext.FCoord[k]));
    }
    if (fstyle == Rarc) {
        AppendTextField(out, "PTARST=", std::to_string(int(FarcStyle)));
        AppendTextField(out, "PTARRA=", SingleToText(FArcRadius));
        AppendTextField(out, "PTARSM=", FarcCentar ? "1" : "0");
    }
    for (std::size_t k = 0; k < kFormulaKeys.size(); ++k)
        if (const std::string& formula = Formula(int(k)); !formula.empty())
            AppendTextField(out, kFormulaKeys[k], formula);
}

bool TTocka::ReadTextField(std::string_view key, std::string_view value)
{
    if (key.size() < 3)
        return false;
    // Grouped by the letter after "PT": most keys are then told apart by one compare.
    switch (key[2]) {
    case 'S':
        if (key == "PTSTYLE")
            return ReadOrdinalField(value, fstyle, 3);
        if (key == "PTSEGCOUNT") {
            int n = 0;
            if (!ReadIntField(value, n) || n < 0 || n > kMaxSegments)
                return false;
            FSegments = n;
            return true;
        }
        if (key == "PTS")
            return ReadIntField(value, s);
        return false;
    case 'A':
        if (key == "PTANMODE")
            return ReadOrdinalField(value, FTangentMode, 4);
        if (key == "PTARST")
            return ReadOrdinalField(value, FarcStyle, 2);
        if (key == "PTARRA")
            return ReadFloatField(value, FArcRadius);
        if (key == "PTARSM")
            return ReadBool(value, FarcCentar);
        return false;
    case 'X': return key == "PTX" && ReadRealField(value, x, true);
    case 'Z': return key == "PTZ" && ReadRealField(value, z, true);
    case 'D': return key == "PTDEPTH" && ReadRealField(value, depth, true);
    case 'C': return key == "PTCLEN" && ReadBool(value, CalcLength);
    case 'P':
        if (const int k = KeyIndex(kPrevKeys, key); k >= 0)
            return ReadFloatField(value, fPrev.FCoord[k], true);
        return false;
    case 'N':
        if (const int k = KeyIndex(kNextKeys, key); k >= 0)
            return ReadFloatField(value, fNext.FCoord[k], true);
        return false;
    case 'F':
        if (const int k = KeyIndex(kFormulaKeys, key); k >= 0) {
            SetFormulaText(k, std::string(value));
            return true;
        }
        return false;
    default: return false;
    }
}

} // namespace kastro
