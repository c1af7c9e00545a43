/*
 * Keeps a list of observer pointers and calls them in turn, letting observers register, unregister
 * or notify again from inside a call. A depth counter decides whether a removal erases its entry
 * or only blanks it for the outermost notification to sweep.
 */
#include "foundation/observer.h"

#include <algorithm>

namespace kastro {

void TObserver::RegisterObserver(IObserver* aObsever)
{
    Flist.push_back(aObsever);
}

void TObserver::UnRegisterObserver(IObserver* aObsever)
{
    const auto it = std::find(Flist.begin(), Flist.end(), aObsever);
    if (it == Flist.end())
        return;
    // While a notification runs, positions must stay where they are.
    if (notifying_ > 0)
        *it = nullptr;
    else
        Flist.erase(it);
}

void TObserver::NotifyObserver(const void* sender, TobserverData& aData, Toperatoins aOperation)
{
    // Entries are reached by index because a registration during a call can reallocate the vector.
    const std::size_t count = Flist.size();
    ++notifying_;
    try {
        for (std::size_t i = 0; i < count && i < Flist.size(); ++i)
            if (IObserver* o = Flist[i])
                o->ObservbleNotify(sender, aData, aOperation);
    } catch (...) {
        // Without this, later removals would only blank their entries.
        --notifying_;
        throw;
    }
    if (--notifying_ == 0)
        std::erase(Flist, nullptr);
}

std::size_t TObserver::Count() const
{
    return static_cast<std::size_t>(std::count_if(Flist.begin(), Flist.end(), [](IObserver* o) { return o; }));
}

TObserver& ProgramObserver()
{
    static TObserver observer;
    return observer;
}

} // namespace kastro
