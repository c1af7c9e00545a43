// The curve-system text: one line of quoted KEY=value fields that project and
// element files carry and that a curve file holds alone.
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/outlineinfo.h"
#include "foundation/scopedflag.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "foundation/texthelpers.h"
#include "foundation/variables.h"
#include "model/cncmillinfo.h"
#include "model/curveaction.h"
#include "model/curvetextfields.h"
#include "model/curvetextline.h"
#include "model/tockesystem.h"

#include <cmath>
#include <exception>
#include <optional>

namespace kastro {

namespace {

std::string Int(int v)
{
    return std::to_string(v);
}

const char* Flag(bool v)
{
    return v ? "1" : "0";
}

// ReadFlag takes any number but 0 as true, so "-1" written here and "1" written by Flag read back
// alike.
const char* TrueFlag(bool v)
{
    return v ? "-1" : "0";
}

// 0 to 1 as 0 to 255, halves to the even neighbour.
std::string ColorByte(float v)
{
    // The default alpha 0.8 gives 204, and 0.5 gives 127.5 and so 128. Values outside 0 to 1 are
    // not clamped.
    return Int(int(std::nearbyint(double(v) * 255)));
}

// CURVE= has to come first, since the reader starts a curve at it and gives the fields that follow
// to that curve.
void AppendCurve(std::string& out, TBaseCurve& curve, int index)
{
    // MillSettings is used for looking and MillInfo only where the settings are known to differ
    // from the defaults, so that writing a curve does not make settings for it.
    const TcncMillInfo& mill = curve.MillSettings();
    AppendTextField(out, "CURVE=", Int(index));
    AppendTextField(out, "CNNAME=", curve.Name());
    AppendTextField(out, "CNOPEN=", Flag(curve.Otvorena()));
    AppendTextField(out, "CNCNC=", Flag(curve.DoCNC()));
    if (!mill.isDefault())  // then the curve holds its settings
        AppendTextField(out, "MILLINFO=", curve.MillInfo().SaveToString());
    AppendTextField(out, "TOOL=", mill.Tool);
    AppendTextField(out, "CncZ=", Int(mill.CncZbehavior));
    AppendTextField(out, "CncTC=", Int(mill.CncToolCompensation));
    AppendTextField(out, "CncZOFS=", FloatToText(mill.CncZOffset));
    AppendTextField(out, "CREATOR=", Int(curve.Creator()));
    const auto* points = dynamic_cast<const TrubneTocke*>(&curve);
    if (points)
        out += points->GetTockeString();
    // Written after the points, so that when the reader switches the mode the curve already has
    // them. A curve of another class is written as switched off and without points.
    AppendTextField(out, "CMODE=", Int(points ? points->Mode() : RTDisable));
    AppendTextField(out, "CCENTARMODE=", Int(curve.CentarMode()));
    if (TCurveAction* action = curve.CurveAction())
        AppendTextField(out, "CCEDGACTBEVEL=", action->SaveToString());
}

// On unreadable text the value is left alone and false returned, so the callers keep the setting
// they had.
bool ReadFlag(std::string_view text, bool& value)
{
    int n = 0;
    if (!ReadIntField(text, n))
        return false;
    value = n != 0;
    return true;
}

// The outline settings of a text as read, starting from those of a new outline;
// most texts hold the settings a system already has, and then nothing is made.
struct OutlineFields {
    Vec4f color;
    bool useThis = false;
    bool showInner = true;
    bool showSurface = false;
    bool showMainLines = true;
    bool showAllLines = false;

    // Exact comparison of the colour is good enough: the default alpha 0.8 is written as 204 and
    // read as 204 / 255, which is the same float again.
    bool Matches(const TOutlineInfo& info) const
    {
        const Vec4f& c = info.Color().Color();
        return useThis == info.UseThis() && color.x == c.x && color.y == c.y && color.z == c.z &&
               color.w == c.w && showInner == info.ShowUnutarnje() && showSurface == info.ShowPovrsinske() &&
               showMainLines == info.ShowMainSurfaceLines() && showAllLines == info.ShowAllSurfaceLines();
    }

