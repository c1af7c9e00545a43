#pragma once
// A project side that records what the main window's routines ask of it, an element
// that counts its "OnLoad=" runs, and a reader that makes elements from "TYPE=n".

#include "model/recalcqueue.h"
#include "shell/loadedelement.h"
#include "shell/projectshell.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro::testing {

struct FakeElementLog {
    int onLoadRuns = 0;
    bool recalcAtOnLoad = false;
    std::string onLoadScript;
};

class FakeElement : public ILoadedElement {
public:
    FakeElement(int type, std::string onLoad, std::shared_ptr<FakeElementLog> log)
        : type_(type), onLoad_(std::move(onLoad)), log_(std::move(log))
    {
    }
    int ElementType() const override { return type_; }
    std::unique_ptr<ILoadedElement> NapraviDuplikat() const override
    {
        return std::make_unique<FakeElement>(type_, onLoad_, log_);
    }
    void SetZidIndex(int wallCode) override { zidIndex = wallCode; }
    void RunOnLoadEvent() override
    {
        log_->recalcAtOnLoad = RecalcEnabled;
        ++log_->onLoadRuns;
        log_->onLoadScript = onLoad_;
    }
    int zidIndex = -1;

private:
    int type_;
    std::string onLoad_;
    std::shared_ptr<FakeElementLog> log_;
};

// Bytes "TYPE=n" with an optional "\nOnLoad=script"; anything else reads as nothing.
class FakeReader : public IElementReader {
public:
    std::unique_ptr<ILoadedElement> LoadElementFile(const std::string& fileName, const std::string&, int mode) override
    {
        files.push_back(fileName + "|" + std::to_string(mode));
        return std::make_unique<FakeElement>(2, "", log);
    }
    std::unique_ptr<ILoadedElement> LoadElementFromStream(std::string_view bytes) override
    {
        if (!bytes.starts_with("TYPE="))
            return nullptr;
        const auto line = bytes.find('\n');
        const int type = std::stoi(std::string(bytes.substr(5, line - 5)));
        std::string onLoad;
        if (line != std::string_view::npos && bytes.substr(line + 1).starts_with("OnLoad="))
            onLoad = std::string(bytes.substr(line + 8));
        return std::make_unique<FakeElement>(type, onLoad, log);
    }
    std::shared_ptr<FakeElementLog> log = std::make_shared<FakeElementLog>();
    std::vector<std::string> files;
};

class FakeProjectWindow : public IProjectWindow {
public:
    void LoadProjectFile(const std::string& fileName) override
    {
        loaded.push_back(fileName);
        if (!failure.empty())
            throw std::runtime_error(failure);
    }
    void UpdateAfterLoad() override { ++updates; }
    void SetFileName(const std::string& name) override { fileName = name; }
    void SetCaption(const std::string& text) override { caption = text; }
    void RedrawAll() override { ++redraws; }
    // Each records whether formulas were switched on when it was called.
    void DodajElement(std::unique_ptr<ILoadedElement> element) override
    {
        recalc.push_back(RecalcEnabled);
        added.push_back(std::move(element));
    }
    void ReplaceInElements(const ILoadedElement& part, int type) override
    {
        recalc.push_back(RecalcEnabled);
        replacedTypes.push_back(type);
    }

    std::string failure; // thrown by LoadProjectFile when set
    std::vector<std::string> loaded;
    int updates = 0, redraws = 0;
    std::string fileName, caption;
    std::vector<bool> recalc;
    std::vector<std::unique_ptr<ILoadedElement>> added;
    std::vector<int> replacedTypes;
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
