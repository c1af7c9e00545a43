#pragma once
// The program's main window, for windows that place themselves relative to it.

class QWidget;

namespace kastro {

// nullptr until the main window registers itself, and again once it is gone.
QWidget* MainForm();
void SetMainForm(QWidget* form);

} // namespace kastro
