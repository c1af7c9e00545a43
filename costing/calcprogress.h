#pragma once
// The progress window a costing run shows while the cutting optimiser lays out a
// material. The run itself is headless: the program's windows fill in the factory
// at start-up; without one (tests, benchmarks) the run shows nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kastro {

class ICalcProgressWindow {
public:
    virtual ~ICalcProgressWindow() = default;
    // Parts still to place; the window lets the program handle its pending events.
    virtual void DoProgress(std::int64_t Preostalo) = 0;
};

// A window titled `title` over `max` parts, shown until it is freed.
using TCalcProgressWindowFactory =
    std::function<std::unique_ptr<ICalcProgressWindow>(const std::string& title, int max)>;

void SetCalcProgressWindowFactory(TCalcProgressWindowFactory factory);
// Null when no factory is set.
std::unique_ptr<ICalcProgressWindow> OpenCalcProgressWindow(const std::string& title, int max);

} // namespace kastro
