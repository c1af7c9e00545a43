#pragma once
// The state the boards' edge lines draw with (unlit, untextured, smooth, blended),
// set once for all the boards of an element: a software renderer revalidates its line
// stage at each change, so saving and restoring the state around every board cost a
// frame more than drawing the lines did.

namespace kastro {

class TBoardLineState {
public:
    // Sets the line state while it lives when `hold` is true and no holder further out
    // has set it; restores the state before it when it ends.
    explicit TBoardLineState(bool hold);
    ~TBoardLineState();
    TBoardLineState(const TBoardLineState&) = delete;
    TBoardLineState& operator=(const TBoardLineState&) = delete;

private:
    bool own_ = false;
};

} // namespace kastro
