/*
 * Stores the project's other sales as one XML node and appends them to a list again on loading.
 * Writer and reader meet only in the node and attribute names, so a new attribute has to be added
 * to both. The reader goes by name: the order of attributes does not matter and unknown ones are
 * passed over.
 */
#include "projectfiles/xmlothersales.h"

#include "catalogues/dodatnaprodaja.h"
#include "projectfiles/xmlvalues.h"

#include <cstring>

namespace kastro {

void WriteOtherSalesNode(pugi::xml_node root, const TdodatnaProdaja& sales)
{
    if (sales.GetCount() == 0)
        return;
    pugi::xml_node node = root.append_child("OSTALAPRODAJA");
    // ReadOtherSalesNode does not use the count: a COUNT of 5 over three OSTALORED nodes gives
    // three rows.
    PutInt(node, "COUNT", sales.GetCount());
    for (int i = 0; i < sales.GetCount(); ++i) {
        const TredDodatneProdaje& row = *sales.GetRed(i);
        pugi::xml_node line = node.append_child("OSTALORED");
        PutText(line, "SIFRA", row.Sifra);
        PutText(line, "OPIS", row.Opis);
        PutText(line, "JMJ", row.jmj);
        PutReal(line, "KOL", row.kolicina);
        PutReal(line, "CIJENA", row.cijena);
        PutReal(line, "RAB", row.rabat);
    }
}

void ReadOtherSalesNode(const pugi::xml_node& node, TdodatnaProdaja& sales)
{
    for (const pugi::xml_node& line : node.children("OSTALORED")) {
        // The row is made before its attributes are read, so a missing attribute leaves the new
        // row's own value.
        TredDodatneProdaje& row = *sales.NoviRed();
        for (const pugi::xml_attribute& a : line.attributes()) {
            const char* name = a.name();
            if (!std::strcmp(name, "SIFRA"))
                row.Sifra = a.value();
            else if (!std::strcmp(name, "OPIS"))
                row.Opis = a.value();
            else if (!std::strcmp(name, "JMJ"))
                row.jmj = a.value();
            else if (!std::strcmp(name, "KOL"))
                row.kolicina = ReadReal(line, a);
            else if (!std::strcmp(name, "CIJENA"))
                row.cijena = ReadReal(line, a);
            else if (!std::strcmp(name, "RAB"))
                row.rabat = ReadReal(line, a);
        }
    }
}

} // namespace kastro
