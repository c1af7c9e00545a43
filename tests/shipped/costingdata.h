#pragma once
// The shipped costing data, written by the program's own objects into a System
// folder: the price margins of materials, fittings and edge bands, the services, and
// the costing template list with its work prices and time norms (cutting, edge
// banding, drilling, grooving and assembly).

#include <filesystem>

namespace kastro::shipped {

void WriteCostingData(const std::filesystem::path& systemFolder);

} // namespace kastro::shipped
