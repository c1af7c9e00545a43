#pragma once
// Buffer objects of renderable meshes.

#include <GL/gl.h>
#include <initializer_list>

namespace kastro {

// Deletes the named buffers that exist and zeroes their names. When no context is
// current the program's resource context is made current for the deletion.
void DeleteMeshBuffers(std::initializer_list<GLuint*> names);

} // namespace kastro
