#pragma once
// Vectors and colours as small stored objects that tell their owner when they change.
// Both store themselves as one raw 16-byte property of four little-endian singles.

#include "foundation/persistent.h"
#include "foundation/vectormath.h"

#include <string>

namespace kastro {

class TXYZObject : public TOnChangePersistent {
public:
    // (0, 0, 0, 0), record identifier "XYZ".
    TXYZObject();
    // The initialized forms keep no identifier, so they store under the class name.
    explicit TXYZObject(const Vec4f& value);
    TXYZObject(float FX, float FY, float FZ, float FW);
    ~TXYZObject() override;
    const char* ClassName() const override { return "TXYZObject"; }

    float X() const { return FCoords.x; }
    float Y() const { return FCoords.y; }
    float Z() const { return FCoords.z; }
    float W() const { return FCoords.w; }
    float Coord(int index) const { return FCoords[index]; }
    // Stores a different value and marks the vector modified (which raises OnChange).
    void SetCoord(int index, float value);
    void SetX(float v) { SetCoord(0, v); }
    void SetY(float v) { SetCoord(1, v); }
    void SetZ(float v) { SetCoord(2, v); }
    void SetW(float v) { SetCoord(3, v); }

    // Direct access, never an event.
    void SetDX(float v) { FCoords.x = v; }
    void SetDY(float v) { FCoords.y = v; }
    void SetDZ(float v) { FCoords.z = v; }
    void SetDW(float v) { FCoords.w = v; }
    const Vec4f& DirectVector() const { return FCoords; }
    void SetDirectVector(const Vec4f& v) { FCoords = v; }
    float* AsAddress() { return &FCoords.x; }

    Vec3f Vektor() const { return FCoords.xyz(); }
    // New X, Y, Z set W to 1 and mark the vector modified; the same ones only clear Modified.
    void SetVektor(const Vec3f& v);
    const Vec4f& AsVector() const { return FCoords; }
    // Always marks the vector modified.
    void SetAsVector(const Vec4f& v);
    // "(x; y; z)".
    std::string AsString() const;

    bool Modified() const { return FModified; }
    // Setting it true raises OnChange (unless changes are locked).
    void SetModified(bool value);

    // No events.
    void Initialize(const Vec3f& value) { FCoords = {value.x, value.y, value.z, 1}; }
    void Initialize(float Ax, float Ay, float Az, float AW) { FCoords = {Ax, Ay, Az, AW}; }
    void Init(float Ax, float Ay, float Az) { Initialize(Ax, Ay, Az, 1); }

    // Add X, Y, Z of the vector.
    void Add(const Vec3f& Avector);
    void Translate(const Vec3f& translationVector) { Add(translationVector); }
    void Translate(const Vec4f& translationVector) { Add(translationVector.xyz()); }
    // Adds factor times all four components.
    void AddScaledVector(float factor, const Vec4f& translationVector);
    // About an axis by an angle in radians.
    void Rotate(const Vec3f& anAxis, float anAngle);
    void Rotate(const Vec4f& anAxis, float anAngle) { Rotate(anAxis.xyz(), anAngle); }
    // Unit length of X, Y, Z; no event.
    void Normalize();
    float VectorLength() const { return Length(FCoords.xyz()); }

    // From another vector: the four components, without event.
    void Assign(const TFileWorker& source) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    Vec4f FCoords;
    bool FModified = false;
};

class TCOColor : public TOnChangePersistent {
public:
    TCOColor() = default;
    // Colour and default colour.
    explicit TCOColor(const Vec4f& value) : FColor(value), FDefaultColor(value) {}
    // Colour only.
    TCOColor(float FR, float FG, float FB, float FA) : FColor{FR, FG, FB, FA} {}
    ~TCOColor() override;
    const char* ClassName() const override { return "TCOColor"; }

    float R() const { return FColor.x; }
    float G() const { return FColor.y; }
    float B() const { return FColor.z; }
    float A() const { return FColor.w; }
    // Stores a different value and raises OnChange.
    void SetComponent(int index, float value);
    void SetR(float v) { SetComponent(0, v); }
    void SetG(float v) { SetComponent(1, v); }
    void SetB(float v) { SetComponent(2, v); }
    void SetA(float v) { SetComponent(3, v); }

    const Vec4f& Color() const { return FColor; }
    void SetColor(const Vec4f& value);
    const Vec4f& AsVector() const { return FColor; }
    void SetAsVector(const Vec4f& value) { SetColor(value); }
    const Vec4f& DirectColor() const { return FColor; }
    void SetDirectColor(const Vec4f& value) { FColor = value; }
    const Vec4f& DefaultColor() const { return FDefaultColor; }
    float* AsAddress() { return &FColor.x; }
    // "(r; g; b)".
    std::string AsString() const;

    // No events. With a colour both the colour and the default colour are set.
    void Initialize(const Vec4f& value) { FColor = FDefaultColor = value; }
    void Initialize(float aR, float aG, float aB, float aA) { FColor = {aR, aG, aB, aA}; }
    void Init(float aR, float aG, float aB, float aA) { Initialize(aR, aG, aB, aA); }

    // From another colour: the colour (not the default), without event.
    void Assign(const TFileWorker& source) override;
    // Every component closer than 0.001.
    bool Equals(const TFileWorker* obj) const override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    Vec4f FColor;
    Vec4f FDefaultColor;
};

// A point whose coordinates follow one formula text per axis, as the curve editor
// keeps them.
class IFormulaPoint {
public:
    virtual ~IFormulaPoint() = default;
    virtual std::string& FormulaText(int axis) = 0;
    // The evaluated coordinates, or null when the point keeps none.
    virtual TXYZObject* Coordinates() = 0;
    virtual double Evaluate(const std::string& text) = 0;
};

// A new formula text for one axis; the coordinate follows when the point keeps one.
void SetXFormulaText(IFormulaPoint& point, const std::string& text);
void SetYFormulaText(IFormulaPoint& point, const std::string& text);
void SetZFormulaText(IFormulaPoint& point, const std::string& text);

} // namespace kastro
