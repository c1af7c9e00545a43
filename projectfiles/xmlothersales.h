#pragma once
// The project's other sales in the XML generation of project files: "OSTALAPRODAJA"
// with the row count and one "OSTALORED" per row (code, description, unit, quantity,
// price and discount in per cent).

#include <pugixml.hpp>

namespace kastro {

class TdodatnaProdaja;

// Nothing for a list without rows.
void WriteOtherSalesNode(pugi::xml_node root, const TdodatnaProdaja& sales);
// Appends a row per "OSTALORED"; other children are skipped.
void ReadOtherSalesNode(const pugi::xml_node& node, TdodatnaProdaja& sales);

} // namespace kastro
