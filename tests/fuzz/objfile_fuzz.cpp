// libFuzzer target for the OBJ reader and its MTL library: any bytes must read or
// fail with a conversion error, never touch memory outside the lists, and a read
// mesh must hold one coordinate and one normal per point and only indexes of its
// points. The bytes after the first 0xFF are the MTL file. Build and run with
// tests/fuzz/run.sh.
#include "fuzzscratch.h"
#include "render/vboobject.h"
#include "scene/import/modeltext.h"
#include "scene/import/objfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

std::string FuzzFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    return kastro::fuzz::WriteScratchFile(name, data, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    std::size_t split = 0;
    while (split < size && data[split] != 0xFF)
        ++split;
    FuzzFile("m.mtl", data + std::min(split + 1, size), size - std::min(split + 1, size));
    const std::string obj = FuzzFile("m.obj", data, split);
    try {
        TOBJFile reader;
        std::unique_ptr<TVBOObject> mesh = reader.ReadFile(obj);
        for (int i = 0; i < mesh->FaceCount(); ++i) {
            const TVBOFace& face = *mesh->getFace(i);
            const std::size_t points = face.Points().size();
            if (face.TexCoord().size() != points || face.Normals().size() != points || !face.IndicesInRange())
                std::abort();
        }
    } catch (const ModelConversionError&) {
    }
    return 0;
}
