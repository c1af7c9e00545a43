#pragma once
// The developer test window's reach into the open project, its scene and the catalogues.

namespace kastro {

class TTestForm;

void LinkTestForm(TTestForm& form);

} // namespace kastro
