// The [JOINT] section: automatic search, the sides a one-sided joint searches, the
// allowed face distances and the vertical split, all derived from its lines.
#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "joints/sectionkinds.h"

namespace kastro {
namespace {

// The value of a key that counts (present with a non-empty value).
bool KeyValue(const Tvarijable& lines, const char* key, std::string& value)
{
    // An empty value counts as absent, so a bare "CONNECT=" leaves the choice to the SIDE keys.
    bool found = false;
    lines.GetVarValueAsString(key, value, found);
    return found && !value.empty();
}

// The fallback goes to the conversion of a text that is present; with the key absent or empty the
// field keeps the value it had before the call.
void ReadNumber(const Tvarijable& lines, const char* key, float fallback, float& field)
{
    std::string text;
    if (KeyValue(lines, key, text))
        field = float(TextToFloatDef(text, fallback));
}

bool IsSide(long long side)
{
    return side >= 0 && side <= 5;
}

} // namespace

std::unique_ptr<Tsection> TSectionJoint::CreateFromSelf(TsectionHolder* Aparent) const
{
    auto copy = std::make_unique<TSectionJoint>(Aparent);
    copy->Varijable().Kopiraj(Varijable());
    copy->MaxDistance = MaxDistance;
    copy->MinDistance = MinDistance;
    copy->MinDevideH = MinDevideH;
    copy->Devider = Devider;
    copy->Sides = Sides;
    copy->AutoOn = AutoOn;
    return copy;
}

// The flags and Sides start from nothing on each call, so calling it again does not add the same
// sides twice. AUTOON is read before the sides because a side found later switches AutoOn on even
// over "AUTOON=0".
void TSectionJoint::SetSpecialVariables()
{
    const Tvarijable& lines = Varijable();
    AutoOn = false;
    Devider = false;
    Sides.clear();
    std::string text;
    // Every text other than exactly "0" means on, "00" included.
    if (KeyValue(lines, "AUTOON", text))
        AutoOn = text != "0";
    if (KeyValue(lines, "DEVIDER", text))
        Devider = text != "0";
    ReadNumber(lines, "MAXDISTANCE", 1, MaxDistance);
    ReadNumber(lines, "MINDISTANCE", -1, MinDistance);
    ReadNumber(lines, "MINDEVIDEH", 100, MinDevideH);
    if (KeyValue(lines, "CONNECT", text)) {
        UseConnect = true;
        // Each character is tested by itself: "0a73" gives sides 0 and 3, in that order. A digit
        // written twice is kept twice.
        for (const char c : text)
            if (c >= '0' && c <= '5') {
                Sides.push_back(std::uint8_t(c - '0'));
                AutoOn = true;
            }
        // A CONNECT value hides the SIDE keys, even when it holds no side digit.
        return;
    }
    // SIDE0 .. SIDE5: each value names a side to search, as the CONNECT digits do;
    // a value that is no side number is skipped.
    UseConnect = false;
    // The number in the key only sets the reading order: "SIDE2=4" adds side 4, not side 2.
    for (int key = 0; key <= 5; ++key) {
        long long side = 0;
        if (KeyValue(lines, ("SIDE" + std::to_string(key)).c_str(), text) && TextToInt(text, side) && IsSide(side)) {
            Sides.push_back(std::uint8_t(side));
            AutoOn = true;
            UseConnect = true;
        }
    }
}

// One digit per side is enough because sides stay within 0..5; sides 0 and 3 give "CONNECT=03".
// Without a CONNECT line the section's lines stay as they are.
void TSectionJoint::WriteConnectLine()
{
    Tvarijable& lines = Varijable();
    const int index = lines.IndexOfName("CONNECT");
    if (index < 0)
        return;
    std::string digits;
    for (const std::uint8_t side : Sides)
        digits += char('0' + side);
    lines.Lines[size_t(index)] = "CONNECT=" + digits;
}

// Keeps the given order: {5, 7, 2} becomes {5, 2} and the line "CONNECT=52".
void TSectionJoint::SetConnectSides(const std::vector<std::uint8_t>& aSides)
{
    Sides.clear();
    for (const std::uint8_t side : aSides)
        if (IsSide(side))
            Sides.push_back(side);
    WriteConnectLine();
}

std::array<bool, 6> TSectionJoint::SidesBoolArray() const
{
    std::array<bool, 6> on{};
    // The side is the index, so Sides must hold nothing above 5.
    for (const std::uint8_t side : Sides)
        on[side] = true;
    return on;
}

void TSectionJoint::ToggleSide(int aSide)
{
    if (!IsSide(aSide))
        return;
    // Going through the flags sorts the sides and drops repeats: with {4, 1}, switching side 2
    // gives {1, 2, 4}.
    std::array<bool, 6> on = SidesBoolArray();
    on[size_t(aSide)] = !on[size_t(aSide)];
    Sides.clear();
    for (std::uint8_t side = 0; side < 6; ++side)
        if (on[side])
            Sides.push_back(side);
    WriteConnectLine();
}

} // namespace kastro
