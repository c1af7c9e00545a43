// libFuzzer target for the .3d1 reader: any bytes must read or be refused with
// std::runtime_error, without huge allocations, and a read model must hold only
// indexes of its vertices and materials and normals and coordinates of every
// vertex or of none. Build and run with tests/fuzz/run.sh.
#include "fuzzscratch.h"
#include "render/connectivity.h"
#include "scene/import/object3d1.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    const std::string path = fuzz::WriteScratchFile("m.3d1", data, size);
    T3DObject model;
    try {
        model.LoadImport(path);
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const T3d1Mesh& mesh : model.MeshList()) {
        const std::size_t n = mesh.Positions.size();
        if ((!mesh.Normals.empty() && mesh.Normals.size() != n) || (!mesh.TexCoords.empty() && mesh.TexCoords.size() != n))
            std::abort();
        for (const T3d1IndexList& list : mesh.Lists) {
            if (list.Material < 0 || std::size_t(list.Material) >= model.matlist().size())
                std::abort();
            for (std::uint32_t i : list.Indices)
                if (i >= n)
                    std::abort();
        }
    }
    std::unique_ptr<TConnectivity> connectivity;
    model.GetConnectivity(connectivity);
    return 0;
}
