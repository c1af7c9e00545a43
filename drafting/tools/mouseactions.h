#pragma once
// Modal mouse tools: at most one tool of a list is active; it receives the mouse
// events of the surface while it is active and ends when switched off, when another
// tool starts or when it finishes by itself.

#include "foundation/shiftstate.h"
#include "foundation/vectormath.h"

#include <functional>
#include <memory>
#include <vector>

namespace kastro {

class TScreenMouseActionList;

enum TToolMouseButton { tbLeft, tbRight, tbMiddle };
using TToolMouseEvent = std::function<void(TToolMouseButton button, TShiftState shift, int x, int y)>;
using TToolMouseMoveEvent = std::function<void(TShiftState shift, int x, int y)>;
using TToolNotify = std::function<void(class TBaseScreenMouseAction* sender)>;

// The toolbar button or action that started a tool: it pops up when the tool ends.
class IToolActivator {
public:
    virtual ~IToolActivator() = default;
    virtual void ReleaseTool() = 0;
};

class TBaseScreenMouseAction {
public:
    explicit TBaseScreenMouseAction(TScreenMouseActionList* aOwner = nullptr) : fOwner(aOwner) {}
    virtual ~TBaseScreenMouseAction();
    TBaseScreenMouseAction(const TBaseScreenMouseAction&) = delete;
    TBaseScreenMouseAction& operator=(const TBaseScreenMouseAction&) = delete;

    TScreenMouseActionList* Owner() const { return fOwner; }
    bool Active() const { return fActive; }
    virtual void SetActive(bool value);
    int ExecuteCount() const { return fExecuteCount; }
    int Tag() const { return fTag; }
    void SetTag(int value) { fTag = value; }
    IToolActivator* ActivatorObject() const { return fActivatorObject; }

    // Deactivates the list's other active tool first.
    virtual void Activate(IToolActivator* aActivatorObject);
    virtual void Deactivate();
    // Only while active: counts, runs the work step, then Onextecute.
    void Execute();

    TToolNotify OnActivate, OnDeactivate, Onextecute, OnEnabled;

protected:
    // The tool's work step.
    virtual void DoExecute() {}

private:
    friend class TScreenMouseActionList;
    TScreenMouseActionList* fOwner;
    int fExecuteCount = 0;
    int fTag = 0;
    bool fActive = false;
    IToolActivator* fActivatorObject = nullptr;
};

class TScreenMouseActionList {
public:
    TScreenMouseActionList() = default;
    virtual ~TScreenMouseActionList();
    TScreenMouseActionList(const TScreenMouseActionList&) = delete;
    TScreenMouseActionList& operator=(const TScreenMouseActionList&) = delete;

    TBaseScreenMouseAction* ActiveAction() const { return factiveAction; }
    TBaseScreenMouseAction* AddScreenMouseAction(std::unique_ptr<TBaseScreenMouseAction> tool);
    template <class Tool, class... Args>
    Tool* NewScreenMouseAction(Args&&... args)
    {
        return static_cast<Tool*>(AddScreenMouseAction(std::make_unique<Tool>(this, std::forward<Args>(args)...)));
    }
    TBaseScreenMouseAction* getScreenMouseAction(int index) const { return fTools[size_t(index)].get(); }
    int Count() const { return int(fTools.size()); }

private:
    friend class TBaseScreenMouseAction;
    TBaseScreenMouseAction* factiveAction = nullptr;
    std::vector<std::unique_ptr<TBaseScreenMouseAction>> fTools;
};

} // namespace kastro
