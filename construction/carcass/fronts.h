#pragma once
// The front element (a door, flap or drawer front holding its door board or the
// strips of a framed door) with its handle placement, and the handle element that
// hangs on it.

#include "construction/carcass/handleplacement.h"
#include "construction/carcass/handlesetup.h"
#include "model/element.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TRuckicaElement;

class TfrontaElement : public TElementEx {
public:
    // A front (kind VRE) under the owner, its handles 50 from the edges.
    explicit TfrontaElement(TFileWorker* aowner = nullptr);
    // As the registry's virtual constructor makes it: no kind and no offset yet.
    TfrontaElement(TFileWorker* aparent, double v, double de);
    ~TfrontaElement() override;
    const char* ClassName() const override { return "TfrontaElement"; }
    TElement* CreateParented(TFileWorker* aparent, double v, double de) const override;
    // The placement, then the element; from another class the element only.
    void Kopiraj(const TFileWorker& asource) override;
    // Replaces the content by another front's: its handles take this front's handle
    // positions, or (program default off) this front keeps its own handles and the
    // source's handles are deleted from the source.
    void Zamjeni(const TElement& source) override;

    TRuckicaNaFronti& RuckicaNaFronti() { return fRuckicaNaFronti; }
    const TRuckicaNaFronti& RuckicaNaFronti() const { return fRuckicaNaFronti; }
    // The opening of the placement, which the door boards take their front type from.
    int GetOtvaranje() const override { return fRuckicaNaFronti.OtvaranjeFronte(); }
    int GetOtvaranjeFronte() const override { return fRuckicaNaFronti.OtvaranjeFronte(); }
    // Changes the opening (moving the handles), then recalculates the front.
    void SetOtvaranje(TotvaranjeFronte Value);

    // Re-places the handles when the front's size changes.
    void SetSirina(double value) override;
    void SetVisina(double value) override;

    // The handle elements among the children, in list order.
    std::vector<TRuckicaElement*> getRucList() const;
    // Places every handle and makes the area the mounted profiles leave free the
    // front's client rectangle.
    void PostaviRuckice();
    // Reading the client rectangle places the handles anew.
    void ResetClientRect() override { PostaviRuckice(); }
    // Gives the handles, in getRucList order, these positions converted to their kind.
    void VratiPolozajeRuckica(const std::vector<std::uint8_t>& positions);

    // The placement's record as hexadecimal text.
    std::string SaveDataToString() const override;
    void LoadDataFromString(const std::string& data) override;

private:
    TRuckicaNaFronti fRuckicaNaFronti;
    // Moving a handle may recalculate formulas that read the client rectangle.
    bool fPlacing = false;
};

class TRuckicaElement : public TElementEx {
public:
    explicit TRuckicaElement(TFileWorker* aowner = nullptr);
    TRuckicaElement(TFileWorker* aparent, double v, double de);
    // Detaches its setup from the front it hangs on.
    ~TRuckicaElement() override;
    const char* ClassName() const override { return "TRuckicaElement"; }
    TElement* CreateParented(TFileWorker* aparent, double v, double de) const override;
    // The setup, then the element; from another class the element only.
    void Kopiraj(const TFileWorker& asource) override;
    // Takes the source handle's kind and turn flags, converting the position when the
    // kind changes between a mounted profile and another kind.
    void Zamjeni(const TElement& source) override;

    TRuckicaSetup& RuckicaSetup() { return *fRuckicaSetup; }
    const TRuckicaSetup& RuckicaSetup() const { return *fRuckicaSetup; }
    // Leaving a front detaches the setup from it; joining one attaches it.
    void SetParent(TPositonObject* Value) override;
    // Depth and width follow the setup: a mounted profile takes its edge's length.
    void RuckicaSetupChange(TFileWorker* sender);

    std::string SaveDataToString() const override;
    void LoadDataFromString(const std::string& data) override;

private:
    void Attach();
    std::unique_ptr<TRuckicaSetup> fRuckicaSetup;
};

// Adds both classes to the element class registry (once).
void RegisterFrontClasses();

} // namespace kastro
