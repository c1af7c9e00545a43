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

const char* TrueFlag(bool v)
{
    return v ? "-1" : "0";
}

// 0 to 1 as 0 to 255, halves to the even neighbour.
std::string ColorByte(float v)
{
    return Int(int(std::nearbyint(double(v) * 255)));
}

void AppendCurve(std::string& out, TBaseCurve& curve, int index)
{
    TcncMillInfo& mill = curve.MillInfo();
    AppendTextField(out, "CURVE=", Int(index));
    AppendTextField(out, "CNNAME=", curve.Name());
    AppendTextField(out, "CNOPEN=", Flag(curve.Otvorena()));
    AppendTextField(out, "CNCNC=", Flag(curve.DoCNC()));
    if (!mill.isDefault())
        AppendTextField(out, "MILLINFO=", mill.SaveToString());
    AppendTextField(out, "TOOL=", mill.Tool);
    AppendTextField(out, "CncZ=", Int(mill.CncZbehavior));
    AppendTextField(out, "CncTC=", Int(mill.CncToolCompensation));
    AppendTextField(out, "CncZOFS=", SingleToText(mill.CncZOffset));
    AppendTextField(out, "CREATOR=", Int(curve.Creator()));
    const auto* points = dynamic_cast<const TrubneTocke*>(&curve);
    if (points)
        out += points->GetTockeString();
    AppendTextField(out, "CMODE=", Int(points ? points->Mode() : RTDisable));
    AppendTextField(out, "CCENTARMODE=", Int(curve.CentarMode()));
    if (TCurveAction* action = curve.CurveAction())
        AppendTextField(out, "CCEDGACTBEVEL=", action->SaveToString());
}

bool ReadFlag(std::string_view text, bool& value)
{
    int n = 0;
    if (!ReadIntField(text, n))
        return false;
    value = n != 0;
    return true;
}

// Reads fields in order into a system; the current curve and point are the last
// ones the text started.
class CurveSystemReader {
public:
    explicit CurveSystemReader(TtockeSystem& system) : fSystem(system) {}

    void Read(std::string_view key, std::string_view value)
    {
        // Point keys, the most frequent, first: no other key starts with "PT".
        if (key.starts_with("PT")) {
            ReadPointField(key, value);
            return;
        }
        if (ReadSystemField(key, value) || ReadOutlineField(key, value))
            return;
        if (key == "CURVE") {
            FinishCurve();
            auto curve = std::make_unique<TrubneTocke>(fSystem.Parentd(), &fSystem);
            fCurve = curve.get();
            fPoint = nullptr;
            fSystem.AddCurve(std::move(curve));
            return;
        }
        // Curve keys before the first curve have nothing to apply to.
        if (fCurve)
            ReadCurveField(key, value);
    }

    void FinishCurve()
    {
        if (fCurve && fDirty && fCurve->Mode() != RTDisable) {
            // Made on first use: a loaded project reads its curves long before
            // anything looks at their output points.
            fCurve->InvalidateOutList();
            fCurve->UpdateCentar();
        }
        fDirty = false;
    }

private:
    void ReadPointField(std::string_view key, std::string_view value)
    {
        // Point keys before the first curve have nothing to apply to.
        if (!fCurve)
            return;
        if (key == "PTOCKA") {
            fPoint = &fCurve->AppendLoadedPoint();
            fDirty = true;
        } else if (fPoint && fPoint->ReadTextField(key, value)) {
            fDirty = true;
        }
    }

