/*
 * Defines the message variables and, from the same included list, the table that ties each key to
 * its variable and default text.
 */
#include "foundation/messagetexts.h"

#include <array>

namespace kastro {

#define KASTRO_MESSAGE(key, text) std::string key = text;
#include "foundation/messagetexts.inc"
#undef KASTRO_MESSAGE

namespace {

#define KASTRO_MESSAGE(key, text) MessageText{#key, &key, text},
const MessageText kMessageTexts[] = {
#include "foundation/messagetexts.inc"
};
#undef KASTRO_MESSAGE

} // namespace

std::span<const MessageText> MessageTexts()
{
    return kMessageTexts;
}

} // namespace kastro
