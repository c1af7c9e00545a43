/*
 * Turns a text and its font into a filled, double-sided glyph mesh and draws it with an optional
 * frame. A change of text or font runs Rebuild, which makes the outline, tessellates it and ends
 * in PlaceAlignment; alignment, layout and offset setters only move the alignment object. Render
 * reads the frame settings at draw time, so they need no rebuild. New texts copy their settings
 * from two shared default objects.
 */
#include "drafting/sketch/planetext.h"

#include "render/camera.h"
#include "render/meshtesselator.h"
#include "render/renderer.h"

#include <algorithm>
#include <cstring>

namespace kastro {

TdefaultTextInfo& DefaultTextInfo()
{
    static TdefaultTextInfo info;
    return info;
}

TTextBorderInfo& DefaultTextBorder()
{
    static TTextBorderInfo border;
    return border;
}

// The defaults are copied, so later changes to them do not reach this text. No mesh exists until
// the first Rebuild, which is why Render tests fMesh.
TCText::TCText(TFileWorker* aOwner)
    : TrenderingObject(aOwner), fBorder(DefaultTextBorder()), fAlignmentObject(new TrenderingObject(this)),
      ffont(DefaultTextInfo().font), fAlignment(DefaultTextInfo().Alignment),
      fTextLayout(DefaultTextInfo().TextLayout), fYOffset(DefaultTextInfo().YOffset)
{
    AddChild(fAlignmentObject);
}

TCText::~TCText() = default;

void TCText::SetText(const std::string& value)
{
    if (ftext == value)
        return;
    ftext = value;
    Rebuild();
    Change();
}

void TCText::SetFont(const TTextFont& value)
{
    if (ffont == value)
        return;
    ffont = value;
    Rebuild();
    Change();
}

void TCText::SetAlignment(TAlignment value)
{
    if (fAlignment == value)
        return;
    fAlignment = value;
    PlaceAlignment();
}

void TCText::SetTextLayout(TTextLayout value)
{
    if (fTextLayout == value)
        return;
    fTextLayout = value;
    PlaceAlignment();
}

void TCText::SetYOffset(std::int32_t value)
{
    if (fYOffset == value)
        return;
    fYOffset = value;
    PlaceAlignment();
}

void TCText::GetExtents(Vec3f& amin, Vec3f& amax) const
{
    fOutline.GetExtents(amin, amax);
    // An inverted box, minimum above maximum, marks an outline without points; zeros keep those
    // values out of the placement and frame sums.
    if (amin.x > amax.x)
        amin = amax = {};
}

void TCText::Rebuild()
{
    fOutline = std::move(*TCTextMaker::MakeFontCurve(ftext, ffont));
    if (!fMesh)
        fMesh = std::make_unique<TRenderableMesh>();
    fMesh->Clear();
    TKonturaList contours;
    for (int i = 0; i < fOutline.Count(); ++i) {
        const TAffineVectorList& part = fOutline.getOutLinePart(i);
        // Fewer than three points enclose no area to fill.
        if (part.size() <= 2)
            continue;
        TKontura* contour = contours.NewKontura();
        contour->SetPoints(part);
        contour->SetNormals(TAffineVectorList(part.size(), Vec3f{}));
        contour->SetTexCoord(TTexPointList(part.size(), TTexPoint{0, 1}));
    }
    if (contours.Count() > 0)
        TMeshTesselator(contours, *fMesh).Prepare(true);
    fMesh->SmoothGroupList().SetAllDubleside(true);
    fMesh->Changed = true;
    PlaceAlignment();
}

// Shifts the text so that its anchor sits at the origin, with fYOffset as a percentage of the text
// height. For a box of x 0 to 40 and z 0 to 10 and an offset of 20, h is 2: centred gives x -20
// and right -40; top gives z -12, centre -5 and bottom 2.
void TCText::PlaceAlignment()
{
    Vec3f mn, mx;
    GetExtents(mn, mx);
    const float h = float(fYOffset) * (mx.z - mn.z) / 100;
    const float x = fAlignment == taLeftJustify ? 0 : fAlignment == taRightJustify ? -mx.x : -(mx.x - mn.x) / 2;
    const float z = fTextLayout == tlTop ? -h - mx.z : fTextLayout == tlCenter ? -mn.z - (mx.z - mn.z) / 2 : h;
    fAlignmentObject->Position().SetVektor({x, 0, z});
}

void TCText::FrameCorners(float margin, Vec3f corners[4]) const
{
    Vec3f mn, mx;
    GetExtents(mn, mx);
    mn = mn - Vec3f{margin, 0, margin};
    mx = mx + Vec3f{margin, 0, margin};
    // The corners run round the rectangle in order, as both GL_QUADS and GL_LINE_LOOP need;
    // swapping two would cross the edges.
    corners[0] = mn;
    corners[1] = {mx.x, 0, mn.z};
    corners[2] = mx;
    corners[3] = {mn.x, 0, mx.z};
}

void TCText::Render(TbaseRender* rci)
{
    if (!rci || !Visible())
        return;
    if (TGLCamera* camera = rci->Camera) {
        // Zero means keep the present scale, as for other camera styles or an orthogonal scene
        // scale of 0, which cannot be divided by. A perspective distance of 10 gives 5; an
        // orthogonal scale of 0.5 gives 0.06.
        float s = 0;
        if (camera->CameraStyle() == csPerspective)
            s = camera->DistanceToTarget() / 2;
        else if (camera->CameraStyle() == csOrthogonal && camera->SceneScale() != 0)
            s = 0.03f / camera->SceneScale();
        if (s > 0) {
            Scale().SetAsVector({s, s, s, 0});
            TransformationChanged();
        }
    }
    // Both faces must draw and pick, so culling is off until the end of the method.
    glDisable(GL_CULL_FACE);
    fAlignmentObject->TrenderingObject::Render(rci);
    Vec3f corners[4];
    if (rci->GLStates.isPicking) {
        glDisable(GL_BLEND);
        glDisable(GL_LINE_SMOOTH);
        if (Pickable()) {
            rci->AddPickOject(this);
            // Picking draws the whole rectangle instead of the glyphs, so a hit between the
            // letters counts too.
            FrameCorners(fBorder.Visible ? float(fBorder.Size) : 0, corners);
            glBegin(GL_QUADS);
            for (const Vec3f& c : corners)
                glVertex3fv(&c.x);
            glEnd();
        }
    } else {
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_COLOR_MATERIAL);
        if (fMesh)
            fMesh->Render(rci);
        if (fBorder.Visible) {
            FrameCorners(float(fBorder.Size), corners);
            glLineWidth(float(fBorder.LineThickness));
            glColor4fv(fBorder.color);
            glBegin(GL_LINE_LOOP);
            for (const Vec3f& c : corners)
                glVertex3fv(&c.x);
            glEnd();
        }
    }
    glEnable(GL_CULL_FACE);
}

