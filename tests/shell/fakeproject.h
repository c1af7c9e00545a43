#pragma once
// A project side that records what the main window's routines ask of it, a reader
// that makes elements from "TYPE=n" with an optional "OnLoad=" line, and a part
// replacement that records its requests.

#include "model/element.h"
#include "model/elementevents.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/elementreader.h"
#include "model/partreplacement.h"
#include "shell/projectshell.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro::testing {

// Bytes "TYPE=n" with an optional "\nOnLoad=script"; anything else reads as nothing.
// Files read as an element each, except a file whose name holds "broken".
class FakeReader : public IElementReader {
public:
    std::unique_ptr<TElement> LoadElementFile(const std::string& fileName, const std::string&, int mode) override
    {
        files.push_back(fileName + "|" + std::to_string(mode));
        if (fileName.find("broken") != std::string::npos)
            return nullptr;
        return std::make_unique<TElement>();
    }
    std::unique_ptr<TElement> LoadElementFromStream(std::string_view bytes) override
    {
        if (!bytes.starts_with("TYPE="))
            return nullptr;
        const auto line = bytes.find('\n');
        auto element = std::make_unique<TElement>();
        element->Initialize(0, 0, 0, 720, 600, 560, 18);
        element->TipElementa = TTipElementa(std::stoi(std::string(bytes.substr(5, line - 5))));
        if (line != std::string_view::npos) {
            std::vector<std::string> events = element->Events().Lines();
            events[EonLoadEvent] = std::string(bytes.substr(line + 1));
            element->Events().SetLines(events);
        }
        return element;
    }
    std::vector<std::string> files;
};

// Records each replacement: the targets, the new part's kind and whether formulas were on.
class RecordingReplacement : public IPartReplacement {
public:
    RecordingReplacement() { SetPartReplacement(this); }
    ~RecordingReplacement() override { SetPartReplacement(nullptr); }
    void Zamjeni(const std::vector<TKastroObject*>& targets, std::unique_ptr<TElement> newPart, int type,
                 std::function<void()> redraw) override
    {
        requests.push_back({targets, newPart ? int(newPart->TipElementa) : -1, type, RecalcEnabled});
        redraw();
    }
    struct Request {
        std::vector<TKastroObject*> targets;
        int partType, type;
        bool recalc;
    };
    std::vector<Request> requests;
};

class FakeProjectWindow : public IProjectWindow {
public:
    void LoadProjectFile(const std::string& fileName) override
    {
        loaded.push_back(fileName);
        // Reading adds elements, and every added element marks the project changed.
        holder.Saved = false;
        if (!failure.empty())
            throw std::runtime_error(failure);
    }
    void UpdateAfterLoad() override { ++updates; }
    void SetFileName(const std::string& name) override { fileName = name; }
    void SetCaption(const std::string& text) override { caption = text; }
    void RedrawAll() override { ++redraws; }
    TElementHolder* Holder() override { return &holder; }

    std::string failure; // thrown by LoadProjectFile when set
    std::vector<std::string> loaded;
    int updates = 0, redraws = 0;
    std::string fileName, caption;
    TElementHolder holder{nullptr};
};

class FakeCommands : public IProjectCommands {
public:
    void SetProjectCommandsEnabled(bool enabled) override { commandsEnabled = enabled; }
    void NewProject() override { calls.push_back("new"); }
    void LoadProject() override { calls.push_back("load"); }
    IProjectWindow* NewProjectWindow() override
    {
        calls.push_back("window");
        if (!canClose)
            return nullptr;
        window = std::make_unique<FakeProjectWindow>();
        window->failure = nextFailure;
        return window.get();
    }
    IProjectWindow* ActiveProjectWindow() override { return window.get(); }
    void RefreshRoomPanel() override { calls.push_back("room"); }

    bool commandsEnabled = true;
    bool canClose = true;
    std::string nextFailure;
    std::vector<std::string> calls;
    std::unique_ptr<FakeProjectWindow> window;
};

} // namespace kastro::testing
