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

// The list with the steps of subsystems above the shell joined at their places: by
// the number of their ids ("D9" between "D8" and "D10"), each after a base step of
// the same number.
TStartupSteps JoinStartupSteps(TStartupSteps steps, const TStartupSteps& added);

// The start-up loader: settings, graphics defaults, language files, data files, the
// element library, the price margins and the listed files, in that order.
// Steps of subsystems above the shell join at their places.
TStartupSteps StartupDataSteps();
void LoadStartupData(const TStartupSteps& added = {});

// The shutdown routine: frees what the loader made and writes the settings back once.
TStartupSteps ShutdownSteps();
void FreeStartupData(const TStartupSteps& added = {});

} // namespace kastro
