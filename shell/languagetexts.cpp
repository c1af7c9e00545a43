/*
 * Both functions build their file names through LanguageFile at each call, so calling them again
 * reads the language then current; without a translator its lists are skipped.
 */
#include "shell/languagetexts.h"

#include "foundation/folders.h"
#include "foundation/languagefiles.h"
#include "foundation/translator.h"

namespace kastro {

void LoadLanguageTexts()
{
    LoadLanguageNames(LanguageFile("Names.lng"));
    TlangNames().TranslateNewMSG(LanguageFile("Message.lng"));
}

void ReloadTranslatorWordLists()
{
    if (!Translator)
        return;
    Translator->AWords.Reload(LanguageFile("Text.lng"));
    Translator->Element_Parts_and_folders.Reload(LanguageFile("UserParts.lng"));
}

} // namespace kastro
