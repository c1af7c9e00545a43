#pragma once
// Every window of the program can be closed by its own button and by Escape, wherever
// the focus is inside it, and takes the keyboard as soon as it shows, so a modal
// window that nothing has focused yet still hears Escape.

class QBoxLayout;
class QPushButton;
class QWidget;

namespace kastro {

// The window becomes the active one each time it is shown.
void TakeKeyboardWhenShown(QWidget& window);

// Escape closes the window (a dialog is rejected) whatever of its controls has the
// focus; the window asks for the keyboard each time it is shown and keeps the title
// bar's close button.
void CloseOnEscape(QWidget& window);

// A "Zatvori" button (object name "btnZatvori") at the end of row that closes the
// window, and CloseOnEscape for it.
QPushButton* AddCloseButton(QWidget& window, QBoxLayout& row);

} // namespace kastro
