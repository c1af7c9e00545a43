#pragma once
// Named numeric parameters of a hardware item, read by formulas and scripts and kept
// in the catalogue's parameter files.

#include "foundation/childrenlist.h"

#include <string>

namespace kastro {

class TParametar : public TOwnedOnChangePersistent {
public:
    explicit TParametar(TFileWorker* owner = nullptr);
    const char* ClassName() const override { return "TParametar"; }
    // Value, description and name.
    void Kopiraj(const TParametar& source);
    // A parameter held in a hashed list is found under its new name.
    void SetName(const std::string& value) override;

    float Value() const { return fValue; }
    void SetValue(float value) { fValue = value; }
    const std::string& Description() const { return fdescription; }
    void SetDescription(std::string value) { fdescription = std::move(value); }

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    float fValue = 0;
    std::string fdescription;
};

class TparameterList : public THashedChildrenList {
public:
    explicit TparameterList(TFileWorker* owner = nullptr);
    const char* ClassName() const override { return "TparameterList"; }

    TParametar* getParametar(std::size_t index) const { return static_cast<TParametar*>(getChild(index)); }
    // The parameter of that name (letter case ignored), or none.
    TParametar* ParametarByName(const std::string& name) const { return static_cast<TParametar*>(getChildbyName(name)); }
    void setParametar(std::size_t index, TParametar* value) { SetChild(index, value); }
    // A new parameter appended under the name.
    TParametar* Dodaj(const std::string& name, float value);
    // Appends copies of the source's parameters.
    void Kopiraj(const TparameterList& source);
    // name=value pairs; pairs without a name are skipped, a value that is no number gives 0.
    void SetCommaText(const std::string& text);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
    // Empties the list, then reads it.
    void LoadFromStream(Stream& stream) override;
};

} // namespace kastro
