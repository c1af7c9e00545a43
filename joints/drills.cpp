/*
 * Builds the solids of drilled holes and keeps their diameter, depth and direction. Both drill
 * kinds turn the two sizes into a three-point profile in metres, which is spun into a straight
 * wall and a narrowing tip. TSimpleDrillBasic marks itself when a value changes and builds when it
 * is next drawn, while TSingleDrillBasic builds within each setter. The latter also owns an object
 * made from it, mirrors itself and reads and writes its own properties. Sizes and direction must
 * be stored before a build, since the profile is taken from the fields.
 */
#include "joints/drills.h"

#include "foundation/propvaluenumber.h"

#include "render/material.h"
#include "render/vboface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kastro {
namespace {

constexpr Vec4f ChamferColour{0, 1, 0, 0.5f};

// The face of that name, made on first use and emptied.
TVBOFace* NamedFace(TVBOObject& object, const std::string& name, GLenum type, bool chamferColour)
{
    TVBOFace* face = ClearedNamedFace(object, name, type);
    if (chamferColour) {
        face->SetUseLocalMaterial(true);
        face->LocalMaterial()->FaceProperties().Diffuse().SetDirectColor(ChamferColour);
    }
    return face;
}

// A flat disc at a profile point, fanned round its centre.
void AddCap(TVBOFace& face, const TAffineVectorList& circle, const Vec3f& point)
{
    // The circle's points are multiplied by this radius, so a circle of radius 1 gives a disc of
    // the profile point's true size.
    const float r = std::hypot(point.x, point.y);
    const int c = int(face.Points().size());
    const int n = int(circle.size());
    face.Points().push_back({0, 0, point.z});
    for (const Vec3f& u : circle)
        face.Points().push_back({r * u.x, r * u.y, point.z});
    // The centre has index c and the rim c + 1 to c + n. With c = 0 and n = 4 the triangles are
    // 0-1-2, 0-2-3, 0-3-4 and the closing 0-4-1.
    auto& idx = face.Indice();
    for (int k = 1; k < n; ++k)
        idx.insert(idx.end(), {c, c + k, c + k + 1});
    idx.insert(idx.end(), {c, c + n, c + 1});
    face.CalcNormals(false);
}

// A number of any stored kind; the fallback for texts and other kinds.
double NumberOf(const PropValue& value, double fallback)
{
    return PropValueNumber(value).value_or(fallback);
}

} // namespace

void SetDrillAxes(TPositonObject& object, TdrillDir dir)
{
    const TDrillOrientation& o = DrillOrientation(dir);
    object.Direction().SetDirectVector({o.direction.x, o.direction.y, o.direction.z, 0});
    object.Up().SetDirectVector({o.up.x, o.up.y, o.up.z, 0});
    // Comes last, when both vectors are in place, so that the object is told of the change with a
    // matching direction and up.
    object.TransformationChanged();
}

int DrillDirSign(TdrillDir dir)
{
    return dir == ddXminus || dir == ddYminus || dir == ddZminus ? -1 : 1;
}

TdrillDir MirroredDrillDir(TdrillDir dir, TAxis axis)
{
    // The pairs lie next to each other: the axis of a direction is its index / 2.
    if (int(dir) / 2 != int(axis))
        return dir;
    // Flipping the lowest bit swaps the two members of a pair: for axeZ, index 4 becomes 5 and 5
    // becomes 4. This and the division above depend on the order of the values in TdrillDir.
    return TdrillDir(int(dir) ^ 1);
}

float DrillChamfer(float diameter, float depth)
{
    // Diameter 8 and depth 10 give 0.2 * 8 = 1.6. The limit of 10 takes effect once the smaller
    // size exceeds 50.
    return std::min(0.2f * std::min(diameter, depth), 10.0f);
}

