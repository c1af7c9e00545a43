#pragma once
// A program folder of its own for hardware catalogue tests: the "Potrosni" folder,
// the user's overrides kept inside it too, and the catalogue loaded from it.

#include "catalogues/potrosnidata.h"
#include "foundation/dispatcher.h"
#include "foundation/folders.h"
#include "foundation/languagefiles.h"
#include "foundation/settings.h"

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

// Settings and folders of a test program folder whose System/LNG holds the given
// languages; the program's own are given back at the end.
class HardwareLanguages {
public:
    explicit HardwareLanguages(const std::filesystem::path& program)
        : program_(program), savedSettings_(std::move(WConfig)), savedLanguage_(LanguageFolderName()),
          savedFolders_{kastro::ProgramFolder, SystemFolder, ElmTexFolder, AltElmTexFolder, ConfigFolder}
    {
        std::filesystem::create_directories(program / "System" / "LNG");
        SetProgramFolders(program.string());
        WConfig = std::make_unique<TKastroSettings>("Kastro.ini", SystemFolder);
    }
    ~HardwareLanguages()
    {
        ThreadTranslator::WaitForAll();
        WConfig = std::move(savedSettings_);
        SetLanguageFolderName(savedLanguage_);
        kastro::ProgramFolder = savedFolders_[0];
        SystemFolder = savedFolders_[1];
        ElmTexFolder = savedFolders_[2];
        AltElmTexFolder = savedFolders_[3];
        ConfigFolder = savedFolders_[4];
    }
    HardwareLanguages(const HardwareLanguages&) = delete;
    HardwareLanguages& operator=(const HardwareLanguages&) = delete;

    // A translation file ("Potrosni" or "GrupePotrosnog") of the language.
    void Write(const std::string& language, const std::string& name, const std::string& lines) const
    {
        const std::filesystem::path folder = program_ / "System" / "LNG" / language;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / (name + ".lng"), std::ios::binary) << lines;
    }
    // What the language menu does.
    static void Switch(TPotrosniData& catalogue, const std::string& language)
    {
        WConfig->CurrentLang.Set(language);
        SetLanguageFolderName(language + "\\");
        catalogue.DoTranslate();
    }
    // Every pass finished and its changes of the group lists made.
    static void Settle()
    {
        ThreadTranslator::WaitForAll();
        MainDispatcher().ProcessMessages();
    }

private:
    std::filesystem::path program_;
    std::unique_ptr<TKastroSettings> savedSettings_;
    std::string savedLanguage_;
    std::string savedFolders_[5];
};

} // namespace kastro::test
