/*
 * Turns NAME=value items into fields of the scene camera, a camera path and its points, and writes
 * the points back in the same form. An item is split at its first equals sign and offered to the
 * camera, path and point handlers in turn until one accepts the name. The handlers find what to
 * set in the Keys part of the shared reading context, so the targets must be set first, as
 * ReadCameraLines and ReadPathLines do. Bad values and absent targets travel as exceptions up to
 * ApplyCurveKey, which logs them so that the next item can go on. Curve-system data goes to the
 * board's own reader instead.
 */
#include "projectfiles/curvekeys.h"

#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/textnumbers.h"
#include "model/daska.h"
#include "model/tockesystem.h"
#include "projectfiles/readingcontext.h"
#include "scene/animatedpath.h"
#include "scene/scene.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace kastro {

namespace {

// A key that cannot be applied; ApplyCurveKey drops it.
class KeyLost : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws instead of returning a default, so the caller's assignment does not happen and the field
// keeps its earlier value.
int IntValue(const std::string& value)
{
    int number = 0;
    if (!TextToInt(value, number))
        throw KeyLost("'" + value + "' is not a whole number");
    return number;
}

float RealValue(const std::string& value)
{
    const double number = StrToFloatAnySeparator(value);
    // The comparison is negated so that NaN, which compares false with everything, is refused
    // together with infinity and with doubles too large for a float, such as 1e39.
    if (!(std::abs(number) <= std::numeric_limits<float>::max()))
        throw KeyLost("'" + value + "' is out of range");
    return static_cast<float>(number);
}

// Turns a null target into KeyLost, so the handlers can use the result as a reference without
// checks of their own.
template <class T>
T& Target(T* target, const char* what)
{
    if (!target)
        throw KeyLost(std::string("no current ") + what);
    return *target;
}

struct CameraKey {
    const char* name;
    float CameraUnit::Tcamera::*field;
};

// Maps real-valued camera keys to the members they fill; one more float key needs only a row here.
// CAMTYPE is absent because it is a whole number and is handled apart.
constexpr CameraKey CameraKeys[] = {
    {"CAMEX", &CameraUnit::Tcamera::ex},     {"CAMEY", &CameraUnit::Tcamera::ey},     {"CAMEZ", &CameraUnit::Tcamera::ez},
    {"CAMCX", &CameraUnit::Tcamera::cx},     {"CAMCY", &CameraUnit::Tcamera::cy},     {"CAMCZ", &CameraUnit::Tcamera::cz},
    {"CAMUX", &CameraUnit::Tcamera::ux},     {"CAMUY", &CameraUnit::Tcamera::uy},     {"CAMUZ", &CameraUnit::Tcamera::uz},
    {"CAMLIN", &CameraUnit::Tcamera::alin},  {"CAMA1X", &CameraUnit::Tcamera::a1x},   {"CAMA1Z", &CameraUnit::Tcamera::a1z},
    {"CAMAX", &CameraUnit::Tcamera::ax},     {"CAMAY", &CameraUnit::Tcamera::ay},     {"CAMAZ", &CameraUnit::Tcamera::az},
    {"CAMAA", &CameraUnit::Tcamera::aa},     {"CAMAAX", &CameraUnit::Tcamera::aax},   {"CAMDIS", &CameraUnit::Tcamera::udaljenost},
    {"CAMKUTX", &CameraUnit::Tcamera::Kutxz}, {"CAMKUTY", &CameraUnit::Tcamera::Kutyz}, {"CAMOY", &CameraUnit::Tcamera::OkoY},
};

// Tells whether the name was a camera key. The scene is asked for only after a name has matched,
// so other keys pass on to the next handler even when no scene is set.
bool ApplyCameraKey(const std::string& name, const std::string& value)
{
    if (name == "CAMTYPE") {
        Target(ReadingContext().Keys.Scene, "scene").Camera.CamType = static_cast<std::uint8_t>(IntValue(value));
        return true;
    }
    for (const CameraKey& key : CameraKeys)
        if (name == key.name) {
            Target(ReadingContext().Keys.Scene, "scene").Camera.*key.field = RealValue(value);
            return true;
        }
    return false;
}

// Claims names by prefix before it looks for the path, so without a path even an unknown PATH name
// throws and is logged. With a path an unknown one returns false, and the point handler turns it
// down too, as it does not begin with PT.
bool ApplyPathKey(const std::string& name, const std::string& value)
{
    if (!name.starts_with("PATH"))
        return false;
    TAnimatedPath& path = Target(ReadingContext().Keys.Path, "camera path");
    if (name == "PATHFLG")
        path.AddFlag(IntValue(value));  // numbers outside 0 to 7 change nothing
    else if (name == "PATHINT")
        path.SetInterval(IntValue(value));
    else if (name == "PATHSPU")
        path.Fspeedup = RealValue(value);
    else if (name == "PATHMAXS")
        path.SetMaxSpeed(RealValue(value));
    else if (name == "PATHSEG")
        path.Asegmenata = IntValue(value);
    else
        return false;
    return true;
}

// Where the stored coordinates x, z and depth of a point sit in its position.
constexpr int PositionOfX = 1, PositionOfZ = 0, PositionOfDepth = 2;

// A name's place in these arrays is the index of the value it fills: PTPR2 sets
// PrevControlpoint[2]. Reading and WritePathPointText share the arrays, so a change of order
// affects both.
constexpr std::array<const char*, 3> PrevKeys = {"PTPR0", "PTPR1", "PTPR2"};
constexpr std::array<const char*, 3> NextKeys = {"PTNE0", "PTNE1", "PTNE2"};
constexpr std::array<const char*, 4> FormulaKeys = {"PTFFX", "PTFFY", "PTFFZ", "PTFFI"};

// The index is checked at each use because it is -1 until PTOCKA has added a point. The returned
// reference holds only until Points grows again.
TCameraPathPoint& CurrentPathPoint()
{
    const TCurveKeyTargets& keys = ReadingContext().Keys;
    TAnimatedPath& path = Target(keys.Path, "camera path");
    if (keys.PathPoint < 0 || keys.PathPoint >= static_cast<int>(path.Points.size()))
        throw KeyLost("no current point");
    return path.Points[static_cast<std::size_t>(keys.PathPoint)];
}

template <std::size_t N>
int IndexOf(const std::array<const char*, N>& keys, const std::string& name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == keys[i])
            return static_cast<int>(i);
    return -1;
}

