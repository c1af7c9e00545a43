#pragma once
// The run most writers repeat for one board: turn the board copy onto the table,
// then write a program for main face 0 and one for main face 1, each named by the
// writer's naming rule and saved. What differs between writers is a policy record;
// the turns, the writing of one program and its saving are the writer's own steps.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kastro {

class TCcnPredlozak;

// The steps that turn a board copy onto the table.
class ITableSteps {
public:
    virtual ~ITableSteps() = default;
    virtual void PrepareVectors() = 0;
    virtual void DoSwapXY() = 0;
    virtual void DoMirror(int axis) = 0;
    virtual void RotirajSveZa180() = 0;
    virtual bool HasSawCutAlongX() = 0;
    virtual bool HasSawCutAlongY() = 0;
};

// The writer's own table steps.
class TWriterTableSteps : public ITableSteps {
public:
    explicit TWriterTableSteps(TCcnPredlozak& writer) : w_(writer) {}
    void PrepareVectors() override;
    void DoSwapXY() override;
    void DoMirror(int axis) override;
    void RotirajSveZa180() override;
    bool HasSawCutAlongX() override;
    bool HasSawCutAlongY() override;

private:
    TCcnPredlozak& w_;
};

// The steps a writer lends the run.
class ITwoFaceSteps : public ITableSteps {
public:
    // Writes one program (lines, a drawing or the collector's text) for MainPlane
    // and WorkPlanes; curves only when asked.
    virtual void EmitProgram(bool withCurves) = 0;
    // Saves it; false with the reason in error.
    virtual bool SaveProgram(const std::string& fileName, std::string& error) = 0;
    // Called before a program is written, with its main face and side code (1 or 2).
    virtual void BeginProgram(int /*face*/, int /*code*/) {}
};

// A writer's own table steps with its program steps given as functions.
class TWriterTwoFaceSteps : public ITwoFaceSteps {
public:
    using TEmit = std::function<void(bool withCurves)>;
    using TSave = std::function<bool(const std::string& fileName, std::string& error)>;
    TWriterTwoFaceSteps(TCcnPredlozak& writer, TEmit emitProgram, TSave saveProgram)
        : table_(writer), emit_(std::move(emitProgram)), save_(std::move(saveProgram))
    {
    }
    void PrepareVectors() override { table_.PrepareVectors(); }
    void DoSwapXY() override { table_.DoSwapXY(); }
    void DoMirror(int axis) override { table_.DoMirror(axis); }
    void RotirajSveZa180() override { table_.RotirajSveZa180(); }
    bool HasSawCutAlongX() override { return table_.HasSawCutAlongX(); }
    bool HasSawCutAlongY() override { return table_.HasSawCutAlongY(); }
    void EmitProgram(bool withCurves) override { emit_(withCurves); }
    bool SaveProgram(const std::string& fileName, std::string& error) override { return save_(fileName, error); }

private:
    TWriterTableSteps table_;
    TEmit emit_;
    TSave save_;
};

struct TTwoFacePolicy {
    enum TSwapRule {
        swNone,
        swLengthAboveWidth, // the board's cut length above its cut width
        swLengthBelowWidth,
        swSawCuts, // a saw cut along X, or else none along Y
        swSawCutsAlongY, // a saw cut along Y, or else none along X
        swLengthAboveWidthOrSawAlongY, // the cut length above the cut width, or a saw cut along Y
    };
    enum TNaming {
        nmPrefix, // side count and side code before the name (the board's names follow)
        nmDName,  // face 0 the given name, face 1 the name with "D" before its extension
        nmGiven,  // the given name for either program
        nmSuffix, // the given name with a suffix per face before its extension
        nmCustom, // NameProgram gives the file (and sets the board's names)
    };

    TSwapRule Swap = swLengthAboveWidth;
    // The X mirror that some writers make right after preparing the board.
    bool MirrorXAfterPrepare = false;
    // The turn by the swap rule is followed by a mirror in Y, as the set-up's own turn is.
    bool MirrorYAfterSwap = false;
    // The zero corner moves to the other end in Y (positions only) after that turn.
    bool OriginOtherEndY = false;
    // The CNC set-up's 180-degree turn is honoured (before the 90-degree one).
    bool Turn180 = false;
    // An X mirror after the set-up's turn, before the driver's mirrors.
    bool MirrorXAfterTurn = false;
    // The set-up's 90-degree turn counts as a turn for the side code.
    bool SetupTurnCounts = false;
    // The first program's side code is 2 when (board lying) equals (turned); with
    // false, when it equals (not turned).
    bool SideTwoWhenLyingTurned = true;
    // The side code follows the board's shape, not the turn: the first program's is 2
    // for a standing board whose cut length is below its cut width and for a lying
    // one whose cut length is above it.
    bool SideCodeByShape = false;
    // The writer's TR_MIRRORX and TR_MIRRORY, made for side code 2 and undone after.
    bool TrMirrorX = false, TrMirrorY = false;
    // The run driver's mirror requests are made after the turn.
    bool DriverMirrors = true;
    // A board with nothing to machine still gets its first program.
    bool WriteWhenNothing = false;
    // The second main face goes into the first program when there is one: a second
    // program is written only for a board without work on face 0.
    bool SingleProgram = false;
    TNaming Naming = nmPrefix;
    // With the keep-name flag and a named board, the first program keeps the given
    // file name (not the board's program name).
    bool KeptFirstGiven = false;
    std::string Suffix[2];
    // The file of the program of a main face, for nmCustom.
    std::function<std::string(int face)> NameProgram;
};

struct TTwoFaceResult {
    std::vector<std::string> Files; // saved, in order
    std::vector<std::string> Errors;
};

// Prepares the copy and turns it onto the table as the policy says; true when the
// turn counts for the side code.
bool OrientOnTable(TCcnPredlozak& writer, ITableSteps& steps, const TTwoFacePolicy& policy);
// The side code (1 or 2) of the program of main face 0 or 1 after that turn.
int TableSideCode(const TCcnPredlozak& writer, const TTwoFacePolicy& policy, bool turned, int face);
// The writer's TR_MIRRORX and TR_MIRRORY for side code 2 (a second call undoes them).
void ApplyTableMirrors(ITableSteps& steps, const TTwoFacePolicy& policy, int code);

// The file of the program of main face 0 or 1 by the policy's naming rule, for a
// board with `sides` machined main faces (1 or 2); the prefix rule also gives the
// design's board its program names.
std::string TwoFaceFileName(TCcnPredlozak& writer, const TTwoFacePolicy& policy, int face, int sides,
                            const std::string& prefix);

TTwoFaceResult RunTwoFaces(TCcnPredlozak& writer, ITwoFaceSteps& steps, const TTwoFacePolicy& policy);
// The run of a writer whose programs are its Data lines, saved as program text.
TTwoFaceResult RunTwoFaceText(TCcnPredlozak& writer, TWriterTwoFaceSteps::TEmit emitProgram, const TTwoFacePolicy& policy);

} // namespace kastro