void TCText::WriteMyProperties(TcWriter& writer)
{
    TrenderingObject::WriteMyProperties(writer);
    writer.WritePropertyName("fnna");
    writer.WriteString(ffont.Name);
    writer.WritePropertyName("fnsi");
    writer.WriteInteger(ffont.Size);
    writer.WritePropertyName("fnst");
    writer.WriteInteger(ffont.Style);
    writer.WritePropertyName("ali");
    writer.WriteInteger(std::int32_t(fAlignment));
    writer.WritePropertyName("telay");
    writer.WriteInteger(std::int32_t(fTextLayout));
    writer.WritePropertyName("yoff");
    writer.WriteInteger(fYOffset);
    writer.WritePropertyName("bord");
    writer.Write(&fBorder, sizeof fBorder);
}

void TCText::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Edits go to a copy, so SetFont still sees a difference from ffont and rebuilds; other
    // properties leave the copy equal and skip it.
    TTextFont font = ffont;
    if (name == "fnna")
        font.Name = reader.ReadString();
    else if (name == "fnsi")
        font.Size = reader.ReadInteger();
    else if (name == "fnst")
        font.Style = reader.ReadInteger() & 15;
    else if (name == "ali")
        fAlignment = TAlignment(std::clamp(reader.ReadInteger(), 0, 2));
    else if (name == "telay")
        fTextLayout = TTextLayout(std::clamp(reader.ReadInteger(), 0, 2));
    else if (name == "yoff")
        fYOffset = reader.ReadInteger();
    else if (name == "bord") {
        // The bytes are taken apart field by field: any nonzero first byte counts as visible,
        // since a bool must not be given a raw byte other than 0 or 1. Bytes 1 to 3 are padding.
        std::uint8_t raw[sizeof fBorder];
        reader.Read(raw, sizeof raw);
        fBorder.Visible = raw[0] != 0;
        std::memcpy(fBorder.color, raw + 4, sizeof fBorder.color);
        std::memcpy(&fBorder.Size, raw + 20, 4);
        std::memcpy(&fBorder.LineThickness, raw + 24, 4);
        std::memcpy(&fBorder.BorderType, raw + 28, 4);
    } else
        TrenderingObject::ReadMyProperty(name, reader);
    if (!(font == ffont))
        SetFont(font);
}

} // namespace kastro
