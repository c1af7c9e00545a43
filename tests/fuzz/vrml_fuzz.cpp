// libFuzzer target for the VRML parser and model reader: any text must read or fail
// with a conversion error or as too deeply nested, never overflow the stack or touch
// memory outside the lists, and a read mesh must hold one normal per point, colours
// for every point or none, and only indexes of its points. Build and run with
// tests/fuzz/run.sh.
#include "render/vboface.h"
#include "render/vboobject.h"
#include "scene/import/modeltext.h"
#include "scene/import/vrmlfile.h"
#include "scene/import/vrmlparser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    static const std::string file = [] {
        auto d = std::filesystem::temp_directory_path() / ("kastro_fuzz_vrml_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return (d / "m.wrl").string();
    }();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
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
