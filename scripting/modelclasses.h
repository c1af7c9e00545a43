#pragma once
// The model's classes as scripts see them: the element and the board with the
// properties program hooks (board filters, part-list extractors) read.

namespace kastro::script {
class Registry;
}

namespace kastro {

void RegisterModelClasses(script::Registry& registry);

} // namespace kastro
