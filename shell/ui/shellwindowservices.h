#pragma once
// The shell's small windows serving windows of other subsystems: the calculating
// notice while the element browser reads an element and the progress of a project
// read on it, and the picture preview of the hardware filter window's "Velika slika".

namespace kastro {

void RegisterShellWindowServices();

} // namespace kastro
