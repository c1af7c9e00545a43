#pragma once
// Gives every element and board its dimension system and label through the model's
// services; called once at start-up.

namespace kastro {

void RegisterElementDimensions();

} // namespace kastro
