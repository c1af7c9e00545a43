#pragma once
// The element editor's tree as plain rows, apart from the tree control: the edited
// element first, each board with its edge effects and handles, then the child
// elements; with the image each node shows and the "hidden" overlay.

#include <string>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;
class Tefekt;

// Images of the tree's image list.
enum TEditorTreeImage { kImageNone = -1, kImageOther = 2, kImageBoard = 3, kImageElement = 4, kImageFront = 5,
                        kImageHandle = 6 };
// The overlay that marks a hidden board or element.
constexpr int kHiddenOverlay = 1;

struct TEditorTreeRow {
    TKastroObject* object = nullptr;  // none for an effect row
    Tefekt* effect = nullptr;
    int parent = -1;                  // row index of the parent node; -1 for the root
    std::string text;
    int image = kImageNone;
    bool hidden = false;
};

// The image of an object's node by its class.
int EditorTreeImage(const TKastroObject* object);
// The rows in the order the tree adds them.
std::vector<TEditorTreeRow> BuildEditorTree(TElement& element);

} // namespace kastro
