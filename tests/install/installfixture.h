/*
 * SetUp turns the home and XDG variables to a new folder before a test makes its installer, and
 * TearDown restores them and removes the folder. Write, Read and Exists take paths relative to
 * that home, without a leading slash. MakeMedium builds on Write, with the text from Config as its
 * configuration.
 */
#pragma once
// A temporary home with the XDG variables pointing into it, an install medium made
// there, and a view that records what the tools show.

#include "install/installview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kastro::testing {

// Questions get the answer held in the field, yes unless a test changes it, so a run never waits
// for a user.
struct RecordingInstallView : install::TInstallView {
    void Message(const std::string& text) override { messages.push_back(text); }
    bool Question(const std::string& text) override
    {
        questions.push_back(text);
        return answer;
    }
    void Step(const std::string& text) override { steps.push_back(text); }
    std::vector<std::string> messages, questions, steps;
    bool answer = true;
};

class InstallHomeFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X letters, so this must be an array that can be
        // changed.
        char pattern[] = "/tmp/kastro-install-XXXXXX";
        home = mkdtemp(pattern);
        // Taken before the variables change. An unset one is kept as an empty string, which
        // TearDown reads as the order to unset it.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            saved.emplace_back(name, std::getenv(name) ? std::getenv(name) : "");
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved)
            value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::remove_all(home);
    }
    void Write(const std::string& relative, const std::string& content)
    {
        const std::filesystem::path path = home + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative)
    {
        // A missing file reads as an empty string; use Exists to tell the two apart.
        std::ifstream in(home + "/" + relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool Exists(const std::string& relative) { return std::filesystem::exists(home + "/" + relative); }

    // The medium: configuration, uninstaller, terms, pictures, a mandatory set with
    // the application folder "Kastro" and an optional set.
    void MakeMedium(const std::string& cfg)
    {
        Write("medium/install.cfg", cfg);
        Write("medium/brisovac", "#!/bin/sh\n");
        Write("medium/lng/Croatian/eula.itf", "Uvjeti korištenja");
        Write("medium/lng/default/eula.itf", "Terms");
        // The content is no picture, only a file of the right name; tests that open windows write
        // real ones over it.
        for (const char* picture : {"welcome", "eula", "destination", "extra", "tune", "start", "finish"})
            Write(std::string("medium/pct/") + picture + ".jpg", "jpg");
        Write("medium/Must/Program/Kastro/kastro", "#!/bin/sh\n");
        Write("medium/Must/Program/Kastro/System/Kastro.ini", "[Main]\r\n");
        Write("medium/Option/Primjeri/Kastro/Primjeri/kuhinja.s3d", "project");
    }
    // The extra lines follow the block. The first line of a key counts, so a test that changes a
    // key puts its line before Config().
    static std::string Config(const std::string& extra = "")
    {
        std::string cfg = "name=Kastro\nversion=4.2\ncreated=1.12.2026\ntype=1\npath=~/dest/\nAppName=kastro\n"
                          "Extension=kpr\nDescription=Kastro projekt\nAppRName=Kastro4\nGroupName=Kastro 4\n";
        return cfg + extra;
    }

    std::string home;
    std::vector<std::pair<std::string, std::string>> saved;
};

} // namespace kastro::testing
