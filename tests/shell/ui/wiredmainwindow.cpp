/*
 * Builds a main window wired to the program's readers, models and library, on a private copy of
 * the test library, and takes the wiring down again. The constructor sets folders and services
 * before it creates the form; the destructor finishes pending work, destroys the form and then
 * clears the global registrations. The remaining methods reach the open project through the form.
 */
#include "wiredmainwindow.h"

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/useralerts.h"
#include "joints/kastro3dmodelservices.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "model/elementlibrary.h"
#include "model/elementreader.h"
#include "shell/librarypicker.h"
#include "model/mainwindowservices.h"
#include "foundation/programfolders.h"
#include "shell/ui/elementreaders.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"

#include <QAction>
#include <QApplication>

namespace kastro {

WiredMainWindow::WiredMainWindow()
{
    std::filesystem::copy(TestFilePath(KASTRO_TEST_DATA, "/library"), folder.path(), std::filesystem::copy_options::recursive);
    SetStartupFolders(folder.path().string() + "/");
    SetFactoryDefaults(ProgramDefaults);
    // Kept so that the destructor can restore the global value for later tests.
    savedWall_ = ActiveWall;
    ActiveWall = kFirstWallCode;
    RegisterProjectFileServices();
    RegisterElementReaders();
    RegisterElementModels();
    ProjectGenerationReaders().CreateImport = [](const std::string& name) {
        return CreateImportElement(nullptr, name, 0, 0, 0);
    };
    ElementLibrary = std::make_shared<TElement_LoadFromDisk>();
    SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    form = std::make_unique<TForm1>();
    form->show();
    QApplication::processEvents();
}

WiredMainWindow::~WiredMainWindow()
{
    // Pending recalculations have to end while the window and its project still exist.
    RecalcList.WaitFor();
    form.reset();
    QApplication::processEvents();
    // What the tests registered goes, so that later tests find the program as it starts.
    MainWindowServices() = {};
    LibraryElementPicker() = nullptr;
    ProjectGenerationReaders().ModelFind = nullptr;
    ProjectGenerationReaders().CreateImport = nullptr;
    ElementLibrary.reset();
    SetElementReader(nullptr);
    SetMessageHandler({});
    ActiveWall = savedWall_;
    SetProgramFolders("");
}

void WiredMainWindow::OpenProject()
{
    Command("New1")->trigger();
    // A failed ASSERT leaves only this function, so the calling test goes on.
    ASSERT_TRUE(Window());
}

QAction* WiredMainWindow::Command(const char* name) const
{
    return form->Command(name);
}

TForm2* WiredMainWindow::Window() const
{
    return form->ProjectWindow();
}

// Needs an open project: the window pointer is used unchecked.
TElementHolder& WiredMainWindow::Holder() const
{
    return *Window()->Holder();
}

// Returns a reference into the project's own record, so assigning to it changes the project.
std::string& WiredMainWindow::OrderNumber() const
{
    return dynamic_cast<TProjectDescription&>(*Holder().ProjectOpisData()).Record().Id_trell_Nar;
}

} // namespace kastro
