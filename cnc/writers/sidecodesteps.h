#pragma once
// A writer's two-face steps given as functions, told before each program which
// main face and side code it is for (the Xilog and Maestro writers put the side
// code into the program's header).

#include "cnc/twofacerun.h"

#include <functional>
#include <utility>

namespace kastro {

class TSideCodeSteps : public TWriterTwoFaceSteps {
public:
    using TBegin = std::function<void(int face, int sideCode)>;
    TSideCodeSteps(TCcnPredlozak& writer, TBegin begin, TEmit emitProgram, TSave saveProgram)
        : TWriterTwoFaceSteps(writer, std::move(emitProgram), std::move(saveProgram)), begin_(std::move(begin))
    {
    }
    void BeginProgram(int face, int sideCode) override { begin_(face, sideCode); }

private:
    TBegin begin_;
};

} // namespace kastro
