#pragma once
// A label that only holds its text, for tests of objects that make and copy labels.
#include "model/kastromark.h"

#include <string>
#include <utility>

namespace kastro::testmark {

class TextMark : public IKastroMark {
public:
    explicit TextMark(std::string text) : text_(std::move(text)) {}
    std::string Text() const override { return text_; }
    void Kopiraj(const IKastroMark& source) override { text_ = source.Text(); }

private:
    std::string text_;
};

} // namespace kastro::testmark
