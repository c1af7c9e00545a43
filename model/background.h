#pragma once
// The picture laid behind a board in the curve editor, in the board's plane, sized
// to the board and drawn half transparent. Sizes are metres.

#include "foundation/vectormath.h"

#include <array>
#include <string>

namespace kastro {

class TtockeSystem;

class TbackGround {
public:
    explicit TbackGround(TtockeSystem* Aparent) : Parent(Aparent) {}
    ~TbackGround();
    TbackGround(const TbackGround&) = delete;
    TbackGround& operator=(const TbackGround&) = delete;

    const std::string& TexName() const { return FtexName; }
    // Reads a new picture's size and fits it to the board; a missing file is
    // reported and clears the name.
    void SetTexName(const std::string& Value);
    bool Proportional() const { return Fproportional; }
    void SetProportional(bool Value);
    float Width() const { return Fwidth; }
    float Height() const { return Fheight; }
    void SetWidth(float Value);
    void SetHeight(float Value);
    float Ratio() const { return ratio; }
    bool NeedsUpload() const { return Fchange; }

    void FlipVerical();
    void FlipHorizontal();
    // Draws the quad behind the board; the caller has the board's frame current.
    void Draw();

    float OffsetX = 0, OffsetY = 0;
    int Transparecy = 50;
    bool Enabled = false;

private:
    void FitToBoard();
    void Upload();

    float ratio = 1;
    bool Fchange = false;
    TtockeSystem* Parent;
    float Fwidth = 0, Fheight = 0;
    std::string FtexName;
    unsigned Fhandle = 0;
    bool Fproportional = true;
    std::array<Vec3f, 4> FtexCoord = {{{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}}};
};

} // namespace kastro
