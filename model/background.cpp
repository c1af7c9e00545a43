/*
 * Keeps a picture sized to a board and draws it as a blended quad. Naming a picture reads only its
 * proportions and fits the quad; the texture itself is made by the next Draw, which sees the
 * request in Fchange. OpenGL work thus stays in Draw and the destructor, which both need a current
 * context.
 */
#include "model/background.h"

#include "foundation/log.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/tockesystem.h"
#include "render/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <filesystem>
#include <utility>

namespace kastro {

TbackGround::~TbackGround()
{
    if (Fhandle)
        glDeleteTextures(1, &Fhandle);
    Enabled = false;
}

void TbackGround::SetTexName(const std::string& Value)
{
    // Giving the same name again does nothing, so a file changed on disk is not read anew this
    // way.
    if (Value == FtexName)
        return;
    FtexName = Value;
    // With an error code, exists returns false on a file system error instead of throwing.
    std::error_code error;
    if (std::filesystem::exists(Value, error)) {
        const TTexture picture = TTexture::Load(0, Value);
        // Height over width: 800 by 400 pixels gives 0.5. A picture without width counts as
        // square, which avoids a division by zero.
        ratio = picture.width > 0 ? float(picture.height) / float(picture.width) : 1.0f;
        FitToBoard();
    } else {
        ShowMessage("Nema slike\n" + Value);
        FtexName.clear();
    }
    Fchange = true;
    if (FtexName.empty())
        Enabled = false;
}

void TbackGround::FitToBoard()
{
    const Tdaska* board = Parent ? Parent->Parentd() : nullptr;
    const float W = board ? float(board->Sirina()) / 1000 : 0, H = board ? float(board->Visina()) / 1000 : 0;
    // On a board of 800 by 600 mm, a ratio of 0.5 gives 0.8 by 0.4 m and a ratio of 2 gives 0.3 by
    // 0.6 m. Without proportions the picture takes the board's size, and without a board it
    // shrinks to zero.
    if (!Fproportional) {
        Fwidth = W;
        Fheight = H;
    } else if (ratio <= 1) {
        Fwidth = W;
        Fheight = ratio * W;
    } else {
        Fheight = H;
        Fwidth = H / ratio;
    }
}

void TbackGround::SetProportional(bool Value)
{
    if (Fproportional == Value)
        return;
    Fproportional = Value;
    // Switching proportions off keeps the present size.
    if (Value)
        FitToBoard();
}

void TbackGround::SetWidth(float Value)
{
    if (Fwidth == Value)
        return;
    Fwidth = Value;
    // The other side is written directly, not through its setter, which would work this one out
    // again.
    if (Fproportional)
        Fheight = Value * ratio;
}

void TbackGround::SetHeight(float Value)
{
    if (Fheight == Value)
        return;
    Fheight = Value;
    if (Fproportional && ratio != 0)
        Fwidth = Value / ratio;
}

void TbackGround::FlipVerical()
{
    // Corners 0 and 1 share the lower edge, 2 and 3 the upper, so the picture is mirrored left to
    // right.
    std::swap(FtexCoord[0], FtexCoord[1]);
    std::swap(FtexCoord[2], FtexCoord[3]);
}

void TbackGround::FlipHorizontal()
{
    // Here the corners of the left edge change places, and those of the right edge, which turns
    // the picture upside down.
    std::swap(FtexCoord[0], FtexCoord[3]);
    std::swap(FtexCoord[1], FtexCoord[2]);
}

void TbackGround::Upload()
{
    // Cleared before loading, so that a picture that fails is tried once and not at every Draw.
    Fchange = false;
    if (FtexName.empty())
        return;
    try {
        const TTexture picture = TTexture::Load(0, FtexName);
        if (!picture.HasPixels())
            return;
        UploadRepeatingPicture(Fhandle, picture);
    } catch (const std::exception& e) {
        // The picture then simply does not appear.
        LogWarning(std::string("Background picture not uploaded: ") + e.what());
    }
}

void TbackGround::Draw()
{
    if (Fchange)
        Upload();
    if (Fhandle) {
        glBindTexture(GL_TEXTURE_2D, Fhandle);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    if (Fhandle)
        glEnable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Despite its name the value acts as opacity in percent: 50 gives alpha 0.5 and 100 is the
    // most solid. GL_MODULATE multiplies it into the texture.
    glColor4f(1, 1, 1, float(Transparecy) / 100);
    const std::array<Vec3f, 4> corners = {{{OffsetX, OffsetY, -0.1f},
                                           {OffsetX + Fwidth, OffsetY, -0.1f},
                                           {OffsetX + Fwidth, OffsetY + Fheight, -0.1f},
                                           {OffsetX, OffsetY + Fheight, -0.1f}}};
    // Without culling the picture shows from both sides of the board.
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i < 4; ++i) {
        glTexCoord2f(FtexCoord[i].x, FtexCoord[i].y);
        glVertex3f(corners[i].x, corners[i].y, corners[i].z);
    }
    glEnd();
    glEnable(GL_CULL_FACE);
}

} // namespace kastro
