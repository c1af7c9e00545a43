#include "appliancemodel.h"

#include <fstream>
#include <string>

namespace kastro::shipped {
namespace {

struct TBox {
    const char* material;
    double x0, y0, z0, x1, y1, z1;
};

// The six outward faces of each box, in its material; corners counted from 1 over all
// boxes, as OBJ numbers them.
void WriteBoxes(std::ofstream& obj, std::initializer_list<TBox> boxes)
{
    // Corner c of a box: bit 0 x, bit 1 y, bit 2 z.
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    int first = 1;
    for (const TBox& b : boxes) {
        for (int c = 0; c < 8; ++c)
            obj << "v " << (c & 1 ? b.x1 : b.x0) << ' ' << (c & 2 ? b.y1 : b.y0) << ' ' << (c & 4 ? b.z1 : b.z0)
                << '\n';
        obj << "usemtl " << b.material << '\n';
        for (const auto& face : faces)
            obj << "f " << first + face[0] << ' ' << first + face[1] << ' ' << first + face[2] << ' '
                << first + face[3] << '\n';
        first += 8;
    }
}

} // namespace

void WriteApplianceModel(const std::filesystem::path& modelFolder)
{
    const std::filesystem::path folder = modelFolder / "Aparati";
    std::filesystem::create_directories(folder);
    const std::string name = "Perilica posuda 60";
    {
        std::ofstream mtl(folder / (name + ".mtl"), std::ios::binary);
        mtl << "newmtl Inox\nKa 0.2 0.2 0.2\nKd 0.78 0.78 0.8\nKs 0.5 0.5 0.5\nNs 60\n"
            << "newmtl Crna\nKa 0.05 0.05 0.05\nKd 0.1 0.1 0.1\nKs 0.3 0.3 0.3\nNs 30\n";
    }
    std::ofstream obj(folder / (name + ".obj"), std::ios::binary);
    obj << "# " << name << ": 598 x 815 x 550 mm\nmtllib " << name << ".mtl\n";
    // The body behind its front face at z = 0, and the handle bar across the top of the door.
    WriteBoxes(obj, {{"Inox", 0, 0, -550, 598, 815, 0}, {"Crna", 60, 740, 0, 538, 760, 20}});
}

} // namespace kastro::shipped
