#pragma once
// The program as a user starts it on a fresh machine: a copy of the shipped program
// folder (data/) and nothing else, started through the main routine with "Novi
// Projekt" chosen in the start question. Every message shown and every error line
// written to the log are kept.

#include "construction/plinthadder.h"
#include "construction/worktopadder.h"
#include "foundation/activewall.h"
#include "foundation/log.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "projectfiles/elementfile.h"
#include "shell/startupsteps.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "shell/ui/mainroutine.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace kastro::shipped {

namespace fs = std::filesystem;

// Runs `action` on the next modal window as soon as it is shown.
inline void OnShippedModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action = std::move(action)]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else
            OnShippedModal(std::move(action));
    });
}

// Runs `action` on the next modal window of the class named (with its namespace).
inline void OnShippedModalOf(const char* className, std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [className, action = std::move(action)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->inherits(className))
            action(modal);
        else
            OnShippedModalOf(className, std::move(action));
    });
}

// The text of a PDF as pdftotext lays it out, its pages separated by form feeds.
inline QString PdfText(const QString& pdf)
{
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The error and fatal lines of a log file.
inline std::vector<std::string> ErrorLinesOf(const std::string& log)
{
    std::ifstream in(log, std::ios::binary);
    std::vector<std::string> errors;
    for (std::string line; std::getline(in, line);)
        if (line.find(" [Error] ") != std::string::npos || line.find(" [Fatal] ") != std::string::npos)
            errors.push_back(line);
    return errors;
}

// Pixels that differ by more than a rounding step between two pictures of one size.
inline int ChangedPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            changed += std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                 std::abs(p.blue() - q.blue())}) > 8;
        }
    return changed;
}

class ShippedProgram : public ::testing::Test {
protected:
    // The program folder made from `source` (the shipped data by default).
    explicit ShippedProgram(const std::string& source = KASTRO_DATA_DIR)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs of other checkouts on this machine apart; a case of
        // a table names its folder too.
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = fs::temp_directory_path() /
                 ("kastro_shipped_" + name + "_" + std::to_string(QCoreApplication::applicationPid()));
        fs::remove_all(folder);
        fs::copy(source, folder, fs::copy_options::recursive);
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        log = (folder / "kastro.log").string();
        LogSession::Instance().Open(log);
    }
    ~ShippedProgram() override
    {
        if (routine) {
            RecalcList.WaitFor();
            routine->Finish();
            routine.reset();
        }
        LogSession::Instance().Close();
        SetMessageHandler({});
        fs::remove_all(folder);
    }

    // Starts the program and opens a new project as the start question offers it.
    void Start()
    {
        // A program starts with the first wall row active; an earlier test's program in
        // this process may have left the row of the element it selected.
        ActiveWall = kFirstWallCode;
        routine = std::make_unique<TMainRoutine>(TMainRoutineOptions{{}, folder.string() + "/", {}, false});
        OnShippedModal([](QWidget* question) {
            if (auto* button = question->findChild<QPushButton*>("Button1"))
                button->click();
        });
        routine->Start();
        RecalcList.WaitFor();
    }

    TForm1& Main() { return *routine->MainWindow(); }
    TForm2& Window() { return *Main().ProjectWindow(); }

    // The open project saved through the main window as `name` in the program folder
    // and opened again from there: its top elements as read back (none when the save
    // failed, which fails the test).
    std::vector<TElement*> SaveAndReopen(const std::string& name)
    {
        const std::string file = (folder / name).string();
        Window().Filename = file;
        if (!Main().SaveToFile()) {
            ADD_FAILURE() << "saving " << file;
            return {};
        }
        Main().OpenProjectFile(file);
        RecalcList.WaitFor();
        return Window().Holder()->Elements();
    }

    // A library element (a path under ELMsav) added to the open project at x.
    TElement* Place(const std::string& libraryFile, double x = 0)
    {
        std::unique_ptr<TElement> loaded = LoadElementFile((folder / "ELMsav" / libraryFile).string(), "", 0);
        EXPECT_TRUE(loaded) << libraryFile;
        if (!loaded)
            return nullptr;
        TElement* element = loaded.release();
        element->SetXPos(x);
        CurrentHolder->DodajElement(element, true);
        RecalcList.WaitFor();
        return element;
    }

    // Library elements side by side from x = 0, each against the one before; with
    // `againstWall` each stands inside the room against the back wall, as the program
    // lines up an inserted cabinet: its box reaches from its position back by its depth
    // to the wall. False when one did not load.
    bool PlaceRun(std::initializer_list<const char*> libraryFiles, bool againstWall = false)
    {
        double x = 0;
        for (const char* file : libraryFiles) {
            TElement* element = Place(file, x);
            if (!element)
                return false;
            if (againstWall)
                element->SetZPos(element->Dubina());
            x += element->Sirina();
        }
        return true;
    }

    // The library kitchen: base cabinets, a sink base and a drawer unit along the back
    // wall, wall cabinets above, worktop and plinths added by their commands, every
    // cabinet against the back wall.
    void BuildLibraryKitchen()
    {
        ASSERT_TRUE(PlaceRun({"Donji/Donji 600.E3D", "Donji/Sudoper 800.E3D", "Donji/Ladicar 600.E3D",
                              "Donji/Donji 400.E3D"},
                             true));
        ASSERT_TRUE(PlaceRun({"Gornji/Gornji 600.E3D", "Gornji/Gornji 600.E3D"}, true));
        TRpAdder(CurrentHolder).AutoRp(0);
        RecalcList.WaitFor();
        TCoklaAdder(CurrentHolder).AutoCokla(3);
        RecalcList.WaitFor();
        for (TElement* e : CurrentHolder->Elements())
            e->RecalcFormula(nullptr);
        RecalcList.WaitFor();
    }

    // The error lines logged so far; the log goes on in a second file.
    std::vector<std::string> LogErrors()
    {
        LogSession::Instance().Close();
        std::vector<std::string> errors = ErrorLinesOf(log);
        log += ".more";
        LogSession::Instance().Open(log);
        return errors;
    }

    fs::path folder;
    std::string log;
    std::vector<std::string> messages;
    std::unique_ptr<TMainRoutine> routine;
};

} // namespace kastro::shipped
