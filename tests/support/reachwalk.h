#pragma once
// A walk over one window's entries as a user reaches them: a menu entry is clicked
// after its menus open (they set their entries' states), a button is pressed, a key,
// a mouse press or a pop-up entry is given; what follows is seen: the windows it opens (by object name,
// closed again at once, modal ones from inside their own loop) and what it changed, as
// the walked window's own state names it. Each entry has its row; an entry without a
// row, or whose outcome differs from its row, fails by name. A program whose walk needs
// more says so through its options.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QAbstractItemView>
#include <QMdiSubWindow>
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
#include <memory>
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

// What one program's walk adds to the plain walk.
struct TReachOptions {
    // Runs after each step, before what followed is seen: work the step left queued
    // (a recalculation in the background) is done first.
    std::function<void()> settle;
    // States that report only "<name> moved" when they change: long lists of numbers,
    // such as where a camera stands, that say nothing in a row.
    std::set<std::string> movedOnly;
    // A checkable entry's check mark is part of the state, as "checked".
    bool checkMark = false;
    // Entries without a name are passed over, for menus that fill themselves at run
    // time (libraries, recent files); otherwise such an entry fails.
    bool skipUnnamed = false;
};

// Whether a button's stand-in entry carries the button's check mark.
enum class TButtonCheck { Ignored, Carried };

class TReachWalk {
public:
    TReachWalk(QWidget* home, std::function<TReachState()> state, TReachOptions options = {})
        : fHome(home), fState(std::move(state)), fOptions(std::move(options))
    {
        fCloser.setInterval(10);
        QObject::connect(&fCloser, &QTimer::timeout, [this] { CloseModal(); });
    }

    // A pop-up menu that opens during the next step chooses its entry of this name;
    // the step reports "off" when the menu lacks it or shows it disabled or hidden.
    void Pick(const QString& name) { fPick = name; }

    // Runs one way in (a click, key or press) and reports what followed.
    std::pair<std::string, std::string> Run(const std::function<void()>& reach) { return Outcome(reach, nullptr); }

    // Runs `reach` while every modal window or pop-up that opens is closed again at
    // once, from inside its own loop, as after each step of the walk.
    void Dismissing(const std::function<void()>& reach)
    {
        fCloser.start();
        reach();
        fCloser.stop();
    }

    // A tool window's button as an entry: triggering the entry clicks the button, and
    // when its turn comes the entry takes the button's state (the button's page of
    // tabs shown first). The walk keeps the entry.
    QAction* StandIn(QToolButton* button, TButtonCheck check = TButtonCheck::Ignored)
    {
        auto& entry = fStandIns.emplace_back(std::make_unique<QAction>(button->objectName()));
        entry->setObjectName(button->objectName());
        entry->setCheckable(check == TButtonCheck::Carried && button->isCheckable());
        QObject::connect(entry.get(), &QAction::triggered, button, [button, shown = entry.get()] {
            button->click();
            shown->setChecked(button->isChecked());
        });
        fButtonOf[entry.get()] = button;
        return entry.get();
    }

