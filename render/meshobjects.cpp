/*
 * Builds scene objects from meshes and nested children. The mesh object passes drawing on to the
 * mesh and the outline it holds, and the plane refills both whenever its size or placement
 * changes. The sun gizmo is a chain in which each link moves all that hangs below it: the base
 * circle holds the X dummy, which holds the half circle and the Y dummy, which holds the sun. Its
 * setters store an angle or distance and pass it to the link concerned.
 */
#include "render/meshobjects.h"

#include "render/renderer.h"

#include <algorithm>

namespace kastro {

TmeshRenderingObject::TmeshRenderingObject(TFileWorker* aOwner) : TrenderProc(aOwner), fMesh(this) {}

void TmeshRenderingObject::SetMatId(int value)
{
    fMesh.Mesh().MaterialProxy().setMaterialIndex(0, value);
    fMesh.Mesh().RecalcTexture(false);
}

void TmeshRenderingObject::SetUseReflection(bool value)
{
    // The flag is held twice, here for the getter and in the material proxy, so it must be changed
    // through this setter.
    fUseReflection = value;
    fMesh.Mesh().MaterialProxy().UseReflection = value;
}

void TmeshRenderingObject::Render(TbaseRender* rci)
{
    if (!Visible())
        return;
    TrenderProc::Render(rci);
    fMesh.Mesh().Render(rci);
}

void TmeshRenderingObject::RenderLine(TbaseRender* rci)
{
    TrenderProc::RenderLine(rci);
    fMesh.Lines().Render(rci);
}

TCPlane::TCPlane(TFileWorker* aOwner) : TmeshRenderingObject(aOwner)
{
    Build();
}

void TCPlane::SetWidth(float value)
{
    if (value != fwidth) {
        fwidth = value;
        Build();
    }
}

void TCPlane::SetHeight(float value)
{
    if (value != fheight) {
        fheight = value;
        Build();
    }
}

void TCPlane::SetCenter(bool value)
{
    if (value != fCenter) {
        fCenter = value;
        Build();
    }
}

void TCPlane::Build()
{
    TMaterialProxyMesh& mesh = Mesh().Mesh();
    TRenderableLines& lines = Mesh().Lines();
    // Build runs again after each change, so the old points and batches must go first or the new
    // ones would pile up behind them.
    mesh.Clear();
    lines.Clear();
    const float w = fwidth / 2, h = fheight / 2;
    // With width 4 and height 2 the centred corners span -2..2 and -1..1; the shift (2, 1, 0)
    // moves them to 0..4 and 0..2.
    const Vec3f shift = fCenter ? Vec3f{} : Vec3f{w, h, 0};
    // The corners run clockwise seen from +Z, so under the rule of FaceNormal the plane faces +Z.
    // Mesh and outline take the same corners, which lets their index lists below use the same
    // numbers.
    for (Vec3f p : {Vec3f{-w, -h, 0}, Vec3f{-w, h, 0}, Vec3f{w, h, 0}, Vec3f{w, -h, 0}}) {
        mesh.Points().push_back(p + shift);
        lines.Points().push_back(p + shift);
    }
    mesh.SmoothGroupList().NewSmoothGroup()->Indice() = {0, 1, 2, 0, 2, 3};
    TsmoothGroup* loop = lines.SmoothGroupList().NewSmoothGroup();
    loop->FaceType = GL_LINE_LOOP;
    loop->Indice() = {0, 1, 2, 3};
    mesh.CalcTexCoord(0, 1, false);
    mesh.Changed = true;
    lines.Changed = true;
}

namespace {

void PaintGizmo(TVBOObject& object, const Vec4f& diffuse, const Vec4f& ambient, const Vec4f& specular)
{
    object.SetUseLocalMaterial(true);
    TGL_Material& m = object.LocalMaterial();
    m.Texture().Disabled = true;
    m.FaceProperties().Diffuse().SetDirectColor(diffuse);
    m.FaceProperties().Ambient().SetDirectColor(ambient);
    m.FaceProperties().Specular().SetDirectColor(specular);
}

} // namespace

TSunPosition::TSunPosition(TFileWorker* aOwner) : TrenderProc(aOwner)
{
    // The gizmo starts hidden and with radius 0; SetSunDistance gives it a size but does not show
    // it.
    SetVisible(false);
    const Vec4f white{1, 1, 1, 0.9f};
    fBase = new TGl_Circle(this);
    PaintGizmo(*fBase, white, white, white);
    AddChild(fBase);
    // The dummies carry the tilt and the roll apart from each other: tilting this one takes the
    // half circle and the sun along, while rolling fYDummy moves the sun alone.
    fXDummy = new TdummyCube(fBase);
    fBase->AddChild(fXDummy);
    ftop = new TGl_Circle(fXDummy);
    PaintGizmo(*ftop, white, white, white);
    ftop->Direction().SetDirectVector({0, 1, 0, 0});
    ftop->SetStartAngle(-90);
    ftop->SetEndangle(90);
    fXDummy->AddChild(ftop);
    fYDummy = new TdummyCube(fXDummy);
    fXDummy->AddChild(fYDummy);
    fsun = new TGlSphere(fYDummy, 0.1f, 30, 30);
    PaintGizmo(*fsun, {0.8f, 0.8f, 0, 1}, {0.3f, 0.3f, 0, 1}, {1, 1, 0, 1});
    fYDummy->AddChild(fsun);
    fBase->SetRadius(0);
    ftop->SetRadius(0);
    CastShadow = false;
    ftop->TransformationChanged();
}

void TSunPosition::SetSunDistance(float value)
{
    fSunDistance = value;
    fBase->SetRadius(value);
    ftop->SetRadius(value);
    // The sun sits at this height within fYDummy, so rolling that dummy swings it along an arc
    // whose radius is the distance.
    fsun->Position().SetY(value);
    fXDummy->SetPitchAngle(fxkut);
    fYDummy->SetRollAngle(fykut);
    fBase->SetTurnAngle(fTurnKut);
    Change();
}

void TSunPosition::SetXkut(float value)
{
    // The clamped value is what gets stored, so after a request for 120 a drag goes on from 90.
    fxkut = std::clamp(value, -90.0f, 90.0f);
    fXDummy->SetPitchAngle(fxkut);
    Change();
}

void TSunPosition::SetYkut(float value)
{
    fykut = std::clamp(value, -90.0f, 90.0f);
    fYDummy->SetRollAngle(fykut);
    Change();
}

void TSunPosition::SetTurnKut(float value)
{
    fTurnKut = value;
    fBase->SetTurnAngle(value);
    Change();
}

void TSunPosition::SetSunObject(TPositonObject* value)
{
    if (!value) {
        // The stored pointer tells which child to take off; a null with nothing attached changes
        // nothing.
        if (fSunObject)
            fsun->RemoveChild(fSunObject);
        fSunObject = nullptr;
        return;
    }
    fSunObject = value;
    fsun->AddChild(value);
}

void TSunPosition::SunMove(TFileWorker* sender, const Vec4f& delta)
{
    // One unit of movement is 10 degrees: a z of 0.5 adds 5 to the tilt, an x of 0.5 takes 5 off
    // the roll, and the setters clamp the result. Other senders, the base circle among them, are
    // ignored.
    if (sender == ftop)
        SetXkut(fxkut + delta.z * 10);
    else if (sender == fsun)
        SetYkut(fykut - delta.x * 10);
}

} // namespace kastro
