#pragma once
// Buffer objects holding one face group's vertex arrays and indices, so a frame
// draws without handing the driver the arrays again. They live in the share group of
// the program's contexts, as display lists and textures do.

#include <GL/gl.h>

#include <cstddef>

namespace kastro {

class Tgldata;

class TFaceBuffers {
public:
    TFaceBuffers() = default;
    TFaceBuffers(const TFaceBuffers&) = delete;
    TFaceBuffers& operator=(const TFaceBuffers&) = delete;
    ~TFaceBuffers() { Release(); }

    // Whether the current context can hold buffer objects.
    static bool Available();
    // Copies the group's arrays and, when every index is in range, its indices.
    void Upload(const Tgldata& data);
    // Frees the buffers (the current context must be of the share group).
    void Release();
    bool Uploaded() const { return fArrays != 0; }

    // Points the enabled client arrays into the buffers; arrays shorter than the
    // positions stay off. Leaves the array buffer bound until Unbind.
    void Bind(bool texCoords, bool normals, bool colours) const;
    // Draws the uploaded group as the given primitive type.
    void Draw(GLenum faceType) const;
    static void Unbind();

    std::size_t PositionCount() const { return fCount; }
    bool HasTexCoords() const { return fTexAt != 0; }
    bool HasNormals() const { return fNormalsAt != 0; }
    bool HasColours() const { return fColoursAt != 0; }

private:
    GLuint fArrays = 0, fIndices = 0;
    std::size_t fCount = 0, fIndexCount = 0;
    // Byte offsets of the arrays after the positions; 0 when absent.
    std::size_t fNormalsAt = 0, fTexAt = 0, fColoursAt = 0;
};

} // namespace kastro
