#pragma once
// Windows of this folder give every control the object name the translator and the
// tests find it by.

class QObject;

namespace kastro {

template <class W>
W* Named(W* widget, const char* name)
{
    static_cast<QObject*>(widget)->setObjectName(name);
    return widget;
}

} // namespace kastro
