// libFuzzer target for the material catalogue's group files: the first byte picks the
// text group file ("MatDat.MXC") or the binary one ("MatDat.Q9X"), the rest is the
// file. Any input loads as far as it is readable; every material a group lists is in
// the material list, and the catalogue writes its text and binary files and reads
// them again.
#include "fuzzscratch.h"
#include "catalogues/matcatalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>


namespace {

namespace fs = std::filesystem;

// The material root of the run, in the run's scratch folder.
const fs::path& MaterialFilesFuzzRoot()
{
    static const fs::path root = [] {
        const fs::path dir = kastro::fuzz::ScratchFolder() / "materials";
        fs::create_directories(dir / "G");
        return dir;
    }();
    return root;
}

void MaterialFilesFuzzCheck(const kastro::Tmaterijal& catalogue)
{
    for (int g = 0; g < catalogue.GroupCount(); ++g) {
        const kastro::Tmatdata& group = *catalogue.GetFolderMat(g);
        for (int i = 0; i < group.Count(); ++i)
            if (catalogue.GetMatIndex(group.GetMatTex(i)) < 0)
                std::abort();  // a group lists a material the list does not hold
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fs::path& root = MaterialFilesFuzzRoot();
    fs::remove(root / "G" / "MatDat.MXC");
    fs::remove(root / "G" / "MatDat.Q9X");
    const char* file = data[0] & 1 ? "MatDat.Q9X" : "MatDat.MXC";
    kastro::fuzz::WriteScratchFile(std::string("materials/G/") + file, data + 1, size - 1);
    kastro::Tmaterijal catalogue(root.string());
    MaterialFilesFuzzCheck(catalogue);
    catalogue.PisiMatOldV2();
    catalogue.SaveXmlMat();
    MaterialFilesFuzzCheck(kastro::Tmaterijal(root.string()));
    return 0;
}
