/*
 * Carries one board through a machine run: the board copy is turned onto the table, then main
 * faces 0 and 1 are written as programs, named and saved. RunTwoFaces hands the work to a
 * short-lived TRun, which calls OrientOnTable once, takes the first side code from TableSideCode
 * and writes at most two programs. The table turn stays on the copy for both programs, while the
 * mirrors of side code 2 are put on and taken off around the one that needs them. A failed save is
 * collected as an error and the run goes on.
 */
#include "cnc/twofacerun.h"

#include "cnc/predlozak.h"
#include "cnc/programnames.h"
#include "cnc/programtext.h"
#include "model/boardorientation.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"

namespace kastro {
namespace {

class TRun {
public:
    TRun(TCcnPredlozak& w, ITwoFaceSteps& s, const TTwoFacePolicy& p) : w_(w), s_(s), p_(p) {}

    // The file of one program of a board with that many machined main faces.
    std::string NameFor(int face, int sides, const std::string& prefix)
    {
        // FileName chooses between the design board's names by sides_, so the count must be set
        // before the call; Go sets it for itself.
        sides_ = sides;
        return FileName(face, prefix);
    }

    TTwoFaceResult Go()
    {
        const bool turned = OrientOnTable(w_, s_, p_);
        const bool face0 = w_.Strane.test(0), face1 = w_.Strane.test(1);
        // A board with work on neither main face counts as one-sided, so its prefix begins with 1.
        sides_ = face0 + face1 == 0 ? 1 : face0 + face1;
        const int firstCode = TableSideCode(w_, p_, turned, 0);
        bool wroteFirst = false;
        // Face 0 gets a program for its own work, or for work elsewhere when face 1 has none. With
        // face 1 as the sole main face this is skipped, and face 1 becomes the first program.
        if (face0 || (!face1 && (w_.Strane.any() || p_.WriteWhenNothing))) {
            Program(0, firstCode, true);
            wroteFirst = true;
        }
        // The two faces have opposite side codes: 3 - 1 = 2 and 3 - 2 = 1. Curves are asked for in
        // whichever program is written first, so they are not machined twice.
        if (face1 && !(wroteFirst && p_.SingleProgram))
            Program(1, 3 - firstCode, !wroteFirst);
        return std::move(result_);
    }

private:
    void Program(int face, int code, bool withCurves)
    {
        ApplyTableMirrors(s_, p_, code);
        w_.MainPlane = face;
        w_.SetWorkPlanes(face);
        // Data is emptied before BeginProgram, so lines which that step adds belong to this
        // program and none are left from the one before.
        w_.Data.Clear();
        s_.BeginProgram(face, code);
        s_.EmitProgram(withCurves);
        // Side count, then side code: with a first code of 2, two faces give the prefixes "22" and
        // "21", and face 1 alone gives "11".
        const std::string file = FileName(face, std::to_string(sides_) + std::to_string(code));
        std::string error;
        if (s_.SaveProgram(file, error))
            result_.Files.push_back(file);
        else
            result_.Errors.push_back(error.empty() ? "Cannot write " + file : error);
        // The same mirrors applied again restore the copy, also after a failed save; otherwise the
        // next program would start from mirrored geometry.
        ApplyTableMirrors(s_, p_, code);
    }

    // The file of one program; the prefix rule also gives the design's board its names.
    std::string FileName(int face, const std::string& prefix)
    {
        const TFileNameParts parts = SplitProgramFileName(w_.Filename());
        switch (p_.Naming) {
        case TTwoFacePolicy::nmDName: return face == 0 ? w_.Filename() : w_.JedanPlaneFn;
        case TTwoFacePolicy::nmGiven: return w_.Filename();
        case TTwoFacePolicy::nmSuffix: {
            const std::string& path = w_.Filename();
            // The extension is cut off by its length: "a/door.nc" with the extension ".nc" and the
            // suffix "_2" becomes "a/door_2.nc".
            return path.substr(0, path.size() - parts.ext.size()) + p_.Suffix[face] + parts.ext;
        }
        case TTwoFacePolicy::nmCustom: return p_.NameProgram ? p_.NameProgram(face) : w_.Filename();
        case TTwoFacePolicy::nmPrefix: break;
        }
        Tdaska& org = *w_.OrgDaska();
        // The first or sole program goes by program 0 of the design's board. The second of two
        // takes its base name from the copy, since program 0 of the design's board may already
        // carry the first program's prefix.
        const bool fromOrg = face == 0 || sides_ == 1;
        const std::string source = BProgram(fromOrg ? org : w_.Daska(), 0);
        // A kept name leaves the design board's program names untouched. It needs a non-empty
        // source; a board without a name falls through and gets one from the prefix.
        if (w_.KeepName && !source.empty())
            return face == 0 && p_.KeptFirstGiven ? w_.Filename()
                                                  : parts.folder + BProgram(org, fromOrg ? 0 : 1) + parts.ext;
        if (fromOrg)
            SetProgram(org, 0, prefix + BProgram(org, 0));
        else
            SetProgram(org, 1, prefix + source);
        return parts.folder + prefix + parts.name;
    }

