#pragma once
// Gives the script host what it needs of the program (the file store, the scripts
// folder, the element-file loader, the message pump), the script classes of the
// windows, the script editor factory, and has element events, hardware items and script menus run their scripts.

namespace kastro {

void RegisterScriptHost();

} // namespace kastro
