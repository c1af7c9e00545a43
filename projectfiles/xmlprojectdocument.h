#pragma once
// The project document of the XML generation: the PROJECTFILE root with the
// project's settings, the scene's room, light and camera, the description, the
// creator record, the camera path, the project hardware and every top element.

#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace kastro {

class TAnimatedPath;
class TElementHolder;
class TscenaGL;

// The lines of a version-16 project file (the version line first).
std::vector<std::string> WriteProjectDocument(const TElementHolder* holder, TscenaGL* scene,
                                              const std::string& fileName);
// Reads the document into the current project and, with a scene, into the scene;
// the elements are recalculated at the end. A document newer than this program is
// refused after its root settings.
void ReadProjectDocumentInto(pugi::xml_document& document, TscenaGL* scene);

// The camera path of the open project; the project window sets it (none: paths are
// neither read nor written).
TAnimatedPath*& ProjectCameraPath();

} // namespace kastro
