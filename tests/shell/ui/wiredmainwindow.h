#pragma once
// The main window over a program folder that holds a small element and model library
// and a scripts folder (tests/data/shell/ui/library), with the element readers and
// the disk library in place. Tests register what they exercise, then open a project.

#include "shell/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class QAction;

namespace kastro {

class TElementHolder;
class TForm1;
class TForm2;

class WiredMainWindow : public ::testing::Test {
protected:
    WiredMainWindow();
    ~WiredMainWindow() override;

    // A new, empty project window.
    void OpenProject();
    QAction* Command(const char* name) const;
    TForm2* Window() const;
    TElementHolder& Holder() const;
    // The project's order number at the order service.
    std::string& OrderNumber() const;

    testing::TempFolder folder;
    std::unique_ptr<TForm1> form;
    std::vector<std::string> messages;

private:
    int savedWall_ = 0;
};

} // namespace kastro
