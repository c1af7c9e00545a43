/*
 * Matches hardware items to catalogue entries by plain lookup, and for an item without a match
 * turns the answer of the shared FailActionList into a replacement, a new entry or a null
 * reference.
 */
#include "projectfiles/missinghardware.h"

#include "foundation/log.h"
#include "catalogues/potrosnidata.h"
#include "foundation/failactionlist.h"

namespace kastro {

namespace {

constexpr std::size_t MaxKeyLength = 255;

} // namespace

TPotDataRef FindHardwareEntry(TTipPotrosnog kind, const char* guid, const char* name)
{
    if (*guid)
        if (TPotDataObj* entry = PotrosniData().GetDataByGUID(guid, kind))
            return RefOf(entry);
    return RefOf(PotrosniData().GetDataByNaziv(name, kind));
}

TPotDataRef ResolveMissingHardware(TTipPotrosnog kind, const std::string& guid, const std::string& name,
                                   int bandType)
{
    if (!FailActionList)
        return nullptr;
    // A failure in the question, the lookup or the creation is logged and ends as null, so no
    // std::exception from them reaches the caller.
    try {
        // The item's name goes in as the question's description; the replacement key comes back.
        std::string text = name;
        // The question gets the GUID cut to 255 characters, while a new entry below is made from
        // the full one.
        switch (FailActionList->StartAction(static_cast<std::uint8_t>(kind), guid.substr(0, MaxKeyLength),
                                            MaxKeyLength, text)) {
        case TfailActionObj::Replace:
            return RefOf(PotrosniData().GetDataByGUID(text, kind));
        case TfailActionObj::GenerateNew:
            return RefOf(PotrosniData().MakeNewFromName(kind, guid, bandType, name));
        default:
            return nullptr;
        }
    } catch (const std::exception& e) {
        LogError("Hardware item " + name + " left out: " + e.what());
        return nullptr;
    }
}

} // namespace kastro
