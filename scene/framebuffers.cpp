/*
 * Manages OpenGL render buffers and frame buffers, and builds the plain and the multisampled
 * off-screen buffer from them. A frame buffer remembers what is attached to it; a size or sample
 * change only marks its handle, and the next Bind runs Rebuild, which gives the render buffers new
 * storage and attaches everything again. Attached render buffers are held as bare pointers, so
 * they must outlive the attachment. Set the size, call Init, then Bind, draw and Blit. The attach
 * and detach methods for render buffers end with frame buffer 0 bound, not the one bound before.
 */
#include "scene/framebuffers.h"

#include "foundation/log.h"

#include <cstdio>

namespace kastro {

namespace {

bool HasGL30() { return CurrentGL().Version() >= 30; }

} // namespace

// ----------------------------------------------------------- render buffers

void TGLRenderbuffer::Bind()
{
    // Storage is specified anew on every call, which is how a changed size, sample count or format
    // takes effect. It also discards the buffer's contents, so this is no plain bind to use
    // between drawing and reading.
    CurrentGL().BindRenderbuffer(GL_RENDERBUFFER, Handle());
    if (FMultiSamples > 0)
        FRenderbufferHandle.SetStorageMultisample(StorageFormat(), FMultiSamples, FWidth, FHeight);
    else
        FRenderbufferHandle.SetStorage(StorageFormat(), FWidth, FHeight);
}

void TGLRenderbuffer::Unbind() { CurrentGL().BindRenderbuffer(GL_RENDERBUFFER, 0); }

GLenum TGLDepthRBO::StorageFormat() const
{
    // dpDefault and dp24bits both end in the 24-bit format.
    switch (DepthPrecision) {
    case dp16bits: return GL_DEPTH_COMPONENT16;
    case dp32bits: return GL_DEPTH_COMPONENT32;
    case dp24s8: return GL_DEPTH24_STENCIL8;
    default: return GL_DEPTH_COMPONENT24;
    }
}

GLenum TGLStencilRBO::StorageFormat() const
{
    // The default asks for the unsized format and leaves the bit depth to the driver.
    switch (StencilPrecision) {
    case sp1bit: return GL_STENCIL_INDEX1;
    case sp4bits: return GL_STENCIL_INDEX4;
    case sp8bits: return GL_STENCIL_INDEX8;
    case sp16bits: return GL_STENCIL_INDEX16;
    default: return GL_STENCIL_INDEX;
    }
}

// ------------------------------------------------------------ frame buffers

void TGLFrameBuffer::AttachRenderbuffer(TGLRenderbuffer& buffer, GLenum attachment)
{
    // Bind is called for its storage allocation; attaching needs only the name, so the buffer can
    // be unbound again at once. The attachment goes to whichever frame buffer is bound to FTarget,
    // so callers bind theirs first.
    buffer.Bind();
    buffer.Unbind();
    CurrentGL().FramebufferRenderbuffer(FTarget, attachment, GL_RENDERBUFFER, buffer.Handle());
}

void TGLFrameBuffer::AttachDepthAt(TGLDepthRBO& buffer)
{
    AttachRenderbuffer(buffer, GL_DEPTH_ATTACHMENT);
    // A packed depth-stencil buffer serves both attachment points. With another format the stencil
    // point is emptied unless a separate stencil buffer holds it, so that a packed buffer tried
    // earlier does not linger there: in the fallback, dp24s8 fills both points and dp32bits then
    // clears the stencil one.
    if (buffer.DepthPrecision == dp24s8)
        CurrentGL().FramebufferRenderbuffer(FTarget, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer.Handle());
    else if (!FSRBO)
        CurrentGL().FramebufferRenderbuffer(FTarget, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
}

void TGLFrameBuffer::AttachColorBuffer(TGLColorRBO& buffer)
{
    if (FCRBO)
        DetachColorBuffer();
    // The field is set before Bind, because Bind may rebuild and attach from the fields. The
    // explicit attach is still needed, as Bind attaches nothing when no change is pending.
    FCRBO = &buffer;
    Bind();
    AttachRenderbuffer(buffer, GL_COLOR_ATTACHMENT0);
    Status();
    Unbind();
}

void TGLFrameBuffer::AttachDepthBuffer(TGLDepthRBO& buffer)
{
    if (FDRBO)
        DetachDepthBuffer();
    FDRBO = &buffer;
    Bind();
    AttachDepthAt(buffer);
    // Only a default precision is open to change; one chosen by the caller is kept even if
    // unsupported. The precision tried last is left in the buffer, so later rebuilds use the one
    // that worked, or dp16bits if none did.
    if (Status() == fsUnsupported && buffer.DepthPrecision == dpDefault)
        for (TGLDepthPrecision p : {dp24s8, dp32bits, dp24bits, dp16bits}) {
            buffer.DepthPrecision = p;
            AttachDepthAt(buffer);
            if (Status() != fsUnsupported)
                break;
        }
    Status();
    Unbind();
}

void TGLFrameBuffer::AttachStencilBuffer(TGLStencilRBO& buffer)
{
    if (FSRBO)
        DetachStencilBuffer();
    FSRBO = &buffer;
    Bind();
    AttachRenderbuffer(buffer, GL_STENCIL_ATTACHMENT);
    // Same search as for depth, from 16 bits down to 1, with the result left in the buffer.
    if (Status() == fsUnsupported && buffer.StencilPrecision == spDefault)
        for (TGLStencilPrecision p : {sp16bits, sp8bits, sp4bits, sp1bit}) {
            buffer.StencilPrecision = p;
            AttachRenderbuffer(buffer, GL_STENCIL_ATTACHMENT);
            if (Status() != fsUnsupported)
                break;
        }
    Status();
    Unbind();
}

void TGLFrameBuffer::DetachAt(GLenum attachment)
{
    // The caller clears its field only after this, so a pending rebuild may attach the old buffer
    // once more here; the zero name on the next line then removes it.
    Bind();
    CurrentGL().FramebufferRenderbuffer(FTarget, attachment, GL_RENDERBUFFER, 0);
    Unbind();
}

void TGLFrameBuffer::DetachColorBuffer()
{
    DetachAt(GL_COLOR_ATTACHMENT0);
    FCRBO = nullptr;
}

void TGLFrameBuffer::DetachDepthBuffer()
{
    DetachAt(GL_DEPTH_ATTACHMENT);
    FDRBO = nullptr;
}

void TGLFrameBuffer::DetachStencilBuffer()
{
    DetachAt(GL_STENCIL_ATTACHMENT);
    FSRBO = nullptr;
}

void TGLFrameBuffer::AttachTextureTarget(GLenum attachment, GLuint texture, GLenum texTarget, GLint layer,
                                         GLint level)
{
    auto& gl = CurrentGL();
    switch (texTarget) {
    case GL_TEXTURE_1D:
        gl.FramebufferTexture1D(FTarget, attachment, texTarget, texture, level);
        break;
    case GL_TEXTURE_2D:
    case GL_TEXTURE_CUBE_MAP_POSITIVE_X:
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_X:
    case GL_TEXTURE_CUBE_MAP_POSITIVE_Y:
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_Y:
    case GL_TEXTURE_CUBE_MAP_POSITIVE_Z:
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_Z:
        gl.FramebufferTexture2D(FTarget, attachment, texTarget, texture, level);
        break;
    // These targets have no mipmaps, so the level is fixed at 0.
    case GL_TEXTURE_RECTANGLE:
    case GL_TEXTURE_2D_MULTISAMPLE:
        gl.FramebufferTexture2D(FTarget, attachment, texTarget, texture, 0);
        break;
    // A whole cube map cannot be attached as a 2D image, so the layer selects a face: layer 2
    // gives the positive Y face.
    case GL_TEXTURE_CUBE_MAP:
        gl.FramebufferTexture2D(FTarget, attachment, GL_TEXTURE_CUBE_MAP_POSITIVE_X + layer, texture, level);
        break;
    case GL_TEXTURE_3D:
        gl.FramebufferTexture3D(FTarget, attachment, texTarget, texture, level, layer);
        break;
    case GL_TEXTURE_1D_ARRAY:
    case GL_TEXTURE_2D_ARRAY:
    case GL_TEXTURE_CUBE_MAP_ARRAY:
        gl.FramebufferTextureLayer(FTarget, attachment, texture, level, layer);
        break;
    case GL_TEXTURE_2D_MULTISAMPLE_ARRAY:
        gl.FramebufferTextureLayer(FTarget, attachment, texture, 0, layer);
        break;
    default:
        break;
    }
}

void TGLFrameBuffer::AttachTexture(int n, GLuint texture, GLenum texTarget)
{
    if (n < 0 || n >= int(FAttachedTexture.size()))
        return;
    // Remembered so that Rebuild can attach the texture again. Slots run from 0 to 31, and the
    // slot number is also the colour attachment number.
    FAttachedTexture[std::size_t(n)] = {texture, texTarget};
    AttachTextureTarget(GL_COLOR_ATTACHMENT0 + GLenum(n), texture, texTarget, 0, 0);
}

void TGLFrameBuffer::DetachTexture(int n)
{
    // An empty slot returns before Bind, leaving the current binding alone.
    if (n < 0 || n >= int(FAttachedTexture.size()) || !FAttachedTexture[std::size_t(n)].texture)
        return;
    Bind();
    CurrentGL().FramebufferTexture2D(FTarget, GL_COLOR_ATTACHMENT0 + GLenum(n), GL_TEXTURE_2D, 0, 0);
    FAttachedTexture[std::size_t(n)] = {};
    Unbind();
}

void TGLFrameBuffer::Rebuild()
{
    // Binds directly, because TGLFrameBuffer::Bind would call Rebuild again while the change is
    // still pending. The frame buffer stays bound on return, as Bind promises its callers.
    CurrentGL().BindFramebuffer(FTarget, Handle());
    bool attached = false;
    for (std::size_t n = 0; n < FAttachedTexture.size(); ++n)
        if (FAttachedTexture[n].texture) {
            AttachTextureTarget(GL_COLOR_ATTACHMENT0 + GLenum(n), FAttachedTexture[n].texture,
                                FAttachedTexture[n].target, 0, 0);
            attached = true;
        }
    if (FCRBO) {
        AttachRenderbuffer(*FCRBO, GL_COLOR_ATTACHMENT0);
        attached = true;
    }
    if (FDRBO) {
        AttachDepthAt(*FDRBO);
        attached = true;
    }
    if (FSRBO) {
        AttachRenderbuffer(*FSRBO, GL_STENCIL_ATTACHMENT);
        attached = true;
    }
    std::string text;
    // A frame buffer with nothing attached is incomplete by nature, so it is not reported.
    if (attached && GetStringStatus(text) != fsComplete) {
        char line[160];
        std::snprintf(line, sizeof line, "Framebuffer error: %s. Deactivated", text.c_str());
        LogError(line);
    }
    // Marked as updated even after an error, so one change leads to one rebuild and one log line,
    // not one for every Bind.
    FFrameBufferHandle.NotifyDataUpdated();
}

void TGLFrameBuffer::Bind()
{
    Handle();
    if (FFrameBufferHandle.IsDataNeedUpdate())
        Rebuild();
    else
        CurrentGL().BindFramebuffer(FTarget, Handle());
}

void TGLFrameBuffer::Unbind() { CurrentGL().BindFramebuffer(FTarget, 0); }

TGLFramebufferStatus TGLFrameBuffer::Status()
{
    return FramebufferStatusOf(CurrentGL().CheckFramebufferStatus(FTarget));
}

TGLFramebufferStatus TGLFrameBuffer::GetStringStatus(std::string& clarification)
{
    const TGLFramebufferStatus status = Status();
    // The text table is indexed by the status value, so the two must keep the same order.
    clarification = FramebufferStatusTexts[status];
    return status;
}

// -------------------------------------------------------- the two kinds

namespace {

void BlitInto(GLuint source, GLuint aHandle, int width, int height, GLbitfield mask)
{
    auto& gl = CurrentGL();
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, aHandle);
    // Handle 0 is the window, where the copy has to land in the back buffer.
    if (!aHandle)
        glDrawBuffer(GL_BACK);
    // Source and target rectangles are equal, as a multisample resolve requires, and GL_NEAREST is
    // the only filter allowed when depth is copied. Both bindings stay as set here.
    gl.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, mask, GL_NEAREST);
}

} // namespace

