#pragma once
// Small pop-ups without a frame: a pop-up window that closes, and frees itself, when
// the user clicks elsewhere or it loses the focus, with rounded corners and a shadow.

class QWidget;

namespace kastro {

// Makes the widget such a pop-up (call before showing it); its mask follows its size.
void MakeRoundedPopup(QWidget& widget);

} // namespace kastro
