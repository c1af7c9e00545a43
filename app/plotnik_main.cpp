// plotnik [document.pkp]: the page-layout plug-in on its own. The library is loaded
// from the System folder beside this program by its file name, opened as a host opens
// it (with the given document loaded as "Učitaj..." loads one) and run until its
// window closes.

#include "app/pluginprogram.h"
#include "foundation/ui/qttranslations.h"
#include "plugins/plotnik/plotnikentry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kastro::LoadProgramQtTranslations();
    const std::optional<std::string> document = kastro::DocumentArgument(argc, argv, "plotnik");
    if (!document)
        return 2;
    std::string library;
    void* module = kastro::OpenPluginLibrary("plotnik", kastro::kPlotnikLibrary, library);
    if (!module)
        return 1;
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
    if (!document->empty())
        open(document->c_str());
    visible(1);
    const int result = app.exec();
    dlclose(module);
    return result;
}
