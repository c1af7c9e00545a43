/*
 * Presents Qt objects to the translator through the TranslatableObject interface. A window is
 * wrapped as the root, its children are wrapped on request, and each wrapper tells by run-time
 * class tests which texts its object has. Texts are read from and written straight to the live
 * widgets. The wrappers hold plain pointers and own nothing, so the Qt objects must outlive them,
 * and the offered properties must agree with the classes that the reading and writing methods
 * handle.
 */
#include "foundation/ui/formtranslator.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <string_view>

namespace kastro {
namespace {

// QAction stands here twice on purpose; NamesOf picks one of the two by the action's parent. A
// class without an entry goes by its toolkit name alone.
const std::pair<const char*, const char*> kClassAliases[] = {
    {"QLineEdit", "TEDIT"},   {"QComboBox", "TCOMBOBOX"}, {"QToolButton", "TTOOLBUTTON"},
    {"QToolBar", "TTOOLBAR"}, {"QMenu", "TPOPUPMENU"},    {"QAction", "TACTION"},
    {"QAction", "TMENUITEM"}, {"QMenuBar", "TACTIONMAINMENUBAR"},
};

std::string Std(const QString& s)
{
    return s.toStdString();
}

QString ToQ(const std::string& s)
{
    return QString::fromStdString(s);
}

// The tab widget whose page the widget is, if any.
QTabWidget* TabOwner(QWidget* page)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the owner is two levels up. A
    // widget without a parent ends at the next test, since qobject_cast passes null through.
    QWidget* stack = page->parentWidget();
    if (!qobject_cast<QStackedWidget*>(stack))
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// Stands for the columns of a tree widget, which are no QObject of their own. It has no name,
// properties or components; its texts travel only through the column methods.
class ColumnsObject : public TranslatableObject {
public:
    explicit ColumnsObject(QTreeWidget* view)
        : view_(view)
    {
    }
    std::string Name() const override { return {}; }
    std::vector<std::string> ClassNames() const override { return {"TLISTCOLUMNS"}; }
    std::vector<Property> Properties() const override { return {}; }
    std::string Text(const std::string&) const override { return {}; }
    void SetText(const std::string&, const std::string&) override {}
    std::vector<std::string> Lines(const std::string&) const override { return {}; }
    void SetLine(const std::string&, int, const std::string&) override {}
    std::unique_ptr<TranslatableObject> Object(const std::string&) const override { return nullptr; }
    std::vector<std::unique_ptr<TranslatableObject>> Components() const override { return {}; }

    bool IsListViewColumns() const override { return true; }
    std::string ListViewName() const override { return Std(view_->objectName()); }
    std::vector<std::string> ColumnCaptions() const override
    {
        std::vector<std::string> captions;
        // The position in the result is the column number that SetColumnCaption takes back.
        for (int i = 0; i < view_->columnCount(); ++i)
            captions.push_back(Std(view_->headerItem()->text(i)));
        return captions;
    }
    void SetColumnCaption(int index, const std::string& caption) override
    {
        view_->headerItem()->setText(index, ToQ(caption));
    }

private:
    QTreeWidget* view_;
};

// Wraps one QObject of whatever class. Text and SetText cast without a check, so they may be asked
// only for properties that Properties lists for this object.
class QtObject : public TranslatableObject {
    // A class's toolkit name, the names the skip lists use for it and, when asked,
    // their ancestors. A QAction in a menu is a menu item, any other an action.
    std::vector<std::string> NamesOf(const QMetaObject* meta, bool withAncestors = true) const
    {
        // Any namespace is cut off: "kastro::PlanView" becomes "PlanView" and is listed as
        // "PLANVIEW".
        const QString cls = QString::fromLatin1(meta->className()).section("::", -1);
        std::vector<std::string> names{Std(cls.toUpper())};
        for (const auto& [qt, alias] : kClassAliases) {
            if (cls != qt)
                continue;
            // The parent decides, not the menus that show the action: one owned by the window but
            // added to a menu still counts as TACTION.
            const bool inMenu = qobject_cast<QMenu*>(object_->parent()) != nullptr;
            // For an action inside a menu, TACTION gives false against true and is skipped, while
            // TMENUITEM gives true against true and stays.
            if (cls == "QAction" && (std::string_view(alias) == "TMENUITEM") != inMenu)
                continue;
            names.push_back(alias);
        }
        // The count is taken before the loop because the list grows inside it; the ancestors added
        // are not looked up again, as ClassAncestors already returns the whole chain.
        if (withAncestors)
            for (size_t i = 0, own = names.size(); i < own; ++i)
                for (std::string& ancestor : ClassAncestors(names[i]))
                    names.push_back(std::move(ancestor));
        return names;
    }

public:
    explicit QtObject(QObject* object)
        : object_(object)
    {
    }

