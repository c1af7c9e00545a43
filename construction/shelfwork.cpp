/*
 * Holds the settings of the add-shelves work and keeps the boards in the element in step with
 * them. A setter that changes a value calls Rebuild, which fits the number of shelves, lays them
 * all out through a fresh layout object, recalculates the element and waits for the recalculation
 * queue. Until an element is set, the setters just store their values. The bounds come from the
 * shared MinMaxObj, which SetParentElement has filled before the first layout.
 */
#include "construction/shelfwork.h"

#include "construction/openingservices.h"
#include "construction/shelfdata.h"
#include "foundation/inneropening.h"
#include "model/element.h"
#include "model/innerbox.h"
#include "model/recalcqueue.h"

namespace kastro {

namespace {

// Stores a changed value and reports whether it changed.
template <typename T>
bool Store(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

TDodavanjePoliceWork::TDodavanjePoliceWork()
{
    // The parser starts with the same text as fRaspored, because SetRaspored skips an unchanged
    // text and would not feed it.
    fNumberParser.SetDataString(fRaspored);
}

TDodavanjePoliceWork::~TDodavanjePoliceWork() = default;

void TDodavanjePoliceWork::Remove()
{
    // Each board is removed explicitly, since the destructor of a used shelf leaves its board in
    // the element.
    for (auto& shelf : fNewDaskaList)
        shelf->Remove();
    fNewDaskaList.clear();
    RecalcParent();
}

void TDodavanjePoliceWork::SetParentElement(TElement* element)
{
    FParentElement = element;
    if (!element)
        return;
    TInnerOpening opening;
    GetElementInnerSize(*element, false, opening);
    fUserSelected = true;
    // If no side has a bounding object after the first call, the service looks for the opening,
    // and fUserSelected records which way was taken.
    if (!MinMaxObj.Left && !MinMaxObj.Right && !MinMaxObj.Top && !MinMaxObj.Bottom) {
        if (const auto& find = OpeningServices().GetSvjetliOtvor)
            find(*element);
        fUserSelected = false;
    }
    Rebuild();
}

void TDodavanjePoliceWork::SetFixna(bool value)
{
    if (Store(ffixna, value))
        Rebuild();
}

void TDodavanjePoliceWork::SetUvucena(double value)
{
    if (Store(fuvucena, value))
        Rebuild();
}

void TDodavanjePoliceWork::SetDebljina(double value)
{
    if (Store(fdebljina, value))
        Rebuild();
}

void TDodavanjePoliceWork::SetBrojPolica(int value)
{
    if (Store(fBrojPolica, value))
        Rebuild();
}

void TDodavanjePoliceWork::SetJedankiRazmak(bool value)
{
    if (Store(fJedankiRazmak, value))
        Rebuild();
}

void TDodavanjePoliceWork::SetRounded(bool value)
{
    if (Store(fRounded, value))
        Rebuild();
}

void TDodavanjePoliceWork::SetRaspored(const std::string& value)
{
    if (value == fRaspored)
        return;
    // The parser must have the new text before Rebuild, as the spacing formulas read their entries
    // from it.
    fNumberParser.SetDataString(value);
    fRaspored = value;
    Rebuild();
}

void TDodavanjePoliceWork::SetAddType(TRasporedAddType value)
{
    // The new type takes effect at the next layout; nothing is rebuilt here.
    fAddType = value;
}

void TDodavanjePoliceWork::Rebuild()
{
    if (!FParentElement)
        return;
    // Surplus shelves go from the end, so the earlier ones keep their boards and names. A count of
    // zero or less empties the list.
    while (!fNewDaskaList.empty() && int(fNewDaskaList.size()) > fBrojPolica) {
        fNewDaskaList.back()->Remove();
        fNewDaskaList.pop_back();
    }
    while (int(fNewDaskaList.size()) < fBrojPolica)
        fNewDaskaList.push_back(std::make_unique<TPolicaData>(FParentElement, ffixna, fuvucena, fdebljina));
    ApplyRaspored();
    RecalcParent();
    RecalcList.WaitFor();
}

std::unique_ptr<TPoliceRaspored> TDodavanjePoliceWork::MakeRaspored()
{
    auto layout = NewRaspored(fAddType, FParentElement, fNewDaskaList, fNumberParser);
    layout->JednakiRaspored = fJedankiRazmak;
    layout->Rounded = fRounded;
    return layout;
}

void TDodavanjePoliceWork::ApplyRaspored()
{
    if (!FParentElement)
        return;
    const auto layout = MakeRaspored();
    // Going up the list matters for "+" entries, which refer to the name of the board before.
    for (std::size_t i = 0; i < fNewDaskaList.size(); ++i) {
        TPolicaData& shelf = *fNewDaskaList[i];
        shelf.Uvucena = fuvucena;
        shelf.Debljina = fdebljina;
        shelf.Fixna = ffixna;
        layout->Raspored(shelf, int(i), fJedankiRazmak);
    }
    fEqualDistance = layout->GetEqualDistanceSize();
}

void TDodavanjePoliceWork::IzmjenDasku(TPolicaData& data, int index, bool jednakiRaspored)
{
    if (!FParentElement)
        return;
    MakeRaspored()->Raspored(data, index, jednakiRaspored);
    RecalcParent();
}

bool TDodavanjePoliceWork::getUsed(int index) const
{
    return index >= 0 && index < int(fNewDaskaList.size()) && fNewDaskaList[std::size_t(index)]->Used();
}

void TDodavanjePoliceWork::setUsed(int index, bool value)
{
    if (index < 0 || index >= int(fNewDaskaList.size()))
        return;
    TPolicaData& shelf = *fNewDaskaList[std::size_t(index)];
    if (shelf.Used() == value)
        return;
    shelf.SetUsed(value);
    // Switching a shelf off cleared its hardware and links, so switching it on needs a full layout
    // of that board. The other shelves keep their places either way.
    if (value)
        IzmjenDasku(shelf, index, fJedankiRazmak);
    else
        RecalcParent();
}

double TDodavanjePoliceWork::GetSirinaOdZadjneDoKraja() const
{
    if (fNewDaskaList.empty())
        return 0;
    // The last entry in the list is measured, whether or not it is in use.
    Tdaska* last = fNewDaskaList.back()->Daska();
    return fAddType == atVertikalne ? TVertikalneRaspored::getSirinaOdZadneDoKraja(last)
                                    : THorizontalneRaspored::getSirinaOdZadneDoKraja(last);
}

void TDodavanjePoliceWork::RecalcParent()
{
    if (FParentElement)
        FParentElement->RecalcFormula(nullptr);
}

} // namespace kastro
