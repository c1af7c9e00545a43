#pragma once
// A walk over one window's entries as a user reaches them: a menu entry is clicked
// after its menus open (they set their entries' states), a button is pressed, a key,
// a mouse press or a pop-up entry is given; what follows is seen: the windows it opens (by object name,
// closed again at once, modal ones from inside their own loop) and what it changed, as
// the walked window's own state names it. Each entry has its row; an entry without a
// row, or whose outcome differs from its row, fails by name.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QAbstractItemView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kastro::test {

// What an entry does: the windows it opens (object names in order, separated by
// blanks) and what it changes ("name before>after", separated by "; "); "off" for an
// entry that cannot be reached (disabled or hidden), "none" for one that does nothing,
// and "menu" with the number of entries it shows for a submenu.
struct TReachRow {
    const char* entry;
    const char* windows;
    const char* changes;
};

using TReachState = std::map<std::string, std::string>;
using TReachEntries = std::vector<std::pair<QAction*, std::vector<QMenu*>>>;

class TReachWalk {
public:
    TReachWalk(QWidget* home, std::function<TReachState()> state) : fHome(home), fState(std::move(state))
    {
        fCloser.setInterval(10);
        QObject::connect(&fCloser, &QTimer::timeout, [this] { CloseModal(); });
    }

    // A pop-up menu that opens during the next step chooses its entry of this name;
    // the step reports "off" when the menu lacks it or shows it disabled or hidden.
    void Pick(const QString& name) { fPick = name; }

    // Runs one way in (a click, key or press) and reports what followed.
    std::pair<std::string, std::string> Run(const std::function<void()>& reach)
    {
        const TReachState before = fState();
        const std::set<QWidget*> shown = ShownWindows();
        fOpened.clear();
        fPickedOff = false;
        fCloser.start();
        reach();
        QApplication::processEvents();
        QApplication::processEvents();
        fCloser.stop();
        fPick.clear();
        if (fPickedOff)
            return {"off", "off"};
        for (QWidget* w : ShownWindows())
            if (!shown.contains(w) && !fOpened.contains(NameOf(w))) {
                fOpened.push_back(NameOf(w));
                w->close();
            }
        QApplication::processEvents();
        const TReachState after = fState();
        std::string changes;
        for (const auto& [name, value] : after) {
            const auto was = before.find(name);
            const std::string old = was == before.end() ? "-" : was->second;
            if (old != value)
                changes += (changes.empty() ? "" : "; ") + name + " " + old + ">" + value;
        }
        const std::string windows = fOpened.join(' ').toStdString();
        return {windows.empty() ? "none" : windows, changes.empty() ? "none" : changes};
    }

    // A menu entry, clicked the way a user reaches it.
    std::pair<std::string, std::string> Click(QAction* entry, const std::vector<QMenu*>& path)
    {
        for (QMenu* menu : path) {
            emit menu->aboutToShow();
            if (!menu->menuAction()->isVisible() || !menu->menuAction()->isEnabled())
                return {"off", "off"};
        }
        if (!entry->isVisible() || !entry->isEnabled())
            return {"off", "off"};
        if (QMenu* menu = entry->menu()) {
            emit menu->aboutToShow();
            int count = 0;
            for (QAction* action : menu->actions())
                count += !action->isSeparator() && action->isVisible();
            return {"menu", std::to_string(count) + " entries"};
        }
        return Run([entry] { entry->trigger(); });
    }

    // A tool button, pressed with the mouse.
    std::pair<std::string, std::string> Press(QToolButton* button)
    {
        if (!button->isVisibleTo(button->window()) || !button->isEnabled())
            return {"off", "off"};
        return Run([button] { QTest::mouseClick(button, Qt::LeftButton); });
    }

