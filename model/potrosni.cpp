#include "model/potrosni.h"

#include "foundation/textcase.h"
#include "model/kastroobject.h"
#include "model/modelservices.h"

namespace kastro {

bool TPotrosniOsnovni::Equals(const TPotrosniOsnovni& other) const
{
    const bool sameEntry = Data() == other.Data() || (Data() && other.Data() && Data()->Ozni == other.Data()->Ozni &&
                                                      Data()->Index == other.Data()->Index);
    return Ftip == other.Ftip && sameEntry && Active == other.Active;
}

double TKomadni::PotParam(const std::string& name) const
{
    if (!Data())
        return 0;
    const auto it = Data()->Params.find(UpperUtf8(name));
    return it == Data()->Params.end() ? 0 : it->second;
}

Tpotrosni::~Tpotrosni() = default;

TPotrosniOsnovni* Tpotrosni::GetItem(int index) const
{
    return index >= 0 && index < Count() ? PotMatList[size_t(index)].get() : nullptr;
}

int Tpotrosni::Add(std::unique_ptr<TPotrosniOsnovni> item)
{
    PotMatList.push_back(std::move(item));
    return Count() - 1;
}

bool Tpotrosni::Equals(const Tpotrosni& other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!GetItem(i)->Equals(*other.GetItem(i)))
            return false;
    return true;
}

TDuzni* Tpotrosni::GetTraka(int index) const
{
    return index >= 0 && index < 4 ? FTraka[size_t(index)] : nullptr;
}

void Tpotrosni::PutTraka(int index, TDuzni* band)
{
    if (index < 0 || index >= 4)
        return;
    FTraka[size_t(index)] = band;
    if (band) {
        auto copy = std::make_unique<TDuzni>(*band);
        FDefault[size_t(index)] = std::move(copy);
    } else {
        FDefault[size_t(index)].reset();
    }
}

double Tpotrosni::GetPieceParam(int subCategory, const std::string& name, bool& found) const
{
    found = false;
    for (const auto& item : PotMatList) {
        const auto* piece = dynamic_cast<const TKomadni*>(item.get());
        if (!piece || !piece->Data())
            continue;
        if (subCategory >= 0 && piece->Data()->PodKategorija != subCategory)
            continue;
        found = true;
        if (const double value = piece->PotParam(name); value != 0)
            return value;
    }
    return 0;
}

void Tpotrosni::SetAcceptableAccessories(TKomadni* potr)
{
    const auto& fit = ModelServices().FitAccessory;
    if (!Fparent || !fit)
        return;
    const Vec3f space = Fparent->getSizeVector();
    for (const auto& item : PotMatList) {
        auto* piece = dynamic_cast<TKomadni*>(item.get());
        if (piece && (!potr || potr == piece))
            fit(*piece, space);
    }
}

} // namespace kastro
