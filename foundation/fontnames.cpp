/*
 * Asks fontconfig for the family names of the scalable fonts, copies and sorts them, and appends
 * them to the caller's list without neighbouring repeats.
 */
#include "foundation/fontnames.h"

#include "foundation/textcase.h"

#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace kastro {

void GetFontNames(std::vector<std::string>& names)
{
    // The smart pointers carry fontconfig's own destroy functions, so each early return below
    // still frees what was built.
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcPatternBuild(nullptr, FC_SCALABLE, FcTypeBool, FcTrue, nullptr), FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                       FcObjectSetDestroy);
    if (!pattern || !objects)
        return;
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, pattern.get(), objects.get()),
                                                                  FcFontSetDestroy);
    if (!fonts)
        return;
    std::vector<std::string> families;
    for (int i = 0; i < fonts->nfont; ++i) {
        // The string belongs to the font set, so it is copied before the set is destroyed on
        // return.
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
            families.emplace_back(reinterpret_cast<const char*>(family));
    }
    // Sorting brings equal names together, which the comparison with only the last name below
    // relies on.
    std::sort(families.begin(), families.end());
    for (std::string& family : families)
        if (names.empty() || !SameTextUtf8(names.back(), family))
            names.push_back(std::move(family));
}

} // namespace kastro
