#pragma once
// The scratch home of the install tests with the program's messages recorded instead
// of shown, and the installer windows' controls found by object name.

#include "install/installfixture.h"

#include "foundation/useralerts.h"

#include <QWidget>

#include <stdexcept>
#include <string>
#include <vector>

namespace kastro::testing {

class InstallWindowFixture : public InstallHomeFixture {
public:
    void SetUp() override
    {
        InstallHomeFixture::SetUp();
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override
    {
        SetMessageHandler({});
        InstallHomeFixture::TearDown();
    }
    // The window's control of that name; a missing one ends the test.
    template <typename T>
    static T& Child(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(name);
        if (!child)
            throw std::runtime_error(std::string("no control ") + name);
        return *child;
    }

    std::vector<std::string> messages;
};

} // namespace kastro::testing