    // A menu entry, clicked the way a user reaches it.
    std::pair<std::string, std::string> Click(QAction* entry, const std::vector<QMenu*>& path)
    {
        for (QMenu* menu : path) {
            emit menu->aboutToShow();
            if (!menu->menuAction()->isVisible() || !menu->menuAction()->isEnabled())
                return {"off", "off"};
        }
        if (const auto standIn = fButtonOf.find(entry); standIn != fButtonOf.end()) {
            QToolButton* button = standIn->second;
            ShowPageOf(button->window(), button);
            entry->setEnabled(button->isEnabled());
            entry->setVisible(button->isVisibleTo(button->window()));
            if (entry->isCheckable())
                entry->setChecked(button->isChecked());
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
        return Outcome([entry] { entry->trigger(); }, entry);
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
    // entry needs a name (unless unnamed ones are skipped) and a row, and every row an
    // entry.
    template <std::size_t N>
    void Walk(const TReachEntries& entries, const TReachRow (&rows)[N], const std::function<void()>& prepare)
    {
        const auto byName = ByName(rows);
        std::set<std::string> walked;
        for (const auto& [entry, path] : entries) {
            const std::string name = entry->objectName().toStdString();
            if (name.empty()) {
                if (!fOptions.skipUnnamed)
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
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (!button->objectName().isEmpty() && button->objectName().startsWith(prefix)) {
                EXPECT_TRUE(walked.contains(button->objectName().toStdString()))
                    << "no row for " << button->objectName().toStdString();
            }
        }
    }

    std::pair<std::string, std::string> RunRow(QWidget* dialog, const QString& entry)
    {
        if (!dialog->isVisible())
            return {"off", "off"};
        if (entry.contains('/') || entry.contains(' ')) {
            const bool popup = entry.contains('/');
            auto* view = dialog->findChild<QAbstractItemView*>(entry.section(popup ? '/' : ' ', 0, 0));
            if (!view)
                return {"missing", "missing"};
            ShowPageOf(dialog, view);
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
        ShowPageOf(dialog, button);
        if (!button->isEnabled() || !button->isVisibleTo(dialog))
            return {"off", "off"};
        return Run([button] { QTest::mouseClick(button, Qt::LeftButton); });
    }

    static QString NameOf(const QWidget* window)
    {
        return window->objectName().isEmpty() ? window->metaObject()->className() : window->objectName();
    }

private:
    std::pair<std::string, std::string> Outcome(const std::function<void()>& reach, const QAction* entry)
    {
        const TReachState before = StateAround(entry);
        const std::set<QWidget*> shown = ShownWindows();
        fOpened.clear();
        fPickedOff = false;
        Dismissing([this, &reach] {
            reach();
            QApplication::processEvents();
            if (fOptions.settle)
                fOptions.settle();
            QApplication::processEvents();
        });
        fPick.clear();
        if (fPickedOff)
            return {"off", "off"};
        for (QWidget* w : ShownWindows())
            if (!shown.contains(w) && !fOpened.contains(NameOf(w))) {
                fOpened.push_back(NameOf(w));
                w->close();
            }
        QApplication::processEvents();
        const TReachState after = StateAround(entry);
        std::string changes;
        for (const auto& [name, value] : after) {
            const auto was = before.find(name);
            const std::string old = was == before.end() ? "-" : was->second;
            if (old != value)
                changes += (changes.empty() ? "" : "; ") + name +
                           (fOptions.movedOnly.contains(name) ? " moved" : " " + old + ">" + value);
        }
        const std::string windows = fOpened.join(' ').toStdString();
        return {windows.empty() ? "none" : windows, changes.empty() ? "none" : changes};
    }

    // The walked window's state, with the entry's check mark when the walk reports it.
    TReachState StateAround(const QAction* entry)
    {
        TReachState state = fState();
        if (fOptions.checkMark && entry && entry->isCheckable())
            state["checked"] = entry->isChecked() ? "on" : "off";
        return state;
    }

    // Shows the page of tabs, and scrolls to the place, where the control lies.
    static void ShowPageOf(QWidget* window, QWidget* control)
    {
        for (QTabWidget* pages : window->findChildren<QTabWidget*>())
            for (int i = 0; i < pages->count(); ++i)
                if (pages->isTabVisible(i) && pages->widget(i)->isAncestorOf(control))
                    pages->setCurrentIndex(i);
        for (QScrollArea* scroll : window->findChildren<QScrollArea*>())
            if (scroll->isAncestorOf(control))
                scroll->ensureWidgetVisible(control);
    }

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

    // The windows and tool windows shown now.
    static std::set<QWidget*> ShownWindows()
    {
        std::set<QWidget*> shown;
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && (w->isWindow() || qobject_cast<QDockWidget*>(w) || qobject_cast<QMdiSubWindow*>(w)))
                shown.insert(w);
        return shown;
    }

    QWidget* fHome;
    std::function<TReachState()> fState;
    TReachOptions fOptions;
    std::vector<std::unique_ptr<QAction>> fStandIns;
    std::map<const QAction*, QToolButton*> fButtonOf;
    QTimer fCloser;
    QStringList fOpened;
    QString fPick;
    bool fPickedOff = false;
};

} // namespace kastro::test
