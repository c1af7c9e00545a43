#pragma once
// The element readers of the project files installed for the shell: library files
// and the bytes fetched for a link. A file that cannot be read shows the reader's
// message and gives no element.

namespace kastro {

void RegisterElementReaders();

} // namespace kastro
