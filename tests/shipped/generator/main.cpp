// Writes the catalogues the program ships into a program folder (the source tree's
// data/ folder when run by scripts/make-shipped-catalogue.sh): the material groups
// with their textures, the hardware catalogue with its pictures, the default hardware
// per board role and the render materials.

#include "shippedhardware.h"
#include "shippedmaterials.h"
#include "shippedpictures.h"

#include "foundation/languagefiles.h"

#include <QCoreApplication>

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_shipped_catalogue <program folder>\n";
        return 2;
    }
    QCoreApplication app(argc, argv);
    const std::string folder = argv[1];
    try {
        kastro::shipped::WriteMaterialCatalogue(folder);
        kastro::shipped::WriteHardwareCatalogue(folder);
        kastro::shipped::WriteDefaultHardware(folder);
        kastro::shipped::WriteRenderMaterials(folder);
        // The catalogues translate their names on threads of their own.
        kastro::ThreadTranslator::WaitForAll();
    } catch (const std::exception& error) {
        std::cerr << "make_shipped_catalogue: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
