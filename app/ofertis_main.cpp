// ofertis [document.ofr]: the offer plug-in on its own. The library is loaded from the
// System folder beside this program by its file name and started as Kastro starts it,
// on an empty cost document, or with the given document opened in its window as its
// "Otvori" opens one (title, pictures and currency included).

#include "costing/kalkdata.h"
#include "costing/ofertismodule.h"
#include "foundation/paths.h"
#include "foundation/ui/qttranslations.h"

#include <QApplication>

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>

namespace {

// The plug-in's start on a document file (its path in UTF-8).
using TStarOfertisDokument = void (*)(std::uint32_t windowHandle, const char* fileName, std::int32_t templateIndex,
                                      const unsigned char* language);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kastro::LoadProgramQtTranslations();
    std::string document;
    if (argc > 1) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(argv[1], ec)) {
            std::fprintf(stderr, "ofertis: no such document: %s\n", argv[1]);
            return 2;
        }
        document = std::filesystem::absolute(argv[1], ec).string();
    }
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    const std::string library = kastro::FindPathNoCase(program, std::string("System/") + kastro::kOfertisLibrary);
    void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "ofertis: %s\n", dlerror());
        return 1;
    }
    const char* entry = document.empty() ? "StarOfertisK4" : "StarOfertisDokument";
    void* start = dlsym(module, entry);
    if (!start) {
        std::fprintf(stderr, "ofertis: %s has no %s\n", library.c_str(), entry);
        dlclose(module);
        return 1;
    }
    const kastro::TLanguageRecord language{};
    if (document.empty()) {
        kastro::TKalkDataClass empty;
        reinterpret_cast<kastro::TStarOfertisK4>(start)(0, &empty, -1, language.data());
    } else {
        reinterpret_cast<TStarOfertisDokument>(start)(0, document.c_str(), -1, language.data());
    }
    dlclose(module);
    return 0;
}
