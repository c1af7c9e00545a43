/*
 * Gives board curves what they share: names unique within a curve system, milling settings made on
 * demand, copying, change notices and basic drawing. Fparent, the curve system, may be null; the
 * curve then takes names as given and notifies nobody. Derived curves supply the point handling
 * and override the empty hooks.
 */
#include "model/basecurve.h"

#include "model/cncmillinfo.h"
#include "model/curveaction.h"
#include "model/daska.h"
#include "model/tockesystem.h"
#include "render/renderer.h"

#include <GL/gl.h>
#include <cctype>

namespace kastro {

// An owner that is not a curve system leaves Fparent null.
TBaseCurve::TBaseCurve(TFileWorker* aOwner)
    : TCurveVectorList(aOwner), Fparent(dynamic_cast<TtockeSystem*>(aOwner))
{
}

TBaseCurve::TBaseCurve(TtockeSystem* aParent) : TCurveVectorList(aParent), Fparent(aParent)
{
}

TcncMillInfo& TBaseCurve::MillInfo() const
{
    if (!fMillInfo) {
        auto* self = const_cast<TBaseCurve*>(this);
        fMillInfo = std::make_unique<TcncMillInfo>(self);
        // The board is looked up at each call, so one assigned later is seen too. The raw pointer
        // holds because the curve owns the settings.
        fMillInfo->BoardThicknessFunc = [self] {
            return self->ParentDaska ? float(self->ParentDaska->GetDebljina()) : 0.0f;
        };
    }
    return *fMillInfo;
}

const TcncMillInfo& TBaseCurve::MillSettings() const
{
    // One default object serves all curves without settings, so reading never creates any.
    static const TcncMillInfo defaults;
    return fMillInfo ? *fMillInfo : defaults;
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
TBaseCurve::~TBaseCurve() = default;

void TBaseCurve::Kopiraj(const TFileWorker& source)
{
    TCurveVectorList::Kopiraj(source);
    const auto* s = dynamic_cast<const TBaseCurve*>(&source);
    if (!s)
        return;
    // When only this curve has settings, they are overwritten with the defaults; when neither has,
    // none are made.
    if (s->fMillInfo || fMillInfo)
        MillInfo().Kopiraj(s->MillSettings());
    FdoCNC = s->FdoCNC;
    FCentarMode = s->FCentarMode;
    FCentar = s->FCentar;
    Fcreator = s->Fcreator;
    // The source's name was made unique when it was given, as a stored one was: a copy
    // keeps it (an undone board keeps "Outline") unless another curve of its system has it.
    if (NameTaken(s->Name()))
        SetName(s->Name());
    else
        TCurveVectorList::SetName(s->Name());
    Fselected = false;
    // The old action goes in any case. Only a bevel is copied, into a new object belonging to this
    // curve; any other kind of action is left behind.
    fCurveAction.reset();
    if (const auto* bevel = dynamic_cast<const TBevelAction*>(s->fCurveAction.get())) {
        auto copy = std::make_unique<TBevelAction>(this);
        copy->Kopiraj(*bevel);
        fCurveAction = std::move(copy);
    }
}

bool TBaseCurve::Equals(const TFileWorker* Obj) const
{
    const auto* o = dynamic_cast<const TBaseCurve*>(Obj);
    // The class names are compared as text, since comparing the bare pointers would compare
    // addresses. Points, name and centre play no part.
    return o && std::string_view(o->ClassName()) == ClassName() && o->FdoCNC == FdoCNC && o->Fotvorena == Fotvorena &&
           MillSettings().Equals(&o->MillSettings());
}

bool TBaseCurve::NameTaken(const std::string& name) const
{
    for (int i = 0; Fparent && i < Fparent->CurveCount(); ++i) {
        const TBaseCurve* other = Fparent->Curve(i);
        // The curve itself is skipped, so its present name does not count as taken.
        if (other != this && other->Name() == name)
            return true;
    }
    return false;
}

void TBaseCurve::SetName(const std::string& Value)
{
    if (!Fparent) {
        TCurveVectorList::SetName(Value);
        return;
    }
    // A stored name was made unique when it was given: reading it keeps it, so that
    // a name such as Rupa30 survives saving and loading.
    if (Fparent->Loading && !NameTaken(Value)) {
        TCurveVectorList::SetName(Value);
        return;
    }
    // The first try is the name without its trailing digits; later tries append a number to the
    // full value. With Rupa taken, Rupa3 becomes Rupa30, then Rupa31. A name of digits alone is
    // kept whole.
    std::string base = Value;
    while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back())))
        base.pop_back();
    if (base.empty())
        base = Value;
    // A curve called Rupa that is given Rupa7 stays Rupa.
    if (base == Name())
        return;
    std::string candidate = base;
    for (int n = 0; NameTaken(candidate); ++n)
        candidate = Value + std::to_string(n);
    TCurveVectorList::SetName(candidate);
}