    void ApplyTo(TtockeSystem& system) const
    {
        if (Matches(system.OutlineInfo()))
            return;
        // Taken over as a whole, without change events.
        TOutlineInfo read;
        read.SetUseThis(useThis);
        read.Color().SetDirectColor(color);
        read.SetShowUnutarnje(showInner);
        read.SetShowPovrsinske(showSurface);
        read.SetShowMainSurfaceLines(showMainLines);
        read.SetShowAllSurfaceLines(showAllLines);
        // Only here are settings made for the system, once something is known to differ.
        system.EditOutlineInfo().Assign(read);
    }
};

// Reads fields in order into a system; the current curve and point are the last
// ones the text started.
class CurveSystemReader {
public:
    explicit CurveSystemReader(TtockeSystem& system) : fSystem(system) {}

    // Inlined into both field loops: a call per field cost more than the dispatch.
    [[gnu::always_inline]] void Read(TCurveTextKey key, std::string_view value)
    {
        // The choice rests on the order of TCurveTextKey: system keys stand before InfoStart,
        // outline keys from there up to Curve, curve keys after it. A new key must go into its own
        // range; point keys are tested first, wherever they stand.
        if (IsPointKey(key))
            ReadPointField(key, value);
        else if (key < TCurveTextKey::InfoStart)
            ReadSystemField(key, value);
        else if (key < TCurveTextKey::Curve)
            ReadOutlineField(key, value);
        else if (key == TCurveTextKey::Curve)
            StartCurve();
        else if (fCurve)  // curve keys before the first curve have nothing to apply to
            ReadCurveField(key, value);
    }

    // Runs when the next curve starts and once more at the end of the text. A switched-off curve
    // is passed over.
    void FinishCurve()
    {
        if (fCurve && fDirty && fCurve->Mode() != RTDisable) {
            // Made on first use: a loaded project reads its curves long before
            // anything looks at their output points.
            fCurve->InvalidateOutList();
            fCurve->UpdateCentar();
        }
        // Lowered even when nothing was rebuilt, so that one curve's changes are not charged to
        // the next.
        fDirty = false;
    }

private:
    void StartCurve()
    {
        // The previous curve has to be finished while fCurve still points at it.
        FinishCurve();
        auto curve = std::make_unique<TrubneTocke>(fSystem.Parentd(), &fSystem);
        fCurve = curve.get();
        // Otherwise point fields standing before the new curve's first point would change a point
        // of the previous curve.
        fPoint = nullptr;
        fSystem.AddCurve(std::move(curve));
    }

    void ReadPointField(TCurveTextKey key, std::string_view value)
    {
        // Point keys before the first curve have nothing to apply to.
        if (!fCurve)
            return;
        if (key == TCurveTextKey::PointStart) {
            // Points into the curve's own list, so it must be dropped whenever that list may be
            // remade, as the mode keys do.
            fPoint = &fCurve->AppendLoadedPoint();
            fDirty = true;
        } else if (fPoint && fPoint->ReadTextField(key, value)) {
            fDirty = true;
        }
    }

    // A value that cannot be read, or lies outside its enum, leaves the setting as it was.
    void ReadSystemField(TCurveTextKey key, std::string_view value)
    {
        using enum TCurveTextKey;
        int n = 0;
        bool b = false;
        switch (key) {
        case SystemMode: {
            TmodeRubneTocke mode{};
            if (ReadOrdinalField(value, mode, 4)) {
                // The curves take the mode and may remake their point lists.
                fPoint = nullptr;
                // Loading is set, so surface mode is taken without comparing the curves, but the
                // mode handler is still told when the mode changes.
                fSystem.SetMode(mode);
            }
            break;
        }
        case SideType: {
            TSideType type{};
            // 8 is the number of TSideType values, 0 to 7; it has to grow with the enum or a new
            // type will be ignored when read. The same holds for the 4 of the base point.
            if (ReadOrdinalField(value, type, 8))
                fSystem.SetSideType(type);
            break;
        }
        case SpinSegments:
            if (ReadIntField(value, n))
                fSystem.SetSpeenSeg(n);
            break;
        case SpinBase: {
            TBasePoint point{};
            if (ReadOrdinalField(value, point, 4))
                fSystem.SetBasePoint(point);
            break;
        }
        case SpinStart:
            if (ReadIntField(value, n))
                fSystem.SetSpeenStart(n);
            break;
        case SpinEnd:
            if (ReadIntField(value, n))
                fSystem.SetSpeenEnd(n);
            break;
        case SphereMap:
            if (ReadFlag(value, b))
                fSystem.SphereMap = b;
            break;
        case CloseOpen:
            if (ReadFlag(value, b))
                fSystem.SetCloseOpen(b);
            break;
        // For the three rotation keys the presence of the field counts and its value is not looked
        // at; the writer puts one only for a bit that is set.
        case RotateZ: fSystem.SetPathAction(fSystem.PathAction() | TPAZrot); break;
        case RotateX: fSystem.SetPathAction(fSystem.PathAction() | TPAXRot); break;
        case RotateY: fSystem.SetPathAction(fSystem.PathAction() | TPAYrot); break;
        // Goes through SetVariableLines and not Varijable(), so that an empty list makes no
        // variables.
        case Variables: fSystem.SetVariableLines(SplitCommaText(value)); break;
        default: break;
        }
    }

