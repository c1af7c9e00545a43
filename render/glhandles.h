#pragma once
// OpenGL object names kept per rendering context: a name is made lazily in the
// context current when it is first needed, shared with contexts that share lists
// when the kind of object allows it, and deleted in its own context at the end.

#include "render/glentrypoints.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro {

class TMyGLContext;

struct TGLRCHandle {
    TMyGLContext* FRenderingContext = nullptr;
    GLuint FHandle = 0;
    bool FChanged = true; // the data must be uploaded again in this context
};

class TGLContextHandle {
public:
    TGLContextHandle();
    virtual ~TGLContextHandle();
    TGLContextHandle(const TGLContextHandle&) = delete;
    TGLContextHandle& operator=(const TGLContextHandle&) = delete;

    // Makes a handle and allocates it; with failIfAllocationFailed, no name raises "Auto-allocation failed".
    template <class T>
    static std::unique_ptr<T> CreateAndAllocate(bool failIfAllocationFailed);

    GLuint AllocateHandle();
    // The name for the current context (0 where none was made).
    GLuint Handle();
    bool IsAllocatedForContext(TMyGLContext* context);
    // Deletes every name in its own context; the context current before stays current.
    void DestroyHandle();
    TMyGLContext* RenderingContext() const;
    bool IsDataNeedUpdate();
    bool IsDataComplitelyUpdated() const;
    void NotifyDataUpdated();
    void NotifyChangesOfData();
    bool IsShared();

protected:
    virtual bool IsShareable() const { return true; }
    virtual bool IsNameValid(GLuint name) const { return true; }
    virtual GLuint GenerateName() = 0;
    virtual void DeleteName(GLuint& name) = 0;

private:
    TGLRCHandle* Lookup(TMyGLContext* context);

    std::vector<std::unique_ptr<TGLRCHandle>> FHandles; // entry 0: the empty record
    TGLRCHandle* FLastHandle = nullptr;
};

enum TGLFramebufferStatus {
    fsComplete, fsIncompleteAttachment, fsIncompleteMissingAttachment, fsIncompleteDuplicateAttachment,
    fsIncompleteDimensions, fsIncompleteFormats, fsIncompleteDrawBuffer, fsIncompleteReadBuffer, fsUnsupported,
    fsIncompleteMultisample, fsStatusError
};
extern const std::array<const char*, 11> FramebufferStatusTexts;
// The status of a glCheckFramebufferStatus result.
TGLFramebufferStatus FramebufferStatusOf(GLenum status);

// Frame buffers cannot be shared between contexts: each context gets its own name.
class TGLFramebufferHandle : public TGLContextHandle {
public:
    ~TGLFramebufferHandle() override { DestroyHandle(); }
    static bool IsSupported();
    void Bind();
    // Users of a frame buffer bind its read and draw targets themselves; these stay
    // for the callers that pair them with their drawing and do nothing.
    void BindForDrawing() {}
    void BindForReading() {}
    void UnBind() {}
    void UnBindForDrawing() {}
    void UnBindForReading() {}
    void Attach1DTexture(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level);
    void Attach2DTexture(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level);
    void Attach3DTexture(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level,
                         GLint layer);
    // One layer of an array, cube-map or 3D texture.
    void AttachLayer(GLenum target, GLenum attachment, GLuint texture, GLint level, GLint layer);
    void AttachTextureLayer(GLenum target, GLenum attachment, GLuint texture, GLint level, GLint layer)
    {
        AttachLayer(target, attachment, texture, level, layer);
    }
    // A whole texture; layered textures make a layered frame buffer.
    void AttachTexture(GLenum target, GLenum attachment, GLuint texture, GLint level);
    GLint GetAttachmentParameter(GLenum target, GLenum attachment, GLenum pname);
    GLint GetAttachmentObjectType(GLenum target, GLenum attachment);
    GLint GetAttachmentObjectName(GLenum target, GLenum attachment);
    void AttachRenderBuffer(GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer);
    void Blit(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1,
              GLbitfield mask, GLenum filter);
    TGLFramebufferStatus GetStatus();
    TGLFramebufferStatus GetStringStatus(std::string& text);

protected:
    bool IsShareable() const override { return false; }
    bool IsNameValid(GLuint name) const override;
    GLuint GenerateName() override;
    void DeleteName(GLuint& name) override;
};

class TGLRenderbufferHandle : public TGLContextHandle {
public:
    ~TGLRenderbufferHandle() override { DestroyHandle(); }
    static bool IsSupported() { return TGLFramebufferHandle::IsSupported(); }
    // Users bind GL_RENDERBUFFER themselves before setting storage; these do nothing.
    void Bind() {}
    void UnBind() {}
    void SetStorage(GLenum internalformat, GLsizei width, GLsizei height);
    void SetStorageMultisample(GLenum internalformat, GLsizei samples, GLsizei width, GLsizei height);

protected:
    bool IsNameValid(GLuint name) const override;
    GLuint GenerateName() override;
    void DeleteName(GLuint& name) override;
};

// Gives the frame buffer fresh colour (RGBA8) and depth render buffers of that size
// and leaves it bound; the caller checks its status.
void AttachRenderBuffers(TGLFramebufferHandle& frame, TGLRenderbufferHandle& colour, TGLRenderbufferHandle& depth,
                         GLenum depthFormat, GLenum depthAttachment, GLsizei width, GLsizei height);

template <class T>
std::unique_ptr<T> TGLContextHandle::CreateAndAllocate(bool failIfAllocationFailed)
{
    auto handle = std::make_unique<T>();
    handle->AllocateHandle();
    if (failIfAllocationFailed && handle->Handle() == 0)
        throw std::runtime_error("Auto-allocation failed");
    return handle;
}

} // namespace kastro
