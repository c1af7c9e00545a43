// libFuzzer target for the COLLADA reader and importer: any bytes must read or fail
// with the reader's errors, never touch memory outside the lists or recurse without
// end, and a read mesh must hold one normal and one texture point per point and
// only indexes of its points. Build and run with tests/fuzz/run.sh.
#include "fuzzscratch.h"
#include "render/vboface.h"
#include "render/vboobject.h"
#include "scene/import/daeimporter.h"
#include "scene/import/daemodel.h"
#include "scene/import/modeltext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    // The document may name itself (m.dae#node) to try reference cycles.
    const std::string file = fuzz::WriteScratchFile("m.dae", data, size);
    try {
        TDAEModelImporter importer;
        std::unique_ptr<TVBOObject> mesh = importer.ReadFile(file);
        for (int i = 0; i < mesh->FaceCount(); ++i) {
            const TVBOFace& face = *mesh->getFace(i);
            const std::size_t points = face.Points().size();
            if (face.TexCoord().size() != points || face.Normals().size() != points || !face.IndicesInRange())
                std::abort();
        }
    } catch (const EDAEError&) {
    } catch (const ModelConversionError&) {
    }
    return 0;
}