    std::string Name() const override
    {
        const QString name = object_->objectName();
        // Qt gives its own inner widgets names such as "qt_tabwidget_stackedwidget"; these count
        // as unnamed.
        return name.startsWith("qt_") ? std::string() : Std(name);
    }

    // Each class of the chain under its toolkit name, followed by the name the skip
    // lists use for it and that name's ancestors.
    std::vector<std::string> ClassNames() const override
    {
        std::vector<std::string> names;
        // A name met twice keeps its first place. A QToolButton gives QTOOLBUTTON, TTOOLBUTTON and
        // the latter's ancestors, then QABSTRACTBUTTON and so on up to QOBJECT.
        for (const QMetaObject* meta = object_->metaObject(); meta; meta = meta->superClass())
            for (const std::string& name : NamesOf(meta))
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(name);
        return names;
    }

    // A QLineEdit gives QLINEEDIT and TEDIT, where the inherited version would keep only the
    // first. Ancestors stay out, so skipping a class by its own name does not skip those derived
    // from it.
    std::vector<std::string> OwnClassNames() const override { return NamesOf(object_->metaObject(), false); }

    std::vector<Property> Properties() const override
    {
        std::vector<Property> properties;
        if (HasCaption())
            properties.push_back({"CAPTION", PropertyKind::Text});
        // Only widgets and actions have a tool tip; the cast to QWidget in Text and SetText
        // depends on this test.
        if (object_->isWidgetType() || qobject_cast<QAction*>(object_))
            properties.push_back({"HINT", PropertyKind::Text});
        // A combo box offers TEXT only when editable, since otherwise its text is just the current
        // item, which ITEMS already covers.
        auto* combo = qobject_cast<QComboBox*>(object_);
        if (qobject_cast<QLineEdit*>(object_) || (combo && combo->isEditable()))
            properties.push_back({"TEXT", PropertyKind::Text});
        if (combo || qobject_cast<QListWidget*>(object_))
            properties.push_back({"ITEMS", PropertyKind::TextList});
        if (qobject_cast<QTreeWidget*>(object_))
            properties.push_back({"COLUMNS", PropertyKind::Object});
        return properties;
    }

    std::string Text(const std::string& property) const override
    {
        if (property == "CAPTION")
            return Std(Caption());
        if (property == "HINT") {
            if (auto* action = qobject_cast<QAction*>(object_)) {
                // An action without a tip of its own reports its text as the tip.
                const QString tip = action->toolTip();
                // An action with the text "&Save" and the tip "Save" gives an empty hint, so the
                // caption does not come up a second time; a tip set by hand to the same words is
                // dropped too.
                return tip == QString(action->text()).remove('&') ? std::string() : Std(tip);
            }
            return Std(static_cast<QWidget*>(object_)->toolTip());
        }
        if (property == "TEXT") {
            if (auto* edit = qobject_cast<QLineEdit*>(object_))
                return Std(edit->text());
            return Std(static_cast<QComboBox*>(object_)->currentText());
        }
        return {};
    }

    void SetText(const std::string& property, const std::string& value) override
    {
        if (property == "CAPTION") {
            SetCaption(ToQ(value));
        } else if (property == "HINT") {
            if (auto* action = qobject_cast<QAction*>(object_))
                action->setToolTip(ToQ(value));
            else
                static_cast<QWidget*>(object_)->setToolTip(ToQ(value));
        } else if (property == "TEXT") {
            // Setting the text emits the widget's change signals, so handlers already connected
            // run during translation.
            if (auto* edit = qobject_cast<QLineEdit*>(object_))
                edit->setText(ToQ(value));
            else
                static_cast<QComboBox*>(object_)->setEditText(ToQ(value));
        }
    }

    std::vector<std::string> Lines(const std::string& property) const override
    {
        std::vector<std::string> lines;
        if (property != "ITEMS")
            return lines;
        if (auto* combo = qobject_cast<QComboBox*>(object_))
            for (int i = 0; i < combo->count(); ++i)
                lines.push_back(Std(combo->itemText(i)));
        if (auto* list = qobject_cast<QListWidget*>(object_))
            for (int i = 0; i < list->count(); ++i)
                lines.push_back(Std(list->item(i)->text()));
        return lines;
    }

