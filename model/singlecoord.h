#pragma once
// A coordinate held in single precision whatever it is set from, read as a double: a
// curve point keeps the value its text gives back (15 digits of the single), so that
// a reopened file saves the same bytes however the point was set.

namespace kastro {

class TSingleCoord {
public:
    constexpr TSingleCoord(double value = 0) : value_(static_cast<float>(value)) {}
    constexpr operator double() const { return value_; }

    TSingleCoord& operator+=(double d) { return *this = *this + d; }
    TSingleCoord& operator-=(double d) { return *this = *this - d; }
    TSingleCoord& operator*=(double d) { return *this = *this * d; }
    TSingleCoord& operator/=(double d) { return *this = *this / d; }

private:
    float value_;
};

} // namespace kastro