std::array<Vec3f, 3> DrillProfile(float diameter, float depth)
{
    // Sizes come in millimetres; dividing by 2000 halves the diameter and converts it to metres.
    // Diameter 8 and depth 10 give t = 1.6 and the points (0.004, 0, 0), (0.004, 0, 0.0092) and
    // (0.0032, 0, 0.01). The tip thus narrows by t / 2 in radius over a length of t / 2.
    const float t = DrillChamfer(diameter, depth);
    return {Vec3f{diameter / 2000, 0, 0}, Vec3f{diameter / 2000, 0, (depth - t / 2) / 1000},
            Vec3f{(diameter - t) / 2000, 0, depth / 1000}};
}

TDrillSpin::TDrillSpin(TFileWorker* aowner) : TGlSpin(aowner)
{
    SetPickable(false);
}

void TDrillSpin::ApplyDrillDir(TdrillDir value)
{
    fdrillDir = value;
    SetDrillAxes(*this, value);
}

void TDrillSpin::LoadProfile()
{
    const auto profile = DrillProfile(fPromjer, fdepth);
    fspinpoints.assign(profile.begin(), profile.end());
}

void TDrillSpin::AddBand(TVBOFace& face, const TAffineVectorList& circle, int from, int to) const
{
    // Indices are counted from the points already in the face, so several bands can share one
    // face.
    const int base = int(face.Points().size());
    const int S = int(circle.size());
    for (const int p : {from, to}) {
        const Vec3f& point = fspinpoints[size_t(p)];
        const float r = std::hypot(point.x, point.y);
        for (const Vec3f& u : circle)
            face.Points().push_back({r * u.x, r * u.y, point.z});
    }
    // Ring "from" starts at base and ring "to" at base + S. With base = 0 and S = 4 the quads are
    // 0-1-5-4, 1-2-6-5, 2-3-7-6 and the closing 3-0-4-7.
    auto& idx = face.Indice();
    for (int k = 0; k + 1 < S; ++k)
        idx.insert(idx.end(), {base + k, base + k + 1, base + S + k + 1, base + S + k});
    idx.insert(idx.end(), {base + S - 1, base, base + S, base + 2 * S - 1});
}

// TSimpleDrillBasic -------------------------------------------------------------

TSimpleDrillBasic::TSimpleDrillBasic(TFileWorker* aowner) : TDrillSpin(aowner)
{
    // Every hole of a board is one: its record name is looked up once, not per hole.
    static const TRecordIdentifier recordName("SIDrl");
    fMyObjectName = recordName;
    SetDrillDir(ddZplus);
}

TSimpleDrillBasic::~TSimpleDrillBasic()
{
    FneadNewGeometry = false;
}

void TSimpleDrillBasic::SetPromjer(float value)
{
    // Setting the same value again leaves the mark alone, which spares a rebuild at the next
    // drawing.
    if (value != fPromjer) {
        fPromjer = value;
        FneadNewGeometry = true;
    }
}

void TSimpleDrillBasic::SetDepth(float value)
{
    if (value != fdepth) {
        fdepth = value;
        FneadNewGeometry = true;
    }
}

void TSimpleDrillBasic::SetDrillDir(TdrillDir value)
{
    ApplyDrillDir(value);
    FneadNewGeometry = true;
}

void TSimpleDrillBasic::UpdateGeometry()
{
    if (!FneadNewGeometry)
        return;
    LoadProfile();
    // Wider holes get more segments, with 12 as the minimum: diameter 8 gives 4.8 and so 12,
    // diameter 40 gives 24.
    Fsegments = int(std::lround(std::max(0.6f * fPromjer, 12.0f)));
    MakeSpin();
    FneadNewGeometry = false;
}

void TSimpleDrillBasic::LocalMaterialMade(TGL_Material& material)
{
    material.Texture().Disabled = true;
    material.FaceProperties().Specular().SetDirectColor({1, 1, 1, 1});
}

void TSimpleDrillBasic::PrepareDrawing()
{
    // Must run before the inherited drawing, which would otherwise use the solid of the previous
    // sizes.
    UpdateGeometry();
    LocalMaterial();
}

void TSimpleDrillBasic::Render(TbaseRender* rci)
{
    PrepareDrawing();
    TDrillSpin::Render(rci);
}

void TSimpleDrillBasic::RenderLine(TbaseRender* rci)
{
    PrepareDrawing();
    TDrillSpin::RenderLine(rci);
}

