#pragma once
// A face group's reference into the material catalogue, kept as entry index and
// name, with the face's own texture size when no entry is bound.

#include <functional>
#include <string>

namespace kastro {

class TTexturedObject {
public:
    virtual ~TTexturedObject() = default;
    // The catalogue entry, -1 for none.
    int TexIndex() const { return FTexIndex; }
    const std::string& TexName() const { return FTexname; }
    bool HasMat() const { return FTexIndex >= 0; }
    // Each setter takes the other value from the catalogue and fires OnMatChange.
    void SetTexIndex(int value);
    void SetTexName(const std::string& value);
    // Entry, index and name, without the event.
    void Kopiraj(const TTexturedObject& source);

    bool FModified = false;
    std::function<void()> OnMatChange;

protected:
    int FTexIndex = -1;
    std::string FTexname;
};

class TFaceMaterial : public TTexturedObject {
public:
    int ProjectIndex() const { return fProjectIndex; }
    void SetProjectIndex(int value) { fProjectIndex = value; }
    // The entry's texture size in metres, else the face's own.
    float S() const;
    float T() const;
    void SetS(float value) { fs = value; }
    void SetT(float value) { ft = value; }
    void Kopiraj(const TFaceMaterial& source);

private:
    int fProjectIndex = 0;
    float fs = 0, ft = 0;
};

} // namespace kastro
