#pragma once
// The default data of the two plug-ins, written by their own classes into a program
// folder: Ofertis' currencies and offer template (Ofertis/data) and Plotnik's default
// page definition (pkp/PkpDefault.pkd).

#include <filesystem>

namespace kastro::shipped {

void WritePluginData(const std::filesystem::path& programFolder);

} // namespace kastro::shipped