bool ApplyPathPointKey(const std::string& name, const std::string& value)
{
    if (!name.starts_with("PT"))
        return false;
    // PTOCKA opens a point, so it must be handled before CurrentPathPoint, which would throw for
    // the first one. Its value is not used: the point goes to the end and becomes current, so on a
    // path with two points PTOCKA=0 makes index 2 current.
    if (name == "PTOCKA") {
        TCurveKeyTargets& keys = ReadingContext().Keys;
        TAnimatedPath& path = Target(keys.Path, "camera path");
        path.Points.emplace_back();
        keys.PathPoint = static_cast<int>(path.Points.size()) - 1;
        return true;
    }
    TCameraPathPoint& p = CurrentPathPoint();
    if (name == "PTSTYLE")
        p.AStyle = IntValue(value);
    else if (name == "PTANMODE")
        p.TangentMode = IntValue(value);
    else if (name == "PTSEGCOUNT")
        p.Segments = IntValue(value);
    else if (name == "PTX")
        p.Position[PositionOfX] = RealValue(value);
    else if (name == "PTZ")
        p.Position[PositionOfZ] = RealValue(value);
    else if (name == "PTDEPTH")
        p.Position[PositionOfDepth] = RealValue(value);
    else if (name == "PTCLEN")
        p.CalcLength = IntValue(value) != 0;
    else if (name == "PTS")
        p.s = IntValue(value);
    else if (name == "PTARST")
        p.ArcStyle = IntValue(value);
    else if (name == "PTARRA")
        p.ArcRadius = RealValue(value);
    else if (name == "PTARSM")
        p.ArcCentar = IntValue(value) != 0;
    else if (const int k = IndexOf(PrevKeys, name); k >= 0)
        p.PrevControlpoint[static_cast<std::size_t>(k)] = RealValue(value);
    else if (const int k = IndexOf(NextKeys, name); k >= 0)
        p.NextControlpoint[static_cast<std::size_t>(k)] = RealValue(value);
    else if (const int k = IndexOf(FormulaKeys, name); k >= 0) {
        // An empty value leaves the formula as it is, yet the key still counts as applied.
        if (!value.empty())
            p.Formulas[static_cast<std::size_t>(k)] = value;
    } else
        return false;
    return true;
}

void ApplyItems(const std::vector<std::string>& items)
{
    for (std::size_t i = 2; i < items.size(); ++i)
        ApplyCurveKeyItem(items[i]);
}

} // namespace

std::string ValueAfterName(const std::string& name, const std::string& item)
{
    // The one added is for the equals sign; neither it nor the name is compared with the item. For
    // PTX and PTX=5 the start is 4 and the result 5; PTX= has only 4 characters and gives an empty
    // text.
    const std::size_t start = name.size() + 1;
    return start < item.size() ? item.substr(start) : std::string();
}

void ApplyCurveKey(const std::string& name, const std::string& value)
{
    // Catching std::exception covers failures of number conversion and of the path's setters as
    // well as KeyLost, so one bad item does not end the list.
    try {
        // The chain stops at the first handler that returns true. The handlers do not compete for
        // a name, since CAM, PATH and PT are distinct beginnings.
        ApplyCameraKey(name, value) || ApplyPathKey(name, value) || ApplyPathPointKey(name, value);
    } catch (const std::exception& e) {
        LogDebug("Key " + name + " lost: " + e.what());
    }
}

