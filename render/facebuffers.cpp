/*
 * Packs a face group's arrays one after another into a single array buffer, positions first, and
 * puts the indices in a second buffer. Upload works out the byte offsets and fills both buffers;
 * Bind later turns those offsets into client-array pointers, and Draw chooses indexed or plain
 * drawing from the counts Upload left. A frame calls Bind, Draw and Unbind in that order, after an
 * Upload made with a context current.
 */
#include "render/facebuffers.h"

#include "render/glcontext.h"
#include "render/gldata.h"

#include <vector>

namespace kastro {

namespace {

// The byte offset of an array of `count` elements appended at `size`, or 0 when the
// array does not cover every position.
template <class T>
std::size_t Append(std::size_t& size, const std::vector<T>& list, std::size_t count)
{
    // Offset 0 can stand for an absent array because the positions occupy the start of the buffer.
    // With 4 positions of 12 bytes, full normals land at 48 and full texture coordinates of 8
    // bytes each at 96.
    if (list.size() < count || count == 0)
        return 0;
    const std::size_t at = size;
    size += count * sizeof(T);
    return at;
}

const void* Offset(std::size_t at) { return reinterpret_cast<const void*>(at); }

} // namespace

bool TFaceBuffers::Available()
{
    const TGLExtensionsAndEntryPoints& gl = CurrentGL();
    return CurrentContext() && gl.GenBuffers && gl.BindBuffer && gl.BufferData && gl.BufferSubData
        && gl.DeleteBuffers;
}

void TFaceBuffers::Upload(const Tgldata& data)
{
    TGLExtensionsAndEntryPoints& gl = CurrentGL();
    fCount = data.Points().size();
    std::size_t size = fCount * sizeof(Vec3f);
    fNormalsAt = Append(size, data.Normals(), fCount);
    fTexAt = Append(size, data.TexCoord(), fCount);
    fColoursAt = Append(size, data.Colors(), fCount);
    if (!fArrays)
        gl.GenBuffers(1, &fArrays);
    gl.BindBuffer(GL_ARRAY_BUFFER, fArrays);
    // Null data reserves the whole store first, so that the arrays can be copied in piece by piece
    // below.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(size), nullptr, GL_STATIC_DRAW);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(fCount * sizeof(Vec3f)), data.Points().data());
    if (fNormalsAt)
        gl.BufferSubData(GL_ARRAY_BUFFER, GLintptr(fNormalsAt), GLsizeiptr(fCount * sizeof(Vec3f)), data.Normals().data());
    if (fTexAt)
        gl.BufferSubData(GL_ARRAY_BUFFER, GLintptr(fTexAt), GLsizeiptr(fCount * sizeof(TTexPoint)), data.TexCoord().data());
    if (fColoursAt)
        gl.BufferSubData(GL_ARRAY_BUFFER, GLintptr(fColoursAt), GLsizeiptr(fCount * sizeof(Vec3f)), data.Colors().data());
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);

    // A group naming a position that does not exist draws nothing.
    const bool drawable = data.IndicesInRange();
    // Both counts have to be cleared: with the index count alone at 0, Draw would fall back to
    // drawing the positions in order.
    fIndexCount = drawable ? data.Indice().size() : 0;
    if (!drawable)
        fCount = 0;
    if (fIndexCount) {
        if (!fIndices)
            gl.GenBuffers(1, &fIndices);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, fIndices);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(fIndexCount * sizeof(int)), data.Indice().data(),
                      GL_STATIC_DRAW);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

void TFaceBuffers::Release()
{
    if (!fArrays && !fIndices)
        return;
    // Without a context of the share group the names went with it.
    if (Available()) {
        // OpenGL ignores a name of 0 here, so a group without an index buffer needs no separate
        // case.
        const GLuint names[2] = {fArrays, fIndices};
        CurrentGL().DeleteBuffers(2, names);
    }
    fArrays = fIndices = 0;
    fCount = fIndexCount = 0;
}

void TFaceBuffers::Bind(bool texCoords, bool normals, bool colours) const
{
    CurrentGL().BindBuffer(GL_ARRAY_BUFFER, fArrays);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Both units read the same coordinates. Unit 0 comes last so that it is left as the active
    // client texture unit.
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
        glClientActiveTexture(unit);
        if (texCoords && fTexAt) {
            glTexCoordPointer(2, GL_FLOAT, 0, Offset(fTexAt));
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    if (normals && fNormalsAt) {
        glNormalPointer(GL_FLOAT, 0, Offset(fNormalsAt));
        glEnableClientState(GL_NORMAL_ARRAY);
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    if (colours && fColoursAt) {
        glColorPointer(3, GL_FLOAT, 0, Offset(fColoursAt));
        glEnableClientState(GL_COLOR_ARRAY);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
    }
}

void TFaceBuffers::Draw(GLenum faceType) const
{
    if (fIndexCount) {
        CurrentGL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, fIndices);
        // With an index buffer bound, the null pointer means byte offset 0 into that buffer.
        glDrawElements(faceType, GLsizei(fIndexCount), GL_UNSIGNED_INT, nullptr);
        CurrentGL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else if (fCount) {
        glDrawArrays(faceType, 0, GLsizei(fCount));
    }
}

void TFaceBuffers::Unbind()
{
    CurrentGL().BindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace kastro
