#pragma once
// Positions in script text and the messages the compiler gives about them.
#include <cstdint>
#include <string>

namespace kastro::script {

struct SourcePos {
    std::uint32_t offset = 0; // character position in its file, 0-based
    std::int32_t row = 0;     // 1-based line
    std::int32_t col = 0;     // 1-based column
    std::int32_t file = 0;    // index into the compiled program's file names
};

enum class MessageKind { Error, Warning, Hint };

struct CompilerMessage {
    MessageKind kind = MessageKind::Error;
    std::string text;
    std::uint32_t offset = 0;
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::string module;
    // "[Error] main.kps(3:5): Unknown identifier 'x'"
    std::string Format() const;
};

} // namespace kastro::script
