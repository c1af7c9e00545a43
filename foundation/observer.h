#pragma once
// Observers: a subject tells its registered observers what happened (a selection,
// a refresh, an editor closing). TObserver is the registry a subject delegates to;
// one program-wide registry lives from start-up to shutdown.

#include "foundation/shiftstate.h"

#include <cstdint>
#include <vector>

namespace kastro {

class TFileWorker;

enum Toperatoin : std::uint8_t { obNone, obRefresh, obSelect };
// A set of operations: bit n for operation n.
using Toperatoins = std::uint8_t;
constexpr Toperatoins OperationSet(Toperatoin op) { return static_cast<Toperatoins>(1u << op); }

struct TobserverData {
    TFileWorker* Aobj = nullptr;  // the object the notification is about
    Toperatoin Operation = obNone;
    TShiftState shift = 0;
};

class IObserver {
public:
    static constexpr const char* IID = "{4DC60830-6170-40F0-9226-49533FCF4AC4}";
    virtual ~IObserver() = default;
    // sender is the notifying object as the notifier passed it; observers that also
    // notify compare it with themselves to ignore their own notifications.
    virtual void ObservbleNotify(const void* sender, TobserverData& aData, Toperatoins aOperation) = 0;
};

class IObservable {
public:
    static constexpr const char* IID = "{79CC4C2C-D215-4B0A-B23F-45B3E3F08C5D}";
    virtual ~IObservable() = default;
    virtual void RegisterObserver(IObserver* aObsever) = 0;
    virtual void UnRegisterObserver(IObserver* aObsever) = 0;
    virtual void NotifyObserver(const void* sender, TobserverData& aData, Toperatoins aOperation) = 0;
};

class TObserver : public IObservable {
public:
    TObserver() = default;
    TObserver(const TObserver&) = delete;
    TObserver& operator=(const TObserver&) = delete;

    // Registering twice gives two entries.
    void RegisterObserver(IObserver* aObsever) override;
    // Removes the first entry; an observer must unregister before it is destroyed.
    void UnRegisterObserver(IObserver* aObsever) override;
    // Calls every observer in registration order. Observers registered meanwhile wait
    // for the next notification; observers removed meanwhile are not called.
    void NotifyObserver(const void* sender, TobserverData& aData, Toperatoins aOperation) override;
    std::size_t Count() const;

private:
    std::vector<IObserver*> Flist;  // null where an observer left during a notification
    int notifying_ = 0;
};

// The program-wide registry.
TObserver& ProgramObserver();

} // namespace kastro
