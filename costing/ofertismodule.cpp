/*
 * Runs one offer command against a plug-in that is loaded and unloaded around that command.
 * RunOfferCommand loads the library, has the chosen generator build the cost data, passes it to
 * the plug-in's entry point and frees the library again. The steps share one program-wide binding,
 * whose entry points stay null when the library or a symbol is not found, so callers test the
 * pointers instead of an error code.
 */
#include "costing/ofertismodule.h"

#include "costing/kalkdata.h"
#include "costing/kalkgenerators.h"
#include "foundation/codepage.h"
#include "foundation/folders.h"
#include "foundation/useralerts.h"

#include <dlfcn.h>

#include <algorithm>

namespace kastro {

TOfertisBinding& OfertisBinding()
{
    static TOfertisBinding binding;
    return binding;
}

TLanguageRecord MakeLanguageRecord(const std::string& folder)
{
    // Zeroed first, so that bytes the conversion does not write are not stray stack contents when
    // the whole record is copied.
    unsigned char record[256]{};
    Utf8ToShortString(folder, record);
    TLanguageRecord result;
    std::copy(std::begin(record), std::end(record), result.begin());
    return result;
}

namespace {

void ClearEntryPoints(TOfertisBinding& binding)
{
    binding.StarOfertis = nullptr;
    binding.StarOfertisK4 = nullptr;
    binding.ListaPredlozaka = nullptr;
}

template <typename T>
T EntryPoint(void* module, const char* name)
{
    // dlsym gives null for a name the library lacks; CallOfertis relies on that to choose between
    // the two start functions.
    return reinterpret_cast<T>(dlsym(module, name));
}

} // namespace

void LoadOfertisModule()
{
    TOfertisBinding& binding = OfertisBinding();
    try {
        ClearEntryPoints(binding);
        binding.Module = nullptr;
        // Only the System folder's own file: never a library found along a search path.
        const std::string path = SystemFolder + kOfertisLibrary;
        binding.Module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!binding.Module)
            return;
        binding.StarOfertis = EntryPoint<TStarOfertis>(binding.Module, "StarOfertis");
        binding.StarOfertisK4 = EntryPoint<TStarOfertisK4>(binding.Module, "StarOfertisK4");
        binding.ListaPredlozaka = EntryPoint<TListaPredlozaka>(binding.Module, "ListaPredlozaka");
    } catch (...) {
        ShowMessage("Ofer initialization Exception !!!");
    }
}

void CallOfertis(std::uint32_t windowHandle, TKalkDataClass* data, int templateIndex)
{
    const TOfertisBinding& binding = OfertisBinding();
    if (binding.StarOfertisK4) {
        // The record is a local, so the pointer handed to the plug-in is valid only during the
        // call.
        const TLanguageRecord language = MakeLanguageRecord(LanguageFolderName());
        binding.StarOfertisK4(windowHandle, data, templateIndex, language.data());
    } else if (binding.StarOfertis) {
        binding.StarOfertis(windowHandle, data, templateIndex);
    }
}

void FreeOfertisModule()
{
    TOfertisBinding& binding = OfertisBinding();
    // The pointers are cleared before dlclose, because afterwards they could lead into unmapped
    // code.
    ClearEntryPoints(binding);
    if (!binding.Module)
        return;
    if (dlclose(binding.Module) != 0) {
        ShowMessage("Ofer close Exception !!!");
        return;
    }
    binding.Module = nullptr;
}

void RunOfferCommand(std::uint32_t windowHandle, const std::vector<TKastroObject*>& list, int generator,
                     int templateIndex, const IProjectDescription* description)
{
    LoadOfertisModule();
    if (OfertisBinding().StarOfertis && !list.empty())
        if (const TKalkGenerator generate = KalkGenerator(generator)) {
            try {
                // Owned by the try block, so the data is destroyed before FreeOfertisModule
                // unloads the library, also when an exception is caught.
                std::unique_ptr<TKalkDataClass> data = generate(list, description);
                CallOfertis(windowHandle, data.get(), templateIndex);
            } catch (...) {
                ShowMessage("acces 2");
            }
        }
    FreeOfertisModule();
}

} // namespace kastro
