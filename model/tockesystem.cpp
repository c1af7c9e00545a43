/*
 * Keeps the curves of a board as one group, the outline at index 0 and the inner curves after it,
 * and lets the rest of the program add, remove, compare, copy and measure them. The list is
 * reached through Curves(), which makes the outline at the first look; fCurves is touched directly
 * only where that must not happen. Mode and side type changes are checked against the curves and
 * then reported to the handlers. Resize and recalcParser walk the curves while a flag is up, and
 * during that time UseParser makes and shares one formula parser, which is dropped when the walk
 * ends. Variables, outline settings, background and handlers are made only when first needed.
 */
#include "model/tockesystem.h"

#include "foundation/expressionparser.h"
#include "foundation/outlineinfo.h"
#include "foundation/settings.h"
#include "foundation/textcase.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/background.h"
#include "model/curvepick.h"
#include "model/daska.h"

#include <cmath>

namespace kastro {

namespace {

// The marks are added after translation, so the text passed in must be the bare translation key.
void ShowCurveMessage(const char* text)
{
    ShowMessage(TranslateText(text) + " !!!");
}

} // namespace

struct TtockeSystem::TChangeEvents {
    TModeChangeEvent mode;
    TSideTypeChangeEvent sideType;
};

TtockeSystem::TtockeSystem(Tdaska* aParent) : fParentd(aParent) {}

TtockeSystem::TChangeEvents& TtockeSystem::Events()
{
    if (!fEvents)
        fEvents = std::make_unique<TChangeEvents>();
    return *fEvents;
}

void TtockeSystem::SetOnModeChange(TModeChangeEvent handler)
{
    Events().mode = std::move(handler);
}

void TtockeSystem::SetOnSideTypeChange(TSideTypeChangeEvent handler)
{
    Events().sideType = std::move(handler);
}

// Two tests are needed: the holder exists only after some handler was set, and each handler in it
// is set on its own, so this one may still be empty. Calling an empty std::function would throw.
void TtockeSystem::ModeChanged(TmodeRubneTocke mode)
{
    if (fEvents && fEvents->mode)
        fEvents->mode(mode, *this);
}

// Works on a const system because Fvarijable is mutable. The variables and their hook keep this
// system's address, so they must not outlive it.
Tvarijable& TtockeSystem::MadeVarijable() const
{
    if (!Fvarijable) {
        auto* self = const_cast<TtockeSystem*>(this);
        Fvarijable = std::make_unique<Tvarijable>(self);
        Fvarijable->GetOutVarValue = [self](const std::string& name, bool& found) {
            // Set first so that a system without a board answers 0 and "not found"; with a board,
            // its GetOutVarValue decides.
            found = false;
            return self->fParentd ? self->fParentd->GetOutVarValue(name, found) : 0.0;
        };
    }
    return *Fvarijable;
}

void TtockeSystem::SetVariableLines(std::vector<std::string> lines)
{
    // An empty list still goes through when variables exist, as it has to replace the old lines.
    if (Fvarijable || !lines.empty())
        Varijable().Lines = std::move(lines);
}

namespace {

// Made in place: an outline's colour points back at its outline.
std::unique_ptr<TOutlineInfo> MakeSystemOutline()
{
    return std::make_unique<TOutlineInfo>(Vec4f{0, 0, 0, 0.8f}, true, true, false);
}

} // namespace

TOutlineInfo& TtockeSystem::EditOutlineInfo()
{
    if (!fOutlineInfo)
        fOutlineInfo = MakeSystemOutline();
    return *fOutlineInfo;
}

// A reference taken here before EditOutlineInfo made the system's own settings keeps pointing at
// the shared defaults, so fetch it again after an edit.
const TOutlineInfo& TtockeSystem::OutlineInfo() const
{
    // One set for all systems without their own, made at the first call and const so that no
    // reader can change it for the others.
    static const std::unique_ptr<const TOutlineInfo> defaults = MakeSystemOutline();
    return fOutlineInfo ? *fOutlineInfo : *defaults;
}

TtockeSystem::~TtockeSystem()
{
    // Left to themselves, members go in reverse order of declaration, and the curves would be
    // freed after the variables, outline settings and handlers. Clearing here frees them while
    // those still exist.
    FselectedCurve = nullptr;
    fCurves.clear();
}

std::vector<std::unique_ptr<TBaseCurve>>& TtockeSystem::Curves() const
{
    if (fOutlinePending) {
        // Lowered before the outline is made: if making it leads back here, the list is returned
        // as it stands and no second outline is started.
        fOutlinePending = false;
        auto* self = const_cast<TtockeSystem*>(this);
        auto outline = std::make_unique<TrubneTocke>(fParentd, self);
        outline->SetParent(self);
        // Pushed straight into fCurves, since AddCurve itself goes through Curves().
        fCurves.push_back(std::move(outline));
    }
    return fCurves;
}

void TtockeSystem::Kopiraj(const TFileWorker& source)
{
    const auto* s = dynamic_cast<const TtockeSystem*>(&source);
    // A source of another class is ignored. The test for itself matters because Clear() below
    // would empty the source before its curves are read.
    if (!s || s == this)
        return;
    // Neither has variables made: nothing to copy, and none made for it.
    if (s->Fvarijable || Fvarijable)
        Varijable().Kopiraj(s->Varijable());
    // The fields are set directly, without SetMode or SetSideType: nothing is checked, no handler
    // is told, and the curves bring their own modes with them.
    FSideType = s->FSideType;
    FMode = s->FMode;
    FspeenSeg = s->FspeenSeg;
    FbasePoint = s->FbasePoint;
    FpathAction = s->FpathAction;
    FspeenStart = s->FspeenStart;
    FspeenEnd = s->FspeenEnd;
    TxXtile = s->TxXtile;
    TxYtile = s->TxYtile;
    SphereMap = s->SphereMap;
    FCloseOpen = s->FCloseOpen;
    // When only this system has settings of its own, the source answers with the defaults and they
    // are put back to those.
    if (fOutlineInfo || s->fOutlineInfo)
        EditOutlineInfo().Assign(s->OutlineInfo());
    // Also drops the selection and any outline still to be made, so the first curve copied lands
    // at index 0 and becomes the outline.
    Clear();
    for (const auto& curve : s->Curves()) {
        // Only one curve class exists; a copy keeps the board of this system.
        auto copy = std::make_unique<TrubneTocke>(fParentd, this);
        copy->Kopiraj(*curve);
        AddCurve(std::move(copy));
    }
}

// Base point, path action, tile factors, variables, outline settings and background take no part,
// so systems differing only in these are equal. A null or other class of object is unequal.
bool TtockeSystem::Equals(const TFileWorker* Obj) const
{
    const auto* o = dynamic_cast<const TtockeSystem*>(Obj);
    if (!o || o->FMode != FMode || o->FSideType != FSideType || o->FspeenSeg != FspeenSeg ||
        o->FspeenStart != FspeenStart || o->FspeenEnd != FspeenEnd || o->CurveCount() != CurveCount())
        return false;
    // Curve order counts. The equal counts tested above keep the index valid in both lists.
    for (int i = 0; i < CurveCount(); ++i)
        if (!Curves()[size_t(i)]->Equals(o->Curves()[size_t(i)].get()))
            return false;
    return true;
}

TbackGround& TtockeSystem::BackGround()
{
    if (!fBackGround)
        fBackGround = std::make_unique<TbackGround>(this);
    return *fBackGround;
}

TBaseCurve* TtockeSystem::Curve(int index) const
{
    // Null out of range, which includes index 0 of a system emptied by Clear(), so callers must
    // test even the outline.
    return index >= 0 && index < CurveCount() ? Curves()[size_t(index)].get() : nullptr;
}

// A call that looks like a read can change the board: InitRubneTocke may make points, switch the
// outline on and mark the board changed. It works on the same curve object, so the pointer taken
// before it still holds.
TrubneTocke* TtockeSystem::GetRubne()
{
    auto* outline = dynamic_cast<TrubneTocke*>(Curve(0));
    // An outline without output points (never made, or every point deleted) is made
    // again.
    if (outline && outline->TockaCount() == 0)
        InitRubneTocke();
    return outline;
}

void TtockeSystem::InitRubneTocke()
{
    auto* outline = dynamic_cast<TrubneTocke*>(Curve(0));
    if (!outline)
        return;
    if (outline->Count() == 0) {
        outline->ResizeList(0, 0);
        // The new rectangle is built at once in an enabled mode: SetMode below builds
        // only when the mode changes.
        if (outline->Mode() != RTDisable)
            outline->BildOutList();
    }
    // Comes last so that the build started by this mode change finds the points made above. Only
    // the outline is switched here; FMode of the system is not set.
    if (outline->Mode() == RTDisable)
        outline->SetMode(RTCurve);
    if (fParentd)
        fParentd->SetChanged(true);
}

void TtockeSystem::AddCurve(std::unique_ptr<TBaseCurve> curve)
{
    if (!curve)
        return;
    curve->SetParent(this);
    // In a new system Curves() makes the outline first, so the first curve added gets index 1.
    // After Clear() no outline is pending and the first curve added becomes the outline.
    Curves().push_back(std::move(curve));
}

void TtockeSystem::AfterCurveRemoved()
{
    // Count() leaves out the outline: it is 0 with the outline alone and -1 with no curve at all,
    // hence the test for both. Going through SetMode tells the handler, and a switched-off system
    // is switched on too.
    if (Count() <= 0)
        SetMode(RTCurve);
}

void TtockeSystem::RemoveCurve(int index)
{
    // Dropped before the range test, so the selection is lost even when nothing is removed;
    // otherwise it could point at the erased curve.
    FselectedCurve = nullptr;
    if (index < 0 || index >= CurveCount())
        return;
    // Erasing index 0 moves the first inner curve into the outline's place.
    Curves().erase(Curves().begin() + index);
    AfterCurveRemoved();
}

void TtockeSystem::RemoveCurve(const TBaseCurve* curve)
{
    RemoveCurve(IndexOf(curve));
}

void TtockeSystem::DeleteCurve()
{
    // The index is found before RemoveCurve drops the selection. Without a selection it is -1,
    // because the list holds no null curves, and nothing is removed.
    RemoveCurve(IndexOf(FselectedCurve));
}

void TtockeSystem::Clear()
{
    FselectedCurve = nullptr;
    // Without this an outline not yet made would appear at the next call of Curves(), and the
    // emptied system would not stay empty.
    fOutlinePending = false;
    fCurves.clear();
}

int TtockeSystem::IndexOf(const TBaseCurve* curve) const
{
    for (int i = 0; i < CurveCount(); ++i)
        if (Curves()[size_t(i)].get() == curve)
            return i;
    return -1;
}

// Compares each inner curve with the outline only. An outline of 4 main points that is closed
// matches another closed curve of 4, but not an open one of 4 or a closed one of 5. With no inner
// curves, or no outline, there is nothing to differ and the answer is true.
bool TtockeSystem::CurvesMatch() const
{
    const auto* outline = dynamic_cast<const TrubneTocke*>(Curve(0));
    if (!outline)
        return true;
    for (int i = 1; i < CurveCount(); ++i) {
        const auto* curve = dynamic_cast<const TrubneTocke*>(Curve(i));
        if (!curve || curve->Count() != outline->Count() || curve->Otvorena() != outline->Otvorena())
            return false;
    }
    return true;
}

void TtockeSystem::SetMode(TmodeRubneTocke value)
{
    if (value == FMode)
        return;
    // While loading, the mode may arrive before the curves it would be checked against, so the
    // check is left out.
    if (!Loading && !Curves().empty() && FSideType != TsSpeen && FSideType != TSPath && value == RTSurface &&
        !CurvesMatch()) {
        // The handler gets the mode that stays, so a listener already showing the refused one can
        // go back.
        ModeChanged(FMode);
        ShowCurveMessage("Sve krivulje moraju imati jednaki broj točaka");
        return;
    }
    // Set before the curves are told, so that anything they call reads the new mode.
    FMode = value;
    for (const auto& curve : Curves())
        if (auto* c = dynamic_cast<TrubneTocke*>(curve.get()))
            c->SetMode(value);
    ModeChanged(value);
}

void TtockeSystem::SetSideType(TSideType value)
{
    // Stored without check, message or event, as the curves of the text may not be there yet.
    if (Loading) {
        FSideType = value;
        return;
    }
    if (value == FSideType)
        return;
    switch (value) {
    // CurveCount includes the outline: a spin needs the outline alone, a path the outline and
    // exactly one inner curve.
    case TsSpeen:
        if (CurveCount() == 1)
            FSideType = value;
        else
            ShowCurveMessage("Mora postojati samo jedna krivulja");
        break;
    case TSPath:
        if (CurveCount() == 2)
            FSideType = value;
        else
            ShowCurveMessage("Moraju postojati dvije krivulje");
        break;
    case TSFree: FSideType = value; break;
    case TSFront:
    case TSBack:
    case TSBoth:
    case TSBothOut:
    case TSOpen:
        // A single curve takes none of these, without a message.
        if (CurveCount() > 1) {
            if (CurvesMatch())
                FSideType = value;
            else
                ShowCurveMessage("Sve krivulje moraju imati jednaki broj točaka");
        }
        break;
    default: break;
    }
    // The value differed from FSideType at the start, so equality here means it was accepted. A
    // refused type is not reported, unlike a refused mode.
    if (FSideType == value && fEvents && fEvents->sideType)
        fEvents->sideType(value, *this);
}

// This and the setters down to SetCloseOpen take any value without a range check and call Change()
// even when it is the same as before, also while Loading.
void TtockeSystem::SetBasePoint(TBasePoint value)
{
    FbasePoint = value;
    Change();
}

void TtockeSystem::SetSpeenStart(int value)
{
    FspeenStart = value;
    Change();
}

void TtockeSystem::SetSpeenEnd(int value)
{
    FspeenEnd = value;
    Change();
}

void TtockeSystem::SetPathAction(TPathActions value)
{
    FpathAction = value;
    Change();
}

void TtockeSystem::SetCloseOpen(bool value)
{
    FCloseOpen = value;
    Change();
}

void TtockeSystem::CreateOutlineFromList(const TAffineVectorList& list)
{
    if (auto* outline = dynamic_cast<TrubneTocke*>(Curve(0)))
        outline->SetStraightPoints(list);
}

namespace {

// A curve's output points in its board's frame through the board's absolute matrix,
// in millimetres. The matrices place in metres: the points go through them first.
TAffineVectorList WorldCurve(const TBaseCurve& curve, Tdaska* board)
{
    TAffineVectorList list = curve.VectorList();
    ToBoardFrame(curve, list);
    // The factor comes last because the matrix shifts in metres. A point at x 0.5 on an unrotated
    // board standing at x 2 becomes (0.5 + 2) * 1000 = 2500; scaled first, it would become 502.
    // Without a board the points are only scaled.
    for (Vec3f& v : list)
        v = (board ? board->LocalToAbsolute(v) : v) * 1000.0f;
    return list;
}

} // namespace

TAffineVectorList TtockeSystem::getOutlineWorldCurve()
{
    const TBaseCurve* outline = GetRubne();
    return outline ? WorldCurve(*outline, fParentd) : TAffineVectorList();
}

// One list per curve in curve order, the outline first. Unlike getOutlineWorldCurve it does not go
// through GetRubne, so it makes no default points.
std::vector<TAffineVectorList> TtockeSystem::getWorldCurveList() const
{
    std::vector<TAffineVectorList> lists;
    for (const auto& curve : Curves())
        lists.push_back(WorldCurve(*curve, fParentd));
    return lists;
}

void TtockeSystem::BuildPointerList(std::vector<const void*>& list) const
{
    for (const auto& curve : Curves())
        curve->BuildPointerList(list);
}

double TtockeSystem::GetCurveLength(bool allSeg) const
{
    double total = 0;
    for (const auto& curve : Curves())
        total += curve->GetSegmentLength(allSeg);
    return total;
}

bool TtockeSystem::HaveCNCCurve() const
{
    for (const auto& curve : Curves())
        if (curve->DoCNC())
            return true;
    return false;
}

// Segments and main points are paired by index within a curve: the segment at index 2 belongs to
// main point 2. GetSeg goes the other way by the same rule.
TTocka* TtockeSystem::GetTocku(const TSegment* segment) const
{
    for (const auto& curve : Curves())
        if (const auto* c = dynamic_cast<const TrubneTocke*>(curve.get())) {
            const int index = c->IndexOfSegment(segment);
            if (index >= 0)
                return c->GetMainTocka(index);
        }
    return nullptr;
}

TSegment* TtockeSystem::GetSeg(const TTocka* point) const
{
    for (const auto& curve : Curves())
        if (const auto* c = dynamic_cast<const TrubneTocke*>(curve.get())) {
            const int index = c->IndexOfMain(point);
            if (index >= 0)
                return c->GetSegment(index);
        }
    return nullptr;
}

// Loads the variable lines into a new parser. They are read once, so a line changed while a run
// lasts is not seen until the next run.
void TtockeSystem::PrepareParser()
{
    TmpPAr = std::make_unique<TMyExpressionParser>();
    TmpPAr->Parser.Optimize = true;
    Tvarijable& variables = Varijable();
    for (const std::string& line : variables.Lines) {
        // Split at the first '=': "A=B+2" gives the name "A" and the text "B+2", and any later '='
        // stays in the text.
        const std::size_t eq = line.find('=');
        const std::string name = eq == std::string::npos ? std::string() : line.substr(0, eq);
        const std::string text = eq == std::string::npos ? line : line.substr(eq + 1);
        // A line without '=', or with nothing on one side of it, is worked out at once by
        // ParseVar. A full line is handed over as text, so the parser does the evaluating.
        if (name.empty() || text.empty())
            TmpPAr->SetVar(name, variables.ParseVar(text));
        else
            TmpPAr->SetVar(name, text);
    }
    TmpPAr->OnGetVar = [this](TExpressionParser&, const std::string& name, double& value, bool& found) {
        if (!fParentd)
            return;
        // B and L, in either case, are the board's own measures and are read at each request.
        // Other names go to the board as they were written.
        const std::string upper = UpperUtf8(name);
        if (upper == "B") {
            value = fParentd->Visina();
            found = true;
        } else if (upper == "L") {
            value = fParentd->Sirina();
            found = true;
        } else {
            value = fParentd->GetOutVarValue(name, found);
        }
    };
}

void TtockeSystem::ReleaseParser()
{
    TmpPAr.reset();
}

double TtockeSystem::UseParser(const std::string& text)
{
    if (!fParserRunning)
        return 0;
    // Most outlines have no point formulas: the parser is made only when one asks.
    if (!TmpPAr)
        PrepareParser();
    try {
        const int index = TmpPAr->Parser.AddExpression(text);
        // Thrown so that a formula that cannot be parsed ends in the same handler as one that
        // fails while evaluated.
        if (index < 0)
            throw std::runtime_error("parse");
        // Narrowed to float before the test, so a result too large for a float, such as 1e39,
        // becomes infinite and gives 0 as well.
        const double value = float(TmpPAr->Parser.GetResults(index));
        return std::isfinite(value) ? value : 0;
    } catch (...) {
        // Without the debug setting a bad formula gives 0 silently.
        if (WConfig && WConfig->Formuladebug)
            ShowMessage(TranslateText("Greška u formuli") + " 2 !!!\n" + text);
        return 0;
    }
}

// A step must not add or remove curves, since the loop goes over the live list, and must not start
// another run: the inner one would lower the flag and drop the parser under the outer one.
void TtockeSystem::RunWithParser(const std::function<void(TBaseCurve&)>& step)
{
    if (Curves().empty())
        return;
    fParserRunning = true;
    for (const auto& curve : Curves())
        step(*curve);
    fParserRunning = false;
    // Dropped so that the next run loads the variable lines afresh.
    ReleaseParser();
}

void TtockeSystem::Resize(float x, float z)
{
    RunWithParser([x, z](TBaseCurve& curve) { curve.ResizeList(x, z); });
    // After the formulas, so that a switched-off outline ends as the board's rectangle whatever
    // its points came to.
    FitSwitchedOffOutline();
}

bool TtockeSystem::FitSwitchedOffOutline()
{
    // Looks at fCurves and not Curves(), so an outline still to be made is not made just to be
    // fitted.
    if (FMode != RTDisable || fCurves.empty())
        return false;
    auto* outline = dynamic_cast<TrubneTocke*>(fCurves.front().get());
    return outline && outline->FitBoardRectangle();
}

void TtockeSystem::recalcParser()
{
    // Evaluates the formulas at the present size and, unlike Resize, does not fit a switched-off
    // outline afterwards.
    RunWithParser([](TBaseCurve& curve) { curve.RecalcTocke(); });
}

} // namespace kastro
