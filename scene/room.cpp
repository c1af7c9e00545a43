#include "scene/room.h"

#include "foundation/defaultdata.h"
#include "scene/messagemanager.h"

namespace kastro {

Tsoba::Tsoba(TscenaGL* owner, TMessageManager& messages) : owner(owner), messages_(messages)
{
    fDoSizeChangeRegID = messages_.Subscribe(TSceneMessageKind::RoomSizeChanged,
                                             [this](const void* sender, const TSceneMessage& m) { DoSizeChange(sender, m); });
    const Tdefaultdata& d = ProgramDefaults;
    FZLowTex = d.DefWalTex[1];
    FzidTex = d.DefWalTex[2];
    FpodTex = d.DefWalTex[3];
    FStropTex = d.DefWalTex[4];
    FWidth = d.defSobaDim.duz / 1000;
    Fduzina = d.defSobaDim.sir / 1000;
    FHeight = d.defSobaDim.visg / 1000;
    FHLow = d.defSobaDim.visd / 1000;
}

Tsoba::~Tsoba()
{
    messages_.Unsubscribe(TSceneMessageKind::RoomSizeChanged, fDoSizeChangeRegID);
}

void Tsoba::SizeChanged(std::uint8_t valueType, float millimetres)
{
    fchange = true;
    if (fOnSizeChange)
        fOnSizeChange(*this);
    TSceneMessage message{TSceneMessageKind::RoomSizeChanged, {static_cast<TRvalueType>(valueType), millimetres}};
    messages_.Send(this, message);
}

void Tsoba::SetWidth(float metres)
{
    FWidth = metres;
    SizeChanged(rcduzina, metres * 1000);
}

void Tsoba::SetDuzina(float metres)
{
    Fduzina = metres;
    SizeChanged(rcsirina, metres * 1000);
}

void Tsoba::SetHeight(float metres)
{
    FHeight = metres;
    SizeChanged(rcVisina, (FHLow + FHeight) * 1000);
}

void Tsoba::SetVIsinaLow(float metres)
{
    FHLow = metres;
    SizeChanged(rcVisina, (FHLow + FHeight) * 1000);
}

void Tsoba::SetZidGTex(std::int32_t id)
{
    FzidTex = id;
    fchange = true;
}

void Tsoba::SetZidDTex(std::int32_t id)
{
    FZLowTex = id;
    fchange = true;
}

void Tsoba::SetPodTex(std::int32_t id)
{
    FpodTex = id;
    fchange = true;
}

void Tsoba::SetStropTex(std::int32_t id)
{
    FStropTex = id;
    fchange = true;
}

void Tsoba::SetTexEn(bool value)
{
    FTexEn = value;
    fchange = true;
}

void Tsoba::DoSizeChange(const void* sender, const TSceneMessage& message)
{
    if (sender == this)
        return;
    const float v = message.RoomSize.Value / 1000;
    switch (message.RoomSize.valueType) {
    case rcsirina: SetDuzina(v); break;
    case rcduzina: SetWidth(v); break;
    case rcVisinaG: SetHeight(v); break;
    case rcVisinaD: SetVIsinaLow(v); break;
    case rcVisina: SetHeight(v - FHLow); break;
    }
}

} // namespace kastro
