// ofertis [document.ofr]: the offer plug-in on its own. The library is loaded from the
// System folder beside this program by its file name and started as Kastro starts it,
// on an empty cost document or on the given document.

#include "costing/kalkdata.h"
#include "costing/ofertismodule.h"
#include "foundation/paths.h"
#include "foundation/ui/qttranslations.h"

#include <QApplication>

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kastro::LoadProgramQtTranslations();
    kastro::TKalkDataClass document;
    if (argc > 1) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(argv[1], ec)) {
            std::fprintf(stderr, "ofertis: no such document: %s\n", argv[1]);
            return 2;
        }
        document.LoadFromFile(argv[1]);
    }
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    const std::string library = kastro::FindPathNoCase(program, std::string("System/") + kastro::kOfertisLibrary);
    void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "ofertis: %s\n", dlerror());
        return 1;
    }
    auto start = reinterpret_cast<kastro::TStarOfertisK4>(dlsym(module, "StarOfertisK4"));
    if (!start) {
        std::fprintf(stderr, "ofertis: %s has no StarOfertisK4\n", library.c_str());
        dlclose(module);
        return 1;
    }
    const kastro::TLanguageRecord language{};
    start(0, &document, -1, language.data());
    dlclose(module);
    return 0;
}
