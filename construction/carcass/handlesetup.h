#pragma once
// The setup of one handle element: its position on the front, its kind, the
// "turned" flags per orientation and opening, and what the last placement computed
// (angle, profile length, the part of the front a profile takes).

#include "construction/carcass/handletypes.h"
#include "foundation/persistent.h"

namespace kastro {

class TRuckicaNaFronti;

class TRuckicaSetup : public TOnChangePersistent {
public:
    TRuckicaSetup() = default;
    const char* ClassName() const override { return "TRuckicaSetup"; }

    std::uint8_t GetPolozaj() const { return fPolozajRuckice; }
    // Positions above 12 are ignored; no change signal.
    void SetPolozaj(std::uint8_t Value);
    TTipRuckice TipRuckice() const { return FTipRuckice; }
    void SetTipRuckice(TTipRuckice Value) { FTipRuckice = Value; }

    bool getRotacijeAsBoolean(TorjntacijaRuckice Orj, TotvaranjeFronte Otv, std::uint8_t Polozaj) const;
    void setRotacijeAsBoolean(TorjntacijaRuckice Orj, TotvaranjeFronte Otv, std::uint8_t Polozaj, bool Value);
    const TRotacijaPoOtvaranjuZaOrjentacijuRuckice& Rotacije() const { return fRotacije; }

    // The angle (degrees) of the last placement.
    float ZAngle() const { return fRotationAngle; }
    float NewNasadnaSirina() const { return fNewNasadnaSirina; }
    // A mounted profile's new length: stored with a change signal when it differs.
    void SetNewNasadnaSirina(float value);

    // The handle's place on a front of size asize; result's z is kept as the base.
    void CalcPosition(const Vec3f& asize, const TRuckicaNaFronti& frontaData, Vec3f& result);

    // Position, flags, kind, angle and length; nothing for no source.
    void Kopiraj(const TRuckicaSetup* source);
    // Flags and kind only.
    void Zamjeni(const TRuckicaSetup* source);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    // What a mounted profile takes from its front, from the last placement.
    TFrontClientRect FrontaClientRect;
    // The handle's width, height and depth, set by the front before each placement.
    Vec3f aSize;

private:
    friend class TFrontalnaHelper;
    friend class TnasadnaHelper;

    std::uint8_t fPolozajRuckice = 0;
    TRotacijaPoOtvaranjuZaOrjentacijuRuckice fRotacije{};
    TTipRuckice FTipRuckice = trFrontalna;
    float fRotationAngle = 0;
    float fNewNasadnaSirina = 0;
};

} // namespace kastro
