/*
 * Holds the one picker in a static; registering means assigning through the reference.
 */
#include "shell/librarypicker.h"

namespace kastro {

TLibraryElementPicker& LibraryElementPicker()
{
    static TLibraryElementPicker picker;
    return picker;
}

} // namespace kastro