    // InfoStart starts outline settings that InfoDone puts into the system.
    void ReadOutlineField(TCurveTextKey key, std::string_view value)
    {
        using enum TCurveTextKey;
        bool b = false;
        int n = 0;
        switch (key) {
        case InfoStart:
            // Starts from the defaults each time, even when the flag itself cannot be read, and
            // drops a group that was begun but not ended.
            fInfo.emplace();
            if (ReadFlag(value, b))
                fInfo->useThis = b;
            break;
        case ColorRed:
        case ColorGreen:
        case ColorBlue:
        case ColorAlpha:
            // The index needs the four colour keys side by side in the enum, red, green, blue,
            // alpha: blue is 2 past red and fills the third component. A number above 255 is not
            // cut, so 510 becomes 2.0.
            if (fInfo && ReadIntField(value, n))
                fInfo->color[int(key) - int(ColorRed)] = float(n) / 255;
            break;
        case ShowInner:
            if (fInfo && ReadFlag(value, b))
                fInfo->showInner = b;
            break;
        case ShowSurface:
            if (fInfo && ReadFlag(value, b))
                fInfo->showSurface = b;
            break;
        case ShowMainLines:
            if (fInfo && ReadFlag(value, b))
                fInfo->showMainLines = b;
            break;
        case ShowAllLines:
            if (fInfo && ReadFlag(value, b))
                fInfo->showAllLines = b;
            break;
        case InfoDone:
            // Settings take effect only here: a group without its end leaves the system as it was.
            // The reset makes stray outline keys after it do nothing.
            if (fInfo) {
                fInfo->ApplyTo(fSystem);
                fInfo.reset();
            }
            break;
        default: break;
        }
    }

    void ReadCurveField(TCurveTextKey key, std::string_view value)
    {
        using enum TCurveTextKey;
        int n = 0;
        bool b = false;
        switch (key) {
        case CurveName: fCurve->SetName(std::string(value)); break;
        case CurveOpen:
            if (ReadFlag(value, b)) {
                fCurve->SetOtvorenaDirect(b);
                // Openness shapes the output points too, so they are owed again even if no point
                // field follows.
                fDirty = true;
            }
            break;
        case CurveCnc:
            if (ReadFlag(value, b))
                fCurve->SetDoCNC(b);
            break;
        // The writer puts this record before the single tool and CNC fields, so where both are
        // present the later fields have the last word.
        case MillRecord: ReadRecord(fCurve->MillInfo(), value); break;
        case Tool:
            // An empty tool is stored only over existing settings, for instance to clear one that
            // the record brought; by itself it would make settings for nothing.
            if (!value.empty() || fCurve->HasMillInfo())
                fCurve->MillInfo().Tool = std::string(value);
            break;
        case CncZ: ReadMillSetting(value, &TcncMillInfo::CncZbehavior, 2); break;
        case CncCompensation: ReadMillSetting(value, &TcncMillInfo::CncToolCompensation, 6); break;
        case CncZOffset: {
            float offset = 0;
            // An offset of 0 follows the same rule as an empty tool.
            if (ReadFloatField(value, offset) && (offset != 0 || fCurve->HasMillInfo()))
                fCurve->MillInfo().CncZOffset = offset;
            break;
        }
        case Creator:
            if (ReadIntField(value, n))
                fCurve->SetCreator(n);
            break;
        case CurveMode: {
            TmodeRubneTocke mode{};
            if (ReadOrdinalField(value, mode, 4)) {
                // A mode change may remake the point list: later point keys wait
                // for a new point.
                fPoint = nullptr;
                // Compared before SetMode, after which the two modes are the same. Switching to
                // another enabled mode already takes care of the output list, so the flag is
                // lowered and FinishCurve does not do it again; points read later raise it once
                // more.
                const bool rebuilds = mode != fCurve->Mode() && mode != RTDisable;
                fCurve->SetMode(mode);
                if (rebuilds)
                    fDirty = false;
            }
            break;
        }
        case CentreMode: {
            TcentarMode mode{};
            if (ReadOrdinalField(value, mode, 3))
                fCurve->SetCentarMode(mode);
            break;
        }
        case Bevel:
            if (!value.empty()) {
                auto action = std::make_unique<TBevelAction>(fCurve);
                // The action goes to the curve only when its record was read whole; otherwise it
                // is freed here and the curve keeps the action it had.
                if (ReadRecord(*action, value))
                    fCurve->SetCurveAction(std::move(action));
            }
            break;
        default: break;
        }
    }

