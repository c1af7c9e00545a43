/*
 * Looks a board material up in the catalogue by its index and returns its facts or its order code.
 */
#include "catalogues/mattexlist.h"
#include "model/modelservices.h"

namespace kastro {

std::optional<TMaterialFacts> CatalogueMaterialFacts(int index)
{
    const TMaterijalObj* material = Materijali().GetMatData(index);
    if (!material)
        return std::nullopt;
    return TMaterialFacts{material->Naziv, int(material->Tip), material->KategorijaCijene,
                          material->KategorijaStrojneObrade, material->KategorijaPovrsinskeObrade, material->God};
}

std::string CatalogueMaterialCode(int index, double thickness, double length, double width)
{
    // The sizes go on in the reverse of this function's parameter order: width, length, thickness.
    return MaterijalSifra(Materijali().GetMatData(index), float(width), float(length), float(thickness));
}

} // namespace kastro
