/*
 * Picks a Qt translation by language name and keeps at most one installed. LoadQtTranslations
 * turns the name into a code, returns early if that code is already in use, and otherwise removes
 * the old translator before trying the new one. The state lives in function statics shared by all
 * calls.
 */
#include "foundation/ui/qttranslations.h"

#include "foundation/textcase.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <utility>

namespace kastro {

std::string QtLanguageCode(const std::string& language)
{
    // Language folders carry the language's own name, in either spelling of its letters.
    static const std::pair<const char*, const char*> kCodes[] = {
        {"HRVATSKI", "hr"},   {"DEUTSCH", "de"},  {"NJEMAČKI", "de"},  {"SLOVENSKI", "sl"},   {"SLOVENŠČINA", "sl"},
        {"SRPSKI", "sr"},     {"ITALIANO", "it"}, {"TALIJANSKI", "it"}, {"POLSKI", "pl"},     {"MAGYAR", "hu"},
        {"ČEŠTINA", "cs"},    {"CESKY", "cs"},    {"SLOVENČINA", "sk"}, {"FRANÇAIS", "fr"},   {"FRANCAIS", "fr"},
        {"ESPAÑOL", "es"},    {"ESPANOL", "es"},  {"ROMÂNĂ", "ro"},    {"ROMANA", "ro"},     {"NEDERLANDS", "nl"},
    };
    // The table is in capitals, so the name is raised to match: "Hrvatski" becomes "HRVATSKI" and
    // gives "hr".
    const std::string upper = UpperUtf8(language);
    for (const auto& [name, code] : kCodes)
        if (upper == name)
            return code;
    return {};
}

bool LoadQtTranslations(const std::string& language)
{
    // Qt does not take ownership of an installed translator, so this static keeps it alive between
    // calls. The two statics are set and cleared together.
    static std::unique_ptr<QTranslator> installed;
    static std::string installedCode;
    const std::string code = QtLanguageCode(language);
    // Kastro loads Croatian as it starts and again from its language setting.
    if (installed && code == installedCode)
        return true;
    // Removal comes before the checks below, so a language without a translation leaves Qt's
    // built-in English texts. The translator is taken out of the application before it is freed.
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
        installedCode.clear();
    }
    if (code.empty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // For "hr" this looks for "qtbase_hr" in Qt's translations folder. On failure nothing is
    // installed, and a later call tries again.
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(code),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    installedCode = code;
    return true;
}

bool LoadProgramQtTranslations()
{
    return LoadQtTranslations("Hrvatski");
}

} // namespace kastro
