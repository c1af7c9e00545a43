// libFuzzer target for the VRML parser and model reader: any text must read or fail
// with a conversion error or as too deeply nested, never overflow the stack or touch
// memory outside the lists, and a read mesh must hold one normal per point, colours
// for every point or none, and only indexes of its points. Build and run with
// tests/fuzz/run.sh.
#include "fuzzscratch.h"
#include "render/vboface.h"
#include "render/vboobject.h"
#include "scene/import/modeltext.h"
#include "scene/import/vrmlfile.h"
#include "scene/import/vrmlparser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    const std::string file = fuzz::WriteScratchFile("m.wrl", data, size);
    try {
        TVRMLFile reader;
        std::unique_ptr<TVBOObject> mesh = reader.ReadFile(file);
        for (int i = 0; i < mesh->FaceCount(); ++i) {
            const TVBOFace& face = *mesh->getFace(i);
            const std::size_t points = face.Points().size();
            if (face.Normals().size() != points || (!face.Colors().empty() && face.Colors().size() != points) || !face.IndicesInRange())
                std::abort();
        }
    } catch (const ModelConversionError&) {
    } catch (const EVRMLError&) {
    }
    return 0;
}
