/*
 * Holds one handle's position, kind and turned flags and stores them in the property stream. A
 * CalcPosition call is forwarded to the front's TRuckicaNaFronti, which picks a helper by this
 * object's kind and hands this object on to it. The angle and the profile length are not written
 * to the stream.
 */
#include "construction/carcass/handlesetup.h"

#include "construction/carcass/handlehelpers.h"
#include "construction/carcass/handleplacement.h"
#include "construction/carcass/handlerecords.h"
#include "foundation/propertystream.h"

#include <algorithm>

namespace kastro {

using namespace handlerecords;

void TRuckicaSetup::SetPolozaj(std::uint8_t Value)
{
    if (Value <= LastHandlePosition)
        fPolozajRuckice = Value;
}

bool TRuckicaSetup::getRotacijeAsBoolean(TorjntacijaRuckice Orj, TotvaranjeFronte Otv, std::uint8_t Polozaj) const
{
    // There are five openings per orientation, so roVertical with otvGore is word 1 * 5 + 2 = 7 of
    // the ten. An index past the table makes at throw.
    return fRotacije.at(Orj * OpeningCount + Otv).BitInSet(Polozaj);
}

void TRuckicaSetup::setRotacijeAsBoolean(TorjntacijaRuckice Orj, TotvaranjeFronte Otv, std::uint8_t Polozaj, bool Value)
{
    fRotacije.at(Orj * OpeningCount + Otv).SetBitInSet(Polozaj, Value);
}

void TRuckicaSetup::SetNewNasadnaSirina(float value)
{
    // Setting the same length again returns here and raises no signal.
    if (FTipRuckice != trNasadna || value == fNewNasadnaSirina)
        return;
    fNewNasadnaSirina = value;
    Change();
}

void TRuckicaSetup::CalcPosition(const Vec3f& asize, const TRuckicaNaFronti& frontaData, Vec3f& result)
{
    frontaData.CalcPosition(asize, *this, result);
}

void TRuckicaSetup::Kopiraj(const TRuckicaSetup* source)
{
    if (!source)
        return;
    SetPolozaj(source->fPolozajRuckice);
    fRotacije = source->fRotacije;
    FTipRuckice = source->FTipRuckice;
    fRotationAngle = source->fRotationAngle;
    fNewNasadnaSirina = source->fNewNasadnaSirina;
}

void TRuckicaSetup::Zamjeni(const TRuckicaSetup* source)
{
    if (!source)
        return;
    // Position, angle and length are kept, so the handle stays where it was.
    fRotacije = source->fRotacije;
    FTipRuckice = source->FTipRuckice;
}

void TRuckicaSetup::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("rpo");
    writer.WriteInteger(std::int32_t(fPolozajRuckice));
    writer.WritePropertyName("tir");
    writer.WriteInteger(std::int32_t(FTipRuckice));
    // With no flag set the block is left out, and reading such a record leaves the flags the
    // object already has.
    const bool anyTurned = std::any_of(fRotacije.begin(), fRotacije.end(), [](TBoolBits b) { return b.Bits != 0; });
    if (anyTurned) {
        writer.WritePropertyName("rot");
        for (TBoolBits word : fRotacije)
            WriteWord(writer, word.Bits);
    }
}

void TRuckicaSetup::ReadMyProperty(const std::string& name, TcReader& reader)
{
    const bool known = Revision() == 0;
    try {
        if (name == "rot") {
            // All ten words are consumed at any revision, and the local copy keeps fRotacije whole
            // if a read throws.
            TRotacijaPoOtvaranjuZaOrjentacijuRuckice words;
            for (TBoolBits& word : words)
                word.Bits = ReadWord(reader);
            if (known)
                fRotacije = words;
        } else if (known && name == "rpo") {
            SetPolozaj(LowByte(reader, fPolozajRuckice));
        } else if (known && name == "tir") {
            const std::uint8_t kind = LowByte(reader, FTipRuckice);
            if (kind <= trUkopna)
                FTipRuckice = TTipRuckice(kind);
        } else {
            TOnChangePersistent::ReadMyProperty(name, reader);
        }
    } catch (const std::exception&) {
        // A damaged property leaves the following ones readable.
    }
}

} // namespace kastro
