#pragma once
// Runs the main-thread dispatcher inside Qt's event loop: every post wakes the loop,
// which then runs the queued jobs, and pumping the dispatcher also processes Qt's
// pending events, so code that waits while pumping keeps the windows alive.

namespace kastro {

class TDispatcher;

// Call on the GUI thread after the QApplication exists.
void InstallQtDispatcher(TDispatcher& dispatcher);

} // namespace kastro
