#pragma once
// The messages Plotnik shows the user, caught for a test.

#include "foundation/useralerts.h"

#include <string>
#include <vector>

namespace kastro::test {

class PlotMessages {
public:
    PlotMessages()
    {
        SetMessageHandler([this](const std::string& message) { shown.push_back(message); });
    }
    ~PlotMessages() { SetMessageHandler({}); }
    PlotMessages(const PlotMessages&) = delete;
    PlotMessages& operator=(const PlotMessages&) = delete;

    std::vector<std::string> shown;
};

} // namespace kastro::test