void TSimpleDrillBasic::Kopiraj(const TFileWorker& source)
{
    // The cast is to the shared base, so the sizes and direction can come from either drill kind.
    if (const auto* drill = dynamic_cast<const TDrillSpin*>(&source)) {
        fPromjer = drill->Promjer();
        fdepth = drill->Depth();
        fdrillDir = drill->DrillDir();
    }
    // The source's own material is copied only into one of ours: make it now.
    if (const auto* object = dynamic_cast<const TVBOObject*>(&source); object && object->HasLocalMaterial())
        LocalMaterial();
    TDrillSpin::Kopiraj(source);
    FneadNewGeometry = true;
}

std::string TSimpleDrillBasic::GetBufferName() const
{
    char key[64];
    std::snprintf(key, sizeof key, "D%6.2f2R%6.2fI%6.2d", double(fdepth), double(fPromjer), 16);
    return key;
}

void TSimpleDrillBasic::MakeSpinFaces(const TAffineVectorList& circle)
{
    // Profile points 0 to 1 form the wall and 1 to 2 the chamfer, and the caps close the solid at
    // points 0 and 2. The faces are separate so that only the chamfer and its cap carry the
    // chamfer colour.
    AddBand(*NamedFace(*this, "Cyil", GL_QUADS, false), circle, 0, 1);
    AddCap(*NamedFace(*this, "Bcap", GL_TRIANGLES, false), circle, fspinpoints[0]);
    AddBand(*NamedFace(*this, "Con", GL_QUADS, true), circle, 1, 2);
    AddCap(*NamedFace(*this, "Fcap", GL_TRIANGLES, true), circle, fspinpoints[2]);
    // AddCap computes its own normals but AddBand does not, so the two bands get theirs here.
    for (const char* band : {"Cyil", "Con"})
        getFaceByName(band)->CalcNormals(false);
}

// TSingleDrillBasic -------------------------------------------------------------

TSingleDrillBasic::TSingleDrillBasic(TFileWorker* aowner) : TDrillSpin(aowner)
{
    SetMyObjectName("SDrill");
    // Builds the solid with the default sizes straight away, so a new drill has geometry before
    // any setter is called.
    SetDrillDir(ddZplus);
}

TSingleDrillBasic::~TSingleDrillBasic()
{
    KillMakeObj();
}

void TSingleDrillBasic::Rebuild()
{
    LoadProfile();
    MakeSpin();
}

void TSingleDrillBasic::SetPromjer(float value)
{
    fPromjer = value;
    Rebuild();
}

void TSingleDrillBasic::SetDepth(float value)
{
    fdepth = value;
    Rebuild();
}

void TSingleDrillBasic::SetDrillDir(TdrillDir value)
{
    ApplyDrillDir(value);
    Rebuild();
}

void TSingleDrillBasic::DoMirror(TAxis axis)
{
    // The axis value doubles as the coordinate index. Only a direction along that axis changes, so
    // other drills move without a rebuild.
    Position().SetCoord(int(axis), -Position().Coord(int(axis)));
    const TdrillDir mirrored = MirroredDrillDir(fdrillDir, axis);
    if (mirrored != fdrillDir)
        SetDrillDir(mirrored);
}

void TSingleDrillBasic::SetMakeObj(TCFreeNotification* value)
{
    // The drill takes ownership of the new object, and the one held before is deleted first.
    // Registering for notification lets FreeNotify clear the pointer if the object is freed
    // elsewhere.
    KillMakeObj();
    fMakeObj = value;
    if (fMakeObj)
        fMakeObj->AddNotification(this);
}

void TSingleDrillBasic::KillMakeObj()
{
    // The field is emptied and the notification withdrawn before the delete, so the deletion does
    // not call back into this drill. With nothing held the call does nothing.
    if (TCFreeNotification* made = std::exchange(fMakeObj, nullptr)) {
        made->RemoveNotification(this);
        delete made;
    }
}