    void SetLine(const std::string& property, int index, const std::string& value) override
    {
        if (property != "ITEMS")
            return;
        // The index must be a row that Lines returned, as a list widget has no item beyond its
        // count. Only the shown text changes; the row's position and data stay.
        if (auto* combo = qobject_cast<QComboBox*>(object_))
            combo->setItemText(index, ToQ(value));
        if (auto* list = qobject_cast<QListWidget*>(object_))
            list->item(index)->setText(ToQ(value));
    }

    std::unique_ptr<TranslatableObject> Object(const std::string& property) const override
    {
        auto* view = qobject_cast<QTreeWidget*>(object_);
        if (property == "COLUMNS" && view)
            return std::make_unique<ColumnsObject>(view);
        return nullptr;
    }

    std::vector<std::unique_ptr<TranslatableObject>> Components() const override
    {
        std::vector<std::unique_ptr<TranslatableObject>> components;
        // These are the direct children of every kind, layouts and inner widgets included. Deeper
        // levels come from each child's own Components; a tab page, for one, is found under the
        // inner stack.
        for (QObject* child : object_->children())
            components.push_back(std::make_unique<QtObject>(child));
        return components;
    }

private:
    bool HasCaption() const
    {
        auto* widget = qobject_cast<QWidget*>(object_);
        // A plain widget has a caption only as a window or as a tab page. Whatever passes here
        // without a branch of its own in Caption must be a widget, because the last step there
        // casts to one.
        return qobject_cast<QAction*>(object_) || qobject_cast<QAbstractButton*>(object_) ||
               qobject_cast<QLabel*>(object_) || qobject_cast<QGroupBox*>(object_) || qobject_cast<QMenu*>(object_) ||
               qobject_cast<QDockWidget*>(object_) || (widget && (widget->isWindow() || TabOwner(widget)));
    }

    QString Caption() const
    {
        if (auto* action = qobject_cast<QAction*>(object_))
            return action->text();
        if (auto* button = qobject_cast<QAbstractButton*>(object_))
            return button->text();
        if (auto* label = qobject_cast<QLabel*>(object_))
            return label->text();
        if (auto* group = qobject_cast<QGroupBox*>(object_))
            return group->title();
        if (auto* menu = qobject_cast<QMenu*>(object_))
            return menu->title();
        auto* widget = static_cast<QWidget*>(object_);
        // The class tests above come first, so a group box used directly as a tab page gives its
        // own title and not the tab's text.
        if (QTabWidget* tabs = TabOwner(widget))
            return tabs->tabText(tabs->indexOf(widget));
        return widget->windowTitle();
    }

    void SetCaption(const QString& caption)
    {
        // The tests must keep the same order as in Caption, or a translation of one text would be
        // written over another. Dock widgets and windows end in the last branch.
        if (auto* action = qobject_cast<QAction*>(object_))
            action->setText(caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(object_))
            button->setText(caption);
        else if (auto* label = qobject_cast<QLabel*>(object_))
            label->setText(caption);
        else if (auto* group = qobject_cast<QGroupBox*>(object_))
            group->setTitle(caption);
        else if (auto* menu = qobject_cast<QMenu*>(object_))
            menu->setTitle(caption);
        else if (QTabWidget* tabs = TabOwner(static_cast<QWidget*>(object_)))
            tabs->setTabText(tabs->indexOf(static_cast<QWidget*>(object_)), caption);
        else
            static_cast<QWidget*>(object_)->setWindowTitle(caption);
    }

    // Not owned; deleting the wrapper leaves the Qt object alone.
    QObject* object_;
};

} // namespace

// The caller owns the wrapper, which must not be used after the object is gone.
std::unique_ptr<TranslatableObject> MakeTranslatable(QObject* object)
{
    return std::make_unique<QtObject>(object);
}

void TranslateForm(QObject* form, const std::string& section)
{
    // The translator exists only between the program's start and its end; outside that time the
    // window keeps its texts.
    if (!Translator || !form)
        return;
    // The root wrapper lives just for this call, which is enough for texts that are written
    // straight into the widgets.
    const auto root = MakeTranslatable(form);
    Translator->Translate(*root, section);
}

} // namespace kastro
