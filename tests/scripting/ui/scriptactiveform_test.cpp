// The form a script opens inside the element editor.
#include "scripting/ui/scriptactiveform.h"

#include "support/screenshot.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The holder reaches the editor only through the service hooks, so plain widgets can stand in for
// the element editor, its panel and the alert form.
TEST(ScriptActiveForm, OneFormAtATimeInTheEditorsPanelAndNoneOutsideTheEditor)
{
    QWidget editor;
    editor.resize(400, 300);
    auto* panel = new QWidget(&editor);
    panel->setObjectName("Panel3");
    panel->setGeometry(10, 10, 200, 150);
    TScriptActiveFormServices& services = ScriptActiveFormServices();
    QWidget* active = nullptr;
    // The hook refers to the variable active, so the test moves from no editor to an open one by
    // assigning it, without setting the hook again.
    services.ActiveElementEditor = [&active] { return active; };
    services.EditorPanel = [](QWidget* e) { return e->findChild<QWidget*>("Panel3"); };
    services.NewAlertForm = [](QWidget* parent) -> QWidget* {
        auto* form = new QFrame(parent);
        // The frame is set on purpose: the later check for NoFrame then shows that
        // CreateEditorForm took it off.
        form->setFrameShape(QFrame::Panel);
        return form;
    };
    TScriptActiveForm holder;
    EXPECT_EQ(holder.CreateEditorForm(), nullptr) << "the element editor is not the active window";

    active = &editor;
    // A child widget is visible only when its parents are. If the editor stayed hidden, the check
    // that the first form was closed would pass even with that form still open.
    editor.show();
    QWidget* first = holder.CreateEditorForm();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parentWidget(), panel);
    // The geometry is relative to the panel, so it must equal 0, 0, 200, 150; the offset of the
    // panel in the editor plays no part.
    EXPECT_EQ(first->geometry(), panel->rect());
    EXPECT_EQ(qobject_cast<QFrame*>(first)->frameShape(), QFrame::NoFrame);
    first->show();
    QWidget* second = holder.CreateEditorForm();
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->isVisible()) << "the first form was closed";

    panel->hide();
    EXPECT_EQ(holder.CreateEditorForm()->parentWidget(), &editor) << "without the panel the form covers the editor";
    // The services are global and one hook refers to a local variable, so they are emptied before
    // it goes out of scope.
    services = {};
}

TEST(ScriptActiveForm, TheFormKeepsCoveringThePanelWhenTheEditorChangesSize)
{
    // As in the element editor: the panel is laid out in the window and holds a form of its own.
    QWidget editor;
    auto* panel = new QWidget(&editor);
    panel->setObjectName("Panel3");
    (new QVBoxLayout(&editor))->addWidget(panel);
    (new QVBoxLayout(panel))->addWidget(new QLabel("Formule", panel));
    editor.resize(300, 200);
    editor.show();
    TScriptActiveFormServices& services = ScriptActiveFormServices();
    services.ActiveElementEditor = [&editor] { return &editor; };
    services.EditorPanel = [](QWidget* e) { return e->findChild<QWidget*>("Panel3"); };
    services.NewAlertForm = [](QWidget* parent) -> QWidget* {
        auto* form = new QFrame(parent);
        form->setAutoFillBackground(true);
        form->setPalette(QPalette(Qt::darkCyan));
        return form;
    };
    TScriptActiveForm holder;
    QWidget* form = holder.CreateEditorForm();
    ASSERT_TRUE(form);
    form->show();
    // One size is larger and one smaller than the starting 300 by 200, so the form has to follow
    // the panel both ways. The events are processed first because the layout sets the size of the
    // panel.
    for (const QSize size : {QSize(500, 400), QSize(250, 150)}) {
        editor.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(form->geometry(), panel->rect()) << size.width() << "x" << size.height();
    }
    EXPECT_TRUE(SaveScreenshot(editor, "scriptactiveform.png"));
    services = {};
}

} // namespace
} // namespace kastro
