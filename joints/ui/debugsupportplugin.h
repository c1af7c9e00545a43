#pragma once
// The debugger's hook in the joint-macro editor control: when lines are inserted or
// deleted the text is parsed into the macro and the debugger runs again (once the
// change is complete, never inside the control's own notification), and after the
// control paints, the gutter marks and values of the painted lines are brought up to
// date.

#include <QObject>

namespace kastro {

class TMakroEditor4Form;

class TDebugSupportPlugin : public QObject {
    Q_OBJECT

public:
    explicit TDebugSupportPlugin(TMakroEditor4Form& form);

private:
    void LinesChanged();
    void AfterPaint();

    TMakroEditor4Form& fForm;
    // A run is queued and has not happened yet.
    bool pending_ = false;
};

} // namespace kastro
