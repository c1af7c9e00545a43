#pragma once
// An element a window shows, held so that the window never reaches it once it is
// freed: the pointer turns null the moment the element is destroyed (through its free
// notification), and the window is told.

#include "foundation/persistent.h"

#include <functional>

namespace kastro {

class TElement;

class TWatchedElement final : public TCFreeNotification {
public:
    TWatchedElement() = default;
    ~TWatchedElement() override;
    TWatchedElement(const TWatchedElement&) = delete;
    TWatchedElement& operator=(const TWatchedElement&) = delete;
    const char* ClassName() const override { return "TWatchedElement"; }

    TWatchedElement& operator=(TElement* element);
    TElement* get() const { return element_; }
    operator TElement*() const { return element_; }
    TElement* operator->() const { return element_; }
    TElement& operator*() const { return *element_; }

    // Told after the element was freed and the pointer cleared.
    std::function<void()> OnFreed;

    void FreeNotify(TCFreeNotification* object) override;

private:
    TElement* element_ = nullptr;
};

} // namespace kastro
