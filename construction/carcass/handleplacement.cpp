/*
 * Keeps where a front's handle sits and makes position, opening and orientation agree when one of
 * them changes. A new position goes through SetPolozajFromIndex, which hands grid positions 0..8
 * to the frontal helper and edges 9..12 to the profile helper, then passes the index on to the
 * attached setup. An opening change first looks up the new position in PromjenaPolozaja and then
 * takes the same path. Coordinates are worked out by the helpers, chosen by the handle's kind. The
 * stored record mixes named values with raw words, so writer and reader must agree on names and
 * word counts.
 */
#include "construction/carcass/handleplacement.h"

#include "construction/carcass/handlehelpers.h"
#include "construction/carcass/handlerecords.h"
#include "construction/carcass/handlesetup.h"
#include "construction/carcass/handletables.h"
#include "foundation/propertystream.h"

#include <cstring>

namespace kastro {

using namespace handlerecords;

namespace {

constexpr std::size_t OdmakBytes = 12;
constexpr std::size_t DozvoleBytes = 8;

TorjntacijaRuckice Other(TorjntacijaRuckice orientation)
{
    return orientation == roHorizontal ? roVertical : roHorizontal;
}

} // namespace

TRuckicaNaFronti::TRuckicaNaFronti()
{
    SetMyObjectName("TRNF");
}

bool TRuckicaNaFronti::PositionAllowed(std::uint8_t aposition, TorjntacijaRuckice aOrjntacijaRuckice) const
{
    // Each orientation has its own mask with one bit per position; a value outside the two
    // orientations is not restricted.
    switch (aOrjntacijaRuckice) {
    case roHorizontal: return FMoguciPolozajiHorizontalno.BitInSet(aposition);
    case roVertical: return FMoguciPolozajiVertikalno.BitInSet(aposition);
    }
    return true;
}

std::uint8_t TRuckicaNaFronti::GetCurrentPolozaj() const
{
    // With no setup attached the last frontal position answers, and the remembered edge is not
    // consulted.
    return fRuckicaSetup ? fRuckicaSetup->GetPolozaj() : FPolozajRuckice.ZadnjiFrontalniPolozaj;
}

void TRuckicaNaFronti::SetPolozajFromIndex(int aIndex)
{
    if (aIndex < 0 || aIndex > LastHandlePosition)
        return;
    const auto index = std::uint8_t(aIndex);
    if (!IsEdgePosition(index)) {
        // The orientation flips only when the current one forbids the position and the other
        // allows it. If both forbid it, the orientation stays and the position is still taken,
        // which is why SetOtvaranjeFronte tests both masks before it calls this.
        const TorjntacijaRuckice other = Other(FOrjntacijaRuckice);
        if (!PositionAllowed(index, FOrjntacijaRuckice) && PositionAllowed(index, other))
            FOrjntacijaRuckice = other;
        TFrontalnaHelper::SetPolozajFromIndex(index, *this);
    } else {
        // The helper counts edges from 0, so position 11 is passed as 2, which is pnBottom.
        TnasadnaHelper::SetPolozajFromIndex(index - FirstEdgePosition, *this);
    }
    // The setup holds the full 0..12 index that GetCurrentPolozaj reads back. Its setter sends no
    // signal, so Change has to come after it.
    if (fRuckicaSetup)
        fRuckicaSetup->SetPolozaj(index);
    Change();
}

void TRuckicaNaFronti::SetOtvaranjeFronte(TotvaranjeFronte Value)
{
    if (Value == FOtvaranjeFronte || Value >= OpeningCount)
        return;
    // The table is indexed by the old opening, so this lookup must come before FOtvaranjeFronte is
    // overwritten. From otvDesno to otvLijevo, position 0 becomes 6, the same row in the opposite
    // column. The modulo keeps the index inside the 13 entries of a row.
    const std::uint8_t target = PromjenaPolozaja[FOtvaranjeFronte][Value][GetCurrentPolozaj() % (LastHandlePosition + 1)];
    if (!PositionAllowed(target, roVertical) && !PositionAllowed(target, roHorizontal))
        return;
    // This call ends in Change while the old opening is still stored; the second Change below
    // follows once the new opening is in place.
    SetPolozajFromIndex(target);
    FOtvaranjeFronte = Value;
    Change();
}

void TRuckicaNaFronti::SetOrjntacijaRuckice(TorjntacijaRuckice Value)
{
    // A refusal is silent, so a caller that needs to know must read the orientation back.
    if (Value == FOrjntacijaRuckice || !PositionAllowed(GetCurrentPolozaj(), Value))
        return;
    FOrjntacijaRuckice = Value;
    Change();
}

void TRuckicaNaFronti::SetOdmak(const Vec3f& value)
{
    fOdmak = value;
    Change();
}

void TRuckicaNaFronti::SetMiddleYOffset(float value)
{
    fMiddleYOffset = value;
    Change();
}

TSetOtvaranjaFronte TRuckicaNaFronti::OtvaranjaFronteAsSet() const
{
    // By default otvLijevo and otvDesno are allowed (binary 00011) and otvDesno is current, which
    // leaves 00001. The AllOpenings mask drops higher bits, which can be present because the
    // stored word is read without a range check.
    return TSetOtvaranjaFronte(fDozvoleFronte.fDozvoljenaOtvaranja.Bits & AllOpenings & ~OpeningBit(FOtvaranjeFronte));
}

TSetOtvaranjaFronte TRuckicaNaFronti::GetMogucaOtvaranja(const TRuckicaSetup* RuckicaSetup) const
{
    if (!RuckicaSetup)
        return 0;
    switch (RuckicaSetup->TipRuckice()) {
    case trNasadna: return TnasadnaHelper::GetMogucaOtvaranja(*this);
    case trFrontalna:
    case trUkopna: return TFrontalnaHelper::GetMogucaOtvaranja(*this);
    }
    return 0;
}

void TRuckicaNaFronti::CalcPosition(const Vec3f& asize, TRuckicaSetup& RuckicaSetup, Vec3f& result) const
{
    switch (RuckicaSetup.TipRuckice()) {
    // Only the frontal branch passes the incoming result on, so for those kinds the caller must
    // fill it before the call.
    case trNasadna: result = TnasadnaHelper::CalcPosition(asize, *this, RuckicaSetup); break;
    case trFrontalna:
    case trUkopna: result = TFrontalnaHelper::CalcPosition(asize, *this, RuckicaSetup, result); break;
    }
}

void TRuckicaNaFronti::Kopiraj(const TRuckicaNaFronti& source)
{
    // fRuckicaSetup is left out, so this front stays tied to its own handle element. A new field
    // has to be added here by hand to be copied.
    FOrjntacijaRuckice = source.FOrjntacijaRuckice;
    FOtvaranjeFronte = source.FOtvaranjeFronte;
    FPolozajRuckice = source.FPolozajRuckice;
    fOdmak = source.fOdmak;
    fMiddleYOffset = source.fMiddleYOffset;
    FMoguciPolozajiVertikalno = source.FMoguciPolozajiVertikalno;
    FMoguciPolozajiHorizontalno = source.FMoguciPolozajiHorizontalno;
    fDozvoleFronte = source.fDozvoleFronte;
}

void TRuckicaNaFronti::WriteMyObject(TcWriter& writer)
{
    // ReadMyProperty fills the fields only at revision 0, so the revision is fixed before the base
    // class writes the object.
    SetRevision(0);
    TOnChangePersistent::WriteMyObject(writer);
}

void TRuckicaNaFronti::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("orr");
    writer.WriteInteger(std::int32_t(FOrjntacijaRuckice));
    writer.WritePropertyName("otf");
    writer.WriteInteger(std::int32_t(FOtvaranjeFronte));
    writer.WritePropertyName("porf");
    writer.WriteInteger(std::int32_t(FPolozajRuckice.ZadnjiFrontalniPolozaj));
    writer.WritePropertyName("porn");
    writer.WriteInteger(std::int32_t(FPolozajRuckice.ZadnjiNasadnaPolozaj));
    writer.WritePropertyName("odm");
    for (int i = 0; i < 3; ++i) {
        std::uint32_t word;
        // The float travels as its bit pattern, so it reads back exactly.
        std::memcpy(&word, &fOdmak[i], 4);
        WriteWord(writer, word);
    }
    writer.WritePropertyName("odmm");
    writer.WriteSingle(fMiddleYOffset);
    writer.WritePropertyName("mpv");
    WriteWord(writer, FMoguciPolozajiVertikalno.Bits);
    writer.WritePropertyName("mph");
    WriteWord(writer, FMoguciPolozajiHorizontalno.Bits);
    writer.WritePropertyName("dof");
    WriteWord(writer, fDozvoleFronte.fDozvoljenaOtvaranja.Bits);
    // The property holds two words, openings first and then the flag, and the reader has to take
    // both.
    WriteWord(writer, fDozvoleFronte.fPolozajiRuckicePremaOtvaranju ? 1u : 0u);
}

