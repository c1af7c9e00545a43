#pragma once
// The program's messages, prompts, headings and fixed words: one text variable per
// key with its Croatian default. The language files replace the values; code always
// shows the current value, so a replaced text appears everywhere at once.

#include <span>
#include <string>

namespace kastro {

#define KASTRO_MESSAGE(key, text) extern std::string key;
#include "foundation/messagetexts.inc"
#undef KASTRO_MESSAGE

struct MessageText {
    const char* key;
    std::string* text;
    const char* croatian;
};

// Every message text, in the order the language files apply them.
std::span<const MessageText> MessageTexts();

} // namespace kastro
