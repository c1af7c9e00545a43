/*
 * Keeps the registered window in a QPointer, which turns null by itself when the widget is
 * destroyed.
 */
#include "shell/ui/mainform.h"

#include <QPointer>
#include <QWidget>

namespace kastro {
namespace {

QPointer<QWidget>& Registered()
{
    static QPointer<QWidget> form;
    return form;
}

} // namespace

QWidget* MainForm()
{
    return Registered();
}

void SetMainForm(QWidget* form)
{
    Registered() = form;
}

} // namespace kastro