bool TBaseCurve::IsMain() const
{
    return Fparent && Fparent->Curve(0) == this;
}

void TBaseCurve::SetCurveAction(std::unique_ptr<TCurveAction> value)
{
    // The new action is in place before the system hears of the change.
    fCurveAction = std::move(value);
    NotifyChange();
}

void TBaseCurve::SetCentarMode(TcentarMode value)
{
    if (FCentarMode == value)
        return;
    FCentarMode = value;
    UpdateCentar();
}

void TBaseCurve::NotifyChange()
{
    if (Fparent)
        Fparent->Change();
}

bool TBaseCurve::PointInBoard(Vec3f p) const
{
    if (!ParentDaska)
        return true;
    // The point is in metres and the board in millimetres. The upper limits allow 0.0001 mm for
    // rounding; the lower ones allow nothing.
    return p.x >= 0 && p.y >= 0 && p.y * 1000 - ParentDaska->Visina() <= 0.0001 &&
           p.x * 1000 - ParentDaska->Sirina() <= 0.0001;
}

void TBaseCurve::DeltaDirectMove(Vec3f aDelta)
{
    // Only the points move; the centre stays and the curve system is not told.
    for (Vec3f& v : VectorList())
        v = v + aDelta;
}

double TBaseCurve::GetSegmentLength(bool allSeg) const
{
    const TAffineVectorList& list = VectorList();
    double total = 0;
    // The index wraps round, so the segment from the last point to the first counts: a square with
    // sides of 0.1 m gives 400. An empty list never reaches the modulo.
    for (std::size_t i = 0; i < list.size(); ++i)
        total += Length(list[(i + 1) % list.size()] - list[i]);
    return total * 1000;
}

Vec3f TBaseCurve::ProportionalFactors(Vec3f strength)
{
    // For example (2, 1, 3) becomes (3, 3, 3) and (2, 1, 1) becomes (2, 2, 2).
    float factor = 1;
    for (int k = 0; k < 3; ++k)
        if (strength[k] != 1)
            factor = strength[k];
    return factor == 1 ? strength : Vec3f{factor, factor, factor};
}

bool TBaseCurve::InEditMode(int mode) const
{
    return Fparent && (Fparent->EditModes() & mode);
}

Vec4f TBaseCurve::CurveColor() const
{
    // Tested before the selection, so a curve owned by something other than its system keeps this
    // colour even when selected.
    if (Owner() != Fparent)
        return {1, 0.875f, 0.575f, 0.9f};
    if (Selected())
        return {1, 1, 1, 0.9f};
    return {0, 0, 0, InEditMode(TsBusenje) ? 0.5f : 0.9f};
}

void TBaseCurve::DrawVectorList()
{
    glBegin(GL_LINE_LOOP);
    for (const Vec3f& v : VectorList())
        glVertex3f(v.x, v.y, v.z);
    glEnd();
}

void TBaseCurve::DrawCentar(TbaseRender* rci)
{
    glColor4f(0, 1, 0, 1);
    glBegin(GL_POINTS);
    glVertex3f(FCentar.x, FCentar.y, FCentar.z);
    glEnd();
}

void TBaseCurve::DrawCurve(const void* MouseOverObject, TbaseRender* rci)
{
    const bool picking = rci && rci->GLStates.isPicking;
    if (!VectorList().empty() && !picking) {
        const Vec4f c = CurveColor();
        glColor4fv(&c.x);
        DrawVectorList();
    }
    if (!Selected() || InEditMode(TsNoNames) || InEditMode(TsBusenje))
        return;
    if (picking)
        glDepthRange(0, 0.5);
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    // In feedback mode OpenGL returns vertices instead of drawing, so the centre would end up
    // among the curve's own points.
    if (renderMode != GL_FEEDBACK && !picking)
        DrawCentar(rci);
    if (picking)
        glDepthRange(0, 1);
}

void ToBoardFrame(const TBaseCurve& curve, TAffineVectorList& list)
{
    if (curve.ParentDaska)
        ToBoardFrame(curve.ParentDaska->Smjer(), list);
}

void ToBoardFrame(TSmjerDaske smjer, TAffineVectorList& list)
{
    // The point (1, 2, 3) becomes (3, 2, -1) on its side and (2, 3, -1) lying flat. Each new
    // vector is built whole before it is assigned, so no component is overwritten while still
    // needed.
    for (Vec3f& v : list) {
        if (smjer == VertBok)
            v = {v.z, v.y, -v.x};
        else if (smjer == Horiz)
            v = {v.y, v.z, -v.x};
    }
}

} // namespace kastro
