#pragma once
// The defaults window's two custom variable editors: the open project's extra fields
// and the joint macro variables' definitions file.

namespace kastro {

void RegisterCustomVariableLinks();

} // namespace kastro