    bool ReadSystemField(std::string_view key, std::string_view value)
    {
        if (!key.starts_with("CUS") && key != "CLOPN")
            return false;
        int n = 0;
        bool b = false;
        if (key == "CUSYSMODE") {
            TmodeRubneTocke mode{};
            if (ReadOrdinalField(value, mode, 4)) {
                // The curves take the mode and may remake their point lists.
                fPoint = nullptr;
                fSystem.SetMode(mode);
            }
        } else if (key == "CUSTYPE") {
            TSideType type{};
            if (ReadOrdinalField(value, type, 8))
                fSystem.SetSideType(type);
        } else if (key == "CUSSPSEG") {
            if (ReadIntField(value, n))
                fSystem.SetSpeenSeg(n);
        } else if (key == "CUSSPNULA") {
            TBasePoint point{};
            if (ReadOrdinalField(value, point, 4))
                fSystem.SetBasePoint(point);
        } else if (key == "CUSSPSTART") {
            if (ReadIntField(value, n))
                fSystem.SetSpeenStart(n);
        } else if (key == "CUSSPEND") {
            if (ReadIntField(value, n))
                fSystem.SetSpeenEnd(n);
        } else if (key == "CUSSPHERE") {
            if (ReadFlag(value, b))
                fSystem.SphereMap = b;
        } else if (key == "CLOPN") {
            if (ReadFlag(value, b))
                fSystem.SetCloseOpen(b);
        } else if (key == "CUSZROT") {
            fSystem.SetPathAction(fSystem.PathAction() | TPAZrot);
        } else if (key == "CUSXROT") {
            fSystem.SetPathAction(fSystem.PathAction() | TPAXRot);
        } else if (key == "CUSYROT") {
            fSystem.SetPathAction(fSystem.PathAction() | TPAYrot);
        } else if (key == "CUSVARS") {
            fSystem.SetVariableLines(SplitCommaText(value));
        } else {
            return false;
        }
        return true;
    }

    // INFDEF starts an outline info that INFDONE puts into the system.
    bool ReadOutlineField(std::string_view key, std::string_view value)
    {
        static constexpr std::string_view kColorKeys[] = {"CLR", "CLG", "CLB", "CLA"};
        if (!key.starts_with("INF") && !key.starts_with("CL"))
            return false;
        bool b = false;
        if (key == "INFDEF") {
            fInfo.emplace();
            if (ReadFlag(value, b))
                fInfo->SetUseThis(b);
            return true;
        }
        for (int k = 0; k < 4; ++k)
            if (key == kColorKeys[k]) {
                int n = 0;
                if (fInfo && ReadIntField(value, n))
                    fInfo->Color().SetComponent(k, float(n) / 255);
                return true;
            }
        if (key == "INFSUN" || key == "INFSPOV" || key == "INFSMAIN" || key == "INFSALL") {
            if (!fInfo || !ReadFlag(value, b))
                return true;
            if (key == "INFSUN")
                fInfo->SetShowUnutarnje(b);
            else if (key == "INFSPOV")
                fInfo->SetShowPovrsinske(b);
            else if (key == "INFSMAIN")
                fInfo->SetShowMainSurfaceLines(b);
            else
                fInfo->SetShowAllSurfaceLines(b);
            return true;
        }
        if (key == "INFDONE") {
            if (fInfo) {
                fSystem.OutlineInfo().Assign(*fInfo);
                fInfo.reset();
            }
            return true;
        }
        return false;
    }

