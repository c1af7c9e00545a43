#pragma once
// A program folder of its own for hardware catalogue tests: the "Potrosni" folder,
// the user's overrides kept inside it too, and the catalogue loaded from it.

#include "catalogues/potrosnidata.h"
#include "foundation/dispatcher.h"
#include "foundation/languagefiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace kastro::test {

class PotrosniFolderFixture : public ::testing::Test {
protected:
    PotrosniFolderFixture()
        : program(std::filesystem::temp_directory_path() /
                  ("kastro_potrosni_" + std::to_string(::getpid()) + "_" + std::to_string(++Serial())))
    {
        std::filesystem::remove_all(program);
        std::filesystem::create_directories(program / "Potrosni");
        if (const char* home = std::getenv("XDG_DATA_HOME"))
            savedDataHome = home;
        // UserPot.dat of the test's own, never the user's.
        ::setenv("XDG_DATA_HOME", (program / "appdata").c_str(), 1);
        // The dispatcher's main thread is this one, not a translator's.
        MainDispatcher();
    }
    ~PotrosniFolderFixture() override
    {
        ThreadTranslator::WaitForAll();
        MainDispatcher().ProcessMessages();
        if (savedDataHome)
            ::setenv("XDG_DATA_HOME", savedDataHome->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(program);
    }

    std::string ProgramFolder() const { return program.string() + "/"; }
    std::filesystem::path Catalogue() const { return program / "Potrosni"; }
    std::unique_ptr<TPotrosniData> Load() const { return std::make_unique<TPotrosniData>(ProgramFolder()); }
    void Write(const std::filesystem::path& file, const std::string& text) const
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path program;

private:
    static int& Serial()
    {
        static int serial = 0;
        return serial;
    }
    std::optional<std::string> savedDataHome;
};

} // namespace kastro::test
