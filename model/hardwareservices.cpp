// The hardware catalogue's answers to the model: fitting a piece to its space,
// replacements by variable value, and the code, price row and colour of an edge band.
#include "foundation/numtext.h"
#include "model/modelservices.h"
#include "model/potrosni.h"

namespace kastro {

void CatalogueFitAccessory(TKomadni& piece, const Vec3f& space)
{
    const TPotDataObj* item = piece.Data();
    if (!item || item->EQCount() == 0)
        return;
    TPotDataObj* fitting = const_cast<TPotDataObj*>(item)->FindAccepableEq({space[0], space[1], space[2]});
    piece.Active = fitting != nullptr;
    if (fitting && fitting != item)
        piece.SetData(RefOf(fitting));
}

void CatalogueHardwareVarChange(Tpotrosni& list, const std::string& name, double value)
{
    list.OnVarChange(name, FloatToText(value));
}

std::string CatalogueBandCode(const TDuzni& band, double thickness)
{
    return band.Getsifra(thickness);
}

std::optional<TBandPriceRow> CatalogueBandPriceRow(const TDuzni& band, double thickness)
{
    const TCjPotobj* row = band.GetCjPot(thickness);
    if (!row)
        return std::nullopt;
    return TBandPriceRow{row->KategorijaTrake, row->KategorijaCijeneTrake};
}

std::optional<unsigned> CatalogueBandColour(const TDuzni& band)
{
    if (!band.Data() || !band.Data()->data)
        return std::nullopt;
    return unsigned(band.Data()->data->Boja);
}

} // namespace kastro
