#pragma once
// The element editor's hook for script menus and script toolbar buttons. Its
// operations have no effect: the editor calls RunSript after some of its add and load
// commands only when it has a builder, and nothing makes one.

#include <QIcon>
#include <QList>

#include <functional>
#include <string>

class QMenu;
class QObject;
class QToolBar;

namespace kastro {

class StringList;
class TElement;
class TElementHolder;
class TSriptEngineCustom;

class TScriptMenuBuilder {
public:
    explicit TScriptMenuBuilder(QObject* owner) : Fowner(owner) {}

    void RunSript() {}
    void BuildMenu(QMenu*) {}
    void BuildFromList(const StringList&, QToolBar*) {}

    std::string FFolderName;
    QObject* Fowner;
    QList<QIcon> Fimg;    // 16 by 16
    QList<QIcon> Toolimg; // 32 by 32
    std::string FCurrentScript;
    TSriptEngineCustom* SriptEngine = nullptr;
    std::function<void()> FOnAfterScript;
    TElementHolder* ElHolder = nullptr;
    TElement* E = nullptr;
};

} // namespace kastro
