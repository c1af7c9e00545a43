#pragma once
// Program-wide drawing switches that every renderer reads.

namespace kastro {

// Off: the wire model (every polygon drawn as lines).
inline bool DrawFilled = true;
// Off: nothing is drawn with its texture.
inline bool DrawTextures = true;

} // namespace kastro
