/*
 * Keeps the single hook table, created on the first call.
 */
#include "editor/ui/editorhooks.h"

namespace kastro {

TElementEditorHooks& ElementEditorHooks()
{
    static TElementEditorHooks hooks;
    return hooks;
}

} // namespace kastro
