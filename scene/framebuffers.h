#pragma once
// Frame buffer objects for drawing into memory: render buffers of colour, depth and
// stencil with their storage formats, a frame buffer that rebuilds its attachments
// after a size change, and the two buffers the off-screen pictures pair: a
// multisampled one that is drawn into and a plain one with a colour texture that it
// is resolved into and read from. A GL context must be current for every call.

#include "render/glcontext.h"
#include "render/glhandles.h"

#include <array>
#include <string>

namespace kastro {

class TGLRenderbuffer {
public:
    TGLRenderbuffer() = default;
    virtual ~TGLRenderbuffer() = default;
    TGLRenderbuffer(const TGLRenderbuffer&) = delete;
    TGLRenderbuffer& operator=(const TGLRenderbuffer&) = delete;

    // The GL name, made on first read.
    GLuint Handle() { return FRenderbufferHandle.AllocateHandle(); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int MultiSamples() const { return FMultiSamples; }
    // These take effect at the next Bind.
    void SetWidth(int value) { FWidth = value; }
    void SetHeight(int value) { FHeight = value; }
    void SetMultiSamples(int value) { FMultiSamples = value; }

    // Binds the buffer and specifies its storage, multisampled when samples are set.
    void Bind();
    void Unbind();
    virtual GLenum StorageFormat() const = 0;

private:
    TGLRenderbufferHandle FRenderbufferHandle;
    int FWidth = 256, FHeight = 256;
    int FMultiSamples = 0;
};

class TGLColorRBO : public TGLRenderbuffer {
public:
    GLenum StorageFormat() const override { return GL_RGBA8; }
};

class TGLDepthRBO : public TGLRenderbuffer {
public:
    TGLDepthPrecision DepthPrecision = dpDefault;
    GLenum StorageFormat() const override;
};

enum TGLStencilPrecision { spDefault, sp1bit, sp4bits, sp8bits, sp16bits };

class TGLStencilRBO : public TGLRenderbuffer {
public:
    TGLStencilPrecision StencilPrecision = spDefault;
    GLenum StorageFormat() const override;
};

class TGLFrameBuffer {
public:
    TGLFrameBuffer() = default;
    virtual ~TGLFrameBuffer() = default;
    TGLFrameBuffer(const TGLFrameBuffer&) = delete;
    TGLFrameBuffer& operator=(const TGLFrameBuffer&) = delete;

    GLuint Handle() { return FFrameBufferHandle.AllocateHandle(); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    virtual void SetHeight(int value) { FHeight = value; }
    virtual void SetWidth(int value) { FWidth = value; }

    // An attached buffer of the same kind is detached first; a default depth or
    // stencil precision the driver does not support steps down until one does.
    void AttachColorBuffer(TGLColorRBO& buffer);
    void AttachDepthBuffer(TGLDepthRBO& buffer);
    void AttachStencilBuffer(TGLStencilRBO& buffer);
    void DetachColorBuffer();
    void DetachDepthBuffer();
    void DetachStencilBuffer();
    // The caller binds the frame buffer first.
    void AttachTexture(int n, GLuint texture, GLenum texTarget);
    void DetachTexture(int n);

    // Rebuilds the attachments after a size or sample change, else just binds.
    void Bind();
    void Unbind();
    // The status of whichever frame buffer is bound now.
    TGLFramebufferStatus Status();
    TGLFramebufferStatus GetStringStatus(std::string& clarification);

protected:
    TGLFramebufferHandle FFrameBufferHandle;

private:
    struct AttachedTexture {
        GLuint texture = 0;
        GLenum target = 0;
    };
    void AttachRenderbuffer(TGLRenderbuffer& buffer, GLenum attachment);
    void AttachTextureTarget(GLenum attachment, GLuint texture, GLenum texTarget, GLint layer, GLint level);
    void Rebuild();
    void AttachDepthAt(TGLDepthRBO& buffer);
    void DetachAt(GLenum attachment);

    GLenum FTarget = GL_FRAMEBUFFER;
    int FWidth = 256, FHeight = 256;
    std::array<AttachedTexture, 32> FAttachedTexture{};
    TGLDepthRBO* FDRBO = nullptr;
    TGLStencilRBO* FSRBO = nullptr;
    TGLColorRBO* FCRBO = nullptr;
};

// A plain frame buffer with a colour texture and a 24-bit depth buffer.
class TgeneralFBO : public TGLFrameBuffer {
public:
    TgeneralFBO();
    ~TgeneralFBO() override;
    static bool isSupported();
    void SetHeight(int value) override;
    void SetWidth(int value) override;
    void Init();
    // Copies colour and depth into aHandle, or into the window's back buffer for 0.
    void Blit(GLuint aHandle);

    GLuint color_tex = 0;
    TGLDepthRBO dbo;
};

// A multisampled frame buffer of colour and depth-stencil render buffers.
class TMSAAFBO : public TGLFrameBuffer {
public:
    TMSAAFBO();
    static bool isSupported();
    void SetHeight(int value) override;
    void SetWidth(int value) override;
    int Samples() const { return fSamples; }
    void SetSamples(int value);
    void Init();
    // The multisample resolve: colour only, into aHandle or the window's back buffer.
    void Blit(GLuint aHandle);

    TGLColorRBO cbo;
    TGLDepthRBO dbo;

private:
    int fSamples = 8;
};

} // namespace kastro
