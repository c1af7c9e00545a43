#pragma once
// The index batches of a mesh in one element buffer, drawn as runs: consecutive
// batches of a list primitive (triangles, quads, lines, points) that draw alike
// become one draw call, in the order of the batches, so a board draws in a few calls
// instead of one per batch and the driver is not handed its indices every frame.

#include <GL/gl.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace kastro {

class TsmoothGroupList;

// Batches drawn by one call: their primitive, sidedness and material slot, and where
// their indices lie in the element buffer.
struct TIndexRun {
    GLenum FaceType = GL_TRIANGLES;
    bool DoubleSided = false;
    int MatIndex = 0;
    std::size_t First = 0;
    GLsizei Count = 0;
};

class TMeshIndexRuns {
public:
    TMeshIndexRuns() = default;
    TMeshIndexRuns(const TMeshIndexRuns&) = delete;
    TMeshIndexRuns& operator=(const TMeshIndexRuns&) = delete;
    ~TMeshIndexRuns();

    // Whether the buffer was filled from these batches over `positions` positions.
    bool Holds(const TsmoothGroupList& groups, std::size_t positions) const;
    // Fills the buffer from the batches whose indices all name one of `positions`
    // positions; the others draw nothing. When every batch is made of lines, their
    // segments are also kept as one run of separate lines.
    void Upload(const TsmoothGroupList& groups, std::size_t positions);

    const std::vector<TIndexRun>& Runs() const { return fRuns; }
    // Every line of the batches in their order as one run: the same segments the
    // strips and loops draw, though a stipple pattern starts anew on each.
    const std::optional<TIndexRun>& Segments() const { return fSegments; }

    // Binds the element buffer for Draw; Unbind before drawing from client memory.
    void Bind() const;
    static void Draw(const TIndexRun& run);
    // Whether `next` follows `run` in the buffer and draws as its continuation (the same
    // list primitive and sidedness): then one call can draw both.
    static bool Continues(const TIndexRun& run, const TIndexRun& next);
    static void Unbind();

private:
    GLuint fBuffer = 0;
    std::vector<TIndexRun> fRuns;
    std::optional<TIndexRun> fSegments;
    std::size_t fGroups = 0, fIndices = 0, fPositions = 0;
};

} // namespace kastro
