/*
 * Flattens an element into rows that refer to their parent by index. A parent's row is added
 * before its children, so a tree can be filled in one pass. The rows hold plain pointers into the
 * element and own nothing, so they must be rebuilt once a board, effect or handle is deleted.
 */
#include "editor/editortree.h"

#include "construction/carcass/fronts.h"
#include "foundation/translator.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"

namespace kastro {

int EditorTreeImage(const TKastroObject* object)
{
    if (dynamic_cast<const Tdaska*>(object))
        return kImageBoard;
    // The special classes are tested before TElement, so a front or handle that is also a TElement
    // keeps its own image. A null object fails every cast and gets kImageOther.
    if (dynamic_cast<const TfrontaElement*>(object))
        return kImageFront;
    if (dynamic_cast<const TRuckicaElement*>(object))
        return kImageHandle;
    if (dynamic_cast<const TElement*>(object))
        return kImageElement;
    return kImageOther;
}

std::vector<TEditorTreeRow> BuildEditorTree(TElement& element)
{
    std::vector<TEditorTreeRow> rows;
    rows.push_back({&element, nullptr, -1, TranslatePartName(element.Naziv()), EditorTreeImage(&element), false});
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        Tdaska* board = element.ChildDaska().GetDaska(i);
        if (!board)
            continue;
        // Taken before the push, so it is the board's own index. A board in row 1 with two effects
        // and one handle fills rows 1 to 4, and the next board gets row 5.
        const int boardRow = int(rows.size());
        rows.push_back({board, nullptr, 0, TranslatePartName(board->Naziv()), kImageBoard, !board->Visible()});
        for (const auto& effect : board->Efekti())
            rows.push_back({nullptr, effect.get(), boardRow, "Efekt", kImageNone, false});
        for (int h = 0; h < board->RuckeList().Count(); ++h) {
            TKastroObject* handle = board->RuckeList().Item(h);
            rows.push_back({handle, nullptr, boardRow, handle->Naziv(), kImageNone, false});
        }
    }
    // Child elements hang under the root, row 0, and are not opened up further.
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        TElement* child = element.ElmList().GetElement(i);
        if (child)
            rows.push_back({child, nullptr, 0, TranslatePartName(child->Naziv()), EditorTreeImage(child),
                            !child->Visible()});
    }
    return rows;
}

} // namespace kastro
