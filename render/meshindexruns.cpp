/*
 * Copies a mesh's index batches as 32-bit numbers into one GL element buffer and notes, as runs,
 * which stretch of it each draw call covers. Upload builds runs and buffer together and stores
 * three sizes, which Holds later compares with the batches at hand. To draw, call Bind, then Draw
 * for the wanted runs, then Unbind.
 */
#include "render/meshindexruns.h"

#include "render/glcontext.h"
#include "render/meshbuffers.h"
#include "render/renderablemesh.h"

#include <cstdint>

namespace kastro {

namespace {

// Primitives whose index lists draw the same whether drawn apart or one after another.
bool IsList(GLenum type)
{
    // Strips, loops and fans are left out: put end to end, two of them would gain edges that join
    // the one to the other.
    return type == GL_TRIANGLES || type == GL_QUADS || type == GL_LINES || type == GL_POINTS;
}

bool IsLines(GLenum type) { return type == GL_LINES || type == GL_LINE_STRIP || type == GL_LINE_LOOP; }

// The batch's lines as pairs of indices, in the order the batch draws them.
void AppendSegments(const TsmoothGroup& group, std::vector<GLuint>& out)
{
    const TIntegerList& idx = group.Indice();
    const size_t n = idx.size();
    if (group.FaceType == GL_LINES) {
        // An odd last index has no partner and is dropped, so 5 indices give 2 segments.
        for (size_t k = 0; k + 1 < n; k += 2)
            out.insert(out.end(), {GLuint(idx[k]), GLuint(idx[k + 1])});
        return;
    }
    // This also guards the closing segment below, where n - 1 would wrap round for an empty batch.
    if (n < 2)
        return;
    // A strip 3 4 5 gives (3,4) (4,5); a loop adds (5,3) after them.
    for (size_t k = 0; k + 1 < n; ++k)
        out.insert(out.end(), {GLuint(idx[k]), GLuint(idx[k + 1])});
    if (group.FaceType == GL_LINE_LOOP)
        out.insert(out.end(), {GLuint(idx[n - 1]), GLuint(idx[0])});
}

size_t IndexCount(const TsmoothGroupList& groups)
{
    // Counts the batches that Upload skips as well, so the sum Upload stores and the sum Holds
    // compares are made alike.
    size_t count = 0;
    for (int g = 0; g < groups.Count(); ++g)
        count += groups.getSmoothGroup(g)->Indice().size();
    return count;
}

} // namespace

TMeshIndexRuns::~TMeshIndexRuns() { DeleteMeshBuffers({&fBuffer}); }

bool TMeshIndexRuns::Holds(const TsmoothGroupList& groups, std::size_t positions) const
{
    return fBuffer && fGroups == size_t(groups.Count()) && fPositions == positions && fIndices == IndexCount(groups);
}

void TMeshIndexRuns::Upload(const TsmoothGroupList& groups, std::size_t positions)
{
    fRuns.clear();
    fSegments.reset();
    std::vector<GLuint> indices;
    bool allLines = groups.Count() > 0;
    for (int g = 0; g < groups.Count(); ++g) {
        const TsmoothGroup& group = *groups.getSmoothGroup(g);
        // Tested before the skip below, so even a batch that draws nothing rules out the segments
        // if it isn't made of lines.
        allLines = allLines && IsLines(group.FaceType);
        if (!group.IndicesWithin(positions) || group.Indice().empty())
            continue;
        TIndexRun* last = fRuns.empty() ? nullptr : &fRuns.back();
        // Two triangle batches of 6 and 3 indices with equal sidedness and material become one run
        // with First 0 and Count 9. A skipped batch between them does not part them.
        const bool joins = last && IsList(group.FaceType) && last->FaceType == group.FaceType &&
                           last->DoubleSided == group.DoubleSided && last->MatIndex == group.MatIndex;
        if (!joins)
            fRuns.push_back({group.FaceType, group.DoubleSided, group.MatIndex, indices.size(), 0});
        indices.insert(indices.end(), group.Indice().begin(), group.Indice().end());
        fRuns.back().Count = GLsizei(indices.size() - fRuns.back().First);
    }
    if (allLines) {
        // The segments lie behind the runs in the same buffer: a lone strip of 4 indices takes
        // places 0 to 3, its 3 segments places 4 to 9.
        TIndexRun segments{GL_LINES, false, 0, indices.size(), 0};
        for (int g = 0; g < groups.Count(); ++g)
            if (groups.getSmoothGroup(g)->IndicesWithin(positions))
                AppendSegments(*groups.getSmoothGroup(g), indices);
        segments.Count = GLsizei(indices.size() - segments.First);
        fSegments = segments;
    }
    TGLExtensionsAndEntryPoints& gl = CurrentGL();
    if (!fBuffer)
        gl.GenBuffers(1, &fBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, fBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                  GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    fGroups = size_t(groups.Count());
    fPositions = positions;
    fIndices = IndexCount(groups);
}

void TMeshIndexRuns::Bind() const { CurrentGL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, fBuffer); }

void TMeshIndexRuns::Draw(const TIndexRun& run)
{
    // With an element buffer bound, GL reads the pointer as a byte offset: First 6 becomes 24.
    if (run.Count > 0)
        glDrawElements(run.FaceType, run.Count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::uintptr_t(run.First * sizeof(GLuint))));
}

bool TMeshIndexRuns::Continues(const TIndexRun& run, const TIndexRun& next)
{
    // MatIndex is not compared here, though Upload splits runs by it, so a caller that needs the
    // materials must check them itself.
    return IsList(run.FaceType) && next.FaceType == run.FaceType && next.DoubleSided == run.DoubleSided
        && next.First == run.First + std::size_t(run.Count);
}

void TMeshIndexRuns::Unbind() { CurrentGL().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0); }

} // namespace kastro
