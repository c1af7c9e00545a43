#include "drafting/ui/setuptranslation.h"

#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"

namespace kastro {

void TranslateSetupForm(QObject* form, const std::string& section)
{
    // The skip list counts each entry, so this leaves the program-wide list as it was.
    const char* const untranslated[] = {"TComboBox", "TToolButton"};
    for (const char* cls : untranslated)
        AddTranslatorIgnoreClass(cls);
    TranslateForm(form, section);
    for (const char* cls : untranslated)
        RemoveTranslatorIgnoreClass(cls);
}

} // namespace kastro
