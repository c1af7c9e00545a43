#include "plugins/nimbex/storages.h"

#include "plugins/nimbex/gdrivestorage.h"

namespace kastro::nimbex {

std::unique_ptr<TCloudStorage> CreateStorage(unsigned index, const std::string& settingsFile)
{
    if (index > 4)
        return nullptr;
    TCloudSettings settings = ReadCloudSettings(settingsFile, kStorageSections[index]);
    switch (index) {
    case 0:
        return std::make_unique<TGDriveStorage>(std::move(settings));
    }
    return nullptr;
}

} // namespace kastro::nimbex
