/*
 * Sets up the translator and loads the texts, names and messages of the chosen language. An
 * existing translator is reused and its file settings are overwritten; a language argument takes
 * precedence over the stored folder.
 */
#include "plugins/ofertis/ui/ofertisjezik.h"

#include "foundation/folders.h"
#include "foundation/languagefiles.h"
#include "foundation/translator.h"

namespace kastro::ofertis {

std::string PostaviJezik(const TOfertisFolders& folders, const std::string& languageArgument)
{
    if (!Translator)
        Translator = std::make_unique<TTranslator>();
    // The windows' texts live in files of their own, apart from the host's.
    Translator->CollectedTextsFile = "OFR.txt";
    Translator->FormTextsBase = "OFR";
    InitTranslatorSkipLists();
    AddTranslatorIgnoreClass("TPANEL");
    AddTranslatorIgnoreClassProp("TTOOLBUTTON", "CAPTION");
    AddTranslatorIgnoreClassProp("TCOMBOBOX", "TEXT");

    SystemFolder = folders.System;
    TOfertisJezik jezik = UcitajJezik(folders);
    // Replaces only the folder; the System value still comes from the stored settings.
    if (!languageArgument.empty())
        jezik.JezikMapa = languageArgument;
    std::string name = jezik.JezikMapa;
    // The folder name is used without trailing separators, so "Abc\\" becomes "Abc", while the
    // caller gets the folder back as it was given.
    while (!name.empty() && (name.back() == '\\' || name.back() == '/'))
        name.pop_back();
    SetLanguageFolderName(name);

    Translator->Mode = static_cast<uint8_t>(jezik.System);
    Translator->AWords.Reload(LanguageFile("Text.lng"));
    LoadLanguageNames(LanguageFile("Names.lng"));
    TlangNames().TranslateNewMSG(LanguageFile("Message.lng"));
    return jezik.JezikMapa;
}

} // namespace kastro::ofertis