    // Every named entry under the menu (submenus by their menu's name), with the menus
    // it lies in.
    static void Entries(QMenu* menu, std::vector<QMenu*> path, TReachEntries& out)
    {
        path.push_back(menu);
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            if (QMenu* sub = action->menu()) {
                action->setObjectName(sub->objectName());
                out.emplace_back(action, path);
                Entries(sub, path, out);
            } else {
                out.emplace_back(action, path);
            }
        }
    }

    // Checks an outcome against the rows.
    static void Expect(const std::map<std::string, const TReachRow*>& rows, const std::string& name,
                       const std::pair<std::string, std::string>& outcome)
    {
        const auto& [windows, changes] = outcome;
        const auto row = rows.find(name);
        if (row == rows.end()) {
            ADD_FAILURE() << "no row for " << name << ": {\"" << name << "\", \"" << windows << "\", \"" << changes
                          << "\"},";
            return;
        }
        if (windows != row->second->windows || changes != row->second->changes)
            ADD_FAILURE() << "the row of " << name << " is {\"" << row->second->windows << "\", \""
                          << row->second->changes << "\"}, the entry now gives: {\"" << name << "\", \"" << windows
                          << "\", \"" << changes << "\"},";
    }

    template <std::size_t N>
    static std::map<std::string, const TReachRow*> ByName(const TReachRow (&rows)[N])
    {
        std::map<std::string, const TReachRow*> byName;
        for (const TReachRow& row : rows)
            EXPECT_TRUE(byName.emplace(row.entry, &row).second) << "two rows named " << row.entry;
        return byName;
    }

    // Walks the menu entries against the rows; `prepare` runs before each entry. Every
    // entry needs a name and a row, and every row an entry.
    template <std::size_t N>
    void Walk(const TReachEntries& entries, const TReachRow (&rows)[N], const std::function<void()>& prepare)
    {
        const auto byName = ByName(rows);
        std::set<std::string> walked;
        for (const auto& [entry, path] : entries) {
            const std::string name = entry->objectName().toStdString();
            if (name.empty()) {
                ADD_FAILURE() << "an entry without a name: " << entry->text().toStdString();
                continue;
            }
            if (!walked.insert(name).second)
                continue;
            prepare();
            Expect(byName, name, Click(entry, path));
        }
        for (const TReachRow& row : rows)
            EXPECT_TRUE(walked.contains(row.entry)) << "the row " << row.entry << " names no entry";
    }

    // Runs `inside` on the modal window of that object name once `reach` has opened it,
    // from inside the window's own loop; false when it did not open.
    static bool InsideModal(const std::function<void()>& reach, const char* name,
                            const std::function<void(QWidget*)>& inside)
    {
        bool opened = false;
        QTimer opening;
        opening.setInterval(20);
        QObject::connect(&opening, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown || shown->objectName() != name || opened)
                return;
            opened = true;
            opening.stop();
            inside(shown);
            if (shown->isVisible())
                if (auto* dialog = qobject_cast<QDialog*>(shown))
                    dialog->reject();
        });
        opening.start();
        reach();
        opening.stop();
        return opened;
    }

    // Runs each row on the control of the dialog it names: a push button (pressed
    // through its page of tabs; a hidden page's buttons are off), a pop-up entry of a
    // grid ("<grid>/<entry>", right click on row 1, column 0), or a list's first item
    // ("<list> press", "<list> double click"). Every push button named with `prefix`
    // needs a row.
    template <std::size_t N>
    void WalkDialog(QWidget* dialog, const TReachRow (&rows)[N], const QString& prefix)
    {
        const auto byName = ByName(rows);
        std::set<std::string> walked;
        for (const TReachRow& row : rows) {
            walked.insert(row.entry);
            // The dialog is the active window again once a closed one gave it back.
            dialog->activateWindow();
            QApplication::processEvents();
            Expect(byName, row.entry, RunRow(dialog, QString(row.entry)));
        }
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (!button->objectName().isEmpty() && button->objectName().startsWith(prefix))
                EXPECT_TRUE(walked.contains(button->objectName().toStdString()))
                    << "no row for " << button->objectName().toStdString();
    }

    std::pair<std::string, std::string> RunRow(QWidget* dialog, const QString& entry)
    {
        if (!dialog->isVisible())
            return {"off", "off"};
        const auto showPageOf = [dialog](QWidget* control) {
            for (QTabWidget* pages : dialog->findChildren<QTabWidget*>())
                for (int i = 0; i < pages->count(); ++i)
                    if (pages->isTabVisible(i) && pages->widget(i)->isAncestorOf(control))
                        pages->setCurrentIndex(i);
            for (QScrollArea* scroll : dialog->findChildren<QScrollArea*>())
                if (scroll->isAncestorOf(control))
                    scroll->ensureWidgetVisible(control);
        };
        if (entry.contains('/') || entry.contains(' ')) {
            const bool popup = entry.contains('/');
            auto* view = dialog->findChild<QAbstractItemView*>(entry.section(popup ? '/' : ' ', 0, 0));
            if (!view)
                return {"missing", "missing"};
            showPageOf(view);
            const QModelIndex index = view->model()->index(popup ? 1 : 0, 0);
            const QPoint at = view->visualRect(index).center();
            if (popup) {
                Pick(entry.section('/', 1));
                return Run([&] { QTest::mousePress(view->viewport(), Qt::RightButton, {}, at); });
            }
            return Run([&] {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
                if (entry.endsWith("double click"))
                    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            });
        }
        auto* button = dialog->findChild<QPushButton*>(entry);
        if (!button)
            return {"missing", "missing"};
        showPageOf(button);
        if (!button->isEnabled() || !button->isVisibleTo(dialog))
            return {"off", "off"};
        return Run([button] { QTest::mouseClick(button, Qt::LeftButton); });
    }

    static QString NameOf(const QWidget* window)
    {
        return window->objectName().isEmpty() ? window->metaObject()->className() : window->objectName();
    }

private:
    void CloseModal()
    {
        QWidget* modal = QApplication::activePopupWidget();
        if (!modal)
            modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == fHome)
            return;
        if (auto* menu = qobject_cast<QMenu*>(modal); menu && !fPick.isEmpty()) {
            const QString pick = std::exchange(fPick, QString());
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions())
                if (action->objectName() == pick)
                    chosen = action;
            if (!chosen || !chosen->isVisible() || !chosen->isEnabled()) {
                fPickedOff = true;
                menu->close();
                return;
            }
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        fOpened.push_back(NameOf(modal));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    static std::set<QWidget*> ShownWindows()
    {
        std::set<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow())
                shown.insert(w);
        return shown;
    }

    QWidget* fHome;
    std::function<TReachState()> fState;
    QTimer fCloser;
    QStringList fOpened;
    QString fPick;
    bool fPickedOff = false;
};

} // namespace kastro::test
