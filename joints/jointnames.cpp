/*
 * Answers with a number the names a joint macro's formula looks up beyond the macro itself. The
 * name is narrowed step by step: a prefix that picks the other macro or one of the joint's objects
 * is cut off, and what remains is tried as a variable of another joint, then as a fixed keyword,
 * then as a variable of the chosen element or board. Keywords read the joint's offset or the
 * current touch of its plane work, so their answers change as the touch list is walked.
 */
#include "joints/jointnames.h"

#include "foundation/paths.h"
#include "joints/daskaplaneswork.h"
#include "joints/link.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/spoj.h"
#include "model/daska.h"
#include "model/element.h"

#include <array>
#include <cmath>

namespace kastro {
namespace {

// Two decimals, halves away from zero, as a single.
double Rounded(double value)
{
    // 0.125 gives 0.13 and -0.125 gives -0.13; the result carries single precision, so it need not
    // equal the double literal 0.13.
    return double(float(std::round(value * 100) / 100));
}

// Removes `length` characters of the name where `word` begins (upper-cased copy and
// name as written in step); false when the word is not there.
bool CutWord(std::string& upper, std::string& name, const char* word, size_t length)
{
    const size_t at = upper.find(word);
    if (at == std::string::npos)
        return false;
    // Callers pass one more than the word's length to take the separator too: "OBJ1.MAXX" with 5
    // leaves "MAXX". Erasing stops at the end of the string, so a bare "OBJ1" leaves an empty
    // name.
    upper.erase(at, length);
    name.erase(at, length);
    return true;
}

// The sides of the joint as the asking macro sees them.
struct TSides {
    TFileWorker* own = nullptr;
    TFileWorker* other = nullptr;
    TMakro* otherMakro = nullptr;
    bool first = true;
};

TSides SidesOf(TMakro& makro, Tspoj& joint)
{
    // The macro is recognised by address, so a copy of the first macro would be taken for the
    // second side.
    const bool first = &joint.Makro1() == &makro;
    return first ? TSides{joint.First(), joint.Second(), &joint.Makro2(), true}
                 : TSides{joint.Second(), joint.First(), &joint.Makro1(), false};
}

// DeltaX, DeltaY and DeltaZ must stay adjacent and in this order, since KeywordValue subtracts
// DeltaX to index the offset: DeltaZ reads component 2.
enum class Word { DeltaX, DeltaY, DeltaZ, AutoSt, MaxX, MinX, MaxY, MinY, PMaxX, PMaxY, PMinX, PMinY, PDistance, XDelta, YDelta };

struct TKeyword {
    const char* name;
    Word word;
};

constexpr std::array<TKeyword, 15> kKeywords{{
    {"DELTAX", Word::DeltaX},
    {"DELTAY", Word::DeltaY},
    {"DELTAZ", Word::DeltaZ},
    {"AUTOST", Word::AutoSt},
    {"MAXX", Word::MaxX},
    {"MINX", Word::MinX},
    {"MAXY", Word::MaxY},
    {"MINY", Word::MinY},
    {"PMAXX", Word::PMaxX},
    {"PMAXY", Word::PMaxY},
    {"PMINX", Word::PMinX},
    {"PMINY", Word::PMinY},
    {"PDISTANCE", Word::PDistance},
    {"XDELTA", Word::XDelta},
    {"YDELTA", Word::YDelta},
}};

double KeywordValue(Word word, Tspoj& joint, const TSides& sides, PPlaneTouch touch, TFileWorker* r)
{
    switch (word) {
    case Word::DeltaX:
    case Word::DeltaY:
    case Word::DeltaZ: {
        if (!joint.First() || !joint.Second())
            return 0;
        joint.GetDelta();
        const Vec3f& delta = sides.first ? joint.PaceCoordFirst() : joint.PaceCoordSecond();
        return Rounded(delta[int(word) - int(Word::DeltaX)]);
    }
    case Word::AutoSt:
    case Word::MaxX:
    case Word::MinX:
    case Word::MaxY:
    case Word::MinY: {
        // These five describe one object's face, so without an OBJ prefix they give -1 even while
        // a touch is current.
        if (!touch || !r)
            return -1;
        const TTouchPlaneInfo& face = touch->Base.obj == r ? touch->Base : touch->Touch;
        switch (word) {
        case Word::AutoSt:
            return face.Plane;
        case Word::MaxX:
            return Rounded(face.MinMax.MaxPos.x);
        case Word::MinX:
            return Rounded(face.MinMax.MinPos.x);
        case Word::MaxY:
            return Rounded(face.MinMax.MaxPos.y);
        default:
            return Rounded(face.MinMax.MinPos.y);
        }
    }
    case Word::PMinY:
        // Without a touch this gives -1, while the keywords handled below give 0.
        return touch ? Rounded(touch->Intersect.MinPos.y) : -1;
    default:
        break;
    }
    if (!touch)
        return 0;
    switch (word) {
    case Word::PMaxX:
        return Rounded(touch->Intersect.MaxPos.x);
    case Word::PMaxY:
        return Rounded(touch->Intersect.MaxPos.y);
    case Word::PMinX:
        return Rounded(touch->Intersect.MinPos.x);
    case Word::PDistance:
        return Rounded(touch->distance);
    case Word::XDelta:
        return Rounded(touch->Offset.x);
    default:
        return Rounded(touch->Offset.y);
    }
}

// The joint's variable, then the shared one of the element's joints, then the
// element's own value.
double ElementValue(Tspoj& joint, TElement& element, const std::string& name, bool& Found)
{
    double value = joint.GetVar(name, Found);
    if (Found)
        return value;
    if (auto* parent = dynamic_cast<TElement*>(joint.Parent()))
        if (TlinkList* shared = FindElementLinkHolder(*parent)) {
            value = shared->GetVar(name, Found);
            if (Found)
                return value;
        }
    return element.GetTranslateVarValue(name, Found);
}

} // namespace

double GetJointOutVarValue(TMakro& makro, const std::string& name, bool& Found)
{
    Tspoj* joint = makro.Spoj();
    if (!joint)
        return 0;
    const TSides sides = SidesOf(makro, *joint);
    const TDaskaPlanesWork* work = joint->DaskaPlanesWork();
    const PPlaneTouch touch = work ? work->CurrentTouch() : nullptr;

    std::string rest = name;
    std::string upper = UpperAscii(name);
    if (CutWord(upper, rest, "MAKRO2", 7)) {
        // The search ends here even when the other macro lacks the name; its own verdict in held
        // is dropped.
        Found = true;
        TsectionHolder* other = sides.otherMakro->Sections();
        bool held = false;
        return other ? other->FindVarValue(rest, held) : 0;
    }

    TFileWorker* r = nullptr;
    if (CutWord(upper, rest, "OBJ1", 5))
        r = sides.own;
    if (CutWord(upper, rest, "OBJ2", 5)) {
        r = sides.other;
        if (!r && touch)
            r = touch->Touch.obj;
    }

    if (r && upper.starts_with("GETVAR")) {
        Found = true;
        // Skips "GETVAR" and its separator; the min keeps substr from throwing on a bare
        // six-letter "GETVAR".
        return TMakro::GetLinkMemVar(r, rest.substr(std::min<size_t>(7, rest.size())));
    }

    for (const TKeyword& keyword : kKeywords)
        if (upper == keyword.name) {
            Found = true;
            return KeywordValue(keyword.word, *joint, sides, touch, r);
        }

    // The parent steps in only after the keywords, which must still see that no object was named.
    if (!r)
        r = joint->Parent();
    if (auto* element = dynamic_cast<TElement*>(r))
        return ElementValue(*joint, *element, rest, Found);
    if (auto* board = dynamic_cast<Tdaska*>(r))
        return board->GetOutVarValue(rest, Found);
    Found = false;
    return 0;
}

} // namespace kastro
