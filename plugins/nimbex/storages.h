#pragma once
// The storage table: index 0 Google Drive, 1 Dropbox, 2 SkyDrive, 3 Box, 4 BitCasa.

#include "plugins/nimbex/cloudstorage.h"

#include <memory>
#include <string>

namespace kastro::nimbex {

// The client of that index with its section of the settings file; none for other indexes.
std::unique_ptr<TCloudStorage> CreateStorage(unsigned index, const std::string& settingsFile);

} // namespace kastro::nimbex
