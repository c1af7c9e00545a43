#include "projectfiles/missinghardware.h"

#include "foundation/log.h"
#include "model/catalogues.h"
#include "shell/failactionlist.h"

namespace kastro {

namespace {

constexpr std::size_t MaxKeyLength = 255;

} // namespace

TPotDataRef FindHardwareEntry(TTipPotrosnog kind, const std::string& guid, const std::string& name)
{
    TPotDataRef entry = guid.empty() ? nullptr : PotrosniData().GetDataByGUID(guid, kind);
    return entry ? entry : PotrosniData().GetDataByNaziv(name, kind);
}

TPotDataRef ResolveMissingHardware(TTipPotrosnog kind, const std::string& guid, const std::string& name,
                                   int bandType)
{
    if (!FailActionList)
        return nullptr;
    try {
        const std::string key = guid.substr(0, MaxKeyLength);
        FailActionList->Find(key).Opis = name;
        std::string replacement;
        switch (FailActionList->StartAction(static_cast<std::uint8_t>(kind), key, MaxKeyLength, replacement)) {
        case TfailActionObj::Replace:
            return PotrosniData().GetDataByGUID(replacement, kind);
        case TfailActionObj::GenerateNew: {
            TPotDataObj entry;
            entry.Ozni = guid;
            entry.Naziv = name;
            entry.TipDuznog = bandType;
            return PotrosniData().Add(kind, std::move(entry));
        }
        default:
            return nullptr;
        }
    } catch (const std::exception& e) {
        LogError("Hardware item " + name + " left out: " + e.what());
        return nullptr;
    }
}

} // namespace kastro
