/*
 * Keeps a separate OpenGL name for each rendering context behind one handle object, and builds
 * framebuffer and renderbuffer handles on that base. The record list begins with a placeholder
 * that has no context and name 0, so a lookup always yields a record. AllocateHandle adds a record
 * for the current context, borrowing a sharing context's name or asking the derived class to
 * generate one, and DestroyHandle activates the recorded contexts in turn to delete the names. A
 * changed flag per record tells whether the data behind the name must be uploaded again. The
 * OpenGL calls go through CurrentGL(), so the right context must be active first.
 */
#include "render/glhandles.h"

#include "foundation/log.h"
#include "render/glcontext.h"

#include <algorithm>

namespace kastro {

const std::array<const char*, 11> FramebufferStatusTexts = {
    "Complete", "Incomplete attachment", "Incomplete missing attachment", "Incomplete duplicate attachment",
    "Incomplete dimensions", "Incomplete formats", "Incomplete draw buffer", "Incomplete read buffer",
    "Unsupported", "Incomplite multisample", "Status Error"};

// The codes 0x8CD5 to 0x8CDD map onto 0 to 8 by subtraction, so 0x8CDD gives 8, whose text is
// "Unsupported". This relies on the enumeration keeping the order of the OpenGL codes.
TGLFramebufferStatus FramebufferStatusOf(GLenum status)
{
    if (status >= 0x8CD5 && status <= 0x8CDD)
        return TGLFramebufferStatus(status - 0x8CD5);
    // The multisample code lies outside the consecutive run and needs its own case.
    if (status == 0x8D56)
        return fsIncompleteMultisample;
    return fsStatusError;
}

TGLContextHandle::TGLContextHandle()
{
    // The placeholder stays at index 0 for the life of the handle; loops over real records start
    // at 1.
    FHandles.push_back(std::make_unique<TGLRCHandle>(TGLRCHandle{nullptr, 0, false}));
    FLastHandle = FHandles[0].get();
}

// Deleting names needs the handle's own virtual functions, so derived classes call
// DestroyHandle in their destructors; this only frees the records.
TGLContextHandle::~TGLContextHandle() = default;

TGLRCHandle* TGLContextHandle::Lookup(TMyGLContext* context)
{
    // Repeated use in one context is answered from the last record without a search.
    if (FLastHandle->FRenderingContext == context)
        return FLastHandle;
    for (size_t i = 1; i < FHandles.size(); ++i)
        if (FHandles[i]->FRenderingContext == context)
            return FHandles[i].get();
    // A null or unknown context ends at the placeholder, so callers read name 0 instead of testing
    // a pointer.
    return FHandles[0].get();
}

GLuint TGLContextHandle::Handle()
{
    // The cached record is replaced only when the current context differs from its own. After this
    // call FLastHandle belongs to the current context or is the placeholder, which other methods
    // rely on.
    if (FLastHandle->FRenderingContext != CurrentContext())
        FLastHandle = Lookup(CurrentContext());
    return FLastHandle->FHandle;
}

bool TGLContextHandle::IsAllocatedForContext(TMyGLContext* context) { return Lookup(context)->FHandle != 0; }

GLuint TGLContextHandle::AllocateHandle()
{
    if (const GLuint h = Handle())
        return h;
    TMyGLContext* current = CurrentContext();
    if (!current) {
        LogError("Failed to allocate OpenGL identifier - no active rendering context!");
        return 0;
    }
    // Records are held by pointer, so growing the list does not move them and FLastHandle stays
    // valid.
    FHandles.push_back(std::make_unique<TGLRCHandle>(TGLRCHandle{current, 0, true}));
    FLastHandle = FHandles.back().get();
    if (IsShareable()) {
        const auto& shared = current->SharedContexts();
        for (auto it = shared.rbegin(); it != shared.rend(); ++it) {
            const TGLRCHandle* other = Lookup(*it);
            // Sharing contexts without a record resolve to the placeholder and are passed over
            // because its name is 0.
            if (other != FLastHandle && other->FHandle) {
                FLastHandle->FHandle = other->FHandle;
                // The flag comes along with the name, since both records now refer to the same
                // data and its upload state.
                FLastHandle->FChanged = other->FChanged;
                ++current->OwnedHandlesCount;
                return FLastHandle->FHandle;
            }
        }
    }
    FLastHandle->FHandle = GenerateName();
    // A freshly generated name has no data yet, so it starts as needing an upload; name 0 means
    // generation failed.
    FLastHandle->FChanged = FLastHandle->FHandle != 0;
    if (FLastHandle->FHandle)
        ++current->OwnedHandlesCount;
    else
        LogError("No active rendering context");
    return FLastHandle->FHandle;
}

void TGLContextHandle::DestroyHandle()
{
    TMyGLContext* remembered = CurrentContext();
    const int rememberedCount = remembered ? remembered->ActivationCount() : 0;
    // All activation levels of the current context are ended before other contexts are activated
    // in the loop below, and their number is restored afterwards.
    if (remembered)
        remembered->SetActive(false);
    // The placeholder keeps the size at 1 or more, so the unsigned start value cannot wrap; with
    // no real records the loop does not run.
    for (size_t i = FHandles.size() - 1; i >= 1; --i) {
        TGLRCHandle& record = *FHandles[i];
        if (record.FHandle && record.FRenderingContext && record.FRenderingContext->IsValid()) {
            TContextActivation activation(*record.FRenderingContext);
            // Records of sharing contexts can hold the same name. Once it has been deleted through
            // one of them, the test keeps the others from deleting it again, while each context's
            // count still drops by one.
            if (IsNameValid(record.FHandle))
                DeleteName(record.FHandle);
            --record.FRenderingContext->OwnedHandlesCount;
        }
    }
    FHandles.resize(1);
    // The cached pointer may refer to a record just freed, so it must return to the placeholder.
    FLastHandle = FHandles[0].get();
    if (remembered)
        while (remembered->ActivationCount() < rememberedCount)
            remembered->Activate();
}

TMyGLContext* TGLContextHandle::RenderingContext() const
{
    // The current context wins if it has a name. Otherwise the backward loop keeps overwriting the
    // candidate, so the oldest record with a name is returned, or null if there is none.
    TMyGLContext* found = nullptr;
    for (size_t i = FHandles.size() - 1; i >= 1; --i) {
        const TGLRCHandle& record = *FHandles[i];
        if (record.FRenderingContext && record.FHandle) {
            if (record.FRenderingContext == CurrentContext())
                return record.FRenderingContext;
            found = record.FRenderingContext;
        }
    }
    return found;
}

bool TGLContextHandle::IsDataNeedUpdate()
{
    // Handle() also moves FLastHandle to the current context, so it must run before the flag is
    // read.
    const GLuint h = Handle();
    return h == 0 || FLastHandle->FChanged;
}

bool TGLContextHandle::IsDataComplitelyUpdated() const
{
    // Records without a name are ignored, so a handle that was never allocated counts as fully
    // updated.
    for (size_t i = 1; i < FHandles.size(); ++i)
        if (FHandles[i]->FRenderingContext && FHandles[i]->FHandle && FHandles[i]->FChanged)
            return false;
    return true;
}

void TGLContextHandle::NotifyDataUpdated()
{
    TMyGLContext* current = CurrentContext();
    if (!current) {
        LogError("No active rendering context");
        return;
    }
    if (IsShareable()) {
        // Sharing contexts see the same object, so one upload clears the flag for all of them that
        // hold a name.
        for (TMyGLContext* c : current->SharedContexts()) {
            TGLRCHandle* record = Lookup(c);
            if (record->FHandle)
                record->FChanged = false;
        }
    } else {
        // Called for its side effect of pointing FLastHandle at the current context's record.
        Handle();
        if (FLastHandle->FHandle)
            FLastHandle->FChanged = false;
    }
}

void TGLContextHandle::NotifyChangesOfData()
{
    // Every context must upload again, whichever one is current; the placeholder is left alone.
    for (size_t i = 1; i < FHandles.size(); ++i)
        FHandles[i]->FChanged = true;
}

bool TGLContextHandle::IsShared()
{
    TMyGLContext* current = CurrentContext();
    if (!IsShareable() || !current)
        return false;
    // The current context's own entry does not count; another context in its list must hold a
    // name.
    for (TMyGLContext* c : current->SharedContexts())
        if (c != current && Lookup(c)->FHandle)
            return true;
    return false;
}

// ------------------------------------------------------------ frame buffers

bool TGLFramebufferHandle::IsSupported()
{
    return CurrentGL().HasExtension("GL_EXT_framebuffer_object") || CurrentGL().HasExtension("GL_ARB_framebuffer_object");
}

bool TGLFramebufferHandle::IsNameValid(GLuint name) const { return CurrentGL().IsFramebuffer(name); }

GLuint TGLFramebufferHandle::GenerateName()
{
    // Starting from 0 lets a call that writes nothing be recognized as a failure by
    // AllocateHandle.
    GLuint name = 0;
    CurrentGL().GenFramebuffers(1, &name);
    return name;
}

void TGLFramebufferHandle::DeleteName(GLuint& name)
{
    if (ActivationFailed())
        return;
    // Takes off an error left by earlier calls so that the check below reports on the deletion.
    glGetError();
    CurrentGL().DeleteFramebuffers(1, &name);
    CurrentGL().CheckError();
}

// If the current context has no name yet, Handle() gives 0 and framebuffer 0 is bound, so
// AllocateHandle has to come first.
void TGLFramebufferHandle::Bind() { CurrentGL().BindFramebuffer(GL_FRAMEBUFFER, Handle()); }

void TGLFramebufferHandle::Attach1DTexture(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                                           GLint level)
{
    CurrentGL().FramebufferTexture1D(target, attachment, textarget, texture, level);
}

void TGLFramebufferHandle::Attach3DTexture(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                                           GLint level, GLint layer)
{
    CurrentGL().FramebufferTexture3D(target, attachment, textarget, texture, level, layer);
}

void TGLFramebufferHandle::AttachLayer(GLenum target, GLenum attachment, GLuint texture, GLint level, GLint layer)
{
    CurrentGL().FramebufferTextureLayer(target, attachment, texture, level, layer);
}

void TGLFramebufferHandle::AttachTexture(GLenum target, GLenum attachment, GLuint texture, GLint level)
{
    CurrentGL().FramebufferTexture(target, attachment, texture, level);
}

GLint TGLFramebufferHandle::GetAttachmentParameter(GLenum target, GLenum attachment, GLenum pname)
{
    // A query that OpenGL rejects leaves the value untouched, so the result is then 0.
    GLint value = 0;
    CurrentGL().GetFramebufferAttachmentParameteriv(target, attachment, pname, &value);
    return value;
}

GLint TGLFramebufferHandle::GetAttachmentObjectType(GLenum target, GLenum attachment)
{
    return GetAttachmentParameter(target, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE);
}

GLint TGLFramebufferHandle::GetAttachmentObjectName(GLenum target, GLenum attachment)
{
    return GetAttachmentParameter(target, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME);
}

void TGLFramebufferHandle::Attach2DTexture(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                                           GLint level)
{
    CurrentGL().FramebufferTexture2D(target, attachment, textarget, texture, level);
}

void TGLFramebufferHandle::AttachRenderBuffer(GLenum target, GLenum attachment, GLenum renderbuffertarget,
                                              GLuint renderbuffer)
{
    CurrentGL().FramebufferRenderbuffer(target, attachment, renderbuffertarget, renderbuffer);
}

void TGLFramebufferHandle::Blit(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0,
                                GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter)
{
    CurrentGL().BlitFramebuffer(srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter);
}

TGLFramebufferStatus TGLFramebufferHandle::GetStatus()
{
    // The query concerns whatever is bound to GL_FRAMEBUFFER, not this handle's own name, so Bind
    // must come before it.
    return FramebufferStatusOf(CurrentGL().CheckFramebufferStatus(GL_FRAMEBUFFER));
}

TGLFramebufferStatus TGLFramebufferHandle::GetStringStatus(std::string& text)
{
    const TGLFramebufferStatus status = GetStatus();
    // The status serves as the index, so the text table must keep the order of the enumeration.
    text = FramebufferStatusTexts[status];
    return status;
}

// ----------------------------------------------------------- render buffers

bool TGLRenderbufferHandle::IsNameValid(GLuint name) const { return CurrentGL().IsRenderbuffer(name); }

GLuint TGLRenderbufferHandle::GenerateName()
{
    GLuint name = 0;
    CurrentGL().GenRenderbuffers(1, &name);
    return name;
}

void TGLRenderbufferHandle::DeleteName(GLuint& name)
{
    if (ActivationFailed())
        return;
    glGetError();
    CurrentGL().DeleteRenderbuffers(1, &name);
    CurrentGL().CheckError();
}

void TGLRenderbufferHandle::SetStorage(GLenum internalformat, GLsizei width, GLsizei height)
{
    // Storage goes to the renderbuffer currently bound, which need not be this one;
    // AttachRenderBuffers binds it first.
    CurrentGL().RenderbufferStorage(GL_RENDERBUFFER, internalformat, width, height);
}

void TGLRenderbufferHandle::SetStorageMultisample(GLenum internalformat, GLsizei samples, GLsizei width,
                                                  GLsizei height)
{
    // OpenGL takes the sample count before the format.
    CurrentGL().RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalformat, width, height);
}

// Allocates names where needed, gives both buffers storage of the same size and attaches them. The
// frame stays bound on return, and completeness is not tested here, so a caller can query
// GetStatus directly afterwards.
void AttachRenderBuffers(TGLFramebufferHandle& frame, TGLRenderbufferHandle& colour, TGLRenderbufferHandle& depth,
                         GLenum depthFormat, GLenum depthAttachment, GLsizei width, GLsizei height)
{
    const auto storage = [width, height](TGLRenderbufferHandle& buffer, GLenum format) {
        CurrentGL().BindRenderbuffer(GL_RENDERBUFFER, buffer.AllocateHandle());
        buffer.SetStorage(format, width, height);
    };
    storage(colour, GL_RGBA8);
    storage(depth, depthFormat);
    // Unbinding keeps later storage calls from changing the depth buffer; the attachments below
    // use names, not the binding.
    CurrentGL().BindRenderbuffer(GL_RENDERBUFFER, 0);
    frame.AllocateHandle();
    frame.Bind();
    frame.AttachRenderBuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour.Handle());
    // The attachment point is the caller's choice because it must suit the format, for instance a
    // combined depth and stencil point for a packed format.
    frame.AttachRenderBuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, depth.Handle());
}

} // namespace kastro