TgeneralFBO::TgeneralFBO() { dbo.DepthPrecision = dp24bits; }

TgeneralFBO::~TgeneralFBO()
{
    // Deleting needs a current context, so without one the texture name is left alone.
    if (color_tex && CurrentContext())
        glDeleteTextures(1, &color_tex);
}

bool TgeneralFBO::isSupported() { return HasGL30() || CurrentGL().HasExtension("GL_EXT_framebuffer_object"); }

void TgeneralFBO::SetHeight(int value)
{
    TGLFrameBuffer::SetHeight(value);
    dbo.SetHeight(value);
    // Marks the frame buffer so that its next Bind gives dbo storage of the new size.
    FFrameBufferHandle.NotifyChangesOfData();
}

void TgeneralFBO::SetWidth(int value)
{
    TGLFrameBuffer::SetWidth(value);
    dbo.SetWidth(value);
    FFrameBufferHandle.NotifyChangesOfData();
}

void TgeneralFBO::Init()
{
    // The texture must not stay bound: a material without a picture of its own would
    // then sample the very buffer it is drawn into, and the frame comes out black.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &color_tex);
    glBindTexture(GL_TEXTURE_2D, color_tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Allocates the pixels without filling them. The size is read here, so it must be set before
    // Init.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width(), Height(), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    // AttachTexture does not bind by itself, unlike AttachDepthBuffer below.
    Bind();
    AttachTexture(0, color_tex, GL_TEXTURE_2D);
    Unbind();
    // The size must reach dbo before it is attached, since attaching allocates its storage.
    dbo.SetWidth(Width());
    dbo.SetHeight(Height());
    AttachDepthBuffer(dbo);
}

void TgeneralFBO::Blit(GLuint aHandle)
{
    BlitInto(Handle(), aHandle, Width(), Height(), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TMSAAFBO::TMSAAFBO()
{
    // Colour and depth need the same sample count, or the frame buffer is incomplete; SetSamples
    // keeps them equal too.
    cbo.SetMultiSamples(fSamples);
    dbo.SetMultiSamples(fSamples);
    dbo.DepthPrecision = dp24s8;
}

bool TMSAAFBO::isSupported()
{
    const auto& gl = CurrentGL();
    // Before OpenGL 3.0 the frame buffer, the blit and the multisampled storage come from three
    // separate extensions, and all are needed.
    return HasGL30() || (gl.HasExtension("GL_EXT_framebuffer_object") && gl.HasExtension("GL_EXT_framebuffer_blit") &&
                         gl.HasExtension("GL_EXT_framebuffer_multisample"));
}

void TMSAAFBO::SetHeight(int value)
{
    TGLFrameBuffer::SetHeight(value);
    cbo.SetHeight(value);
    dbo.SetHeight(value);
    FFrameBufferHandle.NotifyChangesOfData();
}

void TMSAAFBO::SetWidth(int value)
{
    TGLFrameBuffer::SetWidth(value);
    cbo.SetWidth(value);
    dbo.SetWidth(value);
    FFrameBufferHandle.NotifyChangesOfData();
}

void TMSAAFBO::SetSamples(int value)
{
    fSamples = value;
    cbo.SetMultiSamples(value);
    dbo.SetMultiSamples(value);
    FFrameBufferHandle.NotifyChangesOfData();
}

void TMSAAFBO::Init()
{
    cbo.SetWidth(Width());
    cbo.SetHeight(Height());
    dbo.SetWidth(Width());
    dbo.SetHeight(Height());
    AttachColorBuffer(cbo);
    AttachDepthBuffer(dbo);
}

// Depth stays out: a depth copy needs equal formats on both sides, and the dp24s8 used here
// differs from the dp24bits of TgeneralFBO.
void TMSAAFBO::Blit(GLuint aHandle) { BlitInto(Handle(), aHandle, Width(), Height(), GL_COLOR_BUFFER_BIT); }

} // namespace kastro
