/*
 * Loads and clears one context's table of OpenGL functions, extension names and version, and logs
 * pending errors.
 */
#include "render/glentrypoints.h"

#include "foundation/log.h"

#include <QOpenGLContext>

namespace kastro {

void TGLExtensionsAndEntryPoints::Initialize(QOpenGLContext* context)
{
    // Clearing first drops everything taken from an earlier context; a null context therefore
    // leaves an empty, uninitialized table.
    Close();
    if (!context)
        return;
#define KASTRO_GL_RESOLVE(member, name, type) member = reinterpret_cast<type>(context->getProcAddress(#name));
    KASTRO_GL_ENTRY_POINTS(KASTRO_GL_RESOLVE)
#undef KASTRO_GL_RESOLVE
    for (const QByteArray& e : context->extensions())
        extensions_.insert(e.toStdString());
    const auto format = context->format();
    version_ = format.majorVersion() * 10 + format.minorVersion();
    initialized_ = true;
}

void TGLExtensionsAndEntryPoints::Close()
{
#define KASTRO_GL_CLEAR(member, name, type) member = nullptr;
    KASTRO_GL_ENTRY_POINTS(KASTRO_GL_CLEAR)
#undef KASTRO_GL_CLEAR
    extensions_.clear();
    version_ = 0;
    initialized_ = false;
}

void TGLExtensionsAndEntryPoints::CheckError() const
{
    // Reading the error also clears it, so a later check does not report it again.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        LogWarning("OpenGL error " + std::to_string(error));
}

} // namespace kastro
