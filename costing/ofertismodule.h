#pragma once
// The binding of the offer-document plug-in: the main program loads the shared library
// from its System folder for each offer command, hands it the cost data built by the
// chosen generator and unloads it again. The plug-in copies what it keeps.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kastro {

class IProjectDescription;
class TKalkDataClass;
class TKastroObject;

// The plug-in's file in the System folder.
inline constexpr const char* kOfertisLibrary = "Ofertis.so";

// The language record: one length byte and up to 255 single-byte characters.
using TLanguageRecord = std::array<unsigned char, 256>;

// The plug-in's C entry points.
extern "C" {
using TStarOfertis = void (*)(std::uint32_t windowHandle, TKalkDataClass* data, std::int32_t templateIndex);
using TStarOfertisK4 = void (*)(std::uint32_t windowHandle, TKalkDataClass* data, std::int32_t templateIndex,
                                const unsigned char* language);
using TListaPredlozaka = std::int32_t (*)(unsigned char (*names)[256]);
// The ofertis program's start on a document file (its path in UTF-8).
using TStarOfertisDokument = void (*)(std::uint32_t windowHandle, const char* fileName, std::int32_t templateIndex,
                                      const unsigned char* language);
}

// The program-wide binding state: all empty while no plug-in is loaded.
struct TOfertisBinding {
    void* Module = nullptr;
    TStarOfertis StarOfertis = nullptr;
    TStarOfertisK4 StarOfertisK4 = nullptr;
    TListaPredlozaka ListaPredlozaka = nullptr;
};
TOfertisBinding& OfertisBinding();

// The current language folder ("Croatian\") as a language record, in Windows-1250.
TLanguageRecord MakeLanguageRecord(const std::string& folder);

void LoadOfertisModule();
// StarOfertisK4 with the language record when the plug-in has it, else StarOfertis.
void CallOfertis(std::uint32_t windowHandle, TKalkDataClass* data, int templateIndex);
void FreeOfertisModule();

// The offer command on a list of objects (the selection or all top elements) with a
// generator choice and a template index.
void RunOfferCommand(std::uint32_t windowHandle, const std::vector<TKastroObject*>& list, int generator,
                     int templateIndex, const IProjectDescription* description);

} // namespace kastro
