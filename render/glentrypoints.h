#pragma once
// The OpenGL entry-point and extension table of one rendering context.
//
// OpenGL 1.x functions are exported by the system's GL library and act on the
// thread's current context, so drawing code calls them directly. Everything
// newer is resolved per context into this table, together with the context's
// extension list; CurrentGL() names the table of the context activated last.

#include <GL/gl.h>
#include <GL/glext.h>

#include <set>
#include <string>

class QOpenGLContext;

namespace kastro {

// X-macro list: (member name, GL function name, pointer type).
#define KASTRO_GL_ENTRY_POINTS(X)                                                        \
    X(ActiveTexture, glActiveTexture, PFNGLACTIVETEXTUREPROC)                            \
    X(CreateShader, glCreateShader, PFNGLCREATESHADERPROC)                               \
    X(ShaderSource, glShaderSource, PFNGLSHADERSOURCEPROC)                               \
    X(CompileShader, glCompileShader, PFNGLCOMPILESHADERPROC)                            \
    X(GetShaderiv, glGetShaderiv, PFNGLGETSHADERIVPROC)                                  \
    X(GetShaderInfoLog, glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                   \
    X(DeleteShader, glDeleteShader, PFNGLDELETESHADERPROC)                               \
    X(CreateProgram, glCreateProgram, PFNGLCREATEPROGRAMPROC)                            \
    X(AttachShader, glAttachShader, PFNGLATTACHSHADERPROC)                               \
    X(DetachShader, glDetachShader, PFNGLDETACHSHADERPROC)                               \
    X(LinkProgram, glLinkProgram, PFNGLLINKPROGRAMPROC)                                  \
    X(GetProgramiv, glGetProgramiv, PFNGLGETPROGRAMIVPROC)                               \
    X(GetProgramInfoLog, glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                \
    X(DeleteProgram, glDeleteProgram, PFNGLDELETEPROGRAMPROC)                            \
    X(UseProgram, glUseProgram, PFNGLUSEPROGRAMPROC)                                     \
    X(GetUniformLocation, glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)             \
    X(Uniform1i, glUniform1i, PFNGLUNIFORM1IPROC)                                        \
    X(UniformMatrix4fv, glUniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                   \
    X(GenBuffers, glGenBuffers, PFNGLGENBUFFERSPROC)                                     \
    X(DeleteBuffers, glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                            \
    X(IsBuffer, glIsBuffer, PFNGLISBUFFERPROC)                                           \
    X(BindBuffer, glBindBuffer, PFNGLBINDBUFFERPROC)                                     \
    X(BufferData, glBufferData, PFNGLBUFFERDATAPROC)                                     \
    X(BufferSubData, glBufferSubData, PFNGLBUFFERSUBDATAPROC)                            \
    X(GenFramebuffers, glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                      \
    X(DeleteFramebuffers, glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)             \
    X(IsFramebuffer, glIsFramebuffer, PFNGLISFRAMEBUFFERPROC)                            \
    X(BindFramebuffer, glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                      \
    X(CheckFramebufferStatus, glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC) \
    X(FramebufferTexture1D, glFramebufferTexture1D, PFNGLFRAMEBUFFERTEXTURE1DPROC)       \
    X(FramebufferTexture2D, glFramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)       \
    X(FramebufferTexture3D, glFramebufferTexture3D, PFNGLFRAMEBUFFERTEXTURE3DPROC)       \
    X(FramebufferTextureLayer, glFramebufferTextureLayer, PFNGLFRAMEBUFFERTEXTURELAYERPROC) \
    X(FramebufferTexture, glFramebufferTexture, PFNGLFRAMEBUFFERTEXTUREPROC)             \
    X(FramebufferRenderbuffer, glFramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC) \
    X(GetFramebufferAttachmentParameteriv, glGetFramebufferAttachmentParameteriv,        \
      PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC)                                      \
    X(BlitFramebuffer, glBlitFramebuffer, PFNGLBLITFRAMEBUFFERPROC)                      \
    X(GenRenderbuffers, glGenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)                   \
    X(DeleteRenderbuffers, glDeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)          \
    X(IsRenderbuffer, glIsRenderbuffer, PFNGLISRENDERBUFFERPROC)                         \
    X(BindRenderbuffer, glBindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)                   \
    X(RenderbufferStorage, glRenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)          \
    X(RenderbufferStorageMultisample, glRenderbufferStorageMultisample,                  \
      PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC)                                           \
    X(StencilOpSeparate, glStencilOpSeparate, PFNGLSTENCILOPSEPARATEPROC)                \
    X(LockArraysEXT, glLockArraysEXT, PFNGLLOCKARRAYSEXTPROC)                            \
    X(UnlockArraysEXT, glUnlockArraysEXT, PFNGLUNLOCKARRAYSEXTPROC)

class TGLExtensionsAndEntryPoints {
public:
    // Fills the table from the given context, which must be current.
    void Initialize(QOpenGLContext* context);
    // Empties the table.
    void Close();
    bool IsInitialized() const { return initialized_; }

    // Whether the context offers the extension (for example "GL_EXT_texture_filter_anisotropic").
    bool HasExtension(const std::string& name) const { return extensions_.count(name) > 0; }
    // OpenGL version of the context as major * 10 + minor (for example 45).
    int Version() const { return version_; }
    bool SupportsCubeMaps() const { return version_ >= 13 || HasExtension("GL_ARB_texture_cube_map"); }
    bool Supports3DTextures() const { return version_ >= 12 || HasExtension("GL_EXT_texture3D"); }
    // Vertex arrays can be locked while the same vertices are drawn several times.
    bool SupportsCompiledVertexArrays() const
    {
        return LockArraysEXT && UnlockArraysEXT && HasExtension("GL_EXT_compiled_vertex_array");
    }

    // Logs a pending OpenGL error as a warning; never raises.
    void CheckError() const;

#define KASTRO_GL_DECLARE(member, name, type) type member = nullptr;
    KASTRO_GL_ENTRY_POINTS(KASTRO_GL_DECLARE)
#undef KASTRO_GL_DECLARE

private:
    bool initialized_ = false;
    int version_ = 0;
    std::set<std::string> extensions_;
};

} // namespace kastro
