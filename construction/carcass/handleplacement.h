#pragma once
// The handle placement every front owns: how the front opens, how its handles are
// oriented, where they were last put, the offsets from the edges, which positions
// and openings are allowed, and the setup of the handle attached to it.

#include "construction/carcass/handletypes.h"
#include "foundation/persistent.h"

namespace kastro {

class TRuckicaSetup;

class TRuckicaNaFronti : public TOnChangePersistent {
public:
    TRuckicaNaFronti();
    const char* ClassName() const override { return "TRuckicaNaFronti"; }

    TotvaranjeFronte OtvaranjeFronte() const { return FOtvaranjeFronte; }
    // Moves the handle by the opening-change table; refused when the new position is
    // allowed in neither orientation.
    void SetOtvaranjeFronte(TotvaranjeFronte Value);
    TorjntacijaRuckice OrjntacijaRuckice() const { return FOrjntacijaRuckice; }
    // Taken only when the current position is allowed for Value.
    void SetOrjntacijaRuckice(TorjntacijaRuckice Value);

    const Vec3f& Odmak() const { return fOdmak; }
    void SetOdmak(const Vec3f& value);
    // The same field without a change signal.
    void SetDirectOdmak(const Vec3f& value) { fOdmak = value; }
    float MiddleYOffset() const { return fMiddleYOffset; }
    void SetMiddleYOffset(float value);

    std::uint32_t MoguciPolozajiHorizontalno() const { return FMoguciPolozajiHorizontalno.Bits; }
    void SetMoguciPolozajiHorizontalno(std::uint32_t value) { FMoguciPolozajiHorizontalno.Bits = value; }
    std::uint32_t MoguciPolozajiVertikalno() const { return FMoguciPolozajiVertikalno.Bits; }
    void SetMoguciPolozajiVertikalno(std::uint32_t value) { FMoguciPolozajiVertikalno.Bits = value; }
    bool PositionAllowed(std::uint8_t aposition, TorjntacijaRuckice aOrjntacijaRuckice) const;

    // The setup of the attached handle element (not owned).
    TRuckicaSetup* RuckicaSetup() const { return fRuckicaSetup; }
    void SetRuckicaSetup(TRuckicaSetup* value) { fRuckicaSetup = value; }
    TDozvoleFronte& DozvoleFronte() { return fDozvoleFronte; }
    const TDozvoleFronte& DozvoleFronte() const { return fDozvoleFronte; }
    // The allowed openings other than the current one.
    TSetOtvaranjaFronte OtvaranjaFronteAsSet() const;

    // The attached setup's position, else the last frontal position.
    std::uint8_t GetCurrentPolozaj() const;
    // Positions above 12 are ignored.
    void SetPolozajFromIndex(int aIndex);
    const TPolozajRuckiceRec& ZadnjiPolozajRuckice() const { return FPolozajRuckice; }

    // The openings that suit the current position of a handle of RuckicaSetup's kind.
    TSetOtvaranjaFronte GetMogucaOtvaranja(const TRuckicaSetup* RuckicaSetup) const;
    // The handle's place on a front of size asize; other kinds leave result alone.
    void CalcPosition(const Vec3f& asize, TRuckicaSetup& RuckicaSetup, Vec3f& result) const;

    // Everything but the attached setup, without a change signal.
    void Kopiraj(const TRuckicaNaFronti& source);
    // A placement replaced by another keeps its own settings.
    void Zamjeni(const TRuckicaNaFronti&) {}

    void WriteMyObject(TcWriter& writer) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    friend class TFrontalnaHelper;
    friend class TnasadnaHelper;

    TorjntacijaRuckice FOrjntacijaRuckice = roHorizontal;
    TotvaranjeFronte FOtvaranjeFronte = otvDesno;
    TPolozajRuckiceRec FPolozajRuckice;
    Vec3f fOdmak;
    float fMiddleYOffset = 0;
    TBoolBits FMoguciPolozajiVertikalno{AllHandlePositions};
    TBoolBits FMoguciPolozajiHorizontalno{AllHandlePositions};
    TDozvoleFronte fDozvoleFronte;
    TRuckicaSetup* fRuckicaSetup = nullptr;
};

} // namespace kastro
