#pragma once
// A text that one thread may set while others read it: every read sees a whole value.

#include <mutex>
#include <string>

namespace kastro {

class SharedText {
public:
    SharedText() = default;
    explicit SharedText(std::string value)
        : value_(std::move(value))
    {
    }
    SharedText(const SharedText& other)
        : value_(other.Get())
    {
    }
    SharedText& operator=(const SharedText& other)
    {
        Set(other.Get());
        return *this;
    }

    std::string Get() const
    {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void Set(std::string value)
    {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

private:
    mutable std::mutex mutex_;
    std::string value_;
};

} // namespace kastro