void TSingleDrillBasic::FreeNotify(TCFreeNotification* object)
{
    TDrillSpin::FreeNotify(object);
    // Forgetting an object that is already being freed keeps KillMakeObj from deleting it a second
    // time.
    if (object == fMakeObj)
        fMakeObj = nullptr;
}

void TSingleDrillBasic::Kopiraj(const TFileWorker& source)
{
    // The made object is not copied: it belongs to the source alone, and two owners would both
    // delete it.
    if (const auto* drill = dynamic_cast<const TSingleDrillBasic*>(&source)) {
        fPromjer = drill->fPromjer;
        fdepth = drill->fdepth;
        fdrillDir = drill->fdrillDir;
        ProbojnaRupa = drill->ProbojnaRupa;
        DrilType = drill->DrilType;
        BusiKontraStranu = drill->BusiKontraStranu;
    }
    TDrillSpin::Kopiraj(source);
    Rebuild();
}

std::string TSingleDrillBasic::GetBufferName() const
{
    char key[48];
    std::snprintf(key, sizeof key, "D%6.2f2R%6.2f", double(fdepth), double(fPromjer));
    return key;
}

void TSingleDrillBasic::MakeSpinFaces(const TAffineVectorList& circle)
{
    // Both bands go into one quad face without caps, and normals are computed once when all points
    // are in.
    TVBOFace* face = ClearedFirstFace(*this);
    face->FaceType = GL_QUADS;
    for (int p = 0; p + 1 < int(fspinpoints.size()); ++p)
        AddBand(*face, circle, p, p + 1);
    face->CalcNormals(false);
}

void TSingleDrillBasic::WriteMyProperties(TcWriter& writer)
{
    TDrillSpin::WriteMyProperties(writer);
    // The list has no names inside, so its order of diameter, depth, direction and position must
    // match ReadMyProperty.
    writer.WritePropertyName("sru");
    writer.WriteListBegin();
    writer.WriteSingle(fPromjer);
    writer.WriteSingle(fdepth);
    writer.WriteInteger(std::int32_t(fdrillDir));
    Position().WriteMyObject(writer);
    writer.WriteListEnd();
    writer.WritePropertyName("kon");
    writer.WriteBoolean(BusiKontraStranu);
    writer.WritePropertyName("pro");
    writer.WriteBoolean(ProbojnaRupa);
    writer.WritePropertyName("dtip");
    writer.WriteInteger(std::int32_t(DrilType));
}

void TSingleDrillBasic::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Values are read as whatever kind they hold, so a value of the wrong kind leaves
    // the field alone and the stream in step for the next property and drill.
    if (name == "sru") {
        reader.ReadListBegin();
        fPromjer = float(NumberOf(reader.GetPropValue(), fPromjer));
        fdepth = float(NumberOf(reader.GetPropValue(), fdepth));
        // The fallback of -1 lies outside the accepted 0 to 5, so an unreadable direction keeps
        // the present one. Either branch rebuilds once, after both sizes have been read.
        const double dir = NumberOf(reader.GetPropValue(), -1);
        if (dir >= 0 && dir <= 5)
            SetDrillDir(TdrillDir(int(dir)));
        else
            Rebuild();
        // A list that ends after the direction leaves the position as it is; surplus values are
        // skipped so that the list end is met.
        if (!reader.EndOfList())
            Position().ReadMyObject(reader);
        while (!reader.EndOfList())
            reader.SkipValue();
        reader.ReadListEnd();
    } else if (name == "kon") {
        // The present flag serves as fallback, as 0 or 1, and any number other than zero sets it.
        BusiKontraStranu = NumberOf(reader.GetPropValue(), BusiKontraStranu) != 0;
    } else if (name == "pro") {
        ProbojnaRupa = NumberOf(reader.GetPropValue(), ProbojnaRupa) != 0;
    } else if (name == "dtip") {
        DrilType = int(NumberOf(reader.GetPropValue(), DrilType));
    } else {
        TDrillSpin::ReadMyProperty(name, reader);
    }
}

TSingleDrill::TSingleDrill(TFileWorker* aowner) : TSingleDrillBasic(aowner)
{
    SetMyObjectName("SDrill");
}

} // namespace kastro
