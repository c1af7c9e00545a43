#pragma once
// A program folder with Ofertis's data folder and a host document for the window tests.

#include "plugins/ofertis/ofertiscall.h"

#include "tests/foundation/tempdir.h"
#include "support/screenshot.h"

#include <QWidget>

#include <filesystem>
#include <string>

namespace kastro::ofertis::testing {

struct OfertisWindowFolders {
    test::TempDir dir;
    TOfertisFolders folders;
    OfertisWindowFolders()
    {
        std::filesystem::create_directories(dir.Folder() + "System");
        std::filesystem::create_directories(dir.Folder() + "Ofertis/data");
        folders = TOfertisFolders::FromProgramFolder(dir.Folder());
    }
};

// Host groups of the given types, each with lines "<name> n" of quantity n + 1 and price 10.
inline void AddHostGroup(TKalkDataClass& host, int type, const std::string& name, int lines)
{
    Tgrupa& group = host.AddGrupa();
    group.SetTipGrupe(type);
    group.SetOpisGrupe(name);
    for (int i = 0; i < lines; ++i) {
        TTrosak& line = group.AddNew();
        line.SetOpis(name + " " + std::to_string(i + 1));
        line.SetJedMj("kom");
        line.SetKolicina(float(i + 1));
        line.SetJedCijena(10);
    }
}

// Saves the window's picture for looking at.
inline void SaveWindowShot(QWidget& window, const char* name)
{
    EXPECT_TRUE(SaveScreenshot(window, QString("%1.png").arg(name)));
}

} // namespace kastro::ofertis::testing
