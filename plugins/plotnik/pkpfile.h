#pragma once
// The frame of Plotnik's binary files (.pkp documents, .pkh bands, .pks part lists):
// 78, the 78-byte file header record whose last field is the file's length, then the
// content. Files are written whole to a temporary file and renamed over the old one.

#include <string>

namespace kastro {

class TPkpReader;
class TPkpWriter;

// Writes 78 and the header record with a length of 0; returns where the length goes.
std::size_t WritePkpFileHeader(TPkpWriter& stream);
// Patches the length and writes the file; on failure the user reads "nije zapisano",
// the old file stays and the answer is false.
bool WritePkpFile(const std::string& fname, TPkpWriter& stream, std::size_t lengthAt);
// False when the file does not exist; throws FileOpenError when it cannot be read.
bool ReadPkpFile(const std::string& fname, std::string& bytes);
// Throws EPkpInvalid: "Neispravna datoteka !!!" without the leading 78,
// "Neispravna duzina datoteke !!!" when the recorded length is not the file's.
void CheckPkpFileHeader(TPkpReader& stream);

} // namespace kastro