    void ReadCurveField(std::string_view key, std::string_view value)
    {
        TcncMillInfo& mill = fCurve->MillInfo();
        int n = 0;
        bool b = false;
        if (key == "CNNAME") {
            fCurve->SetName(std::string(value));
        } else if (key == "CNOPEN") {
            if (ReadFlag(value, b)) {
                fCurve->SetOtvorenaDirect(b);
                fDirty = true;
            }
        } else if (key == "CNCNC") {
            if (ReadFlag(value, b))
                fCurve->SetDoCNC(b);
        } else if (key == "MILLINFO") {
            ReadRecord(mill, value);
        } else if (key == "TOOL") {
            mill.Tool = std::string(value);
        } else if (key == "CncZ") {
            ReadOrdinalField(value, mill.CncZbehavior, 2);
        } else if (key == "CncTC") {
            ReadOrdinalField(value, mill.CncToolCompensation, 6);
        } else if (key == "CncZOFS") {
            ReadFloatField(value, mill.CncZOffset);
        } else if (key == "CREATOR") {
            if (ReadIntField(value, n))
                fCurve->SetCreator(n);
        } else if (key == "CMODE") {
            TmodeRubneTocke mode{};
            if (ReadOrdinalField(value, mode, 4)) {
                // A mode change may remake the point list: later point keys wait
                // for a new point.
                fPoint = nullptr;
                const bool rebuilds = mode != fCurve->Mode() && mode != RTDisable;
                fCurve->SetMode(mode);
                if (rebuilds)
                    fDirty = false;
            }
        } else if (key == "CCENTARMODE") {
            TcentarMode mode{};
            if (ReadOrdinalField(value, mode, 3))
                fCurve->SetCentarMode(mode);
        } else if (key == "CCEDGACTBEVEL" && !value.empty()) {
            auto action = std::make_unique<TBevelAction>(fCurve);
            if (ReadRecord(*action, value))
                fCurve->SetCurveAction(std::move(action));
        }
    }

    // A record in hexadecimal; false (logged) when it cannot be read.
    static bool ReadRecord(TFileWorker& object, std::string_view hex)
    {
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
    std::optional<TOutlineInfo> fInfo;
    TrubneTocke* fCurve = nullptr;
    TTocka* fPoint = nullptr;
    bool fDirty = false;
};

} // namespace

std::string TtockeSystem::GetKastrotString()
{
    TrubneTocke* outline = GetRubne();
    if (!outline || outline->TockaCount() == 0)
        return {};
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
    if (FMode == RTSurface)
        AppendTextField(out, "CLOPN=", Flag(FCloseOpen));
    const TOutlineInfo& info = FOutlineInfo;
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
    AppendTextField(out, "CUSVARS=", Fvarijable ? JoinCommaText(Fvarijable->Lines) : std::string());
    for (int i = 0; i < CurveCount(); ++i)
        AppendCurve(out, *Curves()[size_t(i)], i - 1);
    return out;
}

namespace {

// Gives the fields to a reader in order, each split at its first "="; a field
// without one is skipped. next(field) gives the next field, false past the last.
template <class NextField>
void ReadFieldsInto(TtockeSystem& system, NextField next)
{
    // Loading ends however the read ends: while it is set, mode changes only mark
    // the output lists owed.
    const TScopedFlag loading(system.Loading, true);
    CurveSystemReader reader(system);
    for (std::string_view field; next(field);) {
        const std::size_t eq = field.find('=');
        if (eq != std::string_view::npos)
            reader.Read(field.substr(0, eq), field.substr(eq + 1));
    }
    reader.FinishCurve();
}

} // namespace

void TtockeSystem::ReadKastroFields(const std::vector<std::string>& fields)
{
    std::size_t i = 2;
    ReadFieldsInto(*this, [&](std::string_view& field) {
        if (i >= fields.size())
            return false;
        field = fields[i++];
        return true;
    });
}

void TtockeSystem::ReadKastroLine(std::string_view line)
{
    QuotedItemReader items(line, ',');
    std::string_view skipped;
    for (int i = 0; i < 2 && items.Next(skipped); ++i) {
    }
    ReadFieldsInto(*this, [&](std::string_view& field) { return items.Next(field); });
}

bool TtockeSystem::SaveKastroFile(const std::string& fileName)
{
    return WriteTextFile(fileName, GetKastrotString() + "\r\n", TextEncoding::Utf8);
}

bool TtockeSystem::LoadKastroFile(const std::string& fileName)
{
    std::string text;
    if (!ReadTextFile(fileName, text))
        return false;
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty() || lines.front().empty())
        return true;
    ReadKastroFields(SplitCommaText(lines.front()));
    return true;
}

} // namespace kastro
