#pragma once
// Start-up and shutdown as ordered lists of named steps. Each subsystem's step joins
// its list at its place; a trace (the log, or a test) sees every step as it runs.

#include <functional>
#include <string>
#include <vector>

namespace kastro {

struct TStartupStep {
    std::string Id; // "D1", "F5", ...: the step's place in its list
    std::function<void()> Run;
};
using TStartupSteps = std::vector<TStartupStep>;

using StartupTrace = std::function<void(const std::string& stepId)>;
// An empty trace logs the steps at debug level.
void SetStartupTrace(StartupTrace trace);

// Runs the steps in order, tracing each before it runs.
void RunStartupSteps(const TStartupSteps& steps);

// The start-up loader: settings, graphics defaults, language files, data files, the
// element library and the listed files, in that order.
TStartupSteps StartupDataSteps();
void LoadStartupData();

// The shutdown routine: frees what the loader made and writes the settings back once.
TStartupSteps ShutdownSteps();
void FreeStartupData();

} // namespace kastro
