#pragma once
// A program folder of its own (System, Tool), a board 600 wide and 720 high with
// its hole list, hole groups by face, caught messages, and a writer kind whose
// writers record what they were asked to write.

#include "cnc/cncclass.h"
#include "cnc/predlozak.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/useralerts.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/raspored.h"
#include "model/daska.h"
#include "shell/tempfolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

struct CncFolder : testing::TempFolder {
    CncFolder()
    {
        std::filesystem::create_directories(path() / "System");
        std::filesystem::create_directories(path() / "Tool");
        SetProgramFolders(path().string());
    }
    ~CncFolder() { SetProgramFolders(""); }
};

struct CncBoard {
    explicit CncBoard(TSmjerDaske orientation = VertFront) { board->SetSmjer(orientation); }
    // A group of one hole of depth 10 (0 for a hole that does not count) on the face.
    TgrupaRupa* AddHoles(int face, int kind = rtFree, float depth = 10)
    {
        TgrupaRupa* group = ListaRupa(*board).NewGrupa(kind, "");
        group->SetPlane(face);
        group->SetDubina(depth);
        group->Update();
        return group;
    }
    std::unique_ptr<Tdaska> board{Tdaska::CreateDaska(nullptr, 0, 0, 0, 720, 600, 18)};
};

struct CaughtCncMessages {
    CaughtCncMessages() { SetMessageHandler([this](const std::string& text) { texts.push_back(text); }); }
    ~CaughtCncMessages() { SetMessageHandler({}); }
    std::vector<std::string> texts;
};

// What a recording writer was asked to write.
struct WrittenProgram {
    std::string kind, section, file;
    bool keepName = false;
};

class RecordingWriter : public TCcnPredlozak {
public:
    RecordingWriter(const TCnCClass& kind, Tdaska& board, TCncMake* driver, std::vector<WrittenProgram>& log)
        : TCcnPredlozak(board, driver), kind_(kind), log_(log)
    {
        IniSection = kind.getIniSection();
    }
    const TCnCClass& CncClass() const override { return kind_; }
    void ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName) override
    {
        log_.push_back({kind_.ClassName, IniSection, afn, aKeepName});
    }

private:
    const TCnCClass& kind_;
    std::vector<WrittenProgram>& log_;
};

// Gives every writer kind a recording factory while it lives.
struct RecordingFactories {
    RecordingFactories()
    {
        for (TCnCClass* kind : AllCncClasses())
            kind->Create = [kind, this](Tdaska& board, TCncMake* driver) {
                return std::make_unique<RecordingWriter>(*kind, board, driver, written);
            };
    }
    ~RecordingFactories()
    {
        for (TCnCClass* kind : AllCncClasses())
            kind->Create = nullptr;
    }
    std::vector<WrittenProgram> written;
};

} // namespace kastro
