#pragma once
// The CNC tool as far as a hole needs it: a hole in tool mode takes the tool's
// diameter. The CNC subsystem's tool list derives its full tool from this.

namespace kastro {

class Talat {
public:
    virtual ~Talat() = default;
    // Millimetres.
    float Promjer = 0;
};

} // namespace kastro
