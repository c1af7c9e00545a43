#pragma once
// The equipment pick docked below a grid: the grid's window grows by the pick's panel,
// the bottom panel takes that height, and an enclosing section panel grows along;
// closing gives the room back.

class QWidget;

namespace kastro {

class TOdaberiOpremuForm;

// A new pick filling the bottom panel.
TOdaberiOpremuForm* OpenPickPanel(QWidget& window, QWidget& bottomPanel);
// The bottom panel back to height 0, the window and its section smaller again.
void ClosePickPanel(QWidget& window, QWidget& bottomPanel);

} // namespace kastro
