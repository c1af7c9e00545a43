// plotnik [document.pkp]: the page-layout plug-in on its own. The library is loaded
// from the System folder beside this program by its file name, opened as a host opens
// it (with the given document loaded as "Učitaj..." loads one) and run until its
// window closes.

#include "foundation/paths.h"
#include "plugins/plotnik/plotnikentry.h"
#include "foundation/ui/qttranslations.h"

#include <QApplication>

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kastro::LoadProgramQtTranslations();
    std::string document;
    if (argc > 1) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(argv[1], ec)) {
            std::fprintf(stderr, "plotnik: no such document: %s\n", argv[1]);
            return 2;
        }
        document = std::filesystem::absolute(argv[1], ec).string();
    }
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    const std::string library = kastro::FindPathNoCase(program, std::string("System/") + kastro::kPlotnikLibrary);
    void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "plotnik: %s\n", dlerror());
        return 1;
    }
    auto init = reinterpret_cast<kastro::TInitPlotnikK4>(dlsym(module, "InitPlotnikK4"));
    auto visible = reinterpret_cast<kastro::TPlotVisible>(dlsym(module, "PlotVisible"));
    auto open = reinterpret_cast<kastro::TOtvoriPlotnik>(dlsym(module, "OtvoriPlotnik"));
    if (!init || !visible || !open) {
        std::fprintf(stderr, "plotnik: %s lacks its entry points\n", library.c_str());
        dlclose(module);
        return 1;
    }
    const unsigned char noLanguage[1] = {0};
    init(reinterpret_cast<std::intptr_t>(&app), noLanguage);
    if (!document.empty())
        open(document.c_str());
    visible(1);
    const int result = app.exec();
    dlclose(module);
    return result;
}
