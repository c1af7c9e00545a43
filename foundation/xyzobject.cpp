/*
 * Implements the stored vector and colour objects, their raw and XML forms, and the link from
 * formula texts to coordinates. Vector setters that report a change go through SetModified, which
 * sets the flag and then calls Change, while the colour has no such flag and calls Change
 * directly. Assigning and loading write the components straight into the field, so they raise no
 * event. Formula texts reach a vector through SetCoord and therefore notify like any other edit.
 */
#include "foundation/xyzobject.h"

#include <pugixml.hpp>

#include "foundation/numtext.h"

#include <cmath>

namespace kastro {

namespace {

std::string ThreeAsString(const Vec4f& v)
{
    // Appending to a named string: a literal put in front of a temporary makes GCC's
    // release build warn about an overlapping copy that cannot happen.
    std::string text = "(";
    text += FloatToText(v.x);
    text += "; ";
    text += FloatToText(v.y);
    text += "; ";
    text += FloatToText(v.z);
    text += ')';
    return text;
}

// Four singles as one raw 16-byte block.
void WriteRaw(TcWriter& writer, std::string_view name, const Vec4f& v)
{
    writer.WritePropertyName(name);
    // Relies on the four floats lying one after another from x on: 4 * 4 = 16 bytes.
    writer.Write(&v.x, 16);
}

// Read whole before it is stored, so a cut-off block changes nothing.
Vec4f ReadRaw(TcReader& reader)
{
    Vec4f v;
    reader.Read(&v.x, 16);
    return v;
}

// Keeps the text even when the point has no coordinates. SetCoord compares again, so changing "2"
// to "1+1" stores the new text but raises no event if both evaluate to 2.
void SetFormulaText(IFormulaPoint& point, int axis, const std::string& text)
{
    std::string& stored = point.FormulaText(axis);
    if (stored == text)
        return;
    stored = text;
    if (TXYZObject* v = point.Coordinates())
        v->SetCoord(axis, static_cast<float>(point.Evaluate(text)));
}

} // namespace

// ---------------------------------------------------------------- TXYZObject

TXYZObject::TXYZObject()
{
    // Every scene object makes five: the identifier is looked up once.
    static const TRecordIdentifier identifier("XYZ");
    fMyObjectName = identifier;
}

TXYZObject::TXYZObject(const Vec4f& value) : FCoords(value) {}

TXYZObject::TXYZObject(float FX, float FY, float FZ, float FW) : FCoords{FX, FY, FZ, FW} {}

TXYZObject::~TXYZObject()
{
    // Cleared before the base destructor runs, so no handler is left to be told about an object
    // that is going away.
    FOnChange = nullptr;
}

void TXYZObject::SetModified(bool value)
{
    // The flag is set before Change, so a handler already sees Modified() as true. Setting true
    // again raises the event again; setting false is silent.
    FModified = value;
    if (value)
        Change();
}

void TXYZObject::SetCoord(int index, float value)
{
    // The comparison is exact, without tolerance, so even the smallest difference counts as a
    // change.
    if (FCoords[index] == value)
        return;
    FCoords[index] = value;
    SetModified(true);
}

void TXYZObject::SetVektor(const Vec3f& v)
{
    // W is not compared: giving (1, 2, 3) to a vector holding (1, 2, 3, 0) leaves W at 0 instead
    // of making it 1.
    if (v.x == FCoords.x && v.y == FCoords.y && v.z == FCoords.z) {
        FModified = false;
        return;
    }
    FCoords = {v.x, v.y, v.z, 1};
    SetModified(true);
}

void TXYZObject::SetAsVector(const Vec4f& v)
{
    FCoords = v;
    SetModified(true);
}

std::string TXYZObject::AsString() const
{
    return ThreeAsString(FCoords);
}

void TXYZObject::Add(const Vec3f& Avector)
{
    // W stays as it is, and even a zero vector marks the object modified.
    FCoords.x += Avector.x;
    FCoords.y += Avector.y;
    FCoords.z += Avector.z;
    SetModified(true);
}

void TXYZObject::AddScaledVector(float factor, const Vec4f& translationVector)
{
    // W takes part too: W 1 with factor 2 and a vector W of 0.5 becomes 2.
    FCoords = FCoords + translationVector * factor;
    SetModified(true);
}

void TXYZObject::Rotate(const Vec3f& anAxis, float anAngle)
{
    FCoords = RotatedAboutAxis(FCoords, anAxis, anAngle);
    SetModified(true);
}

void TXYZObject::Normalize()
{
    // Only the direction part is scaled; W is carried over and Modified keeps its state.
    const Vec3f n = Normalized(FCoords.xyz());
    FCoords = {n.x, n.y, n.z, FCoords.w};
}

void TXYZObject::Assign(const TFileWorker& source)
{
    // Only the components are copied, not the Modified flag; a source of another type is left to
    // the base class.
    if (const auto* s = dynamic_cast<const TXYZObject*>(&source))
        FCoords = s->FCoords;
    else
        TOnChangePersistent::Assign(source);
}

void TXYZObject::WriteMyProperties(TcWriter& writer)
{
    // The name must match the one ReadMyProperty tests, or stored vectors would no longer load.
    WriteRaw(writer, "xyz", FCoords);
}

void TXYZObject::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "xyz")
        FCoords = ReadRaw(reader);
    else
        TOnChangePersistent::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- TCOColor

