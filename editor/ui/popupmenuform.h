#pragma once
// Commands on an element of the project that other windows ask for without a window
// of their own: a double click on an element opens it in the element editor, the
// space key turns the project's selection. One instance for the whole program, never
// shown.

#include <QObject>

namespace kastro {

class TElement;
class TKastroObject;

class TPopUpMenuForm : public QObject {
    Q_OBJECT

public:
    // Opens the element editor on the object when it is an element; anything else
    // (none included) does nothing.
    void DoEditCommand(TKastroObject* object);
    // Turns the project's selection about the vertical axis by the angle in degrees.
    void DoCommandRotate(int angle);

    TElement* Element() const { return fElement; }

private:
    TElement* fElement = nullptr;  // not owned: the element of the last edit command
};

// The single instance, made on the first call.
TPopUpMenuForm& getPopupMenuForm();

} // namespace kastro
