#pragma once
// The version at the start of a project or element file, which picks the reader of
// its generation: text records (0 to 2), comma records (3 to 10) or XML (11 to 100).

#include <string>
#include <string_view>

namespace kastro {

// The current XML generation: what is written, and the newest document read.
constexpr int CurrentXmlFileVersion = 16;

// Of the first bytes of a file: a first record "Ver,n" (Ver quoted or not) gives n;
// otherwise the digits four characters after the first "Ver" of the first 20 bytes
// ("<!-- Ver=16-->", after a byte order mark or not); otherwise 0. Stores the result
// in the reading context.
// Bytes fewer than the header looked at throw ProjectFileError, and so does a text in
// UTF-16 (a byte order mark FF FE or FE FF, or a zero byte in each of the first pairs),
// saying so.
int DetectFileVersion(std::string_view firstBytes);

// What a document newer than CurrentXmlFileVersion is told with:
// "Previsoka verzija datoteke :17\r\nMax: 16" (translated).
std::string TooHighVersionMessage(int version);

enum class TFileGeneration { TextRecords, CommaRecords, Xml };

// The generation of a detected version; a version outside 0 to 100 throws
// ProjectFileError saying that the file is not recognised.
TFileGeneration GenerationOf(int version);

// Throws ProjectFileError saying that no reader recognises the file: what the older
// generations' readers do with a file in which they find no record of theirs.
[[noreturn]] void RefuseUnrecognisedFile();

} // namespace kastro
