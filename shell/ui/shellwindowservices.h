#pragma once
// The shell's small windows serving windows of other subsystems: the calculating
// notice while the element browser reads an element and the progress of a project
// read on it, the picture preview of the hardware filter window's "Velika slika", the
// password of locked elements, the thickness dialog of the material checks and the
// question what to do with unknown hardware.

namespace kastro {

void RegisterShellWindowServices();

} // namespace kastro
