#pragma once
// Offer documents (.ofr): the cost data's text with the title under "NASLOV" on one
// line. Reading also takes the "HEXNASLOV" title the main program writes.

#include "costing/kalkdata.h"

#include <functional>
#include <memory>
#include <string>

namespace kastro::ofertis {

// The document's lines, the title as "NASLOV=" with line breaks and NULs removed.
StringList OfrSaveList(const TKalkDataClass& document);
// Every group of the document, the other costs and each one's correction group.
void ZaSvakuGrupu(TKalkDataClass& document, const std::function<void(Tgrupa&)>& visit);
// The document's currency, given as well to every group, the other costs and their
// correction groups, so that every amount is in that currency; none leaves all at
// rate 1.
void PostaviValutuDokumenta(TKalkDataClass& document, Tvaluta* valuta);

// Written whole or not at all; false with the reason in error.
bool SaveOfrFile(const TKalkDataClass& document, const std::string& fileName, std::string* error = nullptr);
// A new document read from the file, its currency every group's (a group's own is not
// read back); none, with the reason in error, when the file cannot be read or is no
// cost document. The caller's open document is never touched.
std::unique_ptr<TKalkDataClass> LoadOfrFile(const std::string& fileName, std::string* error = nullptr);

} // namespace kastro::ofertis
