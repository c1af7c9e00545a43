#pragma once
// Hiding parts of a window by configuration: a window registers its tab sheets, tool
// buttons, menu items and other controls, then either reads Visible.cfg (lists of
// their numbers to free or hide) or applies a list of "component name=Boolean" lines.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

namespace kastro {

class StringList;

class ThideBar {
public:
    // Numbers count from 0 in the order of registration; a null object is ignored.
    void AddSheet(QWidget* page);
    void AddButton(QObject* button); // a button widget or a tool-bar action
    void AddMenu(QObject* item);     // a menu action
    void AddControl(QWidget* control);

    // Reads System/Visible.cfg, section "EDITOR" (kind 0) or "PROJECT" (kind 1): "TS"
    // lists tab sheets to free, "TB" tool buttons and "TM" menu items to hide, as
    // comma-separated numbers. Other names, bad numbers and objects of another class
    // are ignored; a missing file does nothing.
    void LoadAndDisable(int kind);

    // Buttons, menu items, controls and sheets, in that order, whose component name
    // has a false value in the list are hidden (a sheet loses its tab too).
    void SetEnabled(const StringList& lines);

    const std::vector<QPointer<QWidget>>& TBSheet() const { return sheets_; }

private:
    std::vector<QPointer<QWidget>> sheets_;
    std::vector<QPointer<QObject>> buttons_;
    std::vector<QPointer<QObject>> menus_;
    std::vector<QPointer<QWidget>> controls_;
};

} // namespace kastro