    // The milling settings are made only for a value other than the default one.
    template <class E>
    void ReadMillSetting(std::string_view value, E TcncMillInfo::*setting, int count)
    {
        E read{};
        // E{} is the value 0: "CncZ=0" makes nothing on a curve without settings, while "CncZ=1"
        // makes them. Once they exist, 0 is stored as well, as it may have to replace another
        // value.
        if (ReadOrdinalField(value, read, count) && (read != E{} || fCurve->HasMillInfo()))
            fCurve->MillInfo().*setting = read;
    }

    // A record in hexadecimal; false (logged) when it cannot be read.
    static bool ReadRecord(TFileWorker& object, std::string_view hex)
    {
        // Exceptions stop here so that one damaged record does not end the reading of the fields
        // after it.
        try {
            object.LoadFromString(hex);
            return true;
        } catch (const std::exception& e) {
            LogWarning(std::string("Curve-system text: a damaged record was skipped: ") + e.what());
        } catch (...) {
            LogWarning("Curve-system text: a damaged record was skipped");
        }
        return false;
    }

    TtockeSystem& fSystem;
    // Holds a value only between InfoStart and InfoDone, which is how the outline keys know
    // whether they are inside a group.
    std::optional<OutlineFields> fInfo;
    // Borrowed: the system owns the curve, so curves must not be removed from it while the reader
    // works.
    TrubneTocke* fCurve = nullptr;
    TTocka* fPoint = nullptr;
    // The current curve's points or openness changed since its output list was last taken care of.
    bool fDirty = false;
};

} // namespace

std::string TtockeSystem::GetKastrotString()
{
    // Not const for this reason: the outline may first get its default points, and the board is
    // then marked changed.
    TrubneTocke* outline = GetRubne();
    if (!outline || outline->TockaCount() == 0)
        return {};
    // The two leading fields carry no key; both read methods skip exactly two, so their number
    // must not change.
    std::string out = "\"0\",\"G\",";
    AppendTextField(out, "CUSYSMODE=", Int(FMode));
    AppendTextField(out, "CUSTYPE=", Int(FSideType));
    AppendTextField(out, "CUSSPSEG=", Int(FspeenSeg));
    AppendTextField(out, "CUSSPNULA=", Int(FbasePoint));
    AppendTextField(out, "CUSSPSTART=", Int(FspeenStart));
    AppendTextField(out, "CUSSPEND=", Int(FspeenEnd));
    if (FpathAction & TPAZrot)
        AppendTextField(out, "CUSZROT=", "1");
    if (FpathAction & TPAXRot)
        AppendTextField(out, "CUSXROT=", "1");
    if (FpathAction & TPAYrot)
        AppendTextField(out, "CUSYROT=", "1");
    AppendTextField(out, "CUSSPHERE=", Flag(SphereMap));
    // Left out in the other modes, and a system reading such a text keeps its own value.
    if (FMode == RTSurface)
        AppendTextField(out, "CLOPN=", Flag(FCloseOpen));
    const TOutlineInfo& info = OutlineInfo();
    // This field has to stand before the colours and show flags and INFDONE after them, because
    // the reader ignores outline fields outside the pair.
    AppendTextField(out, "INFDEF=", TrueFlag(info.UseThis()));
    AppendTextField(out, "CLR=", ColorByte(info.Color().R()));
    AppendTextField(out, "CLG=", ColorByte(info.Color().G()));
    AppendTextField(out, "CLB=", ColorByte(info.Color().B()));
    AppendTextField(out, "CLA=", ColorByte(info.Color().A()));
    AppendTextField(out, "INFSUN=", TrueFlag(info.ShowUnutarnje()));
    AppendTextField(out, "INFSPOV=", TrueFlag(info.ShowPovrsinske()));
    AppendTextField(out, "INFSMAIN=", TrueFlag(info.ShowMainSurfaceLines()));
    AppendTextField(out, "INFSALL=", TrueFlag(info.ShowAllSurfaceLines()));
    AppendTextField(out, "INFDONE=", "1");
    // The pointer is tested directly since Varijable() would make variables just to write none.
    AppendTextField(out, "CUSVARS=", Fvarijable ? JoinCommaText(Fvarijable->Lines) : std::string());
    // The outline is written as curve -1 and the inner curves from 0. The reader goes by their
    // order and does not use the number.
    for (int i = 0; i < CurveCount(); ++i)
        AppendCurve(out, *Curves()[size_t(i)], i - 1);
    return out;
}

namespace {

// Gives the fields to a reader in order. next(key, value) gives the next field,
// false past the last; a field whose name is no key is skipped.
template <class NextField>
void ReadFieldsInto(TtockeSystem& system, NextField next)
{
    // Loading ends however the read ends: while it is set, mode changes only mark
    // the output lists owed.
    const TScopedFlag loading(system.Loading, true);
    CurveSystemReader reader(system);
    TCurveTextKey key{};
    // An unknown field is passed over without ending the loop; only next returning false does
    // that.
    for (std::string_view value; next(key, value);)
        if (key != TCurveTextKey::None)
            reader.Read(key, value);
    // No further CURVE= follows the last curve, so it is finished here, while Loading is still
    // set.
    reader.FinishCurve();
}

} // namespace

// Curves are added to those present, so a caller that wants the text to replace a system clears it
// first; in a new system even the outline would be made ahead of the text's first curve.
void TtockeSystem::ReadKastroFields(const std::vector<std::string>& fields)
{
    std::size_t i = 2;
    ReadFieldsInto(*this, [&](TCurveTextKey& key, std::string_view& value) {
        if (i >= fields.size())
            return false;
        const std::string_view field = fields[i++];
        // Split at the first '=' only, as values may hold more: "CUSVARS=A=L/2" gives the key
        // CUSVARS and the value "A=L/2".
        const std::size_t eq = field.find('=');
        // A field without '=' gets the key None and still counts as read, so the fields behind it
        // are reached.
        key = eq == std::string_view::npos ? TCurveTextKey::None : FindCurveTextKey(field.substr(0, eq));
        value = eq == std::string_view::npos ? std::string_view() : field.substr(eq + 1);
        return true;
    });
}

void TtockeSystem::ReadKastroLine(std::string_view line)
{
    CurveLineFields fields(line);
    TCurveTextKey skippedKey{};
    std::string_view skipped;
    // Takes off the two leading fields that have no use here, and stops early on a line with
    // fewer.
    for (int i = 0; i < 2 && fields.Next(skippedKey, skipped); ++i) {
    }
    ReadFieldsInto(*this, [&](TCurveTextKey& key, std::string_view& value) { return fields.Next(key, value); });
}

bool TtockeSystem::SaveKastroFile(const std::string& fileName)
{
    // When the outline has no output points the text is empty and the file holds just the line
    // end.
    return WriteTextFile(fileName, GetKastrotString() + "\r\n", TextEncoding::Utf8);
}

bool TtockeSystem::LoadKastroFile(const std::string& fileName)
{
    std::string text;
    if (!ReadTextFile(fileName, text))
        return false;
    const std::vector<std::string> lines = SplitLines(text);
    // A file that is empty or starts with an empty line counts as read and adds nothing. Lines
    // after the first are not looked at.
    if (lines.empty() || lines.front().empty())
        return true;
    ReadKastroFields(SplitCommaText(lines.front()));
    return true;
}

} // namespace kastro
