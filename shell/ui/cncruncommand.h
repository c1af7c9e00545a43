#pragma once
// "Spremi CNC": the CNC programs of the selected top elements (all of them when
// none is selected) into a folder the user chooses, with a progress window that can
// cancel, and a summary of what was written.

#include "cnc/cncrun.h"

#include <QDialog>

class QWidget;

namespace kastro {

class TElementHolder;

// What a run wrote, left without machining and logged; opens the output folder
// through the desktop.
class TCncRunSummary : public QDialog {
public:
    TCncRunSummary(const TCncRunResult& result, const std::string& folder, QWidget* parent = nullptr);
};

// The whole command: machine check, folder dialog (starting in the last run's
// folder, kept in Kastro.ini), the run and its summary.
void RunCncCommand(QWidget* owner, TElementHolder& holder);

} // namespace kastro