void TRuckicaNaFronti::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Raw blocks are read whatever the revision, so that the stream stays in step.
    const bool known = Revision() == 0;
    try {
        if (name == "odm") {
            // The words go into a local first, so an exception midway leaves fOdmak untouched
            // instead of half replaced.
            Vec3f odmak;
            for (int i = 0; i < 3; ++i) {
                const std::uint32_t word = ReadWord(reader);
                std::memcpy(&odmak[i], &word, 4);
            }
            if (known)
                fOdmak = odmak;
        } else if (name == "mpv" || name == "mph") {
            const std::uint32_t word = ReadWord(reader);
            if (known)
                (name == "mpv" ? FMoguciPolozajiVertikalno : FMoguciPolozajiHorizontalno).Bits = word;
        } else if (name == "dof") {
            const std::uint32_t openings = ReadWord(reader);
            const std::uint32_t follow = ReadWord(reader);
            if (known)
                fDozvoleFronte = {TBoolBits{openings}, (follow & 0xFF) != 0};
        } else if (!known) {
            // At another revision the names below go to the base class and no field here changes.
            TOnChangePersistent::ReadMyProperty(name, reader);
        } else if (name == "orr") {
            // A value outside the enum leaves the field as it was. The test sees just the low
            // byte, so a stored 257 would arrive as 1.
            const std::uint8_t value = LowByte(reader, FOrjntacijaRuckice);
            if (value <= roVertical)
                FOrjntacijaRuckice = TorjntacijaRuckice(value);
        } else if (name == "otf") {
            const std::uint8_t value = LowByte(reader, FOtvaranjeFronte);
            if (value < OpeningCount)
                FOtvaranjeFronte = TotvaranjeFronte(value);
        } else if (name == "porf") {
            const std::uint8_t value = LowByte(reader, FPolozajRuckice.ZadnjiFrontalniPolozaj);
            if (value < FrontalPositionCount)
                FPolozajRuckice.ZadnjiFrontalniPolozaj = value;
        } else if (name == "porn") {
            const std::uint8_t value = LowByte(reader, FPolozajRuckice.ZadnjiNasadnaPolozaj);
            if (value <= pnLeft)
                FPolozajRuckice.ZadnjiNasadnaPolozaj = value;
        } else if (name == "odmm") {
            fMiddleYOffset = float(Number(reader.GetPropValue(), fMiddleYOffset));
        } else {
            TOnChangePersistent::ReadMyProperty(name, reader);
        }
    } catch (const std::exception&) {
        // A damaged property leaves the following ones readable.
    }
}

} // namespace kastro
