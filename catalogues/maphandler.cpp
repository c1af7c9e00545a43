/*
 * Keeps a list of texture files with their GL names, addressed by index, and a program-wide
 * pointer to one such list.
 */
#include "catalogues/maphandler.h"

#include <GL/gl.h>

namespace kastro {

namespace {
TMapHandler* programMapHandler = nullptr;
}

TMapHandler* MapHandler()
{
    return programMapHandler;
}

void SetMapHandler(TMapHandler* handler)
{
    // The pointer does not own the handler, so it must be cleared before that handler is
    // destroyed.
    programMapHandler = handler;
}

TMapHandler::~TMapHandler()
{
    for (const TNormalMap& map : entries_)
        if (map.handle != 0) {
            const GLuint name = map.handle;
            glDeleteTextures(1, &name);
        }
}

int TMapHandler::AddNew(const std::string& fn, std::uint32_t Fhandle)
{
    entries_.push_back({fn, Fhandle});
    return Count() - 1;
}

int TMapHandler::FindHandle(const std::string& fn) const
{
    // Places stay valid because entries are only ever appended.
    for (int i = 0; i < Count(); ++i)
        if (entries_[std::size_t(i)].file == fn)
            return i;
    return -1;
}

std::uint32_t TMapHandler::GetHandle(int Index) const
{
    return Index >= 0 && Index < Count() ? entries_[std::size_t(Index)].handle : 0;
}

} // namespace kastro