TCOColor::~TCOColor()
{
    FOnChange = nullptr;
}

void TCOColor::SetComponent(int index, float value)
{
    if (FColor[index] == value)
        return;
    FColor[index] = value;
    Change();
}

void TCOColor::SetColor(const Vec4f& value)
{
    // Unlike SetComponent, this raises the event even when the colour is the same.
    FColor = value;
    Change();
}

std::string TCOColor::AsString() const
{
    return ThreeAsString(FColor);
}

void TCOColor::Assign(const TFileWorker& source)
{
    if (const auto* s = dynamic_cast<const TCOColor*>(&source))
        FColor = s->FColor;
    else
        TOnChangePersistent::Assign(source);
}

bool TCOColor::Equals(const TFileWorker* obj) const
{
    const auto* other = dynamic_cast<const TCOColor*>(obj);
    if (!other)
        return false;
    // The negated test makes a NaN component count as different. 0.5 and 0.5005 match, 0.5 and
    // 0.502 do not; the default colour plays no part.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(double(FColor[i]) - double(other->FColor[i])) < 0.001))
            return false;
    return true;
}

void TCOColor::WriteMyProperties(TcWriter& writer)
{
    WriteRaw(writer, "cl", FColor);
}

void TCOColor::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "cl")
        FColor = ReadRaw(reader);
    else
        TOnChangePersistent::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- formula-driven points

void SetXFormulaText(IFormulaPoint& point, const std::string& text) { SetFormulaText(point, 0, text); }
void SetYFormulaText(IFormulaPoint& point, const std::string& text) { SetFormulaText(point, 1, text); }
void SetZFormulaText(IFormulaPoint& point, const std::string& text) { SetFormulaText(point, 2, text); }

namespace {
// The order follows the component index, and FillNode and LoadFromXml both depend on it.
constexpr const char* kAxisNames[4] = {"X", "Y", "Z", "W"};
}

void TXYZObject::FillNode(pugi::xml_node node) const
{
    for (int i = 0; i < 4; ++i) {
        pugi::xml_attribute attribute = node.attribute(kAxisNames[i]);
        // Reusing an existing attribute keeps a second call on the same node from adding
        // duplicates.
        if (!attribute)
            attribute = node.append_attribute(kAxisNames[i]);
        attribute.set_value(FloatToText(FCoords[i]).c_str());
    }
}

bool TXYZObject::LoadFromXml(pugi::xml_node node)
{
    for (int i = 0; i < 4; ++i) {
        const char* text = node.attribute(kAxisNames[i]).value();
        double value = 0;
        // A missing, empty or unparsable attribute leaves its component as it was, so a node with
        // only X="5" changes X alone. The result is true regardless.
        if (*text && TextToFloat(text, value))
            FCoords[i] = static_cast<float>(value);
    }
    return true;
}

} // namespace kastro
