#pragma once
// The element editor as the editor of the project window and of the main window's
// "Uredi element"; start-up registers it once.

namespace kastro {

void RegisterElementEditor();

} // namespace kastro
