/*
 * Sets up what the script tests share and takes it down again. The constructor points the program
 * folder at a temporary one, collects message boxes in a list and wires the host's services to the
 * global file store. That store does not exist until a test calls MakeStore, which has to come
 * before Cache. The destructor resets these globals so that the next test starts without them.
 */
#pragma once
// A scripts folder in a fresh program folder, the host's services wired to it and to
// a local file store the test may make, and the message boxes the host shows.

#include "foundation/folders.h"
#include "foundation/streams.h"
#include "foundation/stringlist.h"
#include "foundation/useralerts.h"
#include "projectfiles/webfile.h"
#include "scripting/scriptenginecustom.h"
#include "scripting/scripthostservices.h"
#include "shell/tempfolder.h"

#include <gmock/gmock.h>

namespace kastro::testing {

// A memo that keeps its lines.
class TLinesMemo : public IScriptMemo {
public:
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

class ScriptHostFixture : public ::testing::Test {
protected:
    ScriptHostFixture()
    {
        SetProgramFolders(folder.path().string() + "/");
        std::filesystem::create_directories(folder.path() / "Skripte");
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        TScriptHostServices& s = ScriptHostServices();
        // Without a store this answers false. LoadFromStore makes no such check, so it must be
        // called only after a yes from here.
        s.IsInStore = [](const std::string& file) { return WebFileStore && WebFileStore->isInStack(file); };
        s.LoadFromStore = [](const std::string& file, std::string& text) { WebFileStore->LoadToString(file, text); };
        s.LoadToStringlist = [](StringList& lines, const std::string& file) {
            return WebFileStore && WebFileStore->LoadToStringlist(lines, file);
        };
        s.ScriptFolder = [this] { return folder.path().string() + "/Skripte/"; };
    }
    ~ScriptHostFixture() override
    {
        // The ScriptFolder service and the message handler hold this, so both are cleared before
        // the members go.
        ScriptHostServices() = {};
        WebFileStore.reset();
        SetMessageHandler({});
        SetProgramFolders("");
    }
    void MakeStore() { WebFileStore = std::make_unique<TWeb_File>(folder.path().string() + "/"); }
    void Cache(const std::string& path, const std::string& text)
    {
        MemoryStream data(std::vector<std::uint8_t>(text.begin(), text.end()));
        WebFileStore->UpdateRecord(path, data);
    }
    static StringList Lines(const std::string& text)
    {
        StringList lines;
        lines.SetText(text);
        return lines;
    }

    TempFolder folder;
    std::vector<std::string> messages;
};

} // namespace kastro::testing
