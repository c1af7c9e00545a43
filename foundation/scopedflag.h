#pragma once
// Sets a program-wide switch for a scope and puts its previous value back, also when
// an exception passes.

namespace kastro {

class TScopedFlag {
public:
    TScopedFlag(bool& flag, bool value) : flag_(flag), was_(flag) { flag_ = value; }
    ~TScopedFlag() { flag_ = was_; }
    TScopedFlag(const TScopedFlag&) = delete;
    TScopedFlag& operator=(const TScopedFlag&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace kastro
