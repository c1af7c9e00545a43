/*
 * Builds the storage client for a table index, giving it the settings read from its own section.
 */
#include "plugins/nimbex/storages.h"

#include "plugins/nimbex/gdrivestorage.h"
#include "plugins/nimbex/pathstorages.h"

namespace kastro::nimbex {

std::unique_ptr<TCloudStorage> CreateStorage(unsigned index, const std::string& settingsFile)
{
    // The check comes before the array access. The order of kStorageSections and of the cases must
    // agree, or a client gets another one's settings.
    if (index > 4)
        return nullptr;
    TCloudSettings settings = ReadCloudSettings(settingsFile, kStorageSections[index]);
    switch (index) {
    case 0:
        return std::make_unique<TGDriveStorage>(std::move(settings));
    case 1:
        return std::make_unique<TDropBoxStorage>(std::move(settings));
    case 2:
        return std::make_unique<TSkyDriveStorage>(std::move(settings));
    case 3:
        return std::make_unique<TBoxNetStorage>(std::move(settings));
    case 4:
        return std::make_unique<TBitCasaStorage>(std::move(settings));
    }
    return nullptr;
}

} // namespace kastro::nimbex
