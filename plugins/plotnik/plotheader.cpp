#include "plugins/plotnik/plotheader.h"

#include "plugins/plotnik/pkpbytes.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"

#include <algorithm>

namespace kastro {

std::unique_ptr<TplotPrintableObject> NewObjectForTag(std::string_view tag, TPlotNode* parent, bool pageObjects)
{
    if (tag == "[TX]")
        return std::make_unique<Ttext>(parent);
    if (tag == "[PI]")
        return TPrintablePic::CreatePic(parent);
    if (tag == "[VE]")
        return TPrintablePic::CreateVec(parent);
    if (tag == "[SA]")
        return std::make_unique<Tsastavnica>(parent);
    if (pageObjects && tag == "[HE]")
        return std::make_unique<TPlotPrintableHeader>(parent);
    // "Duplicate object" on the page counter puts a copy into its band.
    if (tag == "[NM]")
        return std::make_unique<TPageCounter>(parent);
    return nullptr;
}

TPlotPrintableHeader::TPlotPrintableHeader(TPlotNode* Aparent) : TplotPrintableObject(Aparent)
{
    FCoordinates.Shading = 0x00FFFFFF;
    FCoordinates.LineWidth = 1;
    FCoordinates.FFrame = FrAll;
    FCoordinates.Width = 200;
    FCoordinates.Height = 200;
}

void TPlotPrintableHeader::Add(std::unique_ptr<TplotPrintableObject> Aobject)
{
    Aobject->SetParent(this);
    Flist.push_back(std::move(Aobject));
    SetChanged(true);
}

std::unique_ptr<TplotPrintableObject> TPlotPrintableHeader::Remove(TplotPrintableObject* Aobject)
{
    const auto at = std::find_if(Flist.begin(), Flist.end(), [&](const auto& o) { return o.get() == Aobject; });
    if (at == Flist.end())
        return nullptr;
    auto taken = std::move(*at);
    Flist.erase(at);
    SetChanged(true);
    return taken;
}

TplotPrintableObject* TPlotPrintableHeader::GetElement(int Index) const
{
    return Index >= 0 && Index < Count() ? Flist[Index].get() : nullptr;
}

void TPlotPrintableHeader::SetHeight(int Value)
{
    if (FPageCounter && Value < FPageCounter->Height() + 5)
        return;
    TplotPrintableObject::SetHeight(Value);
}

void TPlotPrintableHeader::PlaceOnPage(const TPlotRect& marginRect)
{
    if (FAlign != 1 && FAlign != 2)
        return;
    FCoordinates.XTop = marginRect.Left;
    FCoordinates.YTop = FAlign == 1 ? marginRect.Top : marginRect.Bottom - FCoordinates.Height;
    FCoordinates.Width = marginRect.Right - marginRect.Left;
}

void TPlotPrintableHeader::MoveContentFrom(TPlotPrintableHeader& source)
{
    FCoordinates = source.FCoordinates;
    FAlign = source.FAlign;
    Flist = std::move(source.Flist);
    source.Flist.clear();
    for (auto& object : Flist)
        object->SetParent(this);
    SetChanged(true);
}

void TPlotPrintableHeader::Kopiraj(const TplotPrintableObject& source)
{
    FCoordinates = source.Coordinates();
    FAlign = source.Align();
    const auto* band = dynamic_cast<const TPlotPrintableHeader*>(&source);
    if (!band || band == this)
        return;
    Flist.clear();
    for (const auto& object : band->Flist)
        Flist.push_back(object->CreateSelf(this));
}

std::unique_ptr<TplotPrintableObject> TPlotPrintableHeader::CreateSelf(TPlotNode* AParent) const
{
    auto copy = std::make_unique<TPlotPrintableHeader>(AParent);
    copy->Kopiraj(*this);
    return KeptInside(std::move(copy));
}

void TPlotPrintableHeader::SaveToStream(TPkpWriter& stream) const
{
    stream.Tag("[HE]");
    for (const auto& object : Flist)
        object->SaveToStream(stream);
    SaveCoordinates(stream);
}

void TPlotPrintableHeader::LoadFromStream(TPkpReader& stream)
{
    stream.SkipTag("[HE]");
    Flist.clear();
    while (stream.Left() >= 4) {
        const std::string_view tag = stream.PeekTag();
        if (tag == "[FC]") {
            LoadCoordinates(stream);
            return;
        }
        if (auto object = NewObjectForTag(tag, this, false)) {
            object->LoadFromStream(stream);
            Flist.push_back(std::move(object));
        } else {
            stream.ReadTag(); // a block this band does not hold
        }
    }
}

} // namespace kastro
