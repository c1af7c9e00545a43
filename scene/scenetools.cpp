/*
 * Holds the program's single set of tool-window entries, created on first use.
 */
#include "scene/scenetools.h"

namespace kastro {

int EditCommandState = 0;
bool PathEditing = false;

TSceneToolWindows& SceneToolWindows()
{
    static TSceneToolWindows windows;
    return windows;
}

} // namespace kastro
