#pragma once
// The main window over a project window, as the window tests drive it: a main window
// with the quick insert, the carcass builder and the project files registered,
// messages and alerts collected, and answers for the next modal window.
#include "shell/ui/form1.h"

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "foundation/ui/formulaedit.h"
#include "foundation/ui/integeredit.h"
#include "foundation/useralerts.h"
#include "construction/carcass/carcassservices.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "projectfiles/projectservicesregistration.h"
#include "render/glhelpers.h"
#include "scene/messagemanager.h"
#include "model/activeproject.h"
#include "shell/librarypicker.h"
#include "model/mainwindowservices.h"
#include "shell/quickelement.h"
#include "shell/ui/brzodoavanje.h"
#include "shell/ui/form2.h"
#include "foundation/ui/mojdlg.h"
#include "shell/ui/opanel.h"
#include "shell/ui/worksurfaces.h"
#include "support/filedialog.h"
#include "uitest.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {

using uitest::OnNextModal;

// Answers the next file dialog with the path.
inline void AnswerFileDialog(const std::string& path)
{
    OnNextModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        test::SelectFileInDialog(*dialog, path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Presses the button of the next question ("BitBtn1" "&Da", "BitBtn2" "&Ne", "BitBtn3"
// "Vrati"); another window opening first takes the answer away unused.
inline void AnswerQuestion(const char* button, int* asked = nullptr)
{
    OnNextModal([button, asked](QWidget* modal) {
        if (!qobject_cast<TMyMsgForm*>(modal))
            return;
        if (asked)
            ++*asked;
        modal->findChild<QPushButton*>(button)->click();
    });
}

class MainWindow : public ::testing::Test {
protected:
    MainWindow()
    {
        SetFactoryDefaults(ProgramDefaults);
        savedWall = ActiveWall;
        ActiveWall = kFirstWallCode;
        RegisterProjectFileServices();
        RegisterCarcassConstruction();
        RegisterQuickElementBuilder();
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        SetWarningAlertHandler([this](const std::string& m, const std::string&) { alerts.push_back(m); });
        form = std::make_unique<TForm1>();
        quick = new TBrzoDoavanje(form.get());
        form->show();
        QApplication::processEvents();
    }
    ~MainWindow() override
    {
        RecalcList.WaitFor();
        form.reset();
        SetMessageHandler({});
        SetWarningAlertHandler({});
        SetQuickElementBuilder(nullptr);
        ActiveWall = savedWall;
        std::filesystem::remove_all(folder);
    }
    QAction* Command(const char* name) { return form->findChild<QAction*>(name); }
    TForm2* Window() { return form->ProjectWindow(); }
    TElementHolder& Holder() { return *Window()->Holder(); }
    // A standing carcass from the quick insert at its factory values.
    TElement* NewElement()
    {
        OnNextModal([](QWidget* modal) { modal->findChild<QPushButton*>("BitBtn1")->click(); });
        Command("NoviElement1")->trigger();
        RecalcList.WaitFor();
        return Holder().Elements().empty() ? nullptr : Holder().Elements().back();
    }
    // "Spremi projekt kao ..." under the name, "Zatvori", then "Učitaj projekt" of the
    // saved file, its recalculation awaited; false when a step left no window or one.
    bool SaveCloseAndReopen(const std::string& file)
    {
        AnswerFileDialog(file);
        Command("Spremikao1")->trigger();
        Command("Zatvori1")->trigger();
        QApplication::processEvents();
        if (Window())
            return false;
        AnswerFileDialog(file + ".S3D");
        Command("Open1")->trigger();
        RecalcList.WaitFor();
        return Window() != nullptr;
    }
    // The first view point (y from the top) at which the pick finds the object.
    bool FindOnScreen(TBasicRenderingObject* object, int& x, int& y)
    {
        TscenaGL& scene = Window()->Scene();
        // Each pick draws a frame: the middle of an element first.
        if (auto* element = dynamic_cast<TElement*>(object)) {
            const Vec3f middle = element->LocalToAbsolute(
                Vec3f{float(element->Sirina()), float(element->Visina()), -float(element->Dubina())} * 0.0005f);
            const Vec3f w = scene.WorldToScreen(middle);
            x = int(std::lround(w.x)), y = scene.Height() - int(std::lround(w.y));
            // A pick finds objects outside the view too; a mouse there would miss.
            const bool inView = x >= 0 && x < scene.Width() && y >= 0 && y < scene.Height();
            if (inView && scene.Select(x, y) == object)
                return true;
        }
        for (y = 5; y < scene.Height(); y += 6)
            for (x = 5; x < scene.Width(); x += 6)
                if (scene.Select(x, y) == object)
                    return true;
        return false;
    }
    // The main window, and the 3D view's frame alone and drawn into the window's
    // picture (a grab of the window leaves the GL view out).
    void Shot(const std::string& name)
    {
        QApplication::processEvents();
        SaveScreenshot(*form, QString::fromStdString(name) + ".png");
        TForm2* window = Window();
        if (!window || !window->Panel1->GetIsRenderingContextAvailable())
            return;
        const QString base = QString::fromStdString(name);
        const QImage view = window->Panel1->CreateSnapShotBitmap();
        SaveScreenshot(view, base + "_panel1.png");
        if (!window->Panel1->isVisible())
            return;
        QImage whole = form->grab().toImage();
        QPainter painter(&whole);
        painter.drawImage(window->Panel1->mapTo(form.get(), QPoint(0, 0)), view);
        painter.end();
        SaveScreenshot(whole, base + "_whole.png");
    }

    uitest::TranslatedForms forms;
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("kastro_mainwin_" + std::to_string(::getpid()))).string();
    std::unique_ptr<TForm1> form;
    TBrzoDoavanje* quick = nullptr;
    std::vector<std::string> messages, alerts;
    int savedWall = 0;
};

} // namespace kastro
