/*
 * Makes the program-wide default-hardware store at start-up and passes loading and saving on to
 * it; both do nothing while there is no store.
 */
#include "joints/defaulthardwarestartup.h"

#include "joints/defaulthardware.h"
#include "joints/dodajpotrosni.h"

namespace kastro {

void RegisterDefaultHardware()
{
    if (!DefinicijaPotrosnog())
        SetDefinicijaPotrosnog(std::make_unique<TDefinicijaPotrosnog>());
    RegisterDodajPotrosni();
}

void LoadDefaultHardware(const std::vector<std::string>& perTypeFiles, const std::string& definitionsFile)
{
    TDefinicijaPotrosnog* store = DefinicijaPotrosnog();
    if (!store)
        return;
    // The names must be in place first, as LoadDefauts falls back on them.
    store->TPotArrayFN = perTypeFiles;
    store->LoadDefauts(definitionsFile);
}

void SaveDefaultHardware()
{
    if (TDefinicijaPotrosnog* store = DefinicijaPotrosnog())
        store->SaveAll();
}

} // namespace kastro
