/*
 * Removes or hides registered parts of a window in two ways: by registration number from a
 * configuration file, or by object name from a list of lines. The registered objects are held as
 * QPointers, so one destroyed in the meantime reads as null and keeps its place, and the numbers
 * of the others do not shift. Both ways only take things away; nothing here shows an object again.
 */
#include "foundation/ui/hidebar.h"

#include "foundation/folders.h"
#include "foundation/inifile.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"

#include <QAbstractButton>
#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <cstdint>
#include <filesystem>

namespace kastro {

namespace {

// The tab widget that shows the page, or none.
QTabWidget* TabWidgetOf(QWidget* page)
{
    // A page's direct parent is the tab widget's inner stack, so the search climbs. It stops at
    // the nearest tab widget, and a widget lying deeper inside a page gives null because indexOf()
    // does not find it.
    for (QWidget* w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs->indexOf(page) >= 0 ? tabs : nullptr;
    return nullptr;
}

// Takes an action or a widget and ignores any other object.
void HideObject(QObject* object)
{
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setVisible(false);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return;
    // A widget on a tool bar hides through its action, so the bar closes the gap.
    if (auto* bar = qobject_cast<QToolBar*>(widget->parentWidget()))
        for (QAction* action : bar->actions())
            if (bar->widgetForAction(action) == widget) {
                action->setVisible(false);
                return;
            }
    widget->setVisible(false);
}

// The tab is hidden, not removed, so the page keeps its index and stays alive, unlike in
// LoadAndDisable().
void HideSheet(QWidget* page)
{
    if (QTabWidget* tabs = TabWidgetOf(page))
        tabs->setTabVisible(tabs->indexOf(page), false);
    page->setVisible(false);
}

std::vector<int> Numbers(const std::string& list)
{
    std::vector<int> numbers;
    for (const std::string& item : SplitCommaText(list)) {
        // The upper bound keeps the cast to int in range, and refusing negatives is what lets At()
        // check only the upper end. "0,2,-1" gives 0 and 2.
        long long n = 0;
        if (TextToInt(item, n) && n >= 0 && n < INT32_MAX)
            numbers.push_back(static_cast<int>(n));
    }
    return numbers;
}

// Null for a number past the end as well as for an object already destroyed; i must not be
// negative.
template <typename T>
T* At(const std::vector<QPointer<T>>& list, int i)
{
    return i < static_cast<int>(list.size()) ? list[i].data() : nullptr;
}

// "0" and "false" (any case) read as false.
bool ReadsFalse(const std::string& value)
{
    return value == "0" || SameTextAscii(value, "false");
}

} // namespace

void ThideBar::AddSheet(QWidget* page)
{
    if (page)
        sheets_.emplace_back(page);
}

void ThideBar::AddButton(QObject* button)
{
    if (button)
        buttons_.emplace_back(button);
}

void ThideBar::AddMenu(QObject* item)
{
    if (item)
        menus_.emplace_back(item);
}

void ThideBar::AddControl(QWidget* control)
{
    if (control)
        controls_.emplace_back(control);
}

void ThideBar::LoadAndDisable(int kind)
{
    const std::string path = FindPathNoCase(SystemFolder, "Visible.cfg");
    std::error_code ec;
    // The error_code overload reports a failed look-up as false instead of throwing.
    if (SystemFolder.empty() || !std::filesystem::is_regular_file(path, ec))
        return;
    const IniFile file(path);
    StringList lines;
    // Every kind other than 0 reads the "PROJECT" section.
    file.ReadSectionValues(kind == 0 ? "EDITOR" : "PROJECT", lines);
    for (int l = 0; l < lines.Count(); ++l) {
        const std::string name = lines.Name(l);
        for (int n : Numbers(lines.ValueFromIndex(l))) {
            if (name == "TS") {
                QWidget* page = At(sheets_, n);
                if (QTabWidget* tabs = TabWidgetOf(page)) {
                    // removeTab() only detaches the page, so it is deleted separately. Its
                    // QPointer then turns null, and the same number listed twice does nothing the
                    // second time. A page outside a tab widget is left alone.
                    tabs->removeTab(tabs->indexOf(page));
                    delete page;
                }
            } else if (name == "TB") {
                QObject* button = At(buttons_, n);
                if (qobject_cast<QAbstractButton*>(button) || qobject_cast<QAction*>(button))
                    HideObject(button);
            } else if (name == "TM") {
                if (auto* item = qobject_cast<QAction*>(At(menus_, n)))
                    item->setVisible(false);
            }
        }
    }
}

void ThideBar::SetEnabled(const StringList& lines)
{
    // Objects without a name, names not in the list and values other than "0" or "false" leave the
    // object as it is.
    auto hidden = [&lines](const QObject* object) {
        const std::string name = object->objectName().toStdString();
        const int line = name.empty() ? -1 : lines.IndexOfName(name);
        return line >= 0 && ReadsFalse(lines.ValueFromIndex(line));
    };
    for (const auto& button : buttons_)
        if (button && hidden(button))
            HideObject(button);
    for (const auto& item : menus_)
        if (item && hidden(item))
            HideObject(item);
    for (const auto& control : controls_)
        if (control && hidden(control))
            control->setVisible(false);
    for (const auto& page : sheets_)
        if (page && hidden(page))
            HideSheet(page);
}

} // namespace kastro
