#pragma once
// The four 24 by 24 button images of the upload window: storage, open link, mail
// link, cancel.

#include <QIcon>

namespace kastro::nimbex {

QIcon NimbexButtonImage(int index);

} // namespace kastro::nimbex