void ApplyCurveKeyItem(const std::string& item)
{
    // Splitting at the first equals sign keeps later ones in the value: PTFFX=a=b gives PTFFX and
    // a=b. An item without one gets an empty value, which is enough for PTOCKA.
    const std::size_t equals = item.find('=');
    if (equals == std::string::npos)
        ApplyCurveKey(item, std::string());
    else
        ApplyCurveKey(item.substr(0, equals), item.substr(equals + 1));
}

namespace {

// The board's curve system, emptied first with clear; none without a board.
TtockeSystem* CurvesToRead(Tdaska* board, bool clear)
{
    if (!board)
        return nullptr;
    TtockeSystem& curves = board->TockeIRupe();
    if (clear)
        curves.Clear();
    return &curves;
}

} // namespace

void ReadCurveSystemLines(Tdaska* board, const std::vector<std::string>& items, bool clear)
{
    // The items are handed over whole, so passing over the first two is left to the curve system's
    // reader.
    if (TtockeSystem* curves = CurvesToRead(board, clear))
        curves->ReadKastroFields(items);
}

void ReadCurveSystemText(Tdaska* board, std::string_view line, bool clear)
{
    if (TtockeSystem* curves = CurvesToRead(board, clear))
        curves->ReadKastroLine(line);
}

void ReadCameraLines(TscenaGL* scene, const std::vector<std::string>& items)
{
    if (!scene)
        return;
    // The scene stays in the context after this call, so camera keys applied later still reach it
    // until another target is set.
    ReadingContext().Keys.Scene = scene;
    ApplyItems(items);
}

void ReadPathLines(TAnimatedPath* path, const std::vector<std::string>& items)
{
    if (!path)
        return;
    // Emptying and zeroing come before ApplyItems, or they would wipe what the items have just
    // set.
    path->Clear();
    path->FCameraFlag = 0;
    TCurveKeyTargets& keys = ReadingContext().Keys;
    keys.Path = path;
    // With -1 a point key that comes before the first PTOCKA is dropped instead of using an index
    // left from an earlier path.
    keys.PathPoint = -1;
    ApplyItems(items);
    path->BuildOutList();
}

std::string WritePathPointText(const TAnimatedPath& path)
{
    std::string text;
    const auto item = [&text](const char* name, const std::string& value) {
        text += '"';
        text += name;
        text += '=';
        // Quotes inside a value are doubled, so that a formula containing one does not end the
        // quoted item early.
        for (char c : value)
            text += c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1);
        text += "\",";
    };
    const auto& points = path.Points;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TCameraPathPoint& p = points[i];
        // Adding count before taking 1 keeps the unsigned index from wrapping below zero: of 4
        // points, point 0 has 3 before it and 1 after it. A single point is its own neighbour on
        // both sides.
        const TCameraPathPoint& before = points[(i + count - 1) % count];
        const TCameraPathPoint& after = points[(i + 1) % count];
        // PTOCKA has to lead the point's items, because the reader puts the keys that follow on
        // the point it has just added.
        item("PTOCKA", std::to_string(i));
        item("PTSTYLE", std::to_string(p.AStyle));
        item("PTANMODE", std::to_string(p.TangentMode));
        item("PTSEGCOUNT", std::to_string(p.Segments));
        item("PTX", FloatToText(p.Position[PositionOfX]));
        item("PTZ", FloatToText(p.Position[PositionOfZ]));
        item("PTDEPTH", FloatToText(p.Position[PositionOfDepth]));
        item("PTCLEN", p.CalcLength ? "1" : "0");
        item("PTS", std::to_string(p.s));
        // For styles 0, 0, 1, 0, 0 the points 1, 2 and 3 get their six control point items, while
        // 0 and 4 go without.
        if (p.AStyle != 0 || before.AStyle != 0 || after.AStyle != 0) {
            for (std::size_t k = 0; k < 3; ++k)
                item(PrevKeys[k], FloatToText(p.PrevControlpoint[k]));
            for (std::size_t k = 0; k < 3; ++k)
                item(NextKeys[k], FloatToText(p.NextControlpoint[k]));
        }
        if (p.AStyle == 2) {
            item("PTARST", std::to_string(p.ArcStyle));
            item("PTARRA", FloatToText(p.ArcRadius));
            item("PTARSM", p.ArcCentar ? "1" : "0");
        }
        for (std::size_t k = 0; k < FormulaKeys.size(); ++k)
            if (!p.Formulas[k].empty())
                item(FormulaKeys[k], p.Formulas[k]);
    }
    return text;
}

} // namespace kastro
