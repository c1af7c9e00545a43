#pragma once
// A program folder for the drawing writers: CncSetup.ini and tool files written by
// the test, an output folder whose every drawing is read back by the outside reader
// (all group pairs parse, and its entities per layer are the ones the file holds),
// and boards with holes, saw cuts and milled curves at given places.

#include "cnc/cncfixture.h"
#include "cnc/dxfreader.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/cncmillinfo.h"
#include "model/tockesystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace kastro {

struct DxfWriterBench : CncFolder {
    DxfWriterBench() { std::filesystem::create_directories(path() / "out"); }
    ~DxfWriterBench() { ExpectDxfFilesReadBack(); }

    void ExpectDxfFilesReadBack() const
    {
        if (!testing::EzdxfThere())
            return;
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(path() / "out"))
            if (entry.path().extension() == ".dxf" && entry.is_regular_file())
                files.push_back(entry.path().string());
        const std::vector<testing::DxfSeen> seen = testing::ReadDxfFilesWithEzdxf(files);
        for (std::size_t k = 0; k < files.size(); ++k) {
            EXPECT_TRUE(seen[k].ok) << files[k] << ": " << seen[k].error;
            std::map<std::pair<std::string, std::string>, int> byReader;
            for (const testing::DxfEntity& e : seen[k].entities)
                ++byReader[{e.layer, e.type}];
            std::ifstream in(files[k], std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_EQ(byReader, testing::DxfEntitiesByLayer(text)) << files[k];
        }
    }

    void Ini(const std::string& text) const { Write("System/CncSetup.ini", text); }
    // A Tool.dat line and the tool's own file.
    void Tool(const std::string& key, const std::string& file, const std::string& contents)
    {
        toolDat += key + "=" + file + "\r\n";
        Write("Tool/Tool.dat", toolDat);
        Write("Tool/" + file, contents);
    }
    std::string Out(const std::string& name) const { return (path() / "out" / name).string(); }
    std::vector<std::string> OutFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path() / "out"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string OutText(const std::string& name) const { return Read("out/" + name); }

    // A board `width` across X and `length` along Y.
    static std::unique_ptr<Tdaska> Board(double width, double length, double thickness = 18)
    {
        return std::unique_ptr<Tdaska>(Tdaska::CreateDaska(nullptr, 0, 0, 0, length, width, thickness));
    }
    static TgrupaRupa* Hole(Tdaska& board, int face, float x, float y, float diameter, float depth)
    {
        TgrupaRupa* group = ListaRupa(board).NewGrupa(rtFree, "");
        group->SetPlane(face);
        group->GetRupa(0)->SetFI(diameter);
        group->GetRupa(0)->SetZ(depth);
        group->SetPXF(std::to_string(x));
        group->SetPYF(std::to_string(y));
        group->Update();
        return group;
    }
    // A pocket at (x, y) on the face; its layout's formulas are set next, then Update.
    static TgrupaRupa* Pocket(Tdaska& board, int face, float x, float y, float depth)
    {
        TgrupaRupa* group = ListaRupa(board).NewGrupa(rtPocket, "");
        group->SetPlane(face);
        group->SetPXF(std::to_string(x));
        group->SetPYF(std::to_string(y));
        group->SetDubina(depth);
        return group;
    }
    static TgrupaRupa* Saw(Tdaska& board, int face, float sx, float sy, float ex, float ey, float width,
                           float depth, int side = 1)
    {
        TgrupaRupa* group = ListaRupa(board).NewGrupa(rtPila, "");
        group->SetPlane(face);
        auto* saw = static_cast<TrasporedPila*>(group->Raspored());
        for (auto [index, value] : {std::pair{0, sx}, {1, sy}, {2, ex}, {3, ey}, {4, width}, {5, depth}})
            saw->SetByIndex(index, std::to_string(value));
        saw->SetStrana(side);
        return group;
    }
    // The outline milled with the tool.
    static void MillOutline(Tdaska& board, const std::string& tool)
    {
        TBaseCurve& outline = *board.TockeIRupe().GetRubne();
        outline.SetDoCNC(true);
        outline.MillInfo().Tool = tool;
    }

    std::string toolDat;
};

} // namespace kastro
