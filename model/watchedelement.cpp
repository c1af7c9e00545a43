#include "model/watchedelement.h"

#include "model/element.h"

namespace kastro {

TWatchedElement::~TWatchedElement()
{
    if (element_)
        element_->RemoveNotification(this);
}

TWatchedElement& TWatchedElement::operator=(TElement* element)
{
    if (element == element_)
        return *this;
    if (element_)
        element_->RemoveNotification(this);
    element_ = element;
    if (element_)
        element_->AddNotification(this);
    return *this;
}

void TWatchedElement::FreeNotify(TCFreeNotification* object)
{
    TCFreeNotification::FreeNotify(object);
    if (!element_ || object != static_cast<TCFreeNotification*>(element_))
        return;
    element_ = nullptr;
    if (OnFreed)
        OnFreed();
}

} // namespace kastro
