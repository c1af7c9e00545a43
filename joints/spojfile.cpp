// The joint file: which macro each side of a joint takes, for boards of a name, type
// and orientation, with the macro files beside it.
#include "foundation/folders.h"
#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "joints/macropath.h"
#include "joints/makro.h"
#include "joints/spoj.h"
#include "model/daska.h"
#include "model/element.h"

#include <array>
#include <limits>
#include <cctype>
#include <filesystem>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// What a side of a joint file names: the object's name without its trailing digits,
// its board type and orientation (-1 for an object that is no board).
struct TJointSide {
    std::string naziv;
    int tip = -1;
    int smjer = -1;
};

// Walks back from the end over the digits: "Polica12" gives "Polica", while "12" is kept whole so
// that the name never becomes empty. Digits inside a name stay.
std::string NameWithoutTrailingDigits(const std::string& name)
{
    // The cast to unsigned char below is needed because isdigit is undefined for negative char
    // values, which letters outside ASCII can have.
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1])))
        --end;
    return end == 0 ? name : name.substr(0, end);
}

TJointSide SideOf(const TFileWorker* object)
{
    TJointSide side;
    side.naziv = NameWithoutTrailingDigits(Tspoj::GetImeObj(object));
    if (const auto* board = dynamic_cast<const Tdaska*>(object)) {
        side.tip = board->TipDaske();
        side.smjer = int(board->Smjer());
    }
    return side;
}

// A missing key answers the fallback, and so does text that is no number. A fraction is cut toward
// zero, so 2.7 reads as 2.
int IntValue(const StringList& keys, const char* key, int fallback)
{
    const int index = keys.IndexOfName(key);
    if (index < 0)
        return fallback;
    // A number no int holds (TIP1=1e20, NAN) is no type or orientation: the fallback stays.
    const double value = TextToFloatDef(keys.ValueFromIndex(index), fallback);
    // The range is tested on the double because converting a value outside int is undefined. NaN
    // fails both comparisons and takes the fallback too.
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max() ? int(value)
                                                                                                  : fallback;
}

// Overwrites only what the file states. The caller passes a side already filled from the joint's
// own object, so an absent key keeps that object's value.
void ReadSide(const StringList& keys, int n, TJointSide& side)
{
    const std::string k = std::to_string(n);
    if (const int index = keys.IndexOfName("NAZIV" + k); index >= 0)
        side.naziv = keys.ValueFromIndex(index);
    side.tip = IntValue(keys, ("TIP" + k).c_str(), side.tip);
    side.smjer = IntValue(keys, ("SMJER" + k).c_str(), side.smjer);
}

// Levels of matching: name, type and orientation; type and orientation; orientation.
bool Same(const TJointSide& a, const TJointSide& b, int level)
{
    // Each level drops one test: level 0 compares all three values, level 1 ignores the name,
    // level 2 also the type. Orientation has to agree at every level.
    return (level > 0 || a.naziv == b.naziv) && (level > 1 || a.tip == b.tip) && a.smjer == b.smjer;
}

} // namespace

bool Tspoj::SaveJointFile(const std::string& Fn) const
{
    const fs::path folder = fs::path(Fn).parent_path();
    StringList lines;
    // Both arrays follow the file's numbering, shifted by one: index 0 is written under the keys
    // ending in 1.
    const std::array<const TMakro*, 2> macros{Fmakro1.get(), Fmakro2.get()};
    const std::array<const TFileWorker*, 2> objects{First(), Second()};
    for (int n = 0; n < 2; ++n) {
        const TJointSide side = SideOf(objects[size_t(n)]);
        const std::string k = std::to_string(n + 1);
        lines.Add("MAKRO" + k + "=" + macros[size_t(n)]->Naziv());
        lines.Add("NAZIV" + k + "=" + side.naziv);
        lines.Add("TIP" + k + "=" + std::to_string(side.tip));
        lines.Add("SMJER" + k + "=" + std::to_string(side.smjer));
    }
    bool saved = lines.SaveToFile(Fn, TextEncoding::Ansi);
    // SaveMakro stands before "&& saved" so that the second macro is still written after an
    // earlier failure. A macro name for which PathInsideFolder gives no path counts as a failure.
    for (const TMakro* makro : macros)
        if (const auto file = PathInsideFolder(folder.string(), makro->Naziv() + ".KMK"))
            saved = makro->SaveMakro(*file) && saved;
        else
            saved = false;
    return saved;
}

bool Tspoj::LoadJointFile(const std::string& Fn)
{
    std::error_code ec;
    if (!fs::is_regular_file(Fn, ec))
        return false;
    StringList keys;
    if (!keys.LoadFromFile(Fn))
        return false;
    const TJointSide first = SideOf(First()), second = SideOf(Second());
    // The sides start as copies of the joint's objects, so a key the file leaves out agrees with
    // the object in the same place.
    TJointSide side1 = first, side2 = second;
    ReadSide(keys, 1, side1);
    ReadSide(keys, 2, side2);

    // "." + the first letter of the joint file's extension + "MK".
    const std::string extension = fs::path(Fn).extension().string();
    // An extension such as ".KSP" gives ".KMK" and ".BSP" gives ".BMK"; without an extension it is
    // ".MK".
    const std::string macroExtension = "." + (extension.size() > 1 ? extension.substr(1, 1) : std::string()) + "MK";
    const std::string folder = fs::path(Fn).parent_path().string();
    // Looks beside the joint file first, then under ProgramFolder with the side's PATH text put
    // directly before the name, so that text has to bring its own separator.
    const auto macroFile = [&](int n) -> std::optional<std::string> {
        const std::string k = std::to_string(n);
        const std::string name = keys.Value("MAKRO" + k) + macroExtension;
        if (auto beside = ExistingFileInsideFolder(folder, name))
            return beside;
        return ExistingFileInsideFolder(ProgramFolder, keys.Value("PATH" + k) + name);
    };

    // The strictest level is tried first in both directions, so a crossed match by name wins over
    // a straight match by type. Within one level straight wins.
    for (int level = 0; level < 3; ++level) {
        const bool straight = Same(side1, first, level) && Same(side2, second, level);
        const bool crossed = !straight && Same(side1, second, level) && Same(side2, first, level);
        if (!straight && !crossed)
            continue;
        const auto file1 = macroFile(1), file2 = macroFile(2);
        // In a crossed match the file's first side describes the joint's second object, so its
        // macro goes into Fmakro2.
        TMakro& forSide1 = straight ? *Fmakro1 : *Fmakro2;
        TMakro& forSide2 = straight ? *Fmakro2 : *Fmakro1;
        if (file1)
            forSide1.LoadMakro(*file1);
        if (file2)
            forSide2.LoadMakro(*file2);
        // The answer tells that the sides matched. A side whose macro file was not found keeps the
        // macro it had.
        return true;
    }
    return false;
}

} // namespace kastro
