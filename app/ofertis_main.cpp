// ofertis [document.ofr]: the offer plug-in on its own. The library is loaded from the
// System folder beside this program by its file name and started as Kastro starts it,
// on an empty cost document, or with the given document opened in its window as its
// "Otvori" opens one (title, pictures and currency included).

#include "app/pluginprogram.h"
#include "costing/kalkdata.h"
#include "costing/ofertismodule.h"
#include "foundation/ui/qttranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kastro::LoadProgramQtTranslations();
    const std::optional<std::string> document = kastro::DocumentArgument(argc, argv, "ofertis");
    if (!document)
        return 2;
    std::string library;
    void* module = kastro::OpenPluginLibrary("ofertis", kastro::kOfertisLibrary, library);
    if (!module)
        return 1;
    const char* entry = document->empty() ? "StarOfertisK4" : "StarOfertisDokument";
    void* start = dlsym(module, entry);
    if (!start) {
        std::fprintf(stderr, "ofertis: %s has no %s\n", library.c_str(), entry);
        dlclose(module);
        return 1;
    }
    const kastro::TLanguageRecord language{};
    if (document->empty()) {
        kastro::TKalkDataClass empty;
        reinterpret_cast<kastro::TStarOfertisK4>(start)(0, &empty, -1, language.data());
    } else {
        reinterpret_cast<kastro::TStarOfertisDokument>(start)(0, document->c_str(), -1, language.data());
    }
    dlclose(module);
    return 0;
}
