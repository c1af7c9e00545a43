/*
 * Starting and ending a tool both go through SetActive, which keeps the owning list's
 * factiveAction in step with the tool's own flag. Activate first deactivates another current tool,
 * and Deactivate hands control back to the activator. Execute runs the derived work step only
 * while the tool is active.
 */
#include "drafting/tools/mouseactions.h"

namespace kastro {

TBaseScreenMouseAction::~TBaseScreenMouseAction()
{
    if (fOwner && fOwner->factiveAction == this)
        fOwner->factiveAction = nullptr;
}

void TBaseScreenMouseAction::SetActive(bool value)
{
    fActive = value;
    if (fOwner)
        fOwner->factiveAction = value ? this : fOwner->factiveAction == this ? nullptr : fOwner->factiveAction;
}

void TBaseScreenMouseAction::Activate(IToolActivator* aActivatorObject)
{
    if (fOwner && fOwner->factiveAction && fOwner->factiveAction != this)
        fOwner->factiveAction->Deactivate();
    SetActive(true);
    fActivatorObject = aActivatorObject;
    fExecuteCount = 0;
    if (OnActivate)
        OnActivate(this);
}

void TBaseScreenMouseAction::Deactivate()
{
    SetActive(false);
    fExecuteCount = 0;
    if (OnDeactivate)
        OnDeactivate(this);
    // The pointer is cleared before ReleaseTool, so an activator that calls Deactivate again from
    // there is not released twice.
    if (IToolActivator* activator = fActivatorObject) {
        fActivatorObject = nullptr;
        activator->ReleaseTool();
    }
}

void TBaseScreenMouseAction::Execute()
{
    if (!fActive)
        return;
    ++fExecuteCount;
    DoExecute();
    if (Onextecute)
        Onextecute(this);
}

TScreenMouseActionList::~TScreenMouseActionList()
{
    factiveAction = nullptr;
    fTools.clear();
}

TBaseScreenMouseAction* TScreenMouseActionList::AddScreenMouseAction(std::unique_ptr<TBaseScreenMouseAction> tool)
{
    fTools.push_back(std::move(tool));
    return fTools.back().get();
}

} // namespace kastro
