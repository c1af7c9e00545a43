#pragma once
// What the export window tests share: a program folder with its "Export" folder, the
// program-wide setups back at their start values, messages collected, and answering
// the next modal window.

#include "foundation/folders.h"
#include "foundation/useralerts.h"
#include "reports/exportsetups.h"
#include "foundation/programfolders.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace kastro::test {

class ExportWindowFolder : public ::testing::Test {
protected:
    ExportWindowFolder()
        : root(std::filesystem::temp_directory_path() / ("kastro-expui-" + std::to_string(getpid()))),
          savedProgram(ProgramFolder), savedExport(ExportFolder)
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Export" / "template");
        std::filesystem::create_directories(root / "Narudba");
        ProgramFolder = root.string() + "/";
        ExportFolder = (root / "Export").string() + "/";
        ExportSetups() = {};
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~ExportWindowFolder() override
    {
        SetMessageHandler(nullptr);
        ExportSetups() = {};
        ProgramFolder = savedProgram;
        ExportFolder = savedExport;
        std::filesystem::remove_all(root);
    }

    void Write(const std::filesystem::path& path, const std::string& bytes) const
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Read(const std::filesystem::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Runs the action on the next modal window other than `open` once it shows (for exec()).
    static void OnNextModal(std::function<void(QWidget*)> action, QWidget* open = nullptr)
    {
        QTimer::singleShot(0, [action = std::move(action), open]() mutable {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != open)
                action(modal);
            else
                OnNextModal(std::move(action), open);
        });
    }
    static void Shot(QWidget& widget, const std::string& name)
    {
        EXPECT_TRUE(SaveScreenshot(widget, QString::fromStdString(name) + ".png"));
    }

    std::filesystem::path root;
    std::vector<std::string> messages;

private:
    std::string savedProgram, savedExport;
};

} // namespace kastro::test
