#pragma once
// Production settings a board may carry: machined turned or mirrored, which side
// faces up when nesting, an oversize added to its cut sizes, and a produced
// thickness glued from layers of their own thickness and material.

#include "foundation/childrenlist.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kastro {

enum TNestTopSide : std::uint8_t { ntsZERO, ntsONE, ntsMOREHOLES };

// An oversize of a board's cut width (X) and length (Y), millimetres.
class TNadmjera : public TOwnedOnChangePersistent {
public:
    explicit TNadmjera(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TNadmjera"; }

    bool Enabled() const { return fEnabled; }
    float OversizeX() const { return fOversizeX; }
    float OversizeY() const { return fOversizeY; }
    void SetEnabled(bool value) { fEnabled = value; }
    // Taken only while enabled and when not negative.
    void SetOversizeX(float value);
    void SetOversizeY(float value);
    // No oversize in either direction (the enabled flag does not count).
    bool IsDefault() const { return fOversizeX + fOversizeY == 0; }
    void Kopiraj(const TNadmjera& source);
    // Same enabled flag and, when enabled, the same oversizes.
    bool Equals(const TFileWorker* Obj) const override;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    bool fEnabled = false;
    float fOversizeX = 0, fOversizeY = 0;
};

// One layer of a produced thickness. The material is an index of the material list;
// -1 is the board's own material.
class TDioZaProivodnjuDebljine : public TOwnedOnChangePersistent {
public:
    using TOwnedOnChangePersistent::TOwnedOnChangePersistent;
    const char* ClassName() const override { return "TDioZaProivodnjuDebljine"; }

    float Debljina() const { return fdebljina; }
    void SetDebljina(float value);
    // The set material; else the one whose UID, or failing that whose name, was read
    // from a file (resolved once).
    int GetMaterijal() const;
    void SetMaterijal(int value);
    // The thickness and the source's material.
    void Kopiraj(const TDioZaProivodnjuDebljine& source);
    bool Equals(const TFileWorker* Obj) const override;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    mutable std::string ftmpUid, ftmpname;
    float fdebljina = 0;
    mutable int fmaterijal = -1;
};

// A thickness glued from layers; the list owns them.
class TProizvedenaDebljina : public TChildrenList {
public:
    using TChildrenList::TChildrenList;
    const char* ClassName() const override { return "TProizvedenaDebljina"; }

    bool Enabled() const { return fenabled; }
    void SetEnabled(bool value);
    // The sum of the layer thicknesses.
    float GetDebljina() const;
    TDioZaProivodnjuDebljine* getPart(std::size_t index) const;
    // Copies the value into the layer at index when there is one.
    void setpart(std::size_t index, const TDioZaProivodnjuDebljine& Value);
    // A new layer sharing the list's change event, not yet added.
    std::unique_ptr<TDioZaProivodnjuDebljine> MakeNewPart();
    void Kopiraj(const TProizvedenaDebljina& source);
    // Equal layers one by one and the same enabled flag.
    bool Equals(const TFileWorker* Obj) const override;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    bool fenabled = false;
};

class TCncSetupDaske : public TOwnedOnChangePersistent {
public:
    explicit TCncSetupDaske(TFileWorker* aOwner = nullptr);
    ~TCncSetupDaske() override;
    const char* ClassName() const override { return "TCncSetupDaske"; }

    bool IsDefault() const;
    // Drops the split list; copies everything else.
    void Kopiraj(const TCncSetupDaske& source);
    // False for none; the 180-degree turn is not compared.
    bool Equals(const TFileWorker* Obj) const override;

    TNadmjera& Oversize() { return *fOversize; }
    const TNadmjera& Oversize() const { return *fOversize; }
    void SetOversize(const TNadmjera& value) { fOversize->Kopiraj(value); }
    // A produced thickness with at least one layer exists.
    bool ImafProizvedenaDebljina() const;
    // Made on first use.
    TProizvedenaDebljina& GetProizvedenaDebljina();
    const TProizvedenaDebljina* ProizvedenaDebljina() const { return fProizvedenaDebljina.get(); }
    // Copies the value into the own produced thickness; none frees it.
    void SetProizvedenaDebljina(const TProizvedenaDebljina* Value);
    // The boards the board is split into by its produced thickness; replaces and frees
    // the previous list.
    void SetSplitList(std::unique_ptr<TChildrenList> Value) { fSplitList = std::move(Value); }
    TChildrenList* SplitList() const { return fSplitList.get(); }

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    bool Rotirana = false;
    bool Rotirana180 = false;
    bool Mirror = false;
    TNestTopSide NestingTopSide = ntsMOREHOLES;
    bool NestingDoNotDrill = false;

private:
    std::unique_ptr<TNadmjera> fOversize;
    std::unique_ptr<TProizvedenaDebljina> fProizvedenaDebljina;
    std::unique_ptr<TChildrenList> fSplitList;
};

} // namespace kastro
