#pragma once
// The key language in which projects of every generation store the scene camera, the
// camera path and its points: lists of NAME=value items, one value each. The first
// two items of a list (a record's level and kind) are skipped. Names are compared
// exactly. The targets the keys set are part of the reading context.

#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class TAnimatedPath;
class Tdaska;
class TscenaGL;

// The item's text after the name and one more character (the "=").
std::string ValueAfterName(const std::string& name, const std::string& item);

// Applies one key to the current targets. An unknown name is ignored; a value that
// does not convert, or a key whose target is missing (a point key before "PTOCKA", a
// camera key without a scene), loses only that key.
void ApplyCurveKey(const std::string& name, const std::string& value);
// The same for one NAME=value item.
void ApplyCurveKeyItem(const std::string& item);

// The board's curve system reads items 2 and on (through the curve system's own
// reader, which holds every curve-system, curve and point key); with clear it is
// emptied first. Nothing without a board.
void ReadCurveSystemLines(Tdaska* board, const std::vector<std::string>& items, bool clear);
// The same for the curve-system text as one line, read in place.
void ReadCurveSystemText(Tdaska* board, std::string_view line, bool clear);

// The scene's camera takes the camera keys of items 2 and on; nothing without a scene.
void ReadCameraLines(TscenaGL* scene, const std::vector<std::string>& items);
// The path is emptied, loses its camera flags, becomes the target of the path and
// point keys and takes items 2 and on, then rebuilds its flown points; nothing
// without a path. It stays the target, so that a point text read next adds its
// points (whose reader rebuilds the flown points again).
void ReadPathLines(TAnimatedPath* path, const std::vector<std::string>& items);

// The path's points as items, each in double quotes and followed by a comma; empty
// for a path without points. Control points are written only where the point or a
// neighbour (the list taken as a ring) is not straight, arc items only for arcs, and
// formulas only when set.
std::string WritePathPointText(const TAnimatedPath& path);

} // namespace kastro
