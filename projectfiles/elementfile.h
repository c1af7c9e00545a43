#pragma once
// Loading single elements: element files (.E3D) of every generation, outside 3D
// models imported as elements, elements delivered as XML data and elements that a
// script loads under a parent. The element is not added to any project: the caller
// places it. Failures throw ProjectFileError naming the file and the reason; the
// loading switches and recalculation are back as they were on entry.

#include <memory>
#include <string>
#include <string_view>

namespace kastro {

class TElement;

// Mode 0 reads an element file, mode 1 imports the 3D model named folder + the
// file's bare name; any other mode gives none.
std::unique_ptr<TElement> LoadElementFile(const std::string& fileName, const std::string& folder, int mode);
// An element file of the XML generation: the element of its last ELEMENT node.
// A document newer than this program shows why and gives none.
std::unique_ptr<TElement> LoadElementXmlFile(const std::string& fileName);
// The same from UTF-8 XML data (a downloaded link, data handed to the main window).
std::unique_ptr<TElement> LoadElementFromStream(std::string_view xml);
// For scripts: the element of the file as a child of the parent (which then owns it;
// without a parent the caller does) at the origin, unturned, marked as an article,
// its "OnInsert=" event run. A file that does not exist is shown and gives none.
TElement* LoadParentedElement(TElement* parent, const std::string& fileName);

} // namespace kastro
