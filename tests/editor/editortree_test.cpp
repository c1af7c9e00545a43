// The rows of the element editor's tree and the pick numbering of an edited element.
#include "editor/editortree.h"
#include "editor/pickobjects.h"

#include "construction/carcass/fronts.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A cabinet with two boards (a handle and an effect on the first, the second hidden),
// a plain child element and a front.
struct EditorTreeCabinet {
    // The handle is created before the effect, yet the tree test expects the effect's row first,
    // so row order does not follow creation order.
    EditorTreeCabinet()
    {
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        element.SetNaziv("Kuhinja");
        left = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 560, 18);
        left->SetNaziv("BL");
        right = Tdaska::CreateDaska(&element, 582, 0, 0, 720, 560, 18);
        right->SetNaziv("BD");
        // A hidden board keeps its tree row, marked as hidden, and still takes a pick number.
        right->SetVisible(false);
        handle = Tdaska::CreateRucka(left);
        effect = &Tefekt::Create(*left);
        child = new TElement(&element);
        child->SetNaziv("Polica");
        front = new TfrontaElement(&element);
    }
    TElement element;
    Tdaska* left = nullptr;
    Tdaska* right = nullptr;
    Tdaska* handle = nullptr;
    Tefekt* effect = nullptr;
    TElement* child = nullptr;
    TfrontaElement* front = nullptr;
};

TEST(EditorTree, RowsFollowBoardsWithTheirEffectsAndHandlesThenChildren)
{
    EditorTreeCabinet cabinet;
    const std::vector<TEditorTreeRow> rows = BuildEditorTree(cabinet.element);
    ASSERT_EQ(rows.size(), 7u);
    // The parent is an index into the rows themselves: the effect and the handle name row 1, the
    // left board, and the root has -1.
    const struct {
        const void* object;
        int parent, image;
        bool hidden;
    } expected[] = {
        {&cabinet.element, -1, kImageElement, false}, {cabinet.left, 0, kImageBoard, false},
        {cabinet.effect, 1, kImageNone, false},       {cabinet.handle, 1, kImageNone, false},
        {cabinet.right, 0, kImageBoard, true},        {cabinet.child, 0, kImageElement, false},
        {cabinet.front, 0, kImageFront, false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // An effect's row leaves object null and fills effect instead, so whichever is set is
        // compared as a plain address.
        const void* object = rows[i].object ? static_cast<const void*>(rows[i].object)
                                            : static_cast<const void*>(rows[i].effect);
        EXPECT_EQ(object, expected[i].object) << i;
        EXPECT_EQ(rows[i].parent, expected[i].parent) << i;
        EXPECT_EQ(rows[i].image, expected[i].image) << i;
        EXPECT_EQ(rows[i].hidden, expected[i].hidden) << i;
    }
    EXPECT_EQ(rows[0].text, "Kuhinja");
    EXPECT_EQ(rows[2].text, "Efekt");
    // A handle that is an element of its own has the handle image, unlike the board's handle row
    // above, which has none. A null object is answered with the general image.
    TRuckicaElement handleElement;
    EXPECT_EQ(EditorTreeImage(&handleElement), kImageHandle);
    EXPECT_EQ(EditorTreeImage(nullptr), kImageOther);
}

// Effects take no number, so the right board follows the handle directly as 2. Numbers outside 0
// to 4 give null.
TEST(EditorPickNumbers, CountBoardsWithTheirHandlesThenChildElements)
{
    EditorTreeCabinet cabinet;
    // left 0, its handle 1, right 2, child 3, front 4.
    const struct {
        int number;
        const TFileWorker* object;
    } cases[] = {{0, cabinet.left}, {1, cabinet.handle}, {2, cabinet.right}, {3, cabinet.child},
                 {4, cabinet.front}, {5, nullptr},      {-1, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(ObjectForPickNumber(cabinet.element, c.number), c.object) << c.number;
}

TEST(EditorPickNumbers, VisibleChildElementsAreSearchedWithTheSameCounter)
{
    TElement element;
    auto* child = new TElement(&element);
    Tdaska* inner = Tdaska::CreateDaska(child, 0, 0, 0, 100, 100, 18);
    Tdaska* second = Tdaska::CreateDaska(child, 0, 0, 0, 100, 100, 18);
    auto* sibling = new TElement(&element);
    // The child has 0; its boards continue the count from there.
    EXPECT_EQ(ObjectForPickNumber(element, 0), child);
    // The child's first board falls on 0, the number the child itself has already answered, so 1
    // reaches the second board. The inner board is there only to take that place in the count.
    EXPECT_EQ(ObjectForPickNumber(element, 1), second);
    // Searching the visible child moves the counter on, which is why the sibling is found at 3
    // here.
    EXPECT_EQ(ObjectForPickNumber(element, 3), sibling);
    // Once hidden, the child still takes 0 but its boards no longer advance the counter, so the
    // sibling moves up from 3 to 1.
    child->SetVisible(false);
    EXPECT_EQ(ObjectForPickNumber(element, 1), sibling) << "a hidden child is not searched";
    (void)inner;
}

} // namespace
} // namespace kastro