    TCcnPredlozak& w_;
    ITwoFaceSteps& s_;
    const TTwoFacePolicy& p_;
    int sides_ = 1;
    TTwoFaceResult result_;
};

} // namespace

void TWriterTableSteps::PrepareVectors() { w_.PrepareVectors(); }
void TWriterTableSteps::DoSwapXY() { w_.DoSwapXY(); }
void TWriterTableSteps::DoMirror(int axis) { w_.DoMirror(axis); }
void TWriterTableSteps::RotirajSveZa180() { w_.RotirajSveZa180(); }
bool TWriterTableSteps::HasSawCutAlongX() { return w_.HasSawCutAlongX(); }
bool TWriterTableSteps::HasSawCutAlongY() { return w_.HasSawCutAlongY(); }

bool OrientOnTable(TCcnPredlozak& writer, ITableSteps& steps, const TTwoFacePolicy& policy)
{
    steps.PrepareVectors();
    if (policy.MirrorXAfterPrepare)
        steps.DoMirror(0);
    bool turned = false;
    const Tdaska& board = writer.Daska();
    switch (policy.Swap) {
    case TTwoFacePolicy::swNone: break;
    case TTwoFacePolicy::swLengthAboveWidth: turned = board.GetCutLength() > board.GetCutWidth(); break;
    case TTwoFacePolicy::swLengthBelowWidth: turned = board.GetCutLength() < board.GetCutWidth(); break;
    // A board without saw cuts is turned under this rule and the next: false || !false is true.
    // Cuts in both directions turn it as well.
    case TTwoFacePolicy::swSawCuts: turned = steps.HasSawCutAlongX() || !steps.HasSawCutAlongY(); break;
    case TTwoFacePolicy::swSawCutsAlongY: turned = steps.HasSawCutAlongY() || !steps.HasSawCutAlongX(); break;
    case TTwoFacePolicy::swLengthAboveWidthOrSawAlongY:
        turned = board.GetCutLength() > board.GetCutWidth() || steps.HasSawCutAlongY();
        break;
    }
    if (turned) {
        steps.DoSwapXY();
        if (policy.MirrorYAfterSwap)
            steps.DoMirror(1);
    }
    if (policy.OriginOtherEndY)
        writer.Originchange(1);
    if (Tdaska& copy = writer.Daska(); copy.HasCncSetupDaske()) {
        const TCncSetupDaske& setup = copy.CncSetupDaske();
        // The 180-degree turn wins over the 90-degree one and leaves turned alone, so the side
        // code does not change with it.
        if (policy.Turn180 && setup.Rotirana180) {
            steps.RotirajSveZa180();
        } else if (setup.Rotirana) {
            // The swap alone would give a mirror image; the mirror in Y after it makes a real
            // quarter turn. The flag is toggled, not set, so a turn by the swap rule and one by
            // the set-up cancel out.
            steps.DoSwapXY();
            steps.DoMirror(1);
            if (policy.SetupTurnCounts)
                turned = !turned;
        }
    }
    if (policy.MirrorXAfterTurn)
        steps.DoMirror(0);
    if (policy.DriverMirrors && writer.MirorY)
        steps.DoMirror(1);
    if (policy.DriverMirrors && writer.MirorX)
        steps.DoMirror(0);
    return turned;
}

int TableSideCode(const TCcnPredlozak& writer, const TTwoFacePolicy& policy, bool turned, int face)
{
    // With SideTwoWhenLyingTurned, a lying board gets 2 when turned, a standing one gets 2 when
    // not turned, and the other two cases give 1.
    const bool lying = writer.OrgDaska()->Smjer() == Horiz;
    int firstCode = lying == (policy.SideTwoWhenLyingTurned ? turned : !turned) ? 2 : 1;
    if (policy.SideCodeByShape) {
        const float length = writer.Daska().GetCutLength(), width = writer.Daska().GetCutWidth();
        // The shape replaces the code found above. Equal length and width give 1 for a lying and a
        // standing board alike.
        firstCode = (!lying && length < width) || (lying && length > width) ? 2 : 1;
    }
    return face == 0 ? firstCode : 3 - firstCode;
}

void ApplyTableMirrors(ITableSteps& steps, const TTwoFacePolicy& policy, int code)
{
    if (code != 2)
        return;
    // TrMirrorX drives axis 1 and TrMirrorY axis 0, the opposite pairing to the driver's MirorX
    // and MirorY in OrientOnTable.
    if (policy.TrMirrorX)
        steps.DoMirror(1);
    if (policy.TrMirrorY)
        steps.DoMirror(0);
}

// Not a plain query: under the prefix rule, unless a name is kept, it also sets a program name on
// the design's board.
std::string TwoFaceFileName(TCcnPredlozak& writer, const TTwoFacePolicy& policy, int face, int sides,
                            const std::string& prefix)
{
    // naming needs no program steps
    struct TNoSteps : ITwoFaceSteps {
        void PrepareVectors() override {}
        void DoSwapXY() override {}
        void DoMirror(int) override {}
        void RotirajSveZa180() override {}
        bool HasSawCutAlongX() override { return false; }
        bool HasSawCutAlongY() override { return false; }
        void EmitProgram(bool) override {}
        bool SaveProgram(const std::string&, std::string&) override { return false; }
    } none;
    return TRun(writer, none, policy).NameFor(face, sides, prefix);
}

TTwoFaceResult RunTwoFaces(TCcnPredlozak& writer, ITwoFaceSteps& steps, const TTwoFacePolicy& policy)
{
    return TRun(writer, steps, policy).Go();
}

TTwoFaceResult RunTwoFaceText(TCcnPredlozak& writer, TWriterTwoFaceSteps::TEmit emitProgram, const TTwoFacePolicy& policy)
{
    // The save step reads Data when it is called, after EmitProgram has filled it. It holds the
    // writer by reference, which is enough because the steps end with this call.
    TWriterTwoFaceSteps steps(writer, std::move(emitProgram), [&writer](const std::string& fileName, std::string& error) {
        return SaveProgramText(fileName, writer.Data.Lines(), &error);
    });
    return RunTwoFaces(writer, steps, policy);
}

} // namespace kastro
