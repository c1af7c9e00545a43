#pragma once
// Projects and elements of the two older generations: files of fixed 256-byte text
// records (versions below 3) and files of comma records (versions 3 to 10). Each
// record is one line: a nesting level, a tag, then fields by position (or NAME=value
// items for curve, camera and path records). Only read; errors name the line and
// the tag, and what was read before stays.

#include <memory>

namespace kastro {

class Stream;
class TElement;
class TscenaGL;

// Into the current project (its top elements inserted) and, with one, the scene.
void ReadProjectCommaRecordsInto(TscenaGL* scene);
void ReadProjectTextRecordsFrom(Stream& records, TscenaGL* scene);
// The element of the last top-level element record; none without one.
std::unique_ptr<TElement> ReadElementCommaRecordsFrom();
std::unique_ptr<TElement> ReadElementTextRecordsFrom(Stream& records);

} // namespace kastro
